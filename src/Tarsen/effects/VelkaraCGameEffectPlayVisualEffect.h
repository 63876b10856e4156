// VelkaraCGameEffectPlayVisualEffect.h — a visual effect of the visual-effect factory over the
// creature (opcode 233). The divine caster's sound plays here when the parent spell is a priest's;
// the peers build the object from its type 4096 + id and hear the other sound. Once.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class VelkaraCGameEffectPlayVisualEffect : public CGameEffectCopy<VelkaraCGameEffectPlayVisualEffect> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
