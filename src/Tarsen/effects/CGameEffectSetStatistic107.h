// CGameEffectSetStatistic107.h — opcode 439: derived statistic 107 takes param2 on every pass.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectSetStatistic107 : public CGameEffectCopy<CGameEffectSetStatistic107> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
