/*
 * Stores 8-byte elements that hold either a resource name or two 32-bit numbers. Load fills the
 * list with names for Find and GetResRef; Assign fills it with pairs for FindValue and GetPair.
 * Nothing records which form is held, so the reader must match the filler. Searches run from the
 * front and yield positions.
 */
#include "Tarsen/game/CResRefLookup.h"

#include <cstring>

#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/res/C2daTable.h"

void CResRefLookup::Load(const C2daTable& table, int nResRefColumn)
{
    if (table.GetWidth() <= 0 || table.GetHeight() <= 0 || nResRefColumn >= table.GetWidth())
        return;
    // Every row gets an element, so an index in the list is also the table's row number.
    m_aList.assign((size_t)table.GetHeight(), {});
    for (int nRow = 0; nRow < table.GetHeight(); ++nRow) {
        CResRef resRef(table.GetAt(nResRefColumn, nRow));
        resRef.CopyToResRef(m_aList[(size_t)nRow].data());
    }
}

BOOL CResRefLookup::Find(const CResRef& resRef, DWORD* pIndex) const
{
    for (size_t n = 0; n < m_aList.size(); ++n) {
        // Compares the full fixed length, so the bytes after a short name must match as well.
        if (memcmp(m_aList[n].data(), resRef.GetResRef(), CRESREF_LENGTH) == 0) {
            *pIndex = (DWORD)n;
            return TRUE;
        }
    }
    *pIndex = 0;
    return FALSE;
}

void CResRefLookup::Assign(const std::vector<CSpellLevelPair>& aPairs)
{
    if (aPairs.empty())
        return;
    m_aList.assign(aPairs.size(), {});
    for (size_t n = 0; n < aPairs.size(); ++n) {
        CByteWriter wr(m_aList[n].data(), 8);
        // GetPair reads the two numbers back in this order, so both must change together.
        wr.WriteU32(aPairs[n].nMasterIndex);
        wr.WriteU32(aPairs[n].nLevel);
    }
}

BOOL CResRefLookup::FindValue(DWORD nValue, DWORD* pIndex) const
{
    for (size_t n = 0; n < m_aList.size(); ++n) {
        if (GetPair((DWORD)n).nMasterIndex == nValue) {
            *pIndex = (DWORD)n;
            return TRUE;
        }
    }
    *pIndex = 0;
    return FALSE;
}

CResRef CResRefLookup::GetResRef(DWORD nIndex) const
{
    return nIndex < m_aList.size() ? CResRef(m_aList[nIndex].data()) : CResRef();
}

CSpellLevelPair CResRefLookup::GetPair(DWORD nIndex) const
{
    // An index past the end gives {0, 0}, which looks the same as a stored pair of zeros.
    CSpellLevelPair pair;
    if (nIndex < m_aList.size()) {
        CByteReader rd(m_aList[nIndex].data(), 8);
        pair.nMasterIndex = rd.ReadU32();
        pair.nLevel = rd.ReadU32();
    }
    return pair;
}
