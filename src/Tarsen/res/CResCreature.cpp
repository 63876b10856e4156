#include "CResCreature.h"

#include "CString.h"

namespace {

const char* const s_apszHeaders[] = {"CRE V2.2", "CRE V2.0"};

} // namespace

CResCreature::CResCreature() = default;

CResCreature::~CResCreature() = default;

BOOL CResCreature::Parse(BYTE* pData, DWORD nSize, CString& sReason)
{
    for (const char* pszHeader : s_apszHeaders)
        if (HasHeader(pData, nSize, pszHeader))
            return TRUE;
    sReason = "header is not CRE V2.2 or CRE V2.0";
    return FALSE;
}
