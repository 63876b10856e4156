// Learning a wizard spell from a scroll, the innate abilities and songs given and taken, the
// casting effects' queued actions and the action bar's disabled buttons and spell types.
#include "Tarsen/effects/CGameEffectLearnSpell.h"

#include <gtest/gtest.h>

#include <string>

#include "Tarsen/game/COrvGame.h"
#include "fixtures/GameFileWriter.h"
#include "platform/Random.h"
#include "support/EffectWorld.h"
#include "support/ImmunityEffects.h"

namespace {

// Drives the spell, song, casting and button effects through a pass and reads the creature's
// lists, the action queue of the source and the disabled flags. CLearnWorld supplies spell files
// and rule tables with one fixed learning chance, and SeedForLearningRoll finds a seed that
// produces a wanted roll. Learns joins the two: it lays a 147, seeds the generator and runs the
// pass, in that order, because the roll must be the first draw after seeding.
constexpr BYTE CLASS_WIZARD = 11;

fixtures::Bytes SpellFile(uint8_t nSchool, uint16_t nType)
{
    fixtures::AbilityFile file;
    file.bSpell = true;
    file.spell.nSchool = nSchool;
    // The callers pass 1 for the SPWI files, 2 for SPPR101 and 4 for SPIN122 and SPSO901.
    file.spell.nType = nType;
    file.spell.nLevel = 1;
    file.aAbilities = {fixtures::AbilityRecord{}};
    file.aAbilityEffects = {0};
    return fixtures::WriteAbilityFile(file);
}

// SPWI101 (school 2) and SPWI102 (school 3) are first-level wizard spells, SPPR101 a
// priest's; "INTMOD" gives every intelligence the chance nChance.
struct CLearnWorld {
    explicit CLearnWorld(int nChance)
        : w({},
            [](COverrideApplication& resources) {
                EXPECT_TRUE(resources.Add("SPWI101.SPL", SpellFile(2, 1)));
                EXPECT_TRUE(resources.Add("SPWI102.SPL", SpellFile(3, 1)));
                EXPECT_TRUE(resources.Add("SPPR101.SPL", SpellFile(0, 2)));
                EXPECT_TRUE(resources.Add("SPIN122.SPL", SpellFile(0, 4)));
                EXPECT_TRUE(resources.Add("SPSO901.SPL", SpellFile(0, 4)));
            },
            [nChance](CRuleTableSet& rules) {
                // The wizard spells have their 1 in the seventh column and the priest's spell in
                // the first, so SPPR101 is on the master list but at no wizard level.
                rules.Row("LISTSPLL", "0", {"0", "0", "0", "0", "0", "0", "1", "SPWI101"})
                    .Row("LISTSPLL", "1", {"0", "0", "0", "0", "0", "0", "1", "SPWI102"})
                    .Row("LISTSPLL", "2", {"1", "0", "0", "0", "0", "0", "0", "SPPR101"});
                rules.Row("LISTSONG", "1", {"SPIN122"});
                rules.Columns("INTMOD", {"CHANCE"});
                // The same chance for every intelligence from 0 to 25, so the score of 16 set
                // below can't influence the result.
                for (int n = 0; n <= 25; ++n)
                    rules.Row("INTMOD", std::to_string(n), {std::to_string(nChance)});
            })
    {
        w.pTarget->m_derivedStatsSnapshot.m_nINT = 16;
    }
    // Whether the first wizard level holds the spell after a 147 of it at the seed.
    bool Learns(const char* pszSpell, UINT nSeed)
    {
        LayImmunity(w.pTarget, {{147, 0, 0, 1, 0, 0, -1, pszSpell}});
        w.pTarget->m_derivedStatsSnapshot.m_nINT = 16;
        // Seeded after the effect is laid, so draws made while laying it can't use up the number
        // meant for the roll.
        CrtSrand(nSeed);
        w.pTarget->ApplyEffectPass();
        const CSpellListLevel* pLevel = w.pTarget->GetSpellListLevel(CLASS_WIZARD, 0);
        // A level that doesn't exist counts as not learnt. The check asks for any spell at all, so
        // a world that has learnt one would answer true from then on.
        const bool bLearnt = pLevel != nullptr && pLevel->GetCount() != 0;
        // The 147 is spent whether or not the spell was learnt.
        EXPECT_EQ(w.CountTimed(147), 0);
        return bLearnt;
    }
    CEffectWorld w;
};

// A seed whose next draw rolls nRoll out of 100 with no luck.
UINT SeedForLearningRoll(int nRoll)
{
    for (UINT nSeed = 1; nSeed < 1000000; ++nSeed) {
        CrtSrand(nSeed);
        // A 15-bit draw becomes 0 to 99: 32767 gives 3276700 >> 15 = 99, while 24575 still gives
        // 74 and 24576 is the first to give 75.
        if ((100 * CrtRand()) >> 15 == nRoll)
            return nSeed;
    }
    // Without a matching seed the test is marked as failed, and 1 is returned merely so that the
    // caller can go on.
    ADD_FAILURE() << nRoll;
    return 1;
}

} // namespace

