// The creature's small questions, one table over one creature whose slots hold stacks, plain
// items and two bags with gems in their stores.
#include <gtest/gtest.h>

#include <functional>

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CItem.h"
#include "fixtures/GameFileWriter.h"
#include "support/TestWorld.h"

namespace {

// A bag holds each item in an entry of its own, stock 1.
fixtures::StoreFile Bag(uint32_t nGems)
{
    // The number of entries is the number of gems, so the n-th gem of the searches below is the
    // n-th entry, counted on from one bag into the next.
    fixtures::StoreFile bag;
    bag.nType = 4;
    bag.nCapacity = 10;
    bag.aItems.assign(nGems, {"GEM", 0, {1, 0, 0}, 0, 1, false});
    return bag;
}

// A figure whose every frame is 20 by 40 pixels standing on its reference point.
class CFixedFrameAnimation : public CGameAnimationType {
public:
    void GetCurrentFrameRect(RECT& rFrame, POINT& ptCenter, LONG) override
    {
        // The centre lies 10 across and 35 down inside the frame. On a creature at (300, 300) the
        // figure spans x 290 to 310 and y 265 to 305: outside a view of 100 by 100, inside one of
        // 640 by 480.
        rFrame = RECT{0, 0, 20, 40};
        ptCenter = POINT{10, 35};
    }
};

} // namespace

