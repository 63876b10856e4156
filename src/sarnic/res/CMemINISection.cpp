/*
 * Keeps the entries in order of first insertion and finds them by a linear scan.
 */
#include "sarnic/res/CMemINISection.h"

CMemINISection::CMemINISection(const CString& sName) : m_sName(sName) {}

CMemINISection::~CMemINISection() = default;

CMemINIEntry* CMemINISection::FindKey(const CString& sKey) const
{
    for (const auto& pEntry : m_aEntries)
        if (pEntry->m_sKey.CompareNoCase(sKey) == 0)
            return pEntry.get();
    return nullptr;
}

void CMemINISection::SetValue(const CString& sKey, const CString& sValue)
{
    CMemINIEntry* pEntry = FindKey(sKey);
    // For a repeated key the last value wins, but the entry keeps its first position and spelling.
    if (pEntry != nullptr)
        pEntry->m_sValue = sValue;
    else
        m_aEntries.push_back(std::make_unique<CMemINIEntry>(sKey, sValue));
}
