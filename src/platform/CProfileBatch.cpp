/*
 * Gathers settings writes in memory and hands them to one WritePrivateProfileBatchA call. Write is
 * the single entry to the list: WriteInt formats its number and goes through it, and
 * WriteIntKeptInRange adds range marks to the entry just made. Commit turns the entries into
 * pointer records and empties the list.
 */
#include "platform/CProfileBatch.h"

#include <cstdio>

#include "platform/Profile.h"

CProfileBatch::CProfileBatch(LPCSTR pszFile) : m_sFile(pszFile != nullptr ? pszFile : "")
{
}

void CProfileBatch::Write(LPCSTR pszSection, LPCSTR pszKey, LPCSTR pszValue)
{
    // A whole-section deletion (no key) is not a write this batch takes.
    if (pszSection == nullptr || pszKey == nullptr)
        return;
    // A null value is kept as an empty string plus bDelete, since a std::string cannot hold null.
    m_aWrites.push_back({pszSection, pszKey, pszValue != nullptr ? pszValue : "", pszValue == nullptr});
}

void CProfileBatch::WriteInt(LPCSTR pszSection, LPCSTR pszKey, int nValue)
{
    char szValue[16];
    snprintf(szValue, sizeof(szValue), "%d", nValue);
    Write(pszSection, pszKey, szValue);
}

void CProfileBatch::WriteIntKeptInRange(LPCSTR pszSection, LPCSTR pszKey, UINT nLow, UINT nHigh, int nFallback)
{
    const size_t nBefore = m_aWrites.size();
    WriteInt(pszSection, pszKey, nFallback);
    // Write drops a null section or key, and back() would then be an earlier entry or none.
    if (m_aWrites.size() == nBefore)
        return;
    m_aWrites.back().bKeepInRange = true;
    m_aWrites.back().nKeepLow = nLow;
    m_aWrites.back().nKeepHigh = nHigh;
}

BOOL CProfileBatch::Commit()
{
    std::vector<PROFILEWRITE> aWrites;
    aWrites.reserve(m_aWrites.size());
    for (const CWrite& write : m_aWrites)
        aWrites.push_back({write.sSection.c_str(), write.sKey.c_str(), write.bDelete ? nullptr : write.sValue.c_str(),
                           write.bKeepInRange ? TRUE : FALSE, write.nKeepLow, write.nKeepHigh});
    // The records point into m_aWrites' strings, so the list is cleared after this call. It is
    // cleared on failure too.
    const BOOL bOk = aWrites.empty() ? TRUE : WritePrivateProfileBatchA(m_sFile.c_str(), aWrites.data(), (int)aWrites.size());
    m_aWrites.clear();
    return bOk;
}
