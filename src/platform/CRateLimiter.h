// CRateLimiter.h — bounds how often outside datagrams are answered: a token bucket for each
// source address it remembers and one for all sources together, each refilled by the clock
// and full at one second's worth. Neither lock nor clock of its own: the caller holds its
// lock and gives the time.
#pragma once
#include <vector>

#include "platform/WinTypes.h"

class CRateLimiter {
public:
    // Remembers nSources addresses (at least one); past that the one heard from longest ago
    // gives way.
    explicit CRateLimiter(size_t nSources);

    // TRUE when one more answer to dwAddress fits both its own rate and the total, each in
    // answers a second; a rate of 0 or less does not limit.
    BOOL Admit(DWORD dwAddress, int nSourceRate, int nTotalRate, DWORD dwNow);
    // Forgets every source and the total, as at construction.
    void Reset();

private:
    // Tokens in thousandths of an answer.
    struct CBucket {
        DWORD dwAddress = 0;
        DWORD dwLastRefill = 0;
        LONG nMilliTokens = 0;
        BOOL bUsed = FALSE;
    };
    static BOOL TakeToken(CBucket& bucket, int nRate, DWORD dwNow);

    std::vector<CBucket> m_aSources;
    CBucket m_total;
};
