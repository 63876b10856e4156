// CGameEffectNon_CumulativeAid.h — opcode 129: +1 to damage, to-hit and saves
// and 8 more hit points; a second aid adds nothing.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectNon_CumulativeAid : public CGameEffectCopy<CGameEffectNon_CumulativeAid, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    void OnRemove(CGameSprite* pSprite) override;
};
