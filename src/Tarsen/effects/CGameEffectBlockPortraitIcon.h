// CGameEffectBlockPortraitIcon.h — opcode 169: the portrait icon param2 goes and is refused while it lives.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectBlockPortraitIcon : public CGameEffectCopy<CGameEffectBlockPortraitIcon, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
