// CGameEffectRage.h — opcode 440: the rage that bars spells and most buttons;
// exhaustion ("EffBBR") follows it below level 20.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectRage : public CGameEffectCopy<CGameEffectRage, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    void OnRemove(CGameSprite* pSprite) override;
};
