// CGameSpriteEquipment.cpp — the slot record, its file block and the item records. The block's
// fields are not in slot order, so one table gives, for each field in record order, its slot;
// Save writes and Load reads in that same order (the cloak's record follows the boots').
#include "Tarsen/creatures/CGameSpriteEquipment.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/rules/CItem.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Record order: helmet, armour, shield, gauntlets, rings, amulet, belt, boots, cloak, the
// weapon slots, the ammunition slots, the pack slots.
constexpr int s_aOrderSlots[CCreatureFileEquipment::FIELDS] = {
    6,  1,  9,  5,  7,  8,  0,  2,  3,  4,  43, 44, 45, 46, 47, 48, 49, 50, 11, 12, 13, 14, 15, 16, 17,
    18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42};

constexpr DWORD ITEM_FLAG_LEFT_OUT = 0x800; // not stored when a creature is saved without bAll
// Load tests the class number when it is given no item records, and the mask bit when it is given
// some.
constexpr BYTE CLASS_MONK = 6;
constexpr DWORD CLASS_MASK_MONK = 0x20;
const char* const s_pszFist = "00FIST";

} // namespace

CCreatureFileEquipment::CCreatureFileEquipment()
{
    // The pack array is the one index field without an initializer in the struct, so it is filled
    // here; otherwise its entries would be read as arbitrary record indices.
    for (WORD& n : m_miscItem)
        n = EMPTY;
}

// Follows the byte layout, which is not the numbering of FieldAt: the cloak sits at byte 42, after
// the ammunition, but is field 9 there. The sizes add up as 18 + 16 + 8 + 2 + 56 + 4 = 104, and
// Write must keep the same order.
void CCreatureFileEquipment::Read(CByteReader& reader)
{
    for (WORD* p : {&m_helmetItem, &m_armorItem, &m_shieldItem, &m_gauntletsItem, &m_ringLeftItem, &m_ringRightItem,
                    &m_amuletItem, &m_beltItem, &m_bootsItem})
        *p = reader.ReadU16();
    for (WORD& n : m_weaponItem)
        n = reader.ReadU16();
    for (WORD& n : m_ammoItem)
        n = reader.ReadU16();
    m_cloakItem = reader.ReadU16();
    for (WORD& n : m_miscItem)
        n = reader.ReadU16();
    // Read as signed because slots below 43 give negative values, such as -1 for slot 42.
    m_selectedWeapon = reader.ReadS16();
    m_selectedWeaponAbility = reader.ReadU16();
}

void CCreatureFileEquipment::Write(CByteWriter& writer) const
{
    for (WORD n : {m_helmetItem, m_armorItem, m_shieldItem, m_gauntletsItem, m_ringLeftItem, m_ringRightItem,
                   m_amuletItem, m_beltItem, m_bootsItem})
        writer.WriteU16(n);
    for (WORD n : m_weaponItem)
        writer.WriteU16(n);
    for (WORD n : m_ammoItem)
        writer.WriteU16(n);
    writer.WriteU16(m_cloakItem);
    for (WORD n : m_miscItem)
        writer.WriteU16(n);
    // The cast keeps the bit pattern, so -1 goes out as 0xFFFF and ReadS16 brings it back as -1.
    writer.WriteU16((WORD)m_selectedWeapon);
    writer.WriteU16(m_selectedWeaponAbility);
}

// Returns a reference so that Save can store through it. Fields 10-17 are weapons, 18-21
// ammunition and 22-49 the pack: field 20 is m_ammoItem[2], which SlotAt maps to slot 13. There is
// no range check, so nOrder must stay below FIELDS, and both methods must agree on the order.
WORD& CCreatureFileEquipment::FieldAt(int nOrder)
{
    switch (nOrder) {
    case 0: return m_helmetItem;
    case 1: return m_armorItem;
    case 2: return m_shieldItem;
    case 3: return m_gauntletsItem;
    case 4: return m_ringLeftItem;
    case 5: return m_ringRightItem;
    case 6: return m_amuletItem;
    case 7: return m_beltItem;
    case 8: return m_bootsItem;
    case 9: return m_cloakItem;
    default: break;
    }
    if (nOrder < 18)
        return m_weaponItem[nOrder - 10];
    if (nOrder < 22)
        return m_ammoItem[nOrder - 18];
    return m_miscItem[nOrder - 22];
}

