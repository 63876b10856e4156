// CGameEffectRemoveCurse.h — opcode 26: every cursed item (item flag 0x10) comes off and moves into
// the creature's storage, or to the ground when the storage is full; a weapon taken from the hand
// is replaced by the best one left. Acts once.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectRemoveCurse : public CGameEffectCopy<CGameEffectRemoveCurse> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
