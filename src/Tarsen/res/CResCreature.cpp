/*
 * Lets a creature file through on any of four headers, so its reader must tell the versions apart.
 */
#include "Tarsen/res/CResCreature.h"

namespace {

const char* const s_apszCreatureHeaders[] = {"CRE V2.2", "CRE V2.1", "CRE V2.0", "CRE V9.2"};

} // namespace

CResCreature::CResCreature() = default;

CResCreature::~CResCreature() = default;

BOOL CResCreature::Parse(BYTE* pData, DWORD nSize, CString& sReason)
{
    return HasOneOfHeaders(pData, nSize, s_apszCreatureHeaders, sReason);
}
