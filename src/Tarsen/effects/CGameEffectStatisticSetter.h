// CGameEffectStatisticSetter.h — the setters of one derived statistic while they live, one class
// for the opcodes (the effect keeps its record's opcode): 165 pause flag (70) := 1, 167 missile
// range (72) := param1's byte, 173 poison resistance (74) raised to (param2 0) or raised by (param2
// 1) param1 and held to 0-100, 184 exact jumps (75) := param2, 188 casting feedback (76) := param2,
// 189 casting speed (77) and 190 (78) := param1's signed byte, 191 statistic 79 (param2 0) or 80
// (param2 1) := param1's signed byte, 193 statistic 81 := param2. Another param2 of 173 or 191
// changes nothing.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectStatisticSetter : public CGameEffectCopy<CGameEffectStatisticSetter> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
