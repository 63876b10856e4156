// CResCache.h — the archive cache: compressed archives expanded, and archives copied from
// disc volumes, into one folder on the hard disc under a size budget.
#pragma once
#include <atomic>

#include "WinTypes.h"

class CDimm;

class CResCache {
public:
    explicit CResCache(CDimm* pDimm) : m_pDimm(pDimm) {}

    // TRUE while an archive is being expanded or copied in; demands wait for it.
    BOOL IsBusy() const { return m_bBusy; }

private:
    CDimm* m_pDimm;
    std::atomic<BOOL> m_bBusy{FALSE};
};
