#include "Tarsen/res/CResEffect.h"

namespace {

const char* const s_apszHeaders[] = {"EFF V2.0"};

} // namespace

CResEffect::CResEffect() = default;

CResEffect::~CResEffect() = default;

BOOL CResEffect::Parse(BYTE* pData, DWORD nSize, CString& sReason)
{
    return HasOneOfHeaders(pData, nSize, s_apszHeaders, sReason);
}
