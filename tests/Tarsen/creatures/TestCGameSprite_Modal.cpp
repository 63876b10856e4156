// Modal states and fatigue: what leaving each state reports, the lingering song's refusals,
// and the fatigue levels counted from the last rest in signed time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "fixtures/GameFileWriter.h"
#include "support/TestWorld.h"
#include "support/WalkingAnimation.h"

namespace {

constexpr DWORD FATIGUE_PERIOD = 18000;

TEST(CGameSprite, LeavingAModalStateReportsIt)
{
    struct Case {
        const char* pszName;
        BYTE nFrom;
        BOOL bPending;
        int nFeedback; // -1: none
    };
    const Case aCases[] = {
        {"song without the feat", 1, FALSE, 73}, {"state 2", 2, FALSE, 68},   {"state 3 pending", 3, TRUE, 23},
        {"state 3 quiet", 3, FALSE, -1},         {"state 4", 4, FALSE, 70},   {"state 5", 5, FALSE, -1},
    };
    CTestWorld world;
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CGameSprite sprite;
        sprite.m_nModalState = c.nFrom;
        sprite.m_modalFeedbackPending = c.bPending;
        sprite.SetModalState(0, FALSE);
        EXPECT_EQ(sprite.m_nModalState, 0);
        EXPECT_EQ(sprite.m_nLastRollFeedback, c.nFeedback);
        EXPECT_FALSE(sprite.m_modalFeedbackPending);
    }
    // The same state again does nothing.
    CGameSprite sprite;
    sprite.m_nModalState = 2;
    sprite.SetModalState(2, TRUE);
    EXPECT_EQ(sprite.m_nRollFeedbackShown, 0u);
}

TEST(CGameSprite, ALingeringSongNeedsASongToLinger)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    CGameSprite& bard = *world.Creature(world.AddCreature(pArea, {300, 300}));
    bard.SetFeat(36, 1);
    bard.m_baseStats.SetClassLevel(2, 1); // the feat asks for a bard level
    struct Case {
        const char* pszName;
        BOOL bCutscene;
        BYTE nSong;
    };
    // No song table in this game: every index lies past the lookup.
    const Case aCases[] = {{"in a cutscene", TRUE, 0}, {"index past the lookup", FALSE, 0}, {"index 200", FALSE, 200}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        world.Game().m_bCutscene = c.bCutscene;
        bard.m_nCurrentSong = c.nSong;
        bard.m_nModalState = 1;
        world.ClearMessages();
        bard.SetModalState(0, FALSE);
        EXPECT_TRUE(world.Messages().empty());
        EXPECT_EQ(bard.m_nRollFeedbackShown, 0u);
    }
}

