// CIdsTable.h — a list of numbered names read from a text resource (type IDS): line 1
// ignored, then one "<number> <word>" a line, the number decimal, 0x-hexadecimal or 0-octal.
#pragma once
#include <deque>
#include <vector>

#include "sarnic/res/CResHelper.h"
#include "sarnic/res/CResText.h"
#include "platform/CString.h"

constexpr WORD CIDSTABLE_RESTYPE = 1008;
// Numbers up to this size index the array; a list with a larger one is looked up in order.
constexpr int32_t CIDSTABLE_ARRAY_MAX = 65535;
// Words are read up to this width; the rest of a longer word is dropped.
constexpr int CIDSTABLE_WORD_MAX = 255;

struct CIdsEntry {
    int32_t m_nId = 0;
    CString m_sName; // trimmed
};

class CIdsTable {
public:
    CIdsTable();
    // Holds the named list with a request and loads it without array mode.
    explicit CIdsTable(const CResRef& resRef);
    virtual ~CIdsTable();
    CIdsTable(const CIdsTable&) = delete;
    CIdsTable& operator=(const CIdsTable&) = delete;

    void SetResRef(const CResRef& resRef, BOOL bArray);
    // Appends the held list's entries (loading twice appends twice); nothing without a resource.
    void Load(BOOL bArray);
    // Appends the entries of a list text. Array mode is taken when asked for, no number is
    // negative and the largest is at most CIDSTABLE_ARRAY_MAX.
    void ParseText(const CString& sText, BOOL bArray);

    // Without array mode the first entry of the number; in array mode the last one loaded
    // (0 included). Null when there is none.
    const CIdsEntry* FindById(int32_t nId) const;
    // Compares the part of each name before its first "(", trimmed, with the trimmed name;
    // upper-cased on both sides unless bCaseSensitive. The first equal entry, or null.
    const CIdsEntry* FindByName(const CString& sName, BOOL bCaseSensitive) const;

    int GetCount() const { return (int)m_aEntries.size(); }
    // The n-th entry in list order from 0; null past the end.
    const CIdsEntry* GetEntry(int nIndex) const { return nIndex >= 0 && nIndex < GetCount() ? &m_aEntries[(size_t)nIndex] : nullptr; }
    BOOL IsArrayMode() const { return m_bArray; }

    CResHelper<CResText, CIDSTABLE_RESTYPE> m_resHelper;
    CString m_sText;

private:
    // File order; a deque keeps the entries where they are as a second load appends.
    std::deque<CIdsEntry> m_aEntries;
    BOOL m_bArray = FALSE;
    std::vector<const CIdsEntry*> m_aById; // array mode only: largest number + 1 slots
};
