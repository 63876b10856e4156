// CGameEffectRemoveCreature.h — opcode 168: the creature is marked to be taken out of the game,
// which its next update does. The mark stays until then.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectRemoveCreature : public CGameEffectCopy<CGameEffectRemoveCreature> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
