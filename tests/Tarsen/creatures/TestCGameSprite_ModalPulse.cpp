// The modal pulse over 200 ticks with seeded draws: the tick each creature pulses on, secret
// doors a searcher always finds, traps no search finds, the silenced bard, the song's
// effects that last until the next pulse, turning that never destroys, and songs a saved
// character names that the game does not have.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "fixtures/GameFileWriter.h"
#include "platform/Random.h"
#include "support/TestWorld.h"

namespace {
namespace ModalPulseTests {

// A creature pulses when its counter modulo 100 equals its id modulo 100, so 200 consecutive ticks
// hold exactly two pulses for any id and any starting count. The tests use the second pulse to
// show that a find is not reported again.
constexpr DWORD PULSE_TICKS = 200;

// One area with one creature in the party, which the tests turn into searcher, bard or cleric by
// setting its modal state. The seed fixes the draws, so a test can repeat a rule over many seeds
// and name the one that failed.
struct CPulseWorld {
    // prepare runs first: it may make the game anew (rules, resources).
    explicit CPulseWorld(UINT nSeed = 1, const std::function<void(CTestWorld&)>& prepare = nullptr) : world(nSeed)
    {
        if (prepare)
            prepare(world);
        pArea = world.AddArea("AR0100", 2000, 1500, true);
        // The song test depends on this clock: an effect stretched to the next pulse must end at
        // 1000 + 100 = 1100.
        world.SetClock(1000);
        nSearcher = world.AddCreature(pArea, {300, 300}, CAIObjectType(2, 2, 1));
        pSearcher = world.Creature(nSearcher);
        // Membership matters to the door tests, since a creature outside the party does not reveal
        // secret doors by searching.
        world.AddPartyMember(nSearcher);
    }
    LONG AddDoor(POINT pos, DWORD dwFlags)
    {
        CGameDoor* pDoor = new CGameDoor;
        pDoor->m_dwFlags = dwFlags;
        return world.Place(pDoor, pArea, pos, CAIObjectType(0));
    }
    // Every tick of the window, the AI's counter running from nFrom.
    void Pulse(CGameSprite& sprite, DWORD nFrom = 0)
    {
        // Only the creature's own counter moves. The game clock stands still and no messages are
        // pumped, so the tests can read afterwards what the pulses sent.
        for (DWORD n = nFrom; n < nFrom + PULSE_TICKS; ++n) {
            sprite.m_updateCounter = n;
            sprite.UpdateModalState();
        }
    }
    std::vector<std::string> Sent(const std::string& sClass) const
    {
        std::vector<std::string> a;
        // The space after the class name keeps a longer name out: asking for CMessageAddEffect
        // must not also return CMessageAddEffects. The comparison with 0 accepts a match at the
        // start of the message only.
        for (const std::string& s : world.Messages())
            if (s.rfind(sClass + " ", 0) == 0)
                a.push_back(s);
        return a;
    }
    CTestWorld world;
    CGameArea* pArea = nullptr;
    LONG nSearcher = -1;
    CGameSprite* pSearcher = nullptr;
};

} // namespace ModalPulseTests
} // namespace

using namespace ModalPulseTests;

TEST(CGameSprite_ModalPulse, EachCreaturePulsesOncePerHundredTicksOnItsSlot)
{
    CPulseWorld w;
    // The second creature is outside the party and far from the first, so the slot is shown to
    // follow from the id alone. An id of 7, for example, would pulse at 7, 107 and 207, giving the
    // three pulses expected below.
    for (LONG nId : {w.nSearcher, w.world.AddCreature(w.pArea, {900, 900})}) {
        CGameSprite& sprite = *w.world.Creature(nId);
        for (DWORD n = 0; n < 300; ++n) {
            const DWORD nBefore = sprite.m_nModalPulseCount;
            sprite.m_updateCounter = n;
            sprite.UpdateModalState();
            EXPECT_EQ(sprite.m_nModalPulseCount - nBefore, n % 100 == (DWORD)nId % 100 ? 1u : 0u) << n;
        }
        EXPECT_EQ(sprite.m_nModalPulseCount, 3u);
    }
}