TEST(CGameSprite, FatigueGrowsALevelEveryFourHoursWithoutRest)
{
    CTestWorld world;
    world.UseRules(world.Rules().Row("FATIGMOD", "0", {"0"}).Row("FATIGMOD", "1", {"0"}).Row("FATIGMOD", "2", {"-1"}));
    CGameArea* pArea = world.AddArea("AR0100");
    CGameSprite& sprite = *world.Creature(world.AddCreature(pArea, {300, 300}));
    sprite.m_animation.reset(new CWalkingAnimation);
    world.SetClock(100000);
    sprite.m_timeOfLastRest = 100000 - 2 * FATIGUE_PERIOD;
    sprite.m_derivedStats.m_nStat30 = 0;
    sprite.m_derivedStats.m_nLuck = 0;
    sprite.UpdateFatigue();
    ASSERT_EQ(world.Messages().size(), 1u);
    EXPECT_EQ(world.Messages()[0].rfind("CMessageAddEffect", 0), 0u);
    EXPECT_NE(world.Messages()[0].find("opcode 93"), std::string::npos);
    world.Pump();
    // A permanent set: the fatigue byte holds the level and the effect is done.
    EXPECT_TRUE(sprite.m_aEffects.IsEmpty());
    EXPECT_EQ(sprite.m_baseStats.U8(0x065), 2);
    EXPECT_EQ(sprite.m_derivedStats.m_nLuck, -1);
    EXPECT_TRUE(sprite.HasPortraitIcon(39));

    // A level above the hours passed moves the rest back, so the next step comes on time.
    struct Case {
        const char* pszName;
        SHORT nLevel;
        DWORD nNow;
        DWORD nRest;
        DWORD nRestAfter;
        size_t nMessages;
    };
    const Case aCases[] = {
        {"level 3 after one period", 3, 100000, 100000 - FATIGUE_PERIOD, 100000 - 3 * FATIGUE_PERIOD, 0},
        {"level 1 after one period", 1, 100000, 100000 - FATIGUE_PERIOD, 100000 - FATIGUE_PERIOD, 0},
        // From level 7 on the creature says it is tired, alike on every machine.
        {"level 8 after one period", 8, 200000, 200000 - FATIGUE_PERIOD, 200000 - 8 * FATIGUE_PERIOD, 1},
        // A rest later than now gives no fatigue, and the move back stops at 0.
        {"rest in the future", 2, 1000, 50000, 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        world.ClearMessages();
        world.SetClock(c.nNow);
        sprite.m_derivedStats.m_nStat30 = c.nLevel;
        sprite.m_timeOfLastRest = c.nRest;
        sprite.UpdateFatigue();
        EXPECT_EQ(sprite.m_timeOfLastRest, c.nRestAfter);
        ASSERT_EQ(world.Messages().size(), c.nMessages);
        for (const std::string& sSent : world.Messages())
            EXPECT_EQ(sSent.rfind("CMessagePlaySoundSet", 0), 0u) << sSent;
    }
    // Immune to the opcode: no effect.
    world.ClearMessages();
    world.SetClock(100000);
    sprite.m_derivedStats.m_nStat30 = 0;
    sprite.m_timeOfLastRest = 0;
    sprite.m_derivedStats.m_effectImmunities.insert(93);
    sprite.UpdateFatigue();
    EXPECT_TRUE(world.Messages().empty());
}

TEST(CGameSprite, TheHostileSongPassesOverSetBAndTheImmuneFlag)
{
    CTestWorld world;
    fixtures::AbilityFile song;
    song.bSpell = true;
    song.spell.nType = 5; // a song
    song.aAbilities.resize(1);
    song.aAbilityEffects = {1};
    song.aEffects.resize(1);
    song.aEffects[0].nOpcode = 17;
    ASSERT_TRUE(world.Resources().Add("SPIN147.SPL", fixtures::WriteAbilityFile(song)));
    world.UseRules(world.Rules().Row("LISTSONG", "0", {"SPIN147"}));
    CGameArea* pArea = world.AddArea("AR0100");
    CGameSprite& bard = *world.Creature(world.AddCreature(pArea, {300, 300}));
    bard.SetFeat(36, 1);
    bard.m_baseStats.SetClassLevel(2, 1); // the feat asks for a bard level
    const LONG nEnemy = world.AddCreature(pArea, {340, 300}, CAIObjectType(255, 2, 1));
    const LONG nAlly = world.AddCreature(pArea, {260, 300}, CAIObjectType(2, 2, 1));
    CAIObjectType kindFour(255, 4, 1);
    const LONG nSetB = world.AddCreature(pArea, {300, 340}, kindFour);
    const LONG nImmune = world.AddCreature(pArea, {300, 260}, CAIObjectType(255, 2, 1));
    world.Creature(nImmune)->m_derivedStats.m_aValues[1] |= 0x40;
    bard.m_nCurrentSong = 0;
    bard.m_nModalState = 1;
    world.ClearMessages();
    bard.SetModalState(0, FALSE);
    std::vector<LONG> aTargets;
    for (const std::string& s : world.Messages())
        for (LONG nId : {nEnemy, nAlly, nSetB, nImmune, bard.GetId()})
            if (s.rfind("CMessageAddEffect target " + std::to_string(nId) + " ", 0) == 0)
                aTargets.push_back(nId);
    EXPECT_EQ(aTargets, (std::vector<LONG>{nEnemy}));
}

} // namespace
