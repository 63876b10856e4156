// CGameSpriteEquipment.h — a creature's 51 item slots, the selected weapon and its ability, and
// the creature file's equipment block they are saved as: 16-bit indices into the item records
// that follow the block (0xFFFF an empty slot). The record owns its items.
#pragma once
#include <vector>

#include "platform/WinTypes.h"

class CByteReader;
class CByteWriter;
class CGameSprite;
class CItem;
struct CItemRecord;

constexpr int CGAMESPRITEEQUIPMENT_SLOTS = 51;
constexpr int CCREATUREFILEEQUIPMENT21_WEAPON_NUM = 8;
constexpr int CCREATUREFILEEQUIPMENT21_WEAPON_NUM_SETS = 4;

// The 104-byte equipment block of a creature file, field by field.
struct CCreatureFileEquipment {
    static constexpr DWORD BYTES = 104;
    static constexpr WORD EMPTY = 0xFFFF;
    static constexpr SHORT SELECTED_FIST = 1000;
    static constexpr int FIELDS = 50; // every slot but the fist

    WORD m_helmetItem = EMPTY;    // 0
    WORD m_armorItem = EMPTY;     // 2
    WORD m_shieldItem = EMPTY;    // 4
    WORD m_gauntletsItem = EMPTY; // 6
    WORD m_ringLeftItem = EMPTY;  // 8
    WORD m_ringRightItem = EMPTY; // 10
    WORD m_amuletItem = EMPTY;    // 12
    WORD m_beltItem = EMPTY;      // 14
    WORD m_bootsItem = EMPTY;     // 16
    WORD m_weaponItem[8] = {EMPTY, EMPTY, EMPTY, EMPTY, EMPTY, EMPTY, EMPTY, EMPTY}; // 18
    WORD m_ammoItem[4] = {EMPTY, EMPTY, EMPTY, EMPTY};                               // 34
    WORD m_cloakItem = EMPTY;     // 42
    WORD m_miscItem[28];          // 44, all EMPTY
    SHORT m_selectedWeapon = SELECTED_FIST; // 100: the slot minus 43, 1000 the fist
    WORD m_selectedWeaponAbility = 0;       // 102

    CCreatureFileEquipment();
    // Reads or writes the 104 bytes; a short reader fails as its own failure says.
    void Read(CByteReader& reader);
    void Write(CByteWriter& writer) const;
    // The index field of a slot in record order (0 .. FIELDS - 1), and that slot.
    WORD& FieldAt(int nOrder);
    static int SlotAt(int nOrder);
};

class CGameSpriteEquipment {
public:
    enum : int {
        SLOT_AMULET = 0,
        SLOT_ARMOR = 1,
        SLOT_BELT = 2,
        SLOT_BOOTS = 3,
        SLOT_CLOAK = 4,
        SLOT_GAUNTLETS = 5,
        SLOT_HELMET = 6,
        SLOT_RING_LEFT = 7,
        SLOT_RING_RIGHT = 8,
        SLOT_SHIELD = 9,
        SLOT_FIST = 10,
        SLOT_AMMO = 11,
        SLOT_MISC = 15,
        SLOT_MISC_LAST = 42, // also the override weapon slot
        SLOT_WEAPON = 43,
    };

    CGameSpriteEquipment() = default;
    ~CGameSpriteEquipment();
    CGameSpriteEquipment(const CGameSpriteEquipment&) = delete;
    CGameSpriteEquipment& operator=(const CGameSpriteEquipment&) = delete;

    // Empties every slot (deleting the items) and selects the fist; with bUnequip the worn
    // items (slots 0-9) and the selected one are first taken off the owner.
    void Clear(BOOL bUnequip = FALSE);
    // The block and the item records of this record: with bAll every item; without, bags
    // are left out and an item of item flag 0x800 keeps an all-zero record that no slot names.
    void Save(CCreatureFileEquipment& header, std::vector<CItemRecord>& aItems, BOOL bAll);
    // Fills an empty record from a block and its records. The fist is always given (the
    // monk's for a monk); a slot whose index is at or past the record count is left empty
    // and counted in nBadIndices; an item that resolves to no name leaves its slot empty.
    // Worn slots 0-9 are equipped on the owner at once.
    void Load(const CCreatureFileEquipment& header, const CItemRecord* pItems, DWORD nItems, CGameSprite* pSprite,
              int* pnBadIndices = nullptr);

    CItem* m_items[CGAMESPRITEEQUIPMENT_SLOTS] = {};
    BYTE m_selectedWeapon = SLOT_FIST;
    WORD m_selectedWeaponAbility = 0;
    CGameSprite* m_pSprite = nullptr;

private:
    void GiveFist(CGameSprite* pSprite, BOOL bMonk);
};
