// CGameSlot.h — one saved game as the load and save screens list it: its folder, the name shown, the
// screenshot and the six party portraits written with it, the game time, the chapter's title
// and the date its game file was written.
#pragma once
#include <cstdint>

#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "sarnic/res/CResBitmap.h"
#include "sarnic/video/CVidBitmap.h"

class COrvGame;

constexpr int CGAMESLOT_PORTRAITS = 6;
constexpr int GAME_SLOTS = 5; // rows the save and load screens show at once
// A game file larger than this is not read into memory for the list.
constexpr DWORD CGAMESLOT_MAX_GAME_FILE = 64 * 1024 * 1024;
// A screenshot or portrait larger than this is left out.
constexpr DWORD CGAMESLOT_MAX_BITMAP_FILE = 8 * 1024 * 1024;
// What a game file holds for the list: the game time at 8, the global variables' table
// (offset at 56, count at 60) of 84-byte entries, the name in the first 32 bytes and the
// value at 40.
constexpr DWORD CGAMESLOT_GAME_TIME_OFFSET = 8;
constexpr DWORD CGAMESLOT_VARIABLES_OFFSET = 56;
constexpr DWORD CGAMESLOT_VARIABLES_COUNT = 60;
constexpr DWORD CGAMESLOT_HEADER_BYTES = 64;
constexpr DWORD CGAMESLOT_VARIABLE_BYTES = 84;
constexpr DWORD CGAMESLOT_VARIABLE_NAME_BYTES = 32;
constexpr DWORD CGAMESLOT_VARIABLE_VALUE = 40;
constexpr LONG CGAMESLOT_TICKS_PER_UNIT = 15;
// The last chapter a row of "chapters" is looked up for (255 names the game's own global).
constexpr LONG CGAMESLOT_LAST_CHAPTER = 254;

// What a game file's bytes give the list.
struct CGameSlotFileInfo {
    LONG nGameTime = 0; // ticks, held to the 32-bit range
    LONG nChapter = 0;  // 0 .. CGAMESLOT_LAST_CHAPTER
};

class CGameSlot {
public:
    CGameSlot();
    ~CGameSlot();
    CGameSlot(const CGameSlot&) = delete;
    CGameSlot& operator=(const CGameSlot&) = delete;

    // The part of the folder name after the "-" that follows its leading digits; the whole
    // name when the digits are not followed by "-".
    static CString GetDisplayName(const CString& sFolder);
    // The game time and chapter of a game file. FALSE when the header or the variable table
    // does not lie within the bytes (offset and count are checked in 64 bits); the last
    // variable named "CHAPTER" gives the chapter, a negative one 0.
    static BOOL ReadGameFile(const BYTE* pData, DWORD nSize, CGameSlotFileInfo& info);
    // "%a, %b %d, %Y - %I:%M %p" of a file time in local time, with English day and month
    // names whatever the locale.
    static CString FormatDate(int64_t nSeconds);

    // Fills the slot from save folder sFolder of the game's save directory: its name, and
    // from the folder's own files (outside data, each bounded) the game time, the file date,
    // the chapter's title and the seven pictures. A file that does not read leaves its fields
    // empty; the slot is still usable.
    void ReadFolder(COrvGame& game, const CString& sFolder);
    // The title of a chapter from the "chapters" table; empty when the table has no row.
    static CString GetChapterTitle(COrvGame& game, LONG nChapter);

    // Reads a bitmap file of the folder into picture n (0 the screenshot, 1-6 the
    // portraits); a file that cannot be read leaves the picture without data.
    void LoadPicture(int nPicture, const CString& sPath);
    BOOL HasPicture(int nPicture) const { return m_aPictureRes[nPicture].m_pData != nullptr; }
    CVidBitmap& GetPicture(int nPicture) { return m_aPictures[nPicture]; }
    // Frees the seven pictures' data.
    void FreePictures();

    CString m_sFileName;
    CString m_sName;
    LONG m_nGameTime = 0;
    LONG m_nChapter = 0;
    CString m_sChapter;
    CString m_sDate;

private:
    CResBitmap m_aPictureRes[1 + CGAMESLOT_PORTRAITS];
    CVidBitmap m_aPictures[1 + CGAMESLOT_PORTRAITS];
};