TEST(CGameSprite_ModalPulse, ASearcherAlwaysFindsASecretDoor)
{
    for (UINT nSeed = 1; nSeed <= 25; ++nSeed) {
        SCOPED_TRACE(nSeed);
        CPulseWorld w(nSeed);
        w.pSearcher->m_nModalState = 2;
        // Even seeds carry a luck of -20, which must make no difference to a creature that is
        // searching.
        w.pSearcher->m_derivedStats.m_nLuck = (SHORT)(nSeed % 2 == 0 ? -20 : 0);
        const LONG nDoor = w.AddDoor({340, 300}, CGameDoor::FLAG_SECRET);
        w.Pulse(*w.pSearcher);
        EXPECT_NE(w.world.Get<CGameDoor>(nDoor)->m_dwFlags & CGameDoor::FLAG_FOUND, 0u);
        // Two pulses pass over the door but one status message is sent, because the second pulse
        // meets a door already found.
        EXPECT_EQ(w.Sent("CMessageDoorStatus").size(), 1u);
        EXPECT_EQ(w.world.Get<CGameDoor>(nDoor)->m_nHighlightCountdown, 400);
        w.world.ExpectNoHolds();
    }
    // Searching is the party's: another creature's pulse leaves the door hidden.
    CPulseWorld w;
    // This creature has the same position and modal state as the searcher above; what it lacks is
    // a place in the party.
    const LONG nStranger = w.world.AddCreature(w.pArea, {300, 300});
    w.world.Creature(nStranger)->m_nModalState = 2;
    const LONG nDoor = w.AddDoor({340, 300}, CGameDoor::FLAG_SECRET);
    w.Pulse(*w.world.Creature(nStranger));
    EXPECT_EQ(w.world.Get<CGameDoor>(nDoor)->m_dwFlags & CGameDoor::FLAG_FOUND, 0u);
}

TEST(CGameSprite_ModalPulse, SecretDoorDifficultyDecidesForOneNotSearching)
{
    struct Case {
        const char* pszName;
        DWORD nDifficulty;
        bool bFound;
    };
    // The modal state is left unset here, so the door's difficulty decides. With ten seeds and two
    // pulses each, a result that depended on the draw would be likely to show up as a failure.
    const Case aCases[] = {
        {"difficulty 1 is always found", 1, true},
        {"difficulty 200 never", 200, false},
    };
    for (const Case& c : aCases) {
        for (UINT nSeed = 1; nSeed <= 10; ++nSeed) {
            SCOPED_TRACE(std::string(c.pszName) + " seed " + std::to_string(nSeed));
            CPulseWorld w(nSeed);
            const LONG nDoor = w.AddDoor({340, 300}, CGameDoor::FLAG_SECRET);
            w.world.Get<CGameDoor>(nDoor)->m_nSecretDetectionDifficulty = c.nDifficulty;
            w.Pulse(*w.pSearcher);
            EXPECT_EQ((w.world.Get<CGameDoor>(nDoor)->m_dwFlags & CGameDoor::FLAG_FOUND) != 0, c.bFound);
        }
    }
}

