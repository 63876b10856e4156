/*
 * Turns one save folder into a row of the saved-game list. ReadFolder reads the game file whole,
 * lets ReadGameFile take the time and chapter from its bytes, looks up the file date and the
 * chapter title, then loads the pictures from the same folder. Each picture is a pair with one
 * index: a resource that owns the file's bytes and a bitmap that draws from it, joined in the
 * constructor. A resource's bytes are an array from new[], and its data pointer and CRES_LOADED
 * flag change together.
 */
#include "Tarsen/screens/CGameSlot.h"

#include <cstring>
#include <memory>
#include <new>

#include "Tarsen/game/COrvGame.h"
#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "sarnic/res/CDimm.h"
#include "platform/CFile.h"
#include "platform/Timing.h"
#include "sarnic/core/CByteReader.h"

namespace {

constexpr LPCSTR GAMESLOT_DAY_NAMES[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr LPCSTR GAMESLOT_MONTH_NAMES[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// An array, not a pointer like its neighbours: IsChapterVariable takes the name's length from
// sizeof.
constexpr char GAMESLOT_CHAPTER_NAME[] = "CHAPTER";
constexpr LPCSTR GAMESLOT_SCREENSHOT_FILE = "VELKARA2.BMP";
constexpr LPCSTR GAMESLOT_CHAPTER_TABLE = "chapters";

// The whole game file, or nothing when it cannot be read or is larger than the cap.
BOOL ReadWholeGameFile(const CString& sPath, std::unique_ptr<BYTE[]>& pData, DWORD& nSize)
{
    CFile file;
    if (!file.Open(sPath, CFile::modeRead | CFile::typeBinary))
        return FALSE;
    const uint64_t nLength = file.GetLength();
    // The cap is checked before the allocation and keeps the length within 32 bits, so the casts
    // below lose nothing. An empty file fails here too.
    if (nLength == 0 || nLength > CGAMESLOT_MAX_GAME_FILE)
        return FALSE;
    pData.reset(new (std::nothrow) BYTE[(size_t)nLength]);
    if (pData == nullptr || file.Read(pData.get(), (UINT)nLength) != nLength)
        return FALSE;
    nSize = (DWORD)nLength;
    return TRUE;
}

// The variable's name is its first 32 bytes, ended by a zero byte or by the field's end.
BOOL IsChapterVariable(const BYTE* pName)
{
    // The scan stops at 32 bytes because a name that fills the field has no zero byte. The length
    // must match as well, so "CHAPTER2" is not taken for "CHAPTER".
    size_t nLength = 0;
    while (nLength < CGAMESLOT_VARIABLE_NAME_BYTES && pName[nLength] != 0)
        ++nLength;
    return nLength == sizeof(GAMESLOT_CHAPTER_NAME) - 1 && memcmp(pName, GAMESLOT_CHAPTER_NAME, nLength) == 0;
}

} // namespace

CGameSlot::CGameSlot()
{
    for (int i = 0; i <= CGAMESLOT_PORTRAITS; ++i)
        m_aPictures[i].SetRes(&m_aPictureRes[i]);
}

CGameSlot::~CGameSlot()
{
    // The bytes go first, then each bitmap lets go of its resource, so that no bitmap is destroyed
    // while still pointing at one.
    FreePictures();
    for (CVidBitmap& picture : m_aPictures)
        picture.SetRes(nullptr);
}

CString CGameSlot::GetDisplayName(const CString& sFolder)
{
    // "000000012-Bridge" gives "Bridge" and "1-2-x" gives "2-x", since only the first run of
    // digits is cut. "12" has no "-" and stays whole; "-x" has no digits and still gives "x".
    int nDigits = 0;
    while (nDigits < sFolder.GetLength() && sFolder[nDigits] >= '0' && sFolder[nDigits] <= '9')
        ++nDigits;
    if (nDigits < sFolder.GetLength() && sFolder[nDigits] == '-')
        return sFolder.Mid(nDigits + 1);
    return sFolder;
}

BOOL CGameSlot::ReadGameFile(const BYTE* pData, DWORD nSize, CGameSlotFileInfo& info)
{
    // Cleared before any check, so a caller that gets FALSE finds zeros and not an earlier file's
    // values.
    info = CGameSlotFileInfo();
    if (pData == nullptr || nSize < CGAMESLOT_HEADER_BYTES)
        return FALSE;
    CByteReader reader(pData, nSize);
    reader.Seek(CGAMESLOT_GAME_TIME_OFFSET);
    // Widened before the multiplication: 143165577 units make 2147483655 ticks, just past the
    // signed 32-bit range, and are held to its end below.
    const uint64_t nTicks = (uint64_t)reader.ReadU32() * CGAMESLOT_TICKS_PER_UNIT;
    reader.Seek(CGAMESLOT_VARIABLES_OFFSET);
    const uint64_t nOffset = reader.ReadU32();
    const uint64_t nCount = reader.ReadU32();
    // With the whole table proven to lie in the buffer, the loop can use plain pointer arithmetic.
    // A count of 0 passes and leaves the chapter at 0.
    if (reader.Failed() || !reader.Holds(nOffset, nCount * CGAMESLOT_VARIABLE_BYTES))
        return FALSE;
    LONG nChapter = 0;
    for (uint64_t i = 0; i < nCount; ++i) {
        const BYTE* pEntry = pData + nOffset + i * CGAMESLOT_VARIABLE_BYTES;
        if (IsChapterVariable(pEntry)) {
            // Copied bytewise, since the file chooses the table's offset and the value may lie at
            // an unaligned address.
            int32_t nValue;
            memcpy(&nValue, pEntry + CGAMESLOT_VARIABLE_VALUE, sizeof(nValue));
            nChapter = nValue;
        }
    }
    // The file's time counts units of 15 ticks; a time past the 32-bit range shows its end.
    info.nGameTime = nTicks > 0x7FFFFFFF ? 0x7FFFFFFF : (LONG)nTicks;
    info.nChapter = nChapter < 0 ? 0 : nChapter > CGAMESLOT_LAST_CHAPTER ? CGAMESLOT_LAST_CHAPTER : nChapter;
    return TRUE;
}

CString CGameSlot::FormatDate(int64_t nSeconds)
{
    SYSTEMTIME time;
    if (!SecondsToLocalTime(nSeconds, &time))
        return CString();
    // Hour 0 becomes 12 and 13 becomes 1, so 00:05 reads "12:05 AM" and 13:07 reads "01:07 PM".
    const int nHour12 = time.wHour % 12 == 0 ? 12 : time.wHour % 12;
    CString sDate;
    sDate.Format("%s, %s %02u, %04u - %02d:%02u %s", GAMESLOT_DAY_NAMES[time.wDayOfWeek % 7],
                 GAMESLOT_MONTH_NAMES[(time.wMonth + 11) % 12], time.wDay, time.wYear, nHour12, time.wMinute,
                 time.wHour < 12 ? "AM" : "PM");
    return sDate;
}

CString CGameSlot::GetChapterTitle(COrvGame& game, LONG nChapter)
{
    // Held to the range before the cast to a byte; otherwise chapter 256 would wrap to row 0.
    const BYTE nRow = (BYTE)(nChapter < 0 ? 0 : nChapter > CGAMESLOT_LAST_CHAPTER ? CGAMESLOT_LAST_CHAPTER : nChapter);
    const std::vector<LONG> aRow = game.m_cRuleTables.LoadChapterRow(CResRef(GAMESLOT_CHAPTER_TABLE), nRow);
    return aRow.empty() ? CString() : FetchString((DWORD)aRow[0]);
}

void CGameSlot::ReadFolder(COrvGame& game, const CString& sFolder)
{
    m_sFileName = sFolder;
    m_sName = GetDisplayName(sFolder);
    const CString sFolderPath = game.GetSaveDir() + sFolder + "\\";
    const CString sGameFile = sFolderPath + CORVGAME_SAVE_GAME_FILE;
    std::unique_ptr<BYTE[]> pData;
    DWORD nSize = 0;
    CGameSlotFileInfo info;
    if (ReadWholeGameFile(sGameFile, pData, nSize) && ReadGameFile(pData.get(), nSize, info)) {
        m_nGameTime = info.nGameTime;
        m_nChapter = info.nChapter;
        CDimmFileStatus status;
        if (g_pSarnic != nullptr && g_pSarnic->cDimm.GetFileStatus(sGameFile, status))
            m_sDate = FormatDate(status.nModifiedTime);
        m_sChapter = GetChapterTitle(game, info.nChapter);
    }
    // Gives back the game file's buffer, up to 64 MB, before the pictures are read.
    pData.reset();
    LoadPicture(0, sFolderPath + GAMESLOT_SCREENSHOT_FILE);
    // File numbers start at 0 but picture 0 is the screenshot, so PORTRT0.BMP goes to picture 1
    // and PORTRT5.BMP to picture 6.
    for (int nPortrait = 0; nPortrait < CGAMESLOT_PORTRAITS; ++nPortrait) {
        CString sName;
        sName.Format("PORTRT%d.BMP", nPortrait);
        LoadPicture(1 + nPortrait, sFolderPath + sName);
    }
}

void CGameSlot::LoadPicture(int nPicture, const CString& sPath)
{
    if (nPicture < 0 || nPicture > CGAMESLOT_PORTRAITS)
        return;
    CResBitmap& res = m_aPictureRes[nPicture];
    // The old picture goes before the new file is tried, so every later failure leaves the slot
    // without data and HasPicture tells the truth.
    delete[] res.m_pData;
    res.m_pData = nullptr;
    res.m_dwFlags &= ~CRES_LOADED;
    CFile file;
    if (!file.Open(sPath, CFile::modeRead | CFile::typeBinary))
        return;
    const uint64_t nLength = file.GetLength();
    if (nLength == 0 || nLength > CGAMESLOT_MAX_BITMAP_FILE)
        return;
    BYTE* pData = new (std::nothrow) BYTE[(size_t)nLength];
    if (pData == nullptr)
        return;
    if (file.Read(pData, (UINT)nLength) != nLength) {
        delete[] pData;
        return;
    }
    // From here the resource owns the buffer. Sizes and flag are set before Reparse, which works
    // on the resource as if it had been loaded normally.
    res.m_pData = pData;
    res.m_nResSize = (DWORD)nLength;
    res.m_nResSizeActual = (DWORD)nLength;
    res.m_dwFlags |= CRES_LOADED;
    // Data that are no bitmap count as none: the default picture shows instead.
    if (!res.Reparse()) {
        delete[] res.m_pData;
        res.m_pData = nullptr;
        res.m_dwFlags &= ~CRES_LOADED;
    }
}

void CGameSlot::FreePictures()
{
    for (CResBitmap& res : m_aPictureRes) {
        // The parsed header is cleared along with the bytes it describes. The bitmaps stay
        // attached, so LoadPicture can fill the slot again, and a second call finds null pointers
        // and does no harm.
        res.ClearHeader();
        delete[] res.m_pData;
        res.m_pData = nullptr;
        res.m_nResSize = 0;
        res.m_nResSizeActual = 0;
        res.m_dwFlags &= ~CRES_LOADED;
    }
}
