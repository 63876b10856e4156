/*
 * Turns variable names into keys and start slots, and sets values by name, for the tables that
 * derive from this class. BuildKey makes the zero-padded key, Hash reduces it to a slot, and
 * SetValue goes through the derived table's own Find and Add.
 */
#include "Tarsen/game/CGameVariableTable.h"

#include <cstring>

#include "Tarsen/game/CGameVariableTableTest.h"

namespace {

// Not all primes: 91 and 93 stand in the table and 109 is missing. Saved games and
// areas place their names by these, so they stay as they are.
constexpr DWORD s_aMultipliers[CVARIABLE_NAME_LENGTH] = {
    2,  3,  5,  7,  11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47,  53,
    59, 61, 67, 71, 73, 79, 83, 89, 91, 93, 97, 101, 103, 107, 113, 127,
};

int s_nAllocationsToFail = 0;

} // namespace

// A count of 2 makes the next two TakeAllocationFailure calls answer TRUE, whichever table asks.
void FailVariableTableAllocations(int nCount)
{
    s_nAllocationsToFail = nCount;
}

BOOL CGameVariableTable::TakeAllocationFailure()
{
    if (s_nAllocationsToFail <= 0)
        return FALSE;
    --s_nAllocationsToFail;
    return TRUE;
}

DWORD CGameVariableTable::Hash(const char* pKey, int nLength, int nSize)
{
    const DWORD dwMask = (DWORD)nSize - 1;
    DWORD dwSum = 0;
    DWORD dwProduct = 1;
    const int nCount = nLength < CVARIABLE_NAME_LENGTH ? nLength : CVARIABLE_NAME_LENGTH;
    for (int i = 0; i < nCount; ++i) {
        // The mask gives 'A' and 'Q' the same 1. With 16 slots, "AB" sums to 2 + 6 = 8, multiplies
        // to 12 and lands in 20 & 15 = 4.
        const DWORD b = ((BYTE)pKey[i] & 0x2F) * s_aMultipliers[i];
        dwSum += b;
        dwProduct *= b & dwMask;
    }
    return (dwProduct + dwSum) & dwMask;
}

int CGameVariableTable::BuildKey(const CString& sName, char (&aKey)[CVARIABLE_NAME_LENGTH])
{
    return BuildKey(sName.GetString(), sName.GetLength(), aKey);
}

int CGameVariableTable::BuildKey(const char* pName, int nNameLength, char (&aKey)[CVARIABLE_NAME_LENGTH])
{
    memset(aKey, 0, sizeof(aKey));
    int nLength = 0;
    for (int i = 0; i < nNameLength; ++i) {
        if (pName[i] == ' ')
            continue;
        if (nLength < CVARIABLE_NAME_LENGTH)
            aKey[nLength] = UpperAscii(pName[i]);
        // Counted past the buffer too, so a lookup can reject a 40-character name.
        ++nLength;
    }
    return nLength;
}

void CGameVariableTable::SetValue(const CString& sName, LONG nValue)
{
    if (CVariable* pVariable = Find(sName)) {
        // The entry's other fields stay as they were.
        pVariable->m_intValue = nValue;
        return;
    }
    CVariable variable;
    variable.SetName(sName);
    variable.m_intValue = nValue;
    Add(&variable);
}
