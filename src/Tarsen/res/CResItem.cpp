#include "Tarsen/res/CResItem.h"

CResItem::CResItem() : CResAbilityFile(CRESITEM_ABILITY_BYTES, CRESITEM_EFFECT_BYTES) {}

CResItem::~CResItem() = default;

BOOL CResItem::Parse(BYTE* pData, DWORD nSize, CString& sReason)
{
    return ParseTables(pData, nSize, "ITM V2.0", CRESITEM_HEADER_BYTES, sReason);
}

const BYTE* CResItem::GetAbilityEffect(DWORD nAbility, DWORD nEffect) const
{
    return AbilityEffectAt(nAbility, nEffect);
}
