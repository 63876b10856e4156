// Items made by effects: where they go, with what use counts, and the delayed destroy-item effect
// that takes a timed one away again.
#include "Tarsen/effects/CGameEffectCreateItem.h"

#include <gtest/gtest.h>

#include "Tarsen/areas/CGameArea.h"
#include "support/ItemEffectWorld.h"

TEST(CGameEffectCreateItem, FillsTheFirstFreeStorageSlotAndTakesATimedItemAway)
{
    struct Case {
        const char* pszName;
        bool bPartyMember;
        const char* pszItem;
        LONG nParam1;
        DWORD nSeconds;
        bool bFull;
        int nSlot; // where the item lands, -1 nowhere
        WORD nUses;
        int nDestroyers; // delayed destroy-item effects left on the creature
    };
    const Case aCases[] = {
        {"60 s on a party member", true, "POTION", 1, 60, false, 18, 1, 1},
        {"use counts from param1's low 16 bits", true, "POTION", 0x10005, 60, false, 18, 5, 1},
        {"permanent: no destroy-item effect", true, "POTION", 2, 0, false, 18, 2, 0},
        {"any other creature stores from 15", false, "POTION", 1, 0, false, 15, 1, 0},
        {"a missing item makes nothing at all", true, "NOSUCH", 1, 60, false, -1, 0, 0},
        {"full storage: no item, still the destroy effect", true, "POTION", 1, 60, true, -1, 0, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CItemEffectWorld w;
        if (c.bPartyMember)
            w.world.AddPartyMember(w.nTarget);
        if (c.bFull)
            w.Fill(18, 41);
        w.pTarget->AddEffect(CItemEffectWorld::MakeItemEffect(122, c.pszItem, c.nParam1, c.nSeconds), 1, FALSE, TRUE);
        if (c.nSlot >= 0) {
            EXPECT_EQ(w.At(c.nSlot), c.pszItem);
            EXPECT_EQ(w.pTarget->m_equipment.m_items[c.nSlot]->GetUsageCount(0), c.nUses);
        }
        if (!c.bFull) {
            for (int n = 15; n <= 42; ++n) {
                if (n != c.nSlot) {
                    EXPECT_EQ(w.At(n), "") << n;
                }
            }
        }
        EXPECT_EQ(w.CountTimed(122), 0) << "acts once";
        EXPECT_EQ(w.CountTimed(123), c.nDestroyers);
    }
}

TEST(CGameEffectCreateItem, TimedItemGoesWhenTheDurationEnds)
{
    CItemEffectWorld w;
    w.world.AddPartyMember(w.nTarget);
    w.Put(16, "POTION"); // an item of that name found first (slot 16) is the one
                         // that goes
    w.pTarget->AddEffect(CItemEffectWorld::MakeItemEffect(122, "POTION", 1, 60), 1, FALSE, TRUE);
    ASSERT_EQ(w.At(18), "POTION");
    w.world.SetClock(1000 + 59 * 15);
    w.pTarget->ApplyEffectPass();
    EXPECT_EQ(w.At(16), "POTION");
    w.world.SetClock(1000 + 61 * 15);
    w.pTarget->ApplyEffectPass();
    EXPECT_EQ(w.At(16), "");
    EXPECT_EQ(w.At(18), "POTION");
    EXPECT_EQ(w.CountTimed(123), 0);
}

// The sample's SCROLL2 as a reader gets it: its ability's effect on a party member puts a POTION
// into the pack, which is gone a minute later.
TEST(CGameEffectCreateItem, TheSampleScrollLendsAPotionForAMinute)
{
    CTestWorld world;
    ASSERT_TRUE(world.UseSampleData());
    CGameArea* pArea = world.AddArea("AR0100");
    world.SetClock(1000);
    const LONG nReader = world.AddCreature(pArea, {300, 300});
    world.AddPartyMember(nReader);
    CGameSprite* pReader = world.Creature(nReader);
    CItem scroll(CResRef("SCROLL2"), 1, 0, 0, 0, 0);
    ASSERT_TRUE(scroll.Demand());
    CGameEffect* pEffect = scroll.CreateAbilityEffect(0, 0);
    scroll.Release();
    ASSERT_NE(pEffect, nullptr);
    EXPECT_EQ(pEffect->m_opcode, 122);
    pEffect->m_sourceId = nReader;
    pReader->AddEffect(pEffect, 1, FALSE, TRUE);
    CItem* pPotion = pReader->m_equipment.m_items[18];
    ASSERT_NE(pPotion, nullptr);
    EXPECT_EQ(pPotion->GetResRef(), CResRef("POTION"));
    world.SetClock(1000 + 61 * 15);
    pReader->ApplyEffectPass();
    EXPECT_EQ(pReader->m_equipment.m_items[18], nullptr);
}
