// CGameEffectMoveToArea.h — opcode 186, which a saved pending move into another area comes back as:
// the creature is handed once to the game's area transfer (the area by the resource, the effect's
// source point, the facing in param1's low 16 bits and the delay in param2's) and the effect waits
// until the creature stands in that area.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectMoveToArea : public CGameEffectCopy<CGameEffectMoveToArea> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    void CopyMembersFrom(const CGameEffectMoveToArea& other) { m_bMoveRequested = other.m_bMoveRequested; }

    // Set once the transfer is asked for: later passes only look for the arrival. Not saved, so a
    // reloaded effect asks again.
    BOOL m_bMoveRequested = FALSE;
};
