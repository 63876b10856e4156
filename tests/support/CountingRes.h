// CountingRes.h — a resource object that counts the dumps the key table orders.
#pragma once
#include "sarnic/res/CKeyTable.h"
#include "sarnic/res/CRes.h"

class CCountingRes : public CRes {
public:
    void Dump(BOOL) override { ++m_nDumps; }
    int m_nDumps = 0;
};

// Gives the slot a counting object with the given demands; the table owns and deletes it.
inline CCountingRes* AttachCountingRes(CKeyTableEntry* pEntry, LONG nDemands = 0)
{
    auto* pRes = new CCountingRes;
    pRes->m_pKeyEntry = pEntry;
    pRes->m_nLocator = pEntry->nLocator;
    pRes->m_nDemands = nDemands;
    pEntry->pRes = pRes;
    return pRes;
}