int CCreatureFileEquipment::SlotAt(int nOrder)
{
    return s_aOrderSlots[nOrder];
}

// Items are deleted without being unequipped, so no Unequip call reaches the owner from here.
CGameSpriteEquipment::~CGameSpriteEquipment()
{
    Clear(FALSE);
}

// The owner pointer is kept, so the record can still reach its creature afterwards.
void CGameSpriteEquipment::Clear(BOOL bUnequip)
{
    // Must run before the selection is reset below, which would lose the slot to take off.
    if (bUnequip && m_pSprite != nullptr && m_selectedWeapon < CGAMESPRITEEQUIPMENT_SLOTS &&
        m_items[m_selectedWeapon] != nullptr)
        m_items[m_selectedWeapon]->Unequip(m_pSprite, m_selectedWeapon, TRUE, FALSE);
    m_selectedWeapon = SLOT_FIST;
    m_selectedWeaponAbility = 0;
    for (int nSlot = 0; nSlot < CGAMESPRITEEQUIPMENT_SLOTS; ++nSlot) {
        if (m_items[nSlot] == nullptr)
            continue;
        // Only worn slots are unequipped here; ammunition, pack and unselected weapon items have
        // just their memory released.
        if (bUnequip && m_pSprite != nullptr && nSlot < SLOT_FIST)
            m_items[nSlot]->Unequip(m_pSprite, nSlot, TRUE, FALSE);
        delete m_items[nSlot];
        // Nulling the slot keeps a later Clear, such as the destructor's, from deleting the item
        // twice.
        m_items[nSlot] = nullptr;
    }
}

void CGameSpriteEquipment::Save(CCreatureFileEquipment& header, std::vector<CItemRecord>& aItems, BOOL bAll)
{
    // Starting from a fresh block leaves every field not written below EMPTY and the selection on
    // the fist.
    header = CCreatureFileEquipment();
    aItems.clear();
    // Bags never enter a record without bAll; an item of flag 0x800 takes its place in the
    // list but stays an all-zero record. The fist is never stored (and may be missing).
    for (int nOrder = 0; nOrder < CCreatureFileEquipment::FIELDS; ++nOrder) {
        CItem* pItem = m_items[CCreatureFileEquipment::SlotAt(nOrder)];
        if (pItem == nullptr)
            continue;
        if (!bAll && pItem->GetItemType() == CITEM_TYPE_BAG)
            continue;
        CItemRecord record;
        if (!bAll && (pItem->GetItemFlags() & ITEM_FLAG_LEFT_OUT) != 0) {
            aItems.push_back(record);
            continue;
        }
        pItem->GetItemRecord(&record);
        // The index is the list's size before the push. With a helmet, a left-out armour and a
        // shield, the helmet gets 0, the armour's blank record takes place 1 without being named,
        // and the shield gets 2.
        header.FieldAt(nOrder) = (WORD)aItems.size();
        aItems.push_back(record);
    }
    // Stored relative to the first weapon slot: slot 45 becomes 2, slot 42 becomes -1. For the
    // fist the fresh block's 1000 and ability 0 stand.
    if (m_selectedWeapon != SLOT_FIST) {
        header.m_selectedWeapon = (SHORT)(m_selectedWeapon - SLOT_WEAPON);
        header.m_selectedWeaponAbility = m_selectedWeaponAbility;
    }
}

