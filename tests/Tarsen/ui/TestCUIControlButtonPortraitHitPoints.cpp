// The hit-point bars under the world screen's portraits: their sequence and width for a member's health, and
// the ticks on which they read it, and the current points a hit or a heal left.
#include <gtest/gtest.h>

#include <string>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/ui/CUIControlButtonPortraitHitPoints.h"
#include "Tarsen/ui/CUIPanel.h"
#include "support/PartyFixture.h"
#include "support/WorldScreenFixture.h"

namespace {

// The frame counter at which a bar reads its member: bit 1 of (counter XOR id) clear.
DWORD RefreshingCounter(DWORD nId)
{
    return nId & 2;
}

CUIControlButtonPortraitHitPoints* Bar(CWorldScreenFixture& fixture, int nSlot)
{
    return dynamic_cast<CUIControlButtonPortraitHitPoints*>(
        fixture.m_screen.m_cUIManager.GetPanel(1)->GetControl(CUICONTROLBUTTONPORTRAITHITPOINTS_FIRST_ID + nSlot));
}

} // namespace

TEST(CUIControlButtonPortraitHitPoints, FollowsTheMembersHealth)
{
    struct Case {
        const char* pszName;
        CPartyMemberDescription member;
        int nOption;
        WORD nSequence;
        WORD nWidth; // of a full width of 40
    };
    const Case aCases[] = {
        {"no hit points left", {0, 20, false}, 0, 4, 0},
        {"full", {20, 20, false}, 0, 0, 40},
        {"above the maximum counts as full", {25, 20, false}, 0, 0, 40},
        {"three quarters", {15, 20, false}, 0, 1, 30},
        {"half", {10, 20, false}, 0, 2, 20},
        {"a quarter", {5, 20, false}, 0, 3, 10},
        {"below a quarter", {4, 20, false}, 0, 4, 8},
        {"dead shows a full bar", {0, 20, true}, 0, 4, 40},
        {"a maximum of 0 counts as 1", {1, 0, false}, 0, 0, 40},
        {"negative hit points count as 0", {-5, 20, false}, 0, 4, 0},
        {"the option picks the sequence", {10, 20, false}, 3, 2, 20},
        {"the option also at full health", {20, 20, false}, 3, 2, 40},
        {"the option leaves the dead alone", {20, 20, true}, 3, 4, 40},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        AddParty(world, {c.member});
        CWorldScreenFixture fixture(world);
        world.Game().m_cOptions.m_nHitPointBarSequence = c.nOption;
        CUIControlButtonPortraitHitPoints* pBar = Bar(fixture, 0);
        ASSERT_NE(pBar, nullptr);
        ASSERT_EQ(pBar->m_nFullWidth, 40);
        world.App().m_nUpdateCount = RefreshingCounter(pBar->m_nID);
        pBar->OnMouseHover(0);
        EXPECT_EQ(pBar->m_cCell.m_nCurrentSequence, c.nSequence);
        EXPECT_EQ(pBar->m_nCurrentWidth, c.nWidth);
        world.ExpectNoHolds();
    }
}

// Damage and healing change the hit points the creature has now, not those its record was
// loaded with: the bar follows the former, as a rest's heal or a spell's damage leaves them.
TEST(CUIControlButtonPortraitHitPoints, ShowsWhatDamageAndAHealingEffectLeave)
{
    CTestWorld world;
    const std::vector<LONG> aIds = AddParty(world, {{20, 20, false}});
    CWorldScreenFixture fixture(world);
    CUIControlButtonPortraitHitPoints* pBar = Bar(fixture, 0);
    ASSERT_NE(pBar, nullptr);
    world.App().m_nUpdateCount = RefreshingCounter(pBar->m_nID);
    CGameSprite* pSprite = world.Creature(aIds[0]);
    pSprite->m_baseStats.SetU16(CCreatureFileBaseStats::MAX_HIT_POINTS, 20);
    pSprite->m_derivedStatsSnapshot.m_nMaxHitPoints = 20;
    pSprite->m_nHitPoints = 5;
    pBar->OnMouseHover(0);
    EXPECT_EQ(pBar->m_nCurrentWidth, 10) << "the damage shows though the record still says 20";
    EXPECT_EQ(pBar->m_cCell.m_nCurrentSequence, 3);
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, 17);
    record.effectAmount = 1000;
    record.durationType = 1;
    pSprite->AddEffect(CGameEffect::CreateFromItemEffect(&record, pSprite->m_pos, aIds[0], pSprite->m_pos), 1, FALSE,
                       TRUE);
    ASSERT_EQ(pSprite->m_nHitPoints, 20);
    pBar->OnMouseHover(0);
    EXPECT_EQ(pBar->m_nCurrentWidth, 40);
    EXPECT_EQ(pBar->m_cCell.m_nCurrentSequence, 0);
    world.ExpectNoHolds();
}

