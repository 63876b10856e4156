// CGameEffectSingleColorPulseAll.h — SINGLECOLORPULSEALL (opcode 50): the whole creature
// glows up from black to a colour over param2's high 16 bits of updates, then its colour
// effects are cleared. The work is a colour-pulse event in its event list; the effect is done
// at once.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectSingleColorPulseAll : public CGameEffectCopy<CGameEffectSingleColorPulseAll> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
