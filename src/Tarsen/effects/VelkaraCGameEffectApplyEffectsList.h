// VelkaraCGameEffectApplyEffectsList.h — a spell carried inside a spell (opcode 402): when the
// condition param2 (0-92, this effect's own numbering) holds for the creature, the resource
// spell's effects at the stored caster level are built and added to it, its self-targeted ones
// to the caster. Instantaneous: done before anything else. Lists that apply lists stop at a
// depth of eight per creature, reported.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

constexpr DWORD VELKARACGAMEEFFECTAPPLYEFFECTSLIST_LAST_CONDITION = 92;
constexpr int VELKARACGAMEEFFECTAPPLYEFFECTSLIST_MAX_DEPTH = 8;

class VelkaraCGameEffectApplyEffectsList
    : public CGameEffectCopy<VelkaraCGameEffectApplyEffectsList, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;

    // Whether condition nCondition holds for the creature, the caster (null when not reached)
    // and the hit-point threshold. FALSE for a number past the table.
    static BOOL TestCondition(DWORD nCondition, CGameSprite* pSprite, CGameObject* pCaster, LONG nThreshold);
    // Whether the condition compares the creature with the caster.
    static BOOL NeedsCaster(DWORD nCondition);
};
