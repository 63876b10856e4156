// CGameEffectDeath.h — the death of a creature (opcodes 13, 420 and 428). A forced death goes
// on even while the game is in its end state.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectDeath : public CGameEffectCopy<CGameEffectDeath> {
public:
    CGameEffectDeath(const ITEM_EFFECT& effect, const POINT& ptSource, LONG nSourceId, LONG nTargetX, LONG nTargetY,
                     BYTE nPlacement, BOOL bForced = FALSE);
    // FIXME: the death itself comes with the death effect; until then it changes nothing.
    LONG ApplyEffect(CGameSprite* pSprite) override;
    void CopyMembersFrom(const CGameEffectDeath& source) { m_forced = source.m_forced; }

    BOOL m_forced = FALSE;
};
