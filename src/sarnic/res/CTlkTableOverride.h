// CTlkTableOverride.h — the writable pair of override files: an index of fixed-size entries
// and a text file of chained blocks. Texts entered in the game get strrefs from 3000000 up.
// Not locked itself: the talk table calls every operation under its own lock.
#pragma once
#include <vector>

#include "platform/CFile.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CTlkString;

constexpr DWORD CTLKTABLEOVERRIDE_FIRST_STRREF = 3000000;
constexpr DWORD CTLKTABLEOVERRIDE_FLAG_TEXT = 0x0001;
constexpr DWORD CTLKTABLEOVERRIDE_FLAG_SOUND = 0x0002;
constexpr DWORD CTLKTABLEOVERRIDE_FLAG_DELETED = 0x8000; // never saved
constexpr int CTLKTABLEOVERRIDE_HEADER_BYTES = 20;
constexpr int CTLKTABLEOVERRIDE_ENTRY_BYTES = 28;
constexpr int CTLKTABLEOVERRIDE_BLOCK_BYTES = 524;
constexpr int CTLKTABLEOVERRIDE_BLOCK_TEXT = 512;
constexpr DWORD CTLKTABLEOVERRIDE_NONE = 0xFFFFFFFF; // end of a chain, empty free list

// One index entry, the same in memory and in the file.
struct CTlkOverrideEntry {
    DWORD nStrref;
    DWORD dwFlags;
    BYTE aSound[8];
    DWORD nVolumeVariance;
    DWORD nPitchVariance;
    DWORD nOffset; // first text block
};

class CTlkTableOverride {
public:
    CTlkTableOverride();
    ~CTlkTableOverride();
    CTlkTableOverride(const CTlkTableOverride&) = delete;
    CTlkTableOverride& operator=(const CTlkTableOverride&) = delete;

    // Opens both files for reading and writing, creating them when missing. A damaged index
    // (short header, other signature, entries past the end) is logged and closes the pair:
    // the game then runs without overrides. Either file may fail to open on its own.
    void Open(const CString& sIndexFile, const CString& sTextFile);
    void Close();
    BOOL IsOpen() const { return m_bIndexOpen && m_bTextOpen; }

    // FALSE when the strref has no live entry; else the entry's text and sound.
    BOOL Fetch(DWORD nStrref, CTlkString& result);
    // Replaces any live entry of the strref by the result's text and sound.
    void Add(DWORD nStrref, const CTlkString& text);
    void Remove(DWORD nStrref);
    // The first strref from 3000000 without a live entry; stores the text under it when the
    // pair is open. The strref is returned even when nothing was stored.
    DWORD AddString(const CString& sText);
    // Rewrites the index with the live entries only. The text file is always current.
    void Save();

    int GetSlotCount() const { return (int)m_apSlots.size(); }

private:
    BOOL LoadIndex();
    void Insert(CTlkOverrideEntry* pEntry);
    CTlkOverrideEntry* Find(DWORD nStrref) const;
    void FreeEntries();
    void Delete(CTlkOverrideEntry* pEntry);

    BOOL IsBlock(uint64_t nOffset) const;
    BOOL ReadBlock(DWORD nOffset, BYTE* pBlock);
    BOOL WriteBlock(DWORD nOffset, const BYTE* pBlock);
    DWORD ReadFreeHead();
    BOOL WriteFreeHead(DWORD nHead);
    DWORD WriteText(const CString& sText);
    void FreeText(DWORD nFirst);
    CString ReadText(DWORD nFirst);

    CFile m_cIndexFile;
    BOOL m_bIndexOpen = FALSE;
    BYTE m_aIndexHeader[CTLKTABLEOVERRIDE_HEADER_BYTES]{};
    std::vector<CTlkOverrideEntry*> m_apSlots; // open addressing, probe from strref mod size

    CFile m_cTextFile;
    DWORD m_nFreeHead = CTLKTABLEOVERRIDE_NONE;
    BOOL m_bTextOpen = FALSE;
};
