// CGameEffectMirrorImage.h — opcode 119: images of the creature take the blows
// meant for it, at most 8; the combat code lowers param1 as they are struck.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectMirrorImage : public CGameEffectCopy<CGameEffectMirrorImage, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
