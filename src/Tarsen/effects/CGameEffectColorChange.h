// CGameEffectColorChange.h — COLORCHANGE (opcode 7): a colour range, or every range, takes a colour number from the
// palette, again on every pass while the effect lasts.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectColorChange : public CGameEffectCopy<CGameEffectColorChange> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
