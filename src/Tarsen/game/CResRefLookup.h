// CResRefLookup.h — a counted array of 8-byte elements: resource names (the spell master
// lists) or pairs {master index, level} (the lists of one spell level). Built once, read after.
#pragma once
#include <array>
#include <vector>

#include "sarnic/res/CResRef.h"
#include "platform/WinTypes.h"

class C2daTable;

struct CSpellLevelPair {
    DWORD nMasterIndex = 0;
    DWORD nLevel = 0;
};

class CResRefLookup {
public:
    // One name per table row from the column (upper case, at most 8 characters). A table
    // without rows or that column leaves the list empty (its owner says so in the log).
    void Load(const C2daTable& table, int nResRefColumn);
    // TRUE and the first equal element's index; FALSE and 0 when absent.
    BOOL Find(const CResRef& resRef, DWORD* pIndex) const;
    // The list becomes the pairs; nothing changes for none.
    void Assign(const std::vector<CSpellLevelPair>& aPairs);
    // TRUE and the index of the first pair of that master index; FALSE and 0 otherwise.
    BOOL FindValue(DWORD nValue, DWORD* pIndex) const;
    DWORD GetCount() const { return (DWORD)m_aList.size(); }
    CResRef GetResRef(DWORD nIndex) const;
    CSpellLevelPair GetPair(DWORD nIndex) const;

private:
    std::vector<std::array<BYTE, 8>> m_aList;
};
