// CGameEffectDisableButton.h — opcode 144: greys out the action-bar button param2 (0-39) while it lives.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectDisableButton : public CGameEffectCopy<CGameEffectDisableButton, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
