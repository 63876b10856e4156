// CGameEffectCreM01Overlay.h — opcode 158: the creature wades as through mud:
// it moves at the slowest pace.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectCreM01Overlay : public CGameEffectCopy<CGameEffectCreM01Overlay, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
