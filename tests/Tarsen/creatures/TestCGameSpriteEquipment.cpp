// The equipment record against its file block: an empty block gives the fist alone, a record
// with no fist (or only the fist) saves no items, and a block with indices past its records
// keeps those slots empty and counts them.
#include <gtest/gtest.h>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/rules/CItem.h"
#include "support/TestWorld.h"

TEST(CGameSpriteEquipment, EmptyBlocksAndMissingFists)
{
    CTestWorld world;
    CGameSprite sprite;
    CGameSpriteEquipment equipment;
    CCreatureFileEquipment header;
    std::vector<CItemRecord> aItems;

    // Nothing at all, not even the fist: an empty block.
    equipment.Save(header, aItems, TRUE);
    EXPECT_TRUE(aItems.empty());
    EXPECT_EQ(header.m_selectedWeapon, CCreatureFileEquipment::SELECTED_FIST);
    for (int n = 0; n < CCreatureFileEquipment::FIELDS; ++n)
        EXPECT_EQ(header.FieldAt(n), CCreatureFileEquipment::EMPTY) << n;

    // The empty block loads the fist alone, which is never stored.
    equipment.Load(header, nullptr, 0, &sprite);
    for (int nSlot = 0; nSlot < CGAMESPRITEEQUIPMENT_SLOTS; ++nSlot)
        EXPECT_EQ(equipment.m_items[nSlot] != nullptr, nSlot == CGameSpriteEquipment::SLOT_FIST) << nSlot;
    EXPECT_EQ(equipment.m_items[CGameSpriteEquipment::SLOT_FIST]->GetResRef(), CResRef("00FIST"));
    equipment.Save(header, aItems, TRUE);
    EXPECT_TRUE(aItems.empty());

    // Indices at and past the record count leave their slots empty and are counted.
    CItemRecord record;
    record.m_resRef = CResRef("RING");
    header.m_ringLeftItem = 0;
    header.m_ringRightItem = 1;
    header.m_miscItem[3] = 0xFFFE;
    CGameSpriteEquipment loaded;
    int nBad = 0;
    loaded.Load(header, &record, 1, &sprite, &nBad);
    EXPECT_EQ(nBad, 2);
    ASSERT_NE(loaded.m_items[CGameSpriteEquipment::SLOT_RING_LEFT], nullptr);
    EXPECT_EQ(loaded.m_items[CGameSpriteEquipment::SLOT_RING_RIGHT], nullptr);
    EXPECT_EQ(loaded.m_items[CGameSpriteEquipment::SLOT_MISC + 3], nullptr);
    loaded.Clear(TRUE);
    for (CItem* pItem : loaded.m_items)
        EXPECT_EQ(pItem, nullptr);
    EXPECT_EQ(loaded.m_selectedWeapon, CGameSpriteEquipment::SLOT_FIST);
}
