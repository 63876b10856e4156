/*
 * Decides whether one more answer may go out, using a fixed table of source buckets and a shared
 * total. Admit finds or assigns the source's bucket, then TakeToken refills and charges it, and
 * after it the total.
 */
#include "platform/CRateLimiter.h"

#include <algorithm>

namespace {

constexpr LONG MILLI = 1000;

} // namespace

CRateLimiter::CRateLimiter(size_t nSources) : m_aSources(std::max<size_t>(nSources, 1)) {}

void CRateLimiter::Reset()
{
    for (CBucket& bucket : m_aSources)
        bucket = CBucket();
    m_total = CBucket();
}

BOOL CRateLimiter::TakeToken(CBucket& bucket, int nRate, DWORD dwNow)
{
    if (nRate <= 0)
        return TRUE;
    const LONG nFull = (LONG)nRate * MILLI;
    // Unsigned subtraction stays right when the millisecond clock wraps. At a rate of 5, 200 ms
    // add 1000 thousandths, which is one answer; the cap of 1000 ms is enough to fill any bucket.
    const DWORD dwPassed = std::min<DWORD>(dwNow - bucket.dwLastRefill, 1000);
    bucket.dwLastRefill = dwNow;
    bucket.nMilliTokens = std::min<LONG>(nFull, bucket.nMilliTokens + (LONG)dwPassed * nRate);
    if (bucket.nMilliTokens < MILLI)
        return FALSE;
    bucket.nMilliTokens -= MILLI;
    return TRUE;
}

BOOL CRateLimiter::Admit(DWORD dwAddress, int nSourceRate, int nTotalRate, DWORD dwNow)
{
    CBucket* pSource = nullptr;
    CBucket* pOldest = &m_aSources[0];
    for (CBucket& bucket : m_aSources) {
        if (bucket.bUsed && bucket.dwAddress == dwAddress) {
            pSource = &bucket;
            break;
        }
        // A free slot beats any used one; among used slots the longest idle wins.
        if (!bucket.bUsed || (pOldest->bUsed && dwNow - bucket.dwLastRefill > dwNow - pOldest->dwLastRefill))
            pOldest = &bucket;
    }
    if (pSource == nullptr) {
        // A new source starts with a full bucket.
        pSource = pOldest;
        pSource->bUsed = TRUE;
        pSource->dwAddress = dwAddress;
        pSource->dwLastRefill = dwNow;
        pSource->nMilliTokens = (LONG)nSourceRate * MILLI;
    }
    if (!m_total.bUsed) {
        m_total.bUsed = TRUE;
        m_total.dwLastRefill = dwNow;
        m_total.nMilliTokens = (LONG)nTotalRate * MILLI;
    }
    // The source is charged first, so one over its own rate takes nothing from the total.
    if (!TakeToken(*pSource, nSourceRate, dwNow))
        return FALSE;
    return TakeToken(m_total, nTotalRate, dwNow);
}
