// CGameEffectDestroyWeapon.h — opcode 112: the first item of the resource in the creature's slots goes, with its
// equipping effects; once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectDestroyWeapon : public CGameEffectCopy<CGameEffectDestroyWeapon, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    // The item of one slot 0-50 goes: out of the slot with its equipping effects, to the
    // game's pending items, the peers told of the inventory, the best weapon selected when it
    // was the selected one. An empty slot stays as it is. FALSE when there was no item.
    static BOOL DestroySlotItem(CGameSprite* pSprite, int nSlot);
    // The summoned-weapon slot.
    static constexpr int SLOT_SUMMONED = 42;
};
