// ImmunityEffects.h — what the tests of the dispel, immunity, casting and protection effects
// share: a creature's object type set in all three of its copies (so effect passes keep it),
// a record's effect laid through the intake (which may refuse it) with its parent spell and
// caster level, and the effect the factory makes of a record, unapplied.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "support/ConditionEffects.h"

inline void SetCreatureType(CGameSprite* pSprite, CAIObjectType type)
{
    type.m_nInstance = pSprite->GetId();
    pSprite->m_defaultTypeAI = type;
    pSprite->m_baseTypeAI = type;
    pSprite->SetAIType(type, FALSE);
}

struct ImmunityLay {
    ConditionLay lay;
    const char* pszParent = nullptr;
    DWORD nCasterLevel = 0;
    DWORD dwFlags = 0; // CGAMEEFFECT_FLAG_*
};

// The effect, or null when the factory makes none; a refused effect is deleted, so the
// pointer is only for effects the test knows are taken.
inline CGameEffect* LayImmunity(CGameSprite* pSprite, const ImmunityLay& lay)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, lay.lay.nOpcode);
    record.targetType = 2;
    record.effectAmount = lay.lay.nParam1;
    record.dwFlags = lay.lay.dwParam2;
    record.durationType = lay.lay.nTiming;
    record.duration = lay.lay.nDuration;
    record.special = lay.lay.nSpecial;
    record.resistFlags = (BYTE)(lay.dwFlags & 0x3);
    if (lay.lay.pszResource != nullptr)
        CResRef(lay.lay.pszResource).CopyToResRef(record.res);
    CGameEffect* pEffect =
        CGameEffect::CreateFromItemEffect(&record, POINT{100, 100}, lay.lay.nSourceId, pSprite->m_pos);
    if (pEffect == nullptr)
        return nullptr;
    if (lay.pszParent != nullptr)
        pEffect->m_parentResource = CResRef(lay.pszParent);
    pEffect->m_casterLevel = lay.nCasterLevel;
    pSprite->AddEffect(pEffect, lay.lay.nTiming == 2 ? 2 : 1, FALSE, FALSE);
    return pEffect;
}

// The record's effect, the caller's.
inline std::unique_ptr<CGameEffect> MakeImmunityEffect(WORD nOpcode, LONG nParam1, DWORD dwParam2,
                                                       LONG nSourceId = -1, const char* pszResource = nullptr)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, nOpcode);
    record.targetType = 2;
    record.effectAmount = nParam1;
    record.dwFlags = dwParam2;
    record.durationType = 0;
    record.duration = 60;
    if (pszResource != nullptr)
        CResRef(pszResource).CopyToResRef(record.res);
    return std::unique_ptr<CGameEffect>(
        CGameEffect::CreateFromItemEffect(&record, POINT{100, 100}, nSourceId, POINT{140, 100}));
}
