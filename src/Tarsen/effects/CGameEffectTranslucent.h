// CGameEffectTranslucent.h — translucency (opcode 66): mode 0 holds derived statistic 60 at
// param1's low byte while it lives; modes 1 and 2 start the creature fading in or out at that rate
// and end.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectTranslucent : public CGameEffectCopy<CGameEffectTranslucent> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
