// CGameEffectApplyEffectByType.h — opcode 177: while the creature's object type matches
// param1 in the field param2 names, the effect file of the resource is applied to it on
// every pass; this effect ends when the applied one does.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"
#include "Tarsen/scripts/CAIObjectType.h"

class CGameEffectApplyEffectByType : public CGameEffectCopy<CGameEffectApplyEffectByType, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    // Whether the object type's field nField (2 allegiance, 3 General, 4 race, 5 class mask,
    // 6 specific, 7 gender, 8 alignment) matches the value; another field never does.
    static BOOL MatchesField(const CAIObjectType& type, DWORD nField, LONG nValue);
};
