#include "CResArea.h"

#include "CString.h"

namespace {

const char* const s_apszHeaders[] = {"AREAV9.1"};

} // namespace

CResArea::CResArea() = default;

CResArea::~CResArea() = default;

BOOL CResArea::Parse(BYTE* pData, DWORD nSize, CString& sReason)
{
    for (const char* pszHeader : s_apszHeaders)
        if (HasHeader(pData, nSize, pszHeader))
            return TRUE;
    sReason = "header is not AREAV9.1";
    return FALSE;
}
