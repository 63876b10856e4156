// CGameSpriteEquipment.h — a creature's item slots and the weapon slot in use. The items
// themselves come with the items issue; until then a slot is only held or empty.
#pragma once
#include "platform/WinTypes.h"

class CItem;

constexpr int CGAMESPRITEEQUIPMENT_SLOTS = 51;

class CGameSpriteEquipment {
public:
    enum : int { SLOT_ARMOR = 1, SLOT_FIST = 10 };

    CItem* m_items[CGAMESPRITEEQUIPMENT_SLOTS] = {};
    BYTE m_selectedWeapon = SLOT_FIST;
    WORD m_selectedWeaponAbility = 0;
};
