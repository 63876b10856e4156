/*
 * Tests dialogue data for its one accepted header and records nothing about what follows it.
 */
#include "Tarsen/res/CResDialog.h"

namespace {

const char* const s_apszDialogHeaders[] = {"DLG V1.0"};

} // namespace

CResDialog::CResDialog() = default;

CResDialog::~CResDialog() = default;

BOOL CResDialog::Parse(BYTE* pData, DWORD nSize, CString& sReason)
{
    return HasOneOfHeaders(pData, nSize, s_apszDialogHeaders, sReason);
}
