#include "CResDialog.h"

#include "CString.h"

namespace {

const char* const s_apszHeaders[] = {"DLG V1.0"};

} // namespace

CResDialog::CResDialog() = default;

CResDialog::~CResDialog() = default;

BOOL CResDialog::Parse(BYTE* pData, DWORD nSize, CString& sReason)
{
    for (const char* pszHeader : s_apszHeaders)
        if (HasHeader(pData, nSize, pszHeader))
            return TRUE;
    sReason = "header is not DLG V1.0";
    return FALSE;
}
