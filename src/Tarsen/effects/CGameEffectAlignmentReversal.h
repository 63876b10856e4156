// CGameEffectAlignmentReversal.h — opcode 56: good becomes evil and law chaos,
// and back; the neutral middle stays.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectAlignmentReversal : public CGameEffectCopy<CGameEffectAlignmentReversal, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
