// The game's small services to others: area alerts, exclusive items and the world map an area
// belongs to.
#include <gtest/gtest.h>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CItem.h"
#include "support/TestWorld.h"

TEST(COrvGame, PicksTheSecondWorldMapFromArea9000)
{
    CTestWorld world;
    COrvGame& game = world.Game();
    // The first two names sit on either side of the limit. A short number, a letter among the
    // digits and a name with no digits at all fall back to the first map instead of failing.
    const std::pair<const char*, bool> aCases[] = {
        {"AR9000", true}, {"AR8999", false}, {"AR12", false}, {"ARX100", false}, {"A", false},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.first);
        // Addresses are compared, so GetWorldMapForArea must return the game's own map and not a
        // copy.
        EXPECT_EQ(&game.GetWorldMapForArea(CResRef(c.first)), &game.m_aWorldMaps[c.second ? 1 : 0]);
        EXPECT_EQ(game.IsAreaOnSecondWorldMap(CResRef(c.first)), c.second ? 1 : 0);
    }
}

TEST(COrvGame, NoAreaIsAlertWhileAGameIsSetUp)
{
    CTestWorld world;
    COrvGame& game = world.Game();
    CGameArea* pArea = world.AddArea("AR0100");
    pArea->m_bLoaded = TRUE;
    // An area that forbids saving is on alert once the update has noted it.
    pArea->m_header.m_dwFlags |= 0x1;
    // The header flag alone changes nothing. IsAreaAlert reports what UpdateAreaAlerts last noted,
    // so a change to the flag shows only after the next update.
    EXPECT_EQ(game.IsAreaAlert(pArea), 0);
    game.UpdateAreaAlerts();
    EXPECT_EQ(game.IsAreaAlert(pArea), 1);
    // Loading hides the alert at the moment of the question, with no update in between. It is
    // switched off again before the next checks, so that their zeros come from the null area and
    // the unloaded one.
    game.m_bInLoadingGame = 1;
    EXPECT_EQ(game.IsAreaAlert(pArea), 0);
    game.m_bInLoadingGame = 0;
    EXPECT_EQ(game.IsAreaAlert(nullptr), 0);
    pArea->m_bLoaded = FALSE;
    EXPECT_EQ(game.IsAreaAlert(pArea), 0);
    // The area is loaded again so that the last zero can come only from the cleared flag and the
    // update after it.
    pArea->m_bLoaded = TRUE;
    pArea->m_header.m_dwFlags &= ~0x1u;
    game.UpdateAreaAlerts();
    EXPECT_EQ(game.IsAreaAlert(pArea), 0);
}

TEST(COrvGame, RefusesASecondExclusiveItem)
{
    CTestWorld world;
    // Two different items are listed, and a worn CLOAKX is enough to refuse RINGX: the limit
    // covers all listed items together, not a second copy of the same one.
    world.UseRules(world.Rules().Set("ITEMEXCL", "VALUE", "RINGX", "1").Set("ITEMEXCL", "VALUE", "CLOAKX", "1"));
    COrvGame& game = world.Game();
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nId = world.AddCreature(pArea, {100, 100});
    CGameObject* pObject = nullptr;
    // The share taken here keeps the sprite usable for the whole test and is given back by the
    // FreeShare at the end, with the same id and thread.
    ASSERT_EQ(world.Objects().GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1), CGameObjectArray::SUCCESS);
    CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
    CItem ring(CResRef("RINGX"), 1, 0, 0, 0, 0);
    CItem plain(CResRef("RING"), 1, 0, 0, 0, 0);
    const int aSlots[] = {CGameSpriteEquipment::SLOT_RING_LEFT, CGameSpriteEquipment::SLOT_RING_RIGHT,
                          CGameSpriteEquipment::SLOT_ARMOR, CGameSpriteEquipment::SLOT_CLOAK,
                          CGameSpriteEquipment::SLOT_AMULET};
    // A reference to the slot itself, so that assigning to it puts the item on the sprite.
    CItem*& pWornSlot = pSprite->m_equipment.m_items[CGameSpriteEquipment::SLOT_CLOAK];
    pWornSlot = new CItem(CResRef("CLOAKX"), 1, 0, 0, 0, 0);
    for (int nTarget : aSlots) {
        SCOPED_TRACE(nTarget);
        DWORD nStrRef = 0;
        // The cloak's own slot does not count against an item put there.
        const LONG nExpected = nTarget == CGameSpriteEquipment::SLOT_CLOAK ? 0 : 1;
        EXPECT_EQ(game.CheckExclusiveItem(pSprite, nTarget, &ring, nStrRef), nExpected);
        // nStrRef is written on both outcomes: 20685 with a refusal, 0xFFFFFFFF otherwise. It
        // starts at 0, so a call that left it alone would be noticed.
        EXPECT_EQ(nStrRef, nExpected ? 20685u : 0xFFFFFFFFu);
        EXPECT_EQ(game.CheckExclusiveItem(pSprite, nTarget, &plain, nStrRef), 0) << "not exclusive";
        EXPECT_EQ(nStrRef, 0xFFFFFFFFu);
    }
    DWORD nStrRef = 0;
    // With no item to place there is nothing to refuse, even though CLOAKX is still worn.
    EXPECT_EQ(game.CheckExclusiveItem(pSprite, CGameSpriteEquipment::SLOT_AMULET, nullptr, nStrRef), 0);
    // A worn item that is not exclusive refuses nothing.
    delete pWornSlot;
    // RINGX is still listed, but it is now the only such item, so the same slot that refused it in
    // the loop accepts it.
    pWornSlot = new CItem(CResRef("CLOAK"), 1, 0, 0, 0, 0);
    EXPECT_EQ(game.CheckExclusiveItem(pSprite, CGameSpriteEquipment::SLOT_AMULET, &ring, nStrRef), 0);
    world.Objects().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
}
