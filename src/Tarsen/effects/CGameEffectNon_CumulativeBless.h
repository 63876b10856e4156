// CGameEffectNon_CumulativeBless.h — opcode 130: +1 to-hit and steadier morale;
// a second bless adds nothing.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectNon_CumulativeBless
    : public CGameEffectCopy<CGameEffectNon_CumulativeBless, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    void OnRemove(CGameSprite* pSprite) override;
};
