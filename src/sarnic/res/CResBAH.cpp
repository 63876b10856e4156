#include "sarnic/res/CResBAH.h"

#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"

CResBAH::~CResBAH()
{
    ClearTables();
}

void* CResBAH::Demand()
{
    void* pData = CRes::Demand();
    if (pData == nullptr)
        return nullptr;
    m_csRes.Lock();
    BOOL bOk = (m_bParsed && GetDemands() > 1) || Parse(pData);
    m_csRes.Unlock();
    if (!bOk) {
        LogPrintf("Resource %s (type %u): not a valid frame geometry table\n", GetResRef().FormatResRef().GetString(),
                  GetType());
        CRes::Release();
        return nullptr;
    }
    return pData;
}

BOOL CResBAH::Parse(void* pData)
{
    if (pData == nullptr)
        return m_bParsed;
    DWORD nSize = m_nResSizeActual != 0 ? m_nResSizeActual : m_nResSize;
    m_csRes.Lock();
    SN_ASSERT(!m_bParsing, "a geometry table is parsed twice at once");
    m_bParsing = TRUE;
    // No pixels belong to a geometry table, so their offsets are not checked.
    BOOL bRead = m_tables.Read((const BYTE*)pData, nSize, CRESBAH_SIGNATURE, FALSE);
    if (bRead)
        m_bParsed = TRUE;
    m_bParsing = FALSE;
    m_csRes.Unlock();
    return bRead;
}

void CResBAH::Release()
{
    CRes::Release();
    m_csRes.Lock();
    if (GetDemands() == 0)
        m_bParsed = FALSE;
    m_csRes.Unlock();
}

void CResBAH::ClearTables()
{
    m_csRes.Lock();
    SN_ASSERT(!m_bParsing, "geometry tables freed during a parse");
    m_tables.Clear();
    m_csRes.Unlock();
}

const CCellFrame* CResBAH::GetFrame(int nCycle, int nFrame, BOOL bDouble)
{
    return m_tables.GetFrame(nCycle, nFrame, bDouble);
}
