#include "CResEffect.h"

#include "CString.h"

namespace {

const char* const s_apszHeaders[] = {"EFF V2.0"};

} // namespace

CResEffect::CResEffect() = default;

CResEffect::~CResEffect() = default;

BOOL CResEffect::Parse(BYTE* pData, DWORD nSize, CString& sReason)
{
    for (const char* pszHeader : s_apszHeaders)
        if (HasHeader(pData, nSize, pszHeader))
            return TRUE;
    sReason = "header is not EFF V2.0";
    return FALSE;
}
