/*
 * Accepts a resource when HasOneOfHeaders matches its data against the one listed header, passing
 * sReason through.
 */
#include "Tarsen/res/CResWorldMap.h"

namespace {

const char* const s_apszWorldMapHeaders[] = {"WMAPV1.0"};

} // namespace

CResWorldMap::CResWorldMap() = default;

CResWorldMap::~CResWorldMap() = default;

BOOL CResWorldMap::Parse(BYTE* pData, DWORD nSize, CString& sReason)
{
    return HasOneOfHeaders(pData, nSize, s_apszWorldMapHeaders, sReason);
}
