// CGameEffectAttackBonusVsType.h — opcode 178: the creature's blows against objects of a type hit more easily by
// param3 while it lives.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"
#include "Tarsen/scripts/CAIObjectType.h"

class CGameEffectAttackBonusVsType : public CGameEffectCopy<CGameEffectAttackBonusVsType, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    // The all-wildcard specifier with the one field nField names (2 allegiance, 3 General,
    // 4 race, 5 class, 6 specific, 7 gender, 8 alignment) set to the value's low byte; none for
    // another field.
    static CAIObjectType MakeSpecifier(DWORD nField, LONG nValue);
};