TEST(CGameSprite_Queries, AnswerAsTheirRulesSay)
{
    CTestWorld world;
    fixtures::AbilityFile arrows;
    arrows.item.nType = 5;
    // The stack limit matters to the count below: a full stack of 20 and a part stack of 5 add up
    // by their sizes, not as two items.
    arrows.item.nMaxStack = 20;
    fixtures::AbilityFile bag;
    bag.item.nType = 58;
    fixtures::AbilityFile ring;
    ring.item.nType = 10;
    EXPECT_TRUE(world.Resources().Add("ARROW.ITM", fixtures::WriteAbilityFile(arrows)));
    EXPECT_TRUE(world.Resources().Add("SACK.ITM", fixtures::WriteAbilityFile(bag)));
    EXPECT_TRUE(world.Resources().Add("POUCH.ITM", fixtures::WriteAbilityFile(bag)));
    EXPECT_TRUE(world.Resources().Add("RING.ITM", fixtures::WriteAbilityFile(ring)));
    EXPECT_TRUE(world.Resources().Add("SACK.STO", fixtures::WriteStoreFile(Bag(2))));
    EXPECT_TRUE(world.Resources().Add("POUCH.STO", fixtures::WriteStoreFile(Bag(5))));
    ASSERT_TRUE(world.Resources().Load());
    CGameSprite* pSprite = world.Creature(world.AddCreature(world.AddArea("AR0001"), {50, 50}));
    CItem** aSlots = pSprite->m_equipment.m_items;
    // The slots belong to the creature's equipment and are filled directly, without going through
    // its placing methods. The stacks of 20 and 5 give the count of 25.
    aSlots[11] = new CItem(CResRef("ARROW"), 20, 0, 0, 0, 0);
    aSlots[12] = new CItem(CResRef("ARROW"), 5, 0, 0, 0, 0);
    // Rings go to slots 7, 8 and 20, so that the third one lies past the first 18 slots. The
    // search counts matches from 0: n = 1 gives slot 8 and n = 2 gives slot 20, or -1 when the
    // search stops after slot 17.
    aSlots[7] = new CItem(CResRef("RING"), 1, 0, 0, 0, 0);
    aSlots[8] = new CItem(CResRef("RING"), 1, 0, 0, 0, 0);
    aSlots[20] = new CItem(CResRef("RING"), 1, 0, 0, 0, 0);
    // The sack in slot 21 holds two gems and the pouch in slot 22 five. Bags are searched in slot
    // order, so gems 1 and 2 are the sack's and gems 3 to 7 the pouch's.
    aSlots[21] = new CItem(CResRef("SACK"), 1, 0, 0, 0, 0);
    aSlots[22] = new CItem(CResRef("POUCH"), 1, 0, 0, 0, 0);
    // 255 marks a free entry. The first one is at index 2, and the race stored behind it at index
    // 3 must not push the answer further on.
    const BYTE aHated[8] = {5, 7, 255, 9, 255, 255, 255, 255};
    memcpy(pSprite->m_baseStats.GetHatedRaces(), aHated, 8);

    // Each question runs when the loop below reaches it, not when the table is built. Several
    // change the creature, so the order of the rows is part of the test. The gems go from 2 + 5 to
    // 2 + 4 after one is taken from slot 22, then to 0 + 3 after three are taken with -1 for any
    // bag. That is why the third gem is still found in slot 22 and a fourth is not.
    const struct Case {
        const char* pszName;
        std::function<LONG()> ask;
        LONG nExpected;
    } aCases[] = {
        {"second ring", [&] { return pSprite->FindItemSlot(CResRef("RING"), 1, FALSE); }, 8},
        {"third ring past the first 18", [&] { return pSprite->FindItemSlot(CResRef("RING"), 2, TRUE); }, -1},
        {"third ring", [&] { return pSprite->FindItemSlot(CResRef("RING"), 2, FALSE); }, 20},
        {"stacks count their size", [&] { return pSprite->CountItems(CResRef("ARROW")); }, 25},
        {"other items count one", [&] { return pSprite->CountItems(CResRef("RING")); }, 3},
        {"the bag of the third gem", [&] { return pSprite->FindItemInBags(CResRef("GEM"), 3, FALSE); }, 22},
        {"n below 1 counts as 1", [&] { return pSprite->FindItemInBags(CResRef("GEM"), 0, FALSE); }, 21},
        {"bags hold seven gems", [&] { return pSprite->FindItemInBags(CResRef("GEM"), 8, FALSE); }, -1},
        {"one gem out of the pouch", [&] { return pSprite->RemoveItemsFromBags(CResRef("GEM"), 1, 22); }, 1},
        {"three more, the sack's two first", [&] { return pSprite->RemoveItemsFromBags(CResRef("GEM"), 3, -1); }, 3},
        {"the pouch keeps three", [&] { return pSprite->FindItemInBags(CResRef("GEM"), 3, FALSE); }, 22},
        {"and no fourth", [&] { return pSprite->FindItemInBags(CResRef("GEM"), 4, FALSE); }, -1},
        {"a bag is carried", [&] { return pSprite->HasContainerOrFlaggedItem(); }, TRUE},
        {"first free hated-race slot", [&] { return pSprite->GetNextHatedRacesSlot(); }, 2},
        {"race 114 has no name", [&] { return (LONG)std::string(CGameSprite::GetRaceName(114)).size(); }, 0},
        {"race 183", [&] { return (LONG)(std::string(CGameSprite::GetRaceName(183)) == "DROW"); }, 1},
        {"visible: targetable", [&] { return pSprite->IsTargetable(FALSE); }, TRUE},
        {"invisible: not targetable", [&] {
             // The flag stays set for the next two questions. Both rely on it: they show what
             // makes an invisible creature targetable, first the argument and then the byte in its
             // base data.
             pSprite->m_derivedStateFlags = CGAMESPRITE_STATE_INVISIBLE;
             return pSprite->IsTargetable(FALSE);
         }, FALSE},
        {"unless the search may", [&] { return pSprite->IsTargetable(TRUE); }, TRUE},
        {"or bit 0 at 0x304", [&] {
             pSprite->m_baseStats.SetU8(CCreatureFileBaseStats::TARGETABLE, 1);
             return pSprite->IsTargetable(FALSE);
         }, TRUE},
        {"casting needs no weapon", [&] {
             // The sequence goes in and comes back through the same variable. Here 2 must come
             // back untouched, while the two questions after this one start from 0 and 8 and are
             // given 6 and 7.
             WORD nSequence = 2;
             pSprite->CheckAttackSequence(nSequence);
             return nSequence;
         }, 2},
        {"attacking with the fist's no ability", [&] {
             WORD nSequence = 0;
             pSprite->CheckAttackSequence(nSequence);
             return nSequence;
         }, 6},
        {"shooting with no ability in an area on alert stands ready", [&] {
             // The alert is worked out from the area's own state, so the area is marked loaded and
             // its flag set before the game is asked to update its alerts. Without that call the
             // new flag would not have reached the game yet.
             pSprite->GetArea()->m_bLoaded = TRUE;
             pSprite->GetArea()->m_header.m_dwFlags |= 0x1;
             world.Game().UpdateAreaAlerts();
             WORD nSequence = 8;
             pSprite->CheckAttackSequence(nSequence);
             // The flag is cleared and the alerts are updated again before returning, so the area
             // does not stay on alert for a row added after this one.
             pSprite->GetArea()->m_header.m_dwFlags &= ~0x1u;
             world.Game().UpdateAreaAlerts();
             return nSequence;
         }, 7},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(c.ask(), c.nExpected) << c.pszName;

    // Update mask 3 and id 5: ticks 1, 5, 9, ... only.
    CGameSprite alone;
    // The id picks the creature's turn: 5 & 3 is 1, so it is due on ticks whose low two bits are
    // 1. Creatures with other ids fall on other ticks, which spreads the work.
    alone.m_id = 5;
    alone.m_AIUpdateMask = 3;
    for (DWORD nTick = 0; nTick < 12; ++nTick)
        EXPECT_EQ(alone.ShouldUpdate(TRUE, nTick), nTick % 4 == 1) << nTick;
    // Without an area the throttle keeps it on full updates.
    EXPECT_EQ(alone.m_nUpdateThrottle, 0);
}

TEST(CGameSprite_Queries, TypesResetAndRestore)
{
    CGameSprite sprite;
    // The two types differ in general value, 1 against 7, so the checks can tell which one each
    // field was taken from.
    CAIObjectType base(2, 2, 1);
    base.m_nGeneral = 1;
    CAIObjectType t(200, 4, 3);
    t.m_nGeneral = 7;
    sprite.SetTypeAI(base, FALSE, TRUE);
    sprite.SetTypeAI(t, TRUE, FALSE);
    sprite.ResetTypeAI();
    // After the reset the base type has the general value of the second type but the allegiance of
    // the first, and the active type is back to the first in both.
    EXPECT_EQ(sprite.m_baseTypeAI.m_nGeneral, 7);
    EXPECT_EQ(sprite.m_baseTypeAI.m_nEnemyAlly, 2);
    EXPECT_EQ(sprite.GetAIType().m_nGeneral, 1);
    EXPECT_EQ(sprite.GetAIType().m_nEnemyAlly, 2);
    // Restoring brings the general value 7 back into the active type, and the default type holds
    // it as well.
    sprite.RestoreGeneral();
    EXPECT_EQ(sprite.GetAIType().m_nGeneral, 7);
    EXPECT_EQ(sprite.m_defaultTypeAI.m_nGeneral, 7);
}

TEST(CGameSprite_Queries, HitTestsOverTheBox)
{
    // Around (100, 100) the box covers x from 84 to 116 and y from 88 to 112. The numbers below
    // sit on these edges or one pixel beside them.
    CGameSprite sprite; // the default box (-16, -12, 16, 12)
    sprite.m_pos = {100, 100};
    const struct {
        RECT rect;
        BOOL bIn;
    } aRects[] = {
        {{60, 90, 84, 110}, TRUE},   // ends on the left edge: the one-pixel widening reaches it
        {{60, 90, 83, 110}, FALSE},
        {{116, 90, 130, 110}, FALSE}, // starts on the right edge
        {{90, 60, 110, 88}, TRUE},
    };
    for (const auto& r : aRects)
        EXPECT_EQ(sprite.IsInRect(r.rect), r.bIn) << r.rect.left << "," << r.rect.right;
    // For a point the left and top edges belong to the box and the right and bottom ones do not:
    // (84, 88) and (115, 111) hit, x = 116 or y = 112 miss.
    const struct {
        POINT pt;
        BOOL bOver;
    } aPoints[] = {{{84, 88}, TRUE}, {{115, 111}, TRUE}, {{116, 100}, FALSE}, {{100, 112}, FALSE}};
    for (const auto& p : aPoints)
        EXPECT_EQ(sprite.IsOver(p.pt), p.bOver) << p.pt.x << "," << p.pt.y;
    sprite.m_bScheduled = FALSE;
    EXPECT_FALSE(sprite.IsOver(POINT{100, 100}));
    // Scheduled again, so that the next miss can come from the inactive byte alone.
    sprite.m_bScheduled = TRUE;
    sprite.m_baseStats.SetU8(CCreatureFileBaseStats::INACTIVE, 1);
    EXPECT_FALSE(sprite.IsOver(POINT{100, 100}));
}

// Two updates in three are light ones unless something asks for full updates: a scene, or a
// creature that saw the party lately while the player can watch it (a session, or its figure
// in the view).
TEST(CGameSprite_Queries, TheThrottleHoldsOffWhereTheUpdatesShow)
{
    struct Case {
        const char* pszName;
        DWORD nMode;
        SHORT nCountdown;
        bool bSession;
        RECT rView;
        BYTE nThrottle;
    };
    const RECT rAway{0, 0, 100, 100};
    const RECT rOver{0, 0, 640, 480};
    const Case aCases[] = {
        {"nothing to watch", 0, 0, false, rOver, 1},
        {"a scene runs", 322, 0, false, rAway, 0},
        {"seen the party, in a session", 0, 5, true, rAway, 0},
        {"seen the party, out of view", 0, 5, false, rAway, 1},
        {"seen the party, in view", 0, 5, false, rOver, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // A new world for each case keeps the mode, the session and the countdown of one case out
        // of the next.
        CTestWorld world;
        if (c.bSession)
            world.SetMode(CTestWorld::Mode::Host);
        CGameArea* pArea = world.AddArea("AR0100", 2000, 1500, true);
        CGameSprite* pSprite = world.Creature(world.AddCreature(pArea, {300, 300}, CAIObjectType(128, 2, 1)));
        ASSERT_NE(pSprite, nullptr);
        // With a fixed frame the figure's rectangle is known, so the view alone decides whether
        // the player can see it. The creature's animation holder takes over the new object.
        pSprite->m_animation.reset(new CFixedFrameAnimation);
        // A mask of 0 makes the creature due on every tick whatever its id, so tick 0 gets past
        // the turn check.
        pSprite->m_AIUpdateMask = 0;
        pSprite->m_nUpdateCountdown = c.nCountdown;
        pArea->m_cViewport.SetRenderContext(c.rView);
        world.Game().m_nInteractionMode = c.nMode;
        // This call also sets the throttle, so it has to come before the check of the value. The
        // creature is due in all five cases; they differ in the throttle it leaves behind.
        EXPECT_TRUE(pSprite->ShouldUpdate(TRUE, 0));
        EXPECT_EQ(pSprite->m_nUpdateThrottle, c.nThrottle);
    }
}
