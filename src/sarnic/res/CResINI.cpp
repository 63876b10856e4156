/*
 * Accepts any data, even empty, so a demand fails only when the base gives none.
 */
#include "sarnic/res/CResINI.h"

CResINI::CResINI() = default;

CResINI::~CResINI() = default;

BOOL CResINI::Parse(BYTE* /*pData*/, DWORD /*nSize*/, CString& /*sReason*/)
{
    return TRUE;
}
