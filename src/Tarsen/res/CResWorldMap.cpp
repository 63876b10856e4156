#include "CResWorldMap.h"

#include "CString.h"

namespace {

const char* const s_apszHeaders[] = {"WMAPV1.0"};

} // namespace

CResWorldMap::CResWorldMap() = default;

CResWorldMap::~CResWorldMap() = default;

BOOL CResWorldMap::Parse(BYTE* pData, DWORD nSize, CString& sReason)
{
    for (const char* pszHeader : s_apszHeaders)
        if (HasHeader(pData, nSize, pszHeader))
            return TRUE;
    sReason = "header is not WMAPV1.0";
    return FALSE;
}
