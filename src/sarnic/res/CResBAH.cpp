/*
 * Parses frame geometry into m_tables when the data are demanded and answers frame queries from
 * there. DemandParsed already holds m_csRes when it calls Parse, which locks it again, so the lock
 * must allow re-entry by its own thread.
 */
#include "sarnic/res/CResBAH.h"

#include "sarnic/core/SnUtil.h"

CResBAH::~CResBAH()
{
    ClearTables();
}

void* CResBAH::Demand()
{
    return DemandParsed(m_bParsed, [this](BYTE* pData, DWORD, CString& sReason) {
        if (Parse(pData))
            return TRUE;
        sReason = "not a valid frame geometry table";
        return FALSE;
    });
}

BOOL CResBAH::Parse(void* pData)
{
    // Nothing is read here, so the answer is only whether an earlier parse still counts.
    if (pData == nullptr)
        return m_bParsed;
    DWORD nSize = GetValidSize();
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
    // Clearing the flag makes the next demand parse again, while m_tables is left alone.
    ReleaseParsed([this] { m_bParsed = FALSE; });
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
