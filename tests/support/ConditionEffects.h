// ConditionEffects.h — laying the condition, control and poison effects on a creature of a
// CEffectWorld and running its effect pass the way its update does: the icons and periodic
// events of the last pass go first, then the lists are applied.
#pragma once
#include <gtest/gtest.h>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "support/EffectWorld.h"

struct ConditionLay {
    WORD nOpcode;
    LONG nParam1 = 0;
    DWORD dwParam2 = 0;
    BYTE nTiming = 0;     // 0 timed, 1 permanent, 2 while equipped
    DWORD nDuration = 60; // seconds
    LONG nSpecial = 0;
    LONG nSourceId = -1;
    const char* pszResource = nullptr;
};

// The record's effect through the creature's intake without a saving throw; null when the
// factory refuses it.
inline CGameEffect* LayCondition(CGameSprite* pSprite, const ConditionLay& lay)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, lay.nOpcode);
    record.targetType = 2;
    record.effectAmount = lay.nParam1;
    record.dwFlags = lay.dwParam2;
    record.durationType = lay.nTiming;
    record.duration = lay.nDuration;
    record.special = lay.nSpecial;
    if (lay.pszResource != nullptr)
        CResRef(lay.pszResource).CopyToResRef(record.res);
    CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, POINT{100, 100}, lay.nSourceId, pSprite->m_pos);
    if (pEffect == nullptr)
        return nullptr;
    pSprite->AddEffect(pEffect, lay.nTiming == 2 ? 2 : 1, TRUE, FALSE);
    return pEffect;
}

// One effect pass as the creature's update runs it.
inline void RunConditionPass(CGameSprite* pSprite)
{
    pSprite->m_portraitIcons.clear();
    pSprite->m_periodicEvents.RemoveAll();
    pSprite->ApplyEffectPass();
    pSprite->m_derivedStatsSnapshot = pSprite->m_derivedStats;
}
