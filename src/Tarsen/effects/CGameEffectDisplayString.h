// CGameEffectDisplayString.h — a line of the talk table under the creature's name (opcode 139),
// once; string -1 shows nothing.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectDisplayString : public CGameEffectCopy<CGameEffectDisplayString> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
