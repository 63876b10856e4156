/*
 * Checks area data against a single known header and keeps nothing else from the file.
 */
#include "Tarsen/res/CResArea.h"

namespace {

const char* const s_apszAreaHeaders[] = {"AREAV9.1"};

} // namespace

CResArea::CResArea() = default;

CResArea::~CResArea() = default;

BOOL CResArea::Parse(BYTE* pData, DWORD nSize, CString& sReason)
{
    return HasOneOfHeaders(pData, nSize, s_apszAreaHeaders, sReason);
}
