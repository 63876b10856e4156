// CGameEffectCreM02Overlay.h — opcode 157: the creature is webbed where it
// stands (-2 to-hit, -4 dexterity).
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectCreM02Overlay : public CGameEffectCopy<CGameEffectCreM02Overlay, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
