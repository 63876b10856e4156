// CGameEffectDisease.h — opcode 78: a disease by kind (param2): damage once a
// period (1-3, 15), an ability lowered (4-9), slowness (10, 13, 15), the
// contagion that weakens and spreads (11), the spreading that schedules
// contagions of falling strength and ends (12), and blinding (14).
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectDisease : public CGameEffectCopy<CGameEffectDisease, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    void CopyMembersFrom(const CGameEffectDisease& source) { m_bStrikeWaiting = source.m_bStrikeWaiting; }

    // At most this many contagions from one spreading.
    static constexpr LONG MAX_SPREAD = 100;

private:
    void AddDamageEvent(CGameSprite* pSprite, LONG nPeriod, LONG nAmount);
    void Contagion(CGameSprite* pSprite);
    void Spread(CGameSprite* pSprite);
    void Blind(CGameSprite* pSprite);

    // The blinding's strike of its first application waits while another thread
    // holds its source.
    BOOL m_bStrikeWaiting = FALSE;
};
