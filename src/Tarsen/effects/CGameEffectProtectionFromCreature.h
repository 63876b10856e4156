// CGameEffectProtectionFromCreature.h — opcode 100: not part of this game; it keeps its place and changes nothing.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectProtectionFromCreature : public CGameEffectCopy<CGameEffectProtectionFromCreature, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