// Leaves the fist slot filled in every case: if SetMonkFist is not called or leaves the slot null,
// the plain fist is made. The slot is nulled after the delete because the test below would
// otherwise see a dangling pointer.
void CGameSpriteEquipment::GiveFist(CGameSprite* pSprite, BOOL bMonk)
{
    delete m_items[SLOT_FIST];
    m_items[SLOT_FIST] = nullptr;
    if (bMonk && pSprite != nullptr)
        pSprite->SetMonkFist();
    if (m_items[SLOT_FIST] == nullptr)
        m_items[SLOT_FIST] = new CItem(CResRef(s_pszFist), 0, 0, 0, 0, 0);
}

void CGameSpriteEquipment::Load(const CCreatureFileEquipment& headerIn, const CItemRecord* pItems, DWORD nItems,
                                CGameSprite* pSprite, int* pnBadIndices)
{
    // The caller must hand over a record with the fist selected, as a new or cleared one has.
    SN_ASSERT(m_selectedWeapon == SLOT_FIST, nullptr);
    // Copied because FieldAt is not const and cannot be called on the parameter.
    CCreatureFileEquipment header(headerIn);
    m_pSprite = pSprite;
    // With no records every index would be out of range, so the block is ignored and nothing is
    // counted as bad.
    if (nItems == 0 || pItems == nullptr) {
        GiveFist(pSprite, pSprite != nullptr && pSprite->GetAIType().m_nClass == CLASS_MONK);
        m_selectedWeapon = SLOT_FIST;
        m_selectedWeaponAbility = 0;
        return;
    }
    GiveFist(pSprite, pSprite != nullptr && (pSprite->GetAIType().m_dwClassMask & CLASS_MASK_MONK) != 0);
    for (int nOrder = 0; nOrder < CCreatureFileEquipment::FIELDS; ++nOrder) {
        const WORD nIndex = header.FieldAt(nOrder);
        if (nIndex == CCreatureFileEquipment::EMPTY)
            continue;
        // With 3 records, indices 0 to 2 are valid and 3 is counted; the other slots still load.
        if (nIndex >= nItems) {
            if (pnBadIndices != nullptr)
                ++*pnBadIndices;
            continue;
        }
        const int nSlot = CCreatureFileEquipment::SlotAt(nOrder);
        const CItemRecord& record = pItems[nIndex];
        // Each field makes its own CItem, so two fields naming the same record do not share a
        // pointer that Clear would delete twice.
        CItem* pItem = new CItem(record.m_resRef, record.m_useCount1, record.m_useCount2, record.m_useCount3,
                                 record.m_wear, record.m_flags);
        if (pItem->GetResRef().IsEmpty()) {
            delete pItem;
            continue;
        }
        delete m_items[nSlot]; // a slot named twice keeps the later item
        m_items[nSlot] = pItem;
        // Ammunition, pack and weapon items are only stored; no Equip call is made for them, not
        // even for the weapon selected below.
        if (nSlot < SLOT_FIST && pSprite != nullptr)
            pItem->Equip(pSprite, nSlot, FALSE);
    }
    m_selectedWeapon = SLOT_FIST;
    m_selectedWeaponAbility = 0;
    // Reverses the offset used by Save: 2 gives slot 45 and -1 gives slot 42, while 1000 gives -1,
    // which the range test below turns down.
    const int nSelected = header.m_selectedWeapon == CCreatureFileEquipment::SELECTED_FIST
                              ? -1
                              : header.m_selectedWeapon + SLOT_WEAPON;
    // The range test comes first, since it guards both the array access and the cast to BYTE. A
    // slot left empty, or an ability number at or past the item's count, keeps the fist with
    // ability 0.
    if (nSelected >= 0 && nSelected < CGAMESPRITEEQUIPMENT_SLOTS && m_items[nSelected] != nullptr &&
        (LONG)header.m_selectedWeaponAbility < m_items[nSelected]->GetAbilityCount()) {
        m_selectedWeapon = (BYTE)nSelected;
        m_selectedWeaponAbility = header.m_selectedWeaponAbility;
    }
}
