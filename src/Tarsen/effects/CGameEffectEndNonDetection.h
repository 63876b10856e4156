// CGameEffectEndNonDetection.h — opcode 70: nondetection ends. Done at once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectEndNonDetection : public CGameEffectCopy<CGameEffectEndNonDetection, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
