// CGameEffectImmunitySpell.h — opcodes 206 and 290: the creature ignores the spell of the
// resource while the condition param2 names is false; the effect ends once it is true, or
// when it names no spell. 290 also tells, on its first application, what protects.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

constexpr DWORD CGAMEEFFECTIMMUNITYSPELL_LAST_CONDITION = 93;

class CGameEffectImmunitySpell : public CGameEffectCopy<CGameEffectImmunitySpell, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    // The condition param2 about the creature (and for some, the effect's source): 1 when it
    // holds. Conditions 78, 79 and those past 93 come from data: reported once each, 0.
    // The source is asked of the object table; a source it cannot give makes the test 0.
    BOOL TestCondition(CGameSprite* pSprite) const;
};