TEST(CGameEffectLearnSpell, SchoolRaisesOrLowersTheChance)
{
    struct Case {
        const char* pszName;
        DWORD dwKit;
        const char* pszSpell;
        int nRoll;
        bool bLearns;
    };
    // "INTMOD" says 90.
    const Case aCases[] = {
        {"own school at 104 (105)", 0x80, "SPWI101", 99, true},
        {"other school at 74 (75)", 0x80, "SPWI102", 74, true},
        {"other school at 75 (75)", 0x80, "SPWI102", 75, false},
        {"no school kit at 89 (90)", 0x4000, "SPWI102", 89, true},
        {"no school kit at 90 (90)", 0x4000, "SPWI102", 90, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CLearnWorld learn(90);
        learn.w.pTarget->m_derivedStats.m_nKit = c.dwKit;
        // The kit is set in the base statistics too, because the pass rebuilds the derived ones
        // from them.
        learn.w.pTarget->m_baseStats.SetU32(CCreatureFileBaseStats::KIT, c.dwKit);
        EXPECT_EQ(learn.Learns(c.pszSpell, SeedForLearningRoll(c.nRoll)), c.bLearns);
    }
}

TEST(CGameEffectLearnSpell, LuckAndDifficulty)
{
    // Luck 20 rolls 0-79: a chance of 80 always learns, 79 does not.
    int nFailures80 = 0, nFailures79 = 0;
    for (UINT nSeed = 1; nSeed <= 60; ++nSeed) {
        for (int nChance : {80, 79}) {
            // Each try gets its own world, so a spell learnt at one seed can't count for the next.
            CLearnWorld learn(nChance);
            learn.w.pTarget->m_baseStats.SetU32(CCreatureFileBaseStats::KIT, 0x4000);
            learn.w.pTarget->m_derivedStatsSnapshot.m_nLuck = 20;
            learn.w.pTarget->m_derivedStats.m_nKit = 0x4000;
            LayImmunity(learn.w.pTarget, {{147, 0, 0, 1, 0, 0, -1, "SPWI101"}});
            // Intelligence and luck are written again after the lay, so the pass starts from them
            // whatever the lay did to the snapshot.
            learn.w.pTarget->m_derivedStatsSnapshot.m_nINT = 16;
            learn.w.pTarget->m_derivedStatsSnapshot.m_nLuck = 20;
            // The seeds are fixed, so the counts are the same on each run and the 79 that fails a
            // chance of 79 turns up reliably among the sixty.
            CrtSrand(nSeed * 7919);
            learn.w.pTarget->ApplyEffectPass();
            const CSpellListLevel* pLevel = learn.w.pTarget->GetSpellListLevel(CLASS_WIZARD, 0);
            const bool bLearnt = pLevel != nullptr && pLevel->GetCount() != 0;
            (nChance == 80 ? nFailures80 : nFailures79) += bLearnt ? 0 : 1;
        }
    }
    EXPECT_EQ(nFailures80, 0);
    EXPECT_GT(nFailures79, 0) << "a roll of 79 is below no chance of 79";
    // A negative difficulty modifier learns whatever the chance.
    CLearnWorld learn(0);
    // With a chance of 0 and a roll of 99 the spell would be lost, so success can come from the
    // modifier alone.
    learn.w.world.Game().m_cOptions.m_nDifficultyMultiplier = -25;
    EXPECT_TRUE(learn.Learns("SPWI101", SeedForLearningRoll(99)));
}

TEST(CGameEffectLearnSpell, SpellsOutsideTheWizardListStayUnlearnt)
{
    // A chance of 100 beats the highest roll of 99, so a refusal must come from the spell lists
    // and not from the dice.
    CLearnWorld learn(100);
    learn.w.pTarget->m_derivedStats.m_nKit = 0x4000;
    EXPECT_FALSE(learn.Learns("SPPR101", 1)) << "a priest's spell";
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(learn.Learns("SPXX999", 1)) << "no spell of the master list";
    const std::string sLog = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(sLog.find("Invalid spell"), std::string::npos) << sLog;
}

TEST(CGameEffectGiveSpell, SongsInnatesAndTheSpentSong)
{
    CLearnWorld learn(0);
    CGameSprite* pSprite = learn.w.pTarget;
    DWORD nSong = 0;
    // nSong is the song's number in the game's table, while nIndex below is its place in the
    // creature's own list; the two aren't interchangeable.
    ASSERT_TRUE(learn.w.world.Game().m_songs.Find(CResRef("SPIN122"), &nSong));
    // Known with its use left: nothing changes.
    pSprite->AddSong(CResRef("SPIN122"), 1, 1, 0);
    LayImmunity(pSprite, {{171, 0, 0, 1, 0, 0, -1, "SPIN122"}});
    RunConditionPass(pSprite);
    DWORD nIndex = 0;
    ASSERT_TRUE(pSprite->m_songs.Find(nSong, &nIndex));
    EXPECT_EQ(pSprite->m_songs.GetAt(nIndex).m_nMax, 1u);
    EXPECT_EQ(pSprite->m_songs.GetAt(nIndex).m_nRemaining, 1u);
    EXPECT_EQ(learn.w.CountTimed(171), 0);
    // Spent, it comes back.
    pSprite->m_songs.ExpendUses(nSong, 1, TRUE);
    // The next check means something only if the use is really gone first.
    ASSERT_EQ(pSprite->m_songs.GetAt(nIndex).m_nRemaining, 0u);
    LayImmunity(pSprite, {{171, 0, 0, 1, 0, 0, -1, "SPIN122"}});
    RunConditionPass(pSprite);
    ASSERT_TRUE(pSprite->m_songs.Find(nSong, &nIndex));
    EXPECT_GE(pSprite->m_songs.GetAt(nIndex).m_nRemaining, 1u);
    // Another song is added, and a missing spell changes nothing.
    const DWORD nSongs = pSprite->m_songs.GetCount();
    LayImmunity(pSprite, {{171, 0, 0, 1, 0, 0, -1, "SPSO901"}});
    LayImmunity(pSprite, {{171, 0, 0, 1, 0, 0, -1, "SPNONE"}});
    RunConditionPass(pSprite);
    // One more and not two: SPSO901 was added, and SPNONE has no file.
    EXPECT_EQ(pSprite->m_songs.GetCount(), nSongs + 1);
    // 172 takes a use of it away again.
    DWORD nOther = 0;
    ASSERT_TRUE(learn.w.world.Game().m_songs.Find(CResRef("SPSO901"), &nOther));
    ASSERT_TRUE(pSprite->m_songs.Find(nOther, &nIndex));
    const DWORD nMax = pSprite->m_songs.GetAt(nIndex).m_nMax;
    LayImmunity(pSprite, {{172, 0, 0, 1, 0, 0, -1, "SPSO901"}});
    RunConditionPass(pSprite);
    // Either the entry is gone or its maximum has dropped. Find stands first because it refreshes
    // nIndex, and GetAt is reached only when the song was found.
    EXPECT_TRUE(!pSprite->m_songs.Find(nOther, &nIndex) || pSprite->m_songs.GetAt(nIndex).m_nMax < nMax);
}

TEST(CGameEffectCastSpell, TheSourceIsToldToCast)
{
    CEffectWorld w;
    LayImmunity(w.pTarget, {{146, 3, 0, 1, 0, 0, w.nSource, "SPWI101"}});
    LayImmunity(w.pTarget, {{148, 4, 0, 1, 0, 0, w.nSource, "SPWI102"}});
    RunConditionPass(w.pTarget);
    EXPECT_EQ(w.CountTimed(146) + w.CountTimed(148), 0);
    // Read before Pump, which delivers the messages; until then the source's queue doesn't hold
    // the actions.
    const std::vector<std::string> asSent = w.Sent("CMessageQueueAction");
    ASSERT_EQ(asSent.size(), 2u);
    w.world.Pump();
    int nCast = 0;
    const CPtrList& queue = w.pSource->GetActionQueue();
    for (POSITION pos = queue.GetHeadPosition(); pos != nullptr;) {
        const CScriptAction& action = *static_cast<const CScriptAction*>(queue.GetNext(pos));
        // 146 arrives as action 113, aimed at the creature itself with the effect's parameter 1
        // passed on. 148 arrives as 114, aimed at the creature's position, with -1 as its second
        // number.
        if (action.m_nActionId == 113) {
            EXPECT_EQ(action.m_sParam1, CString("SPWI101"));
            EXPECT_EQ(action.m_nParam1, 3);
            EXPECT_EQ(action.m_object2.m_nInstance, w.nTarget);
            ++nCast;
        } else if (action.m_nActionId == 114) {
            EXPECT_EQ(action.m_sParam1, CString("SPWI102"));
            EXPECT_EQ(action.m_nParam2, -1);
            EXPECT_EQ(action.m_ptTarget.x, w.pTarget->m_pos.x);
            ++nCast;
        }
    }
    EXPECT_EQ(nCast, 2);
    // A source that is gone: the effect is done all the same.
    LayImmunity(w.pTarget, {{146, 0, 0, 1, 0, 0, 0x7FFF0000, "SPWI101"}});
    RunConditionPass(w.pTarget);
    EXPECT_EQ(w.CountTimed(146), 0);
    // Pumping once more shows that nothing left over from the missing source upsets the delivery.
    w.world.Pump();
}

TEST(CGameEffectDisableButton, ButtonsAndSpellTypes)
{
    CEffectWorld w;
    CGameSprite* pSprite = w.pTarget;
    // 7 is a real button; 40 and 0xFFFFFFFF must set no flag, and yet their effects stay on the
    // creature like the valid one.
    for (DWORD nButton : {40u, 0xFFFFFFFFu, 7u})
        LayImmunity(pSprite, {{144, 0, nButton}});
    RunConditionPass(pSprite);
    for (int n = 0; n < CDERIVEDSTATS_DISABLED_BUTTONS; ++n)
        EXPECT_EQ(pSprite->m_derivedStats.m_aDisabledButtons[n], n == 7 ? 1 : 0) << n;
    EXPECT_EQ(w.CountTimed(144), 3) << "they live on";
    struct Case {
        DWORD nSelector;
        BYTE aFlags[3];
    };
    // Selector 0 disables all three types, 1 the first two, 2 to 4 a single one each, and 5 lies
    // past the table and disables none.
    const Case aCases[] = {{0, {1, 1, 1}}, {1, {1, 1, 0}}, {2, {1, 0, 0}}, {3, {0, 1, 0}}, {4, {0, 0, 1}}, {5, {0, 0, 0}}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nSelector);
        CEffectWorld w2;
        // The creature joins the party and the group before the effect is laid, since the button
        // bar is checked below only when it leads the group.
        w2.world.AddPartyMember(w2.nTarget);
        w2.world.Game().GetGroup()->Add(w2.pTarget);
        const DWORD nLayouts = w2.world.Game().m_cButtonArray.m_nLayouts;
        LayImmunity(w2.pTarget, {{145, 0, c.nSelector}});
        RunConditionPass(w2.pTarget);
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ(w2.pTarget->m_derivedStats.m_aDisabledSpellTypes[n], c.aFlags[n]) << n;
        if (w2.world.Game().GetGroup()->GetLeader() == w2.nTarget)
            EXPECT_GE(w2.world.Game().m_cButtonArray.m_nLayouts, nLayouts) << "the bar is asked again";
    }
}