TEST(CGameSprite_ModalPulse, SearchingFindsTrapsItsSkillReachesAndNeverOneOfDifficulty100)
{
    struct Case {
        const char* pszName;
        WORD nDifficulty;
        signed char nSkill;
        DWORD dwFlags;
        bool bFound;
    };
    // The second and third rows pin the limit: skill 5 finds 35 and misses 36. In the first row
    // skill 100 would be ample by that measure, so difficulty 100 is refused by a rule of its own.
    // The last row is within reach too and fails for want of the detectable flag.
    const Case aCases[] = {
        {"difficulty 100", 100, 100, CGameDoor::FLAG_DETECTABLE_TRAP, false},
        {"skill 5 reaches 35", 35, 5, CGameDoor::FLAG_DETECTABLE_TRAP, true},
        {"skill 5 misses 36", 36, 5, CGameDoor::FLAG_DETECTABLE_TRAP, false},
        {"not detectable", 10, 20, 0, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CPulseWorld w;
        w.pSearcher->m_nModalState = 2;
        w.pSearcher->m_derivedStats.m_aSkills[12] = c.nSkill;
        const LONG nDoor = w.AddDoor({340, 300}, c.dwFlags);
        CGameDoor* pDoor = w.world.Get<CGameDoor>(nDoor);
        pDoor->m_nTrapped = 1;
        pDoor->m_nTrapDetectionDifficulty = c.nDifficulty;
        w.Pulse(*w.pSearcher);
        EXPECT_EQ(pDoor->m_nTrapDetected != 0, c.bFound);
        EXPECT_EQ(w.Sent("CMessageAddTrigger").size(), c.bFound ? 1u : 0u);
        // The feedback is expected in all four cases, so it tells of the search and not of a find.
        EXPECT_EQ(w.pSearcher->m_nLastRollFeedback, 83);
        w.world.ExpectNoHolds();
    }
}

TEST(CGameSprite_ModalPulse, ASilencedBardsPulseDoesNothing)
{
    CPulseWorld w;
    CGameSprite& bard = *w.pSearcher;
    bard.m_nModalState = 1;
    bard.m_derivedStateFlags |= 0x10; // invisible: an unsilenced song would make it visible
    // This bit silences the bard.
    bard.m_derivedStats.m_generalState |= 0x1000;
    w.world.ClearMessages();
    w.Pulse(bard);
    EXPECT_TRUE(w.world.Messages().empty());
    // This game has no songs, and a pulse that reached the song lookup would have set the state to
    // 0, as the next test shows. A state still at 1 means the pulse stopped before that.
    EXPECT_EQ(bard.m_nModalState, 1);
}

TEST(CGameSprite_ModalPulse, ASongNoListHoldsEndsTheSong)
{
    CPulseWorld w;
    CGameSprite& bard = *w.pSearcher;
    // Even index 0 is missing, because this world is built without a song table. The state is set
    // to 1 again for each index, since the previous one ended the song.
    for (BYTE nSong : {0, 7, 255}) {
        SCOPED_TRACE((int)nSong);
        bard.m_nModalState = 1;
        bard.m_nCurrentSong = nSong;
        w.Pulse(bard);
        EXPECT_EQ(bard.m_nModalState, 0);
    }
}

TEST(CGameSprite_ModalPulse, SongEffectsOfSevenTicksLastUntilTheNextPulse)
{
    fixtures::AbilityFile file;
    file.bSpell = true;
    file.spell.nType = 5;
    file.aAbilities.push_back(fixtures::AbilityRecord());
    // Both effects belong to the one ability. They differ only in duration, 7 against 30, so the
    // duration alone decides which is stretched.
    file.aAbilityEffects.push_back(2);
    fixtures::EffectRecord lasting;
    lasting.nOpcode = 44;
    lasting.nTiming = 0;
    lasting.nDuration = 7;
    fixtures::EffectRecord other = lasting;
    other.nDuration = 30;
    file.aEffects = {lasting, other};
    CPulseWorld w(1, [&](CTestWorld& world) {
        ASSERT_TRUE(world.Resources().Add("SPSONG1.SPL", fixtures::WriteAbilityFile(file)));
        world.UseRules(world.Rules().Row("LISTSONG", "0", {"SPSONG1"}));
    });
    // A failed assertion inside the lambda leaves only the lambda, so the song is checked for here
    // before the test relies on it.
    ASSERT_EQ(w.world.Game().m_songs.GetCount(), 1u);
    CGameSprite& bard = *w.pSearcher;
    bard.m_nModalState = 1;
    bard.m_nCurrentSong = 0;
    w.world.ClearMessages();
    // A single update on the creature's own slot gives exactly one pulse, and so one batch to
    // count.
    bard.m_updateCounter = (DWORD)bard.GetId() % 100;
    bard.UpdateModalState();
    // The bard's two effects travel in one batch.
    const std::vector<std::string> asBatches = w.Sent("CMessageAddEffects");
    ASSERT_EQ(asBatches.size(), 1u);
    EXPECT_NE(asBatches[0].find("effects 2"), std::string::npos) << asBatches[0];
    EXPECT_TRUE(w.Sent("CMessageAddEffect").empty());
    w.world.Pump();
    std::vector<std::pair<DWORD, DWORD>> aTimings;
    for (const auto& pEffect : bard.m_aEffects)
        if (pEffect->m_opcode == 44)
            aTimings.emplace_back(pEffect->m_timing, pEffect->m_duration);
    ASSERT_EQ(aTimings.size(), 2u);
    // The effect of 7 ticks now carries an end time, the clock of 1000 plus the 100 ticks to the
    // next pulse, in place of a length.
    EXPECT_EQ(aTimings[0], std::make_pair(DWORD(4096), DWORD(1100)));
    // The others keep their own timing, which their first update, as they arrive, starts.
    EXPECT_EQ(aTimings[1].first, CGAMEEFFECT_TIMING_RUNNING);
    EXPECT_EQ(bard.m_nModalState, 1);
}

TEST(CGameSprite_ModalPulse, TurningAtLevelThreeAlwaysTurnsALevelZeroUndeadAndNeverDestroysIt)
{
    for (UINT nSeed = 1; nSeed <= 10; ++nSeed) {
        SCOPED_TRACE(nSeed);
        CPulseWorld w(nSeed);
        CGameSprite& cleric = *w.pSearcher;
        cleric.m_nModalState = 4;
        cleric.m_derivedStats.SetStat(55, 3);
        const LONG nUndead = w.world.AddCreature(w.pArea, {330, 300}, CAIObjectType(255, 4, 1));
        w.world.ClearMessages();
        cleric.m_updateCounter = (DWORD)cleric.GetId() % 100;
        cleric.UpdateModalState();
        EXPECT_EQ(w.Sent("CMessageAddTrigger").size(), 1u);
        EXPECT_EQ(w.Sent("CMessageAddAction").size(), 1u);
        const std::vector<std::string> asEffects = w.Sent("CMessageAddEffect");
        // The count is as important as the opcode: any further effect sent to the undead, whatever
        // it did, would fail here.
        ASSERT_EQ(asEffects.size(), 1u);
        EXPECT_NE(asEffects[0].find("opcode 141"), std::string::npos) << asEffects[0];
        EXPECT_NE(asEffects[0].find("target " + std::to_string(nUndead)), std::string::npos) << asEffects[0];
        w.world.ExpectNoHolds();
    }
}
