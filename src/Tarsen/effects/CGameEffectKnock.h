// CGameEffectKnock.h — opcodes 125 (knock), 149 (identify) and 150 (detect traps): in this game
// they do nothing to the creature and end on their first pass. One class serves the three; the
// effect keeps the opcode of its record.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectKnock : public CGameEffectCopy<CGameEffectKnock> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
