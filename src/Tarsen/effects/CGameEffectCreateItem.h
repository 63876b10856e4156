// CGameEffectCreateItem.h — opcode 122: an item of the resource's name into the first empty storage
// slot, its three use counts the low 16 bits of param1. Unless permanent, a delayed destroy-item
// effect takes an item of that name away when the duration ends. Acts once.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CItem;

class CGameEffectCreateItem : public CGameEffectCopy<CGameEffectCreateItem> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;

    // Where a new or displaced item of the creature goes: the first empty slot of 18-41 for a party
    // member, of 15-42 for any other creature; -1 when the range is full.
    static int FindStorageSlot(CGameSprite* pSprite);
    static BOOL IsStorageSlot(CGameSprite* pSprite, int nSlot);
    // Whether the resource is listed (key table or override folder); FALSE without a game.
    static BOOL IsListed(const CResRef& resource, WORD nType);
};
