// CGameEffectPortraitIcon.h — a portrait icon (opcode 142) while the effect lives; an icon outside
// the portrait's icon set is reported and adds nothing.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectPortraitIcon : public CGameEffectCopy<CGameEffectPortraitIcon> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
