// VelkaraCGameEffectRestoration.h — restoration (opcode 447): a
// diseased creature loses its disease's ability effects, and every effect that lowers an
// ability leaves its timed list. Once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class VelkaraCGameEffectRestoration : public CGameEffectCopy<VelkaraCGameEffectRestoration, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
