// CGameEffectAlignmentChange.h — opcode 57: the alignment becomes the low byte
// of param2, for good when permanent.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectAlignmentChange : public CGameEffectCopy<CGameEffectAlignmentChange, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
