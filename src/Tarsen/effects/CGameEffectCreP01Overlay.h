// CGameEffectCreP01Overlay.h — opcode 154: the creature is caught where it
// stands (-2 to-hit, -4 dexterity).
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectCreP01Overlay : public CGameEffectCopy<CGameEffectCreP01Overlay, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
