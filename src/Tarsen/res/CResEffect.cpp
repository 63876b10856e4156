#include "Tarsen/res/CResEffect.h"

namespace {

const char* const s_apszEffectHeaders[] = {"EFF V2.0"};

} // namespace

CResEffect::CResEffect() = default;

CResEffect::~CResEffect() = default;

BOOL CResEffect::Parse(BYTE* pData, DWORD nSize, CString& sReason)
{
    return HasOneOfHeaders(pData, nSize, s_apszEffectHeaders, sReason);
}
