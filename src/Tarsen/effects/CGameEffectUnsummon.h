// CGameEffectUnsummon.h — opcode 68: a summoned creature (none of the party) is sent away;
// once. Its start line shows only for param1 1.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectUnsummon : public CGameEffectCopy<CGameEffectUnsummon, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    void DisplayFeedback(CGameSprite* pSprite) override;
};
