#include "CResCharacter.h"

#include "CString.h"

namespace {

const char* const s_apszHeaders[] = {"CHR V2.2"};

} // namespace

CResCharacter::CResCharacter() = default;

CResCharacter::~CResCharacter() = default;

BOOL CResCharacter::Parse(BYTE* pData, DWORD nSize, CString& sReason)
{
    for (const char* pszHeader : s_apszHeaders)
        if (HasHeader(pData, nSize, pszHeader))
            return TRUE;
    sReason = "header is not CHR V2.2";
    return FALSE;
}
