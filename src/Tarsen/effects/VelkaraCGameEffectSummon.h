// VelkaraCGameEffectSummon.h — a summoning (opcodes 67, 410 and 411): the summoner, looked up
// when the effect is applied, and the allegiance the summoned creature takes (0 by the
// summoner, 1 for opcode 410, 2 for 411). A copy starts again with neither.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameObject;

class VelkaraCGameEffectSummon : public CGameEffectCopy<VelkaraCGameEffectSummon> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    // FIXME: the summoning itself comes with the summoning effects; until then it changes
    // nothing.
    LONG ApplyEffect(CGameSprite* pSprite) override;
    BOOL UsesDice() const override { return TRUE; }
    void CopyMembersFrom(const VelkaraCGameEffectSummon&)
    {
        m_pSummoner = nullptr;
        m_nAllegianceMode = 0;
    }

    CGameObject* m_pSummoner = nullptr; // valid only inside ApplyEffect
    LONG m_nAllegianceMode = 0;
};
