// CGameEffectVisualSpellHit.h — a spell-hit animation at the creature (opcode 141): the element
// hits by param2 (air, earth, water, with a second animation by the stage), the explosions,
// columns, the door and the death hit. Shown here and sent to the peers; an effect off any area or
// with an unknown param2 shows nothing and ends.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectVisualSpellHit : public CGameEffectCopy<CGameEffectVisualSpellHit> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
