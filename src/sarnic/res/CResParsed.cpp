// Every kind parses under the object's own lock: two threads demanding the same resource
// see one parse, and a release that takes the last demand cannot clear pointers that a
// concurrent parse is setting. A parse runs again whenever a single demand is outstanding,
// because the data may have been reloaded since the last one.
#include "sarnic/res/CResParsed.h"

#include <cstring>

#include "platform/CString.h"
#include "platform/Log.h"

CResParsed::CResParsed() = default;

CResParsed::~CResParsed() = default;

BOOL CResParsed::HasHeader(const BYTE* pData, DWORD nSize, const char* pszHeader)
{
    return pData != nullptr && nSize >= 8 && std::memcmp(pData, pszHeader, 8) == 0 ? TRUE : FALSE;
}

BOOL CResParsed::HasOneOfHeaders(const BYTE* pData, DWORD nSize, const char* const* apszHeaders, int nHeaders,
                                 CString& sReason)
{
    for (int n = 0; n < nHeaders; ++n)
        if (HasHeader(pData, nSize, apszHeaders[n]))
            return TRUE;
    sReason = "header is not ";
    for (int n = 0; n < nHeaders; ++n) {
        if (n > 0)
            sReason += " or ";
        sReason += apszHeaders[n];
    }
    return FALSE;
}

void* CResParsed::Demand()
{
    void* pData = CRes::Demand();
    if (pData == nullptr)
        return nullptr;
    CString sReason;
    {
        CCriticalSectionGuard guard(m_csRes);
        if (m_bParsed && GetDemands() > 1)
            return pData;
        Clear();
        m_bParsed = FALSE;
        if (Parse((BYTE*)pData, GetValidSize(), sReason))
            m_bParsed = TRUE;
        else
            Clear();
        if (m_bParsed)
            return pData;
    }
    CString sName = GetResRef().FormatResRef();
    LogPrintf("Resource %s (type %u) refused: %s\n", sName.GetString(), GetType(), sReason.GetString());
    CRes::Release();
    return nullptr;
}

void CResParsed::Release()
{
    m_csRes.Lock();
    CRes::Release();
    if (GetDemands() <= 0) {
        m_bParsed = FALSE;
        Clear();
    }
    m_csRes.Unlock();
}