TEST(CUIControlButtonPortraitHitPoints, ReadsTheMemberOnlyOnTheTicksOfItsPhase)
{
    CTestWorld world;
    const std::vector<LONG> aIds = AddParty(world, std::vector<CPartyMemberDescription>(6, {20, 20, false}));
    CWorldScreenFixture fixture(world);
    for (int nSlot = 0; nSlot < 6; ++nSlot) {
        CUIControlButtonPortraitHitPoints* pBar = Bar(fixture, nSlot);
        ASSERT_NE(pBar, nullptr);
        EXPECT_TRUE(pBar->m_bHoverAlways) << "the hover pass calls it on every tick";
        for (DWORD nCounter = 0; nCounter < 8; ++nCounter) {
            SCOPED_TRACE(testing::Message() << "slot " << nSlot << " counter " << nCounter);
            pBar->m_nCurrentWidth = 1; // neither what a member shows nor an empty slot's
            world.App().m_nUpdateCount = nCounter;
            pBar->OnMouseHover(0);
            const bool bPhase = ((nCounter ^ pBar->m_nID) & 2) == 0;
            EXPECT_EQ(pBar->m_nCurrentWidth, bPhase ? 40 : 1);
        }
    }
    // Bars 52 and 53 run out of phase with the others.
    EXPECT_NE(RefreshingCounter(52), RefreshingCounter(50));
    EXPECT_EQ(RefreshingCounter(54), RefreshingCounter(50));
    // A slot past the party empties its bar.
    world.Game().m_nCharacters = 2;
    CUIControlButtonPortraitHitPoints* pEmpty = Bar(fixture, 3);
    world.App().m_nUpdateCount = RefreshingCounter(pEmpty->m_nID);
    pEmpty->OnMouseHover(0);
    EXPECT_EQ(pEmpty->m_nCurrentWidth, 0);
    world.ExpectNoHolds();
}

TEST(CUIControlButtonPortraitHitPoints, AHitAndAHealSinceTheFileWasReadShowOnTheBarAndTheTooltip)
{
    CTestWorld world;
    const std::vector<LONG> aIds = AddParty(world, {{20, 20, false}});
    CWorldScreenFixture fixture(world);
    CUIControlButtonPortraitHitPoints* pBar = Bar(fixture, 0);
    ASSERT_NE(pBar, nullptr);
    CGameSprite& member = *world.Creature(aIds[0]);
    member.m_sName = "Ilse";
    // Hits and heals change the current points; the record's field keeps the file's 20.
    for (const SHORT nNow : {SHORT(10), SHORT(15)}) {
        SCOPED_TRACE(nNow);
        member.m_nHitPoints = nNow;
        world.App().m_nUpdateCount = RefreshingCounter(pBar->m_nID);
        pBar->OnMouseHover(0);
        EXPECT_EQ(pBar->m_nCurrentWidth, 2 * nNow);
        EXPECT_EQ(std::string(member.GetHitPointsText().GetString()), "Ilse\n" + std::to_string(nNow) + "/20");
    }
    EXPECT_EQ((SHORT)member.m_baseStats.U16(CCreatureFileBaseStats::HIT_POINTS), 20);
    world.ExpectNoHolds();
}
