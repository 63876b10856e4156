// CGameEffectDeafness.h — opcode 80: the creature is deaf.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

// ApplyEffect sets the state and icon anew on each call and leaves m_done alone; OnRemove plays a
// sound.
class CGameEffectDeafness : public CGameEffectCopy<CGameEffectDeafness, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    void OnRemove(CGameSprite* pSprite) override;
};
