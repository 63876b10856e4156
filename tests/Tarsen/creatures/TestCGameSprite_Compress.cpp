// Skipped time, global creatures, lightning and school kits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CEffectEvent.h"
#include "Tarsen/rules/CItem.h"
#include "fixtures/GameFileWriter.h"
#include "Tarsen/game/CVariable.h"
#include "Tarsen/scripts/CScriptTrigger.h"
#include "support/LoadedArea.h"
#include "support/SteppingAnimation.h"
#include "support/TestWorld.h"

namespace {

// The clock counts 4500 ticks to the hour, so this is tick 54000. The other spans here follow from
// that: 900 ticks are a minute of timer seconds at 15 a second, and 36000 are eight hours.
constexpr DWORD NOON = 12 * 4500;

// One area at noon, which the tests fill through Add before calling CompressTime on a creature or
// on the area. Tests that loop over cases build a new one per case, so no message, creature or
// party member carries over.
struct CSkipWorld {
    CSkipWorld()
    {
        pArea = world.AddArea("AR0100");
        world.SetClock(NOON);
    }
    // Gives a creature that a long skip has no reason to change: morale already at its resting
    // value of 10 and home at the spot where it stands. Each test then upsets just the field it is
    // about. The reference must not be used once a skip has deleted the creature.
    CGameSprite& Add(POINT pos = {300, 300}, BYTE nAllegiance = 128)
    {
        CGameSprite& sprite = *world.Creature(world.AddCreature(pArea, pos, CAIObjectType(nAllegiance, 2, 1)));
        sprite.m_animation.reset(new CSteppingAnimation);
        sprite.m_ptDestination = pos; // home
        sprite.m_baseStats.SetU8(CCreatureFileBaseStats::MORALE, 10);
        sprite.m_derivedStats.m_nMoraleRecoveryTime = 60;
        return sprite;
    }
    // Matches on the start of the message text, since rfind with position 0 can only find the name
    // there. A longer class name with the same beginning would be counted too.
    int Count(const std::string& sClass) const
    {
        int n = 0;
        for (const std::string& s : world.Messages())
            n += s.rfind(sClass, 0) == 0;
        return n;
    }
    CTestWorld world;
    CGameArea* pArea = nullptr;
};

TEST(CGameSprite, SkipsOfAMinuteOrLessOnlyRunTheTimersDown)
{
    CSkipWorld w;
    CGameSprite& sprite = w.Add();
    sprite.m_baseStats.SetU8(CCreatureFileBaseStats::MORALE, 15);
    // With no recovery time morale returns to 10 in one go, so the first skip that touches morale
    // at all shows clearly.
    sprite.m_derivedStats.m_nMoraleRecoveryTime = 0;
    sprite.StartTimer(1, 100);
    // 900 ticks at 15 a second take 60 from the timer's 100 seconds and leave 40. Morale stays at
    // 15 because the limit is inclusive; one tick more, below, opens the rest of the skip's work.
    EXPECT_TRUE(sprite.CompressTime(900));
    EXPECT_EQ(sprite.m_baseStats.U8(CCreatureFileBaseStats::MORALE), 15);
    EXPECT_EQ(static_cast<CGameAIBaseTimer*>(sprite.GetTimers().GetHead())->m_nSecondsLeft, 40);
    EXPECT_TRUE(sprite.CompressTime(901));
    EXPECT_EQ(sprite.m_baseStats.U8(CCreatureFileBaseStats::MORALE), 10);
}

TEST(CGameSprite, MoraleReturnsTowardsRest)
{
    struct Case {
        const char* pszName;
        BYTE nMorale;
        DWORD nRecovery;
        DWORD nSkip;
        BYTE nAfter;
    };
    // With a recovery time of 60, 3600 ticks move morale two points towards 10 from either side
    // (15 to 13, 5 to 7), and 9000 ticks cover all five points from 15. Morale stops at 10 and
    // does not overshoot, and a recovery time of 0 goes straight there.
    const Case aCases[] = {
        {"15, an hour's recovery, 9000", 15, 60, 9000, 10}, {"15, 3600", 15, 60, 3600, 13},
        {"5, 3600", 5, 60, 3600, 7},                         {"3, no recovery time", 3, 0, 1000, 10},
        {"10 stays", 10, 60, 36000, 10},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSkipWorld w;
        CGameSprite& sprite = w.Add();
        sprite.m_baseStats.SetU8(CCreatureFileBaseStats::MORALE, c.nMorale);
        sprite.m_derivedStats.m_nMoraleRecoveryTime = c.nRecovery;
        EXPECT_TRUE(sprite.CompressTime(c.nSkip));
        EXPECT_EQ(sprite.m_baseStats.U8(CCreatureFileBaseStats::MORALE), c.nAfter);
    }
}

TEST(CGameSprite, TheDeadGoAfterAnHourUnlessTheirBodyIsKept)
{
    struct Case {
        const char* pszName;
        DWORD nSkip;
        DWORD dwFlags;
        bool bStays;
    };
    // An hour is 4500 ticks and still keeps the body; 4501 is the first skip that removes it. Flag
    // 0x04 overrules the removal.
    const Case aCases[] = {
        {"4500", 4500, 0, true}, {"4501", 4501, 0, false}, {"4501, body kept", 4501, 0x04, true}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSkipWorld w;
        CGameSprite& sprite = w.Add();
        // Taken before the skip, because the sprite may be gone afterwards and only its id can
        // still be looked up.
        const LONG nId = sprite.GetId();
        sprite.m_derivedStateFlags = 0x800;
        sprite.m_baseStats.SetFlags(c.dwFlags);
        // The return value tells the caller whether the creature still exists: FALSE goes with a
        // lookup by id that finds nothing.
        EXPECT_EQ(sprite.CompressTime(c.nSkip) == TRUE, c.bStays);
        EXPECT_EQ(w.world.Creature(nId) != nullptr, c.bStays);
    }
    // Past its expiry any creature goes.
    CSkipWorld w;
    CGameSprite& sprite = w.Add();
    // One tick before the clock's time, so the expiry has passed. This creature is not dead and
    // the skip is well short of an hour, which leaves the expiry as the reason for its removal.
    sprite.m_nRemovalTick = (LONG)NOON - 1;
    EXPECT_FALSE(sprite.CompressTime(901));
}

TEST(CGameSprite, AfterANightsRestCreaturesGoHomeAndHeal)
{
    struct Case {
        const char* pszName;
        DWORD nSkip;
        const char* pszName2;
        bool bHome;
        bool bHealed;
    };
    // Going home and healing both need more than eight hours, so 36000 does neither and 36001 does
    // both. The name Vozu is excepted from the healing only and still goes home.
    const Case aCases[] = {
        {"36000", 36000, "", false, false},
        {"36001", 36001, "", true, true},
        {"36001, Vozu", 36001, "Vozu", true, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSkipWorld w;
        CGameSprite& sprite = w.Add({300, 300});
        sprite.m_sName = c.pszName2;
        sprite.m_ptDestination = {600, 420};
        // 3 of 20 hit points leaves something to heal. The healing is checked by the effect
        // message that is sent, not by the hit points themselves.
        sprite.m_nHitPoints = 3;
        sprite.m_derivedStats.m_nMaxHitPoints = 20;
        EXPECT_TRUE(sprite.CompressTime(c.nSkip));
        EXPECT_EQ(sprite.m_pos.x == 600 && sprite.m_pos.y == 420, c.bHome);
        EXPECT_EQ(w.Count("CMessageAddEffect"), c.bHealed ? 1 : 0);
    }
    // Flag 0x100000 keeps it where it stands.
    CSkipWorld w;
    CGameSprite& sprite = w.Add({300, 300});
    sprite.m_ptDestination = {600, 420};
    sprite.m_baseStats.SetFlags(0x100000);
    sprite.CompressTime(36001);
    EXPECT_EQ(sprite.m_pos.x, 300);
}

TEST(CGameSprite, ActionNinetySixOutlastsASkip)
{
    CSkipWorld w;
    CGameSprite& keeper = w.Add();
    CScriptAction kept;
    kept.m_nActionId = 96;
    // The qualified call runs the base class's version even if CGameSprite overrides it, so the
    // action is put in place without any extra work the sprite's own version might do.
    keeper.CGameAIBase::SetCurrentAction(kept);
    CScriptAction other;
    other.m_nActionId = 3;
    keeper.AddAction(other);
    // Empties the list so that the trigger found at its tail after the skip comes from the skip
    // itself.
    keeper.ClearTriggers();
    EXPECT_TRUE(keeper.CompressTime(901));
    // The skip drops the queued action 3 and moves the current action 96 back into the queue,
    // where it is the one entry left. Trigger 147 is added last.
    ASSERT_EQ(keeper.GetActionQueue().GetCount(), 1);
    EXPECT_EQ(static_cast<const CScriptAction*>(keeper.GetActionQueue().GetHead())->m_nActionId, 96);
    ASSERT_FALSE(keeper.GetPendingTriggers().IsEmpty());
    EXPECT_TRUE(static_cast<const CScriptTrigger*>(keeper.GetPendingTriggers().GetTail())->m_nTriggerId == 147);

    // The contrast: with action 3 as the current one nothing is put back, so the queue is empty
    // and the current action becomes 0.
    CGameSprite& loser = w.Add();
    loser.CGameAIBase::SetCurrentAction(other);
    loser.ClearTriggers();
    EXPECT_TRUE(loser.CompressTime(901));
    EXPECT_TRUE(loser.GetActionQueue().IsEmpty());
    EXPECT_EQ(loser.GetCurrentAction().m_nActionId, 0);
}

TEST(CGameSprite, ASkipAppliesTheScheduleAtOnce)
{
    CSkipWorld w;
    CGameSprite& sprite = w.Add();
    // One bit for each hour, 24 in all. Clearing bit 12 takes out the hour that starts at noon,
    // which is where the clock stands, so the creature is off its schedule now and at no other
    // hour.
    sprite.m_dwActiveHours = 0xFFFFFF & ~(1u << 12);
    sprite.m_nSeenCounter = 32; // seen: the tick would wait, the skip does not
    EXPECT_TRUE(sprite.CompressTime(901));
    EXPECT_FALSE(sprite.m_bScheduled);
    sprite.m_dwActiveHours = 0xFFFFFF;
    EXPECT_TRUE(sprite.CompressTime(901));
    EXPECT_TRUE(sprite.m_bScheduled);
}

TEST(CGameSprite, MakeGlobalOnce)
{
    CSkipWorld w;
    CGameSprite& sprite = w.Add();
    // The name has to be set before MakeGlobal, which files the creature's id in the object name
    // table under it.
    strncpy(sprite.GetScriptName(), "KEEPER", CGAMEAIBASE_SCRIPT_NAME_LENGTH);
    sprite.MakeGlobal();
    // The second call must change nothing: the id may stand in the global list only once.
    sprite.MakeGlobal();
    EXPECT_EQ(w.world.Game().m_aGlobalCreatures, (std::vector<LONG>{sprite.GetId()}));
    EXPECT_EQ(sprite.m_bGlobal, 1);
    CVariable* pEntry = w.world.Game().GetObjectNameTable()->Find("KEEPER");
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(pEntry->m_intValue, sprite.GetId());
}

TEST(CGameSprite, SchoolKitsTakeTheirBits)
{
    struct Case {
        DWORD dwKit;
        BYTE nSchool;
        bool bHas;
    };
    // The bits do not rise in step with the schools: 5 takes 0x800 while 6 takes 0x400, so a plain
    // shift by the school number would swap them. Schools 0 and 10 lie outside the range and have
    // no kit even with every bit set.
    const Case aCases[] = {{0x800, 5, true}, {0x400, 5, false}, {0x400, 6, true}, {0x40, 1, true},
                           {0x4000, 9, true}, {0xFFFFFFFF, 0, false}, {0xFFFFFFFF, 10, false}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << c.dwKit << " school " << (int)c.nSchool);
        CGameSprite sprite;
        sprite.m_derivedStats.m_nKit = c.dwKit;
        EXPECT_EQ(sprite.HasSchoolKit(c.nSchool) == TRUE, c.bHas);
    }
}

TEST(CGameSprite, LightningFindsPlateInTheView)
{
    CLoadedArea la;
    fixtures::AbilityFile plate;
    plate.item.nType = 64;
    plate.item.sAppearance = "4A";
    la.Add("PLATE.ITM", fixtures::WriteAbilityFile(plate));
    fixtures::AreaFile area;
    ASSERT_TRUE(fixtures::ParseAreaText("header wed=AR0100\n", area));
    CGameArea* pArea = la.Load(area);
    ASSERT_NE(pArea, nullptr);
    // The view covers 640 by 480 pixels from the corner, so the creature at 100,100 is inside it
    // and the one at 900,900 is not. Both wear the same plate, which leaves position as the
    // difference.
    pArea->m_cViewport.SetViewportRect(RECT{0, 0, 640, 480});
    CGameSprite& inside = *la.world.Creature(la.world.AddCreature(pArea, {100, 100}));
    CGameSprite& outside = *la.world.Creature(la.world.AddCreature(pArea, {900, 900}));
    for (CGameSprite* pSprite : {&inside, &outside})
        pSprite->m_equipment.m_items[1] = new CItem(CResRef("PLATE"), 0, 0, 0, 0, 0);
    la.world.ClearMessages();
    // Forty calls must give twenty messages, all aimed at the creature in view; the one outside
    // adds none.
    for (int i = 0; i < 20; ++i) {
        inside.StrikeReaction();
        outside.StrikeReaction();
    }
    const std::vector<std::string> asStrikes = la.MessagesOf("CMessageAddAction");
    EXPECT_EQ(asStrikes.size(), 20u);
    for (const std::string& s : asStrikes)
        EXPECT_NE(s.find("target " + std::to_string(inside.GetId())), std::string::npos) << s;
}

TEST(CGameSprite, ASkipSobersByTheHoursAndRunsTheTimedObjectsDown)
{
    CTestWorld world;
    CRuleTableSet tables = world.Rules();
    // Only the row for constitution 14 has 3 in its last column. The others have 1, so reading the
    // wrong row would leave 18 after two hours instead of 14.
    for (int nScore = 1; nScore <= 25; ++nScore)
        tables.Row("INTOXCON", std::to_string(nScore), {"0", "0", nScore == 14 ? "3" : "1"});
    world.UseRules(tables);
    CGameArea* pArea = world.AddArea("AR0100");
    world.SetClock(NOON);
    struct Case {
        const char* pszName;
        DWORD nTicks;
        BYTE nAfter;
    };
    // Only whole hours count: 4499 ticks sober nothing, 9001 are two hours at 3 points each, 20
    // down to 14, and 36001 would take 24 from 20 but stop at 0.
    const Case aCases[] = {{"a minute", 900, 20}, {"under an hour", 4499, 20}, {"two hours", 9001, 14},
                           {"eight hours", 36001, 0}};
    // An event that finishes at its first step and tells what it was given.
    struct CRecordingObject : CEffectEvent {
        explicit CRecordingObject(LONG* pnSeen) : m_pnSeen(pnSeen) {}
        void Process(CGameSprite*, LONG nArgument) override
        {
            *m_pnSeen = nArgument;
            m_bFinished = 1;
        }
        LONG* m_pnSeen;
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CGameSprite& sprite = *world.Creature(world.AddCreature(pArea, POINT{300, 300}));
        sprite.m_derivedStats.m_nCON = 14;
        sprite.m_baseStats.SetU8(CCreatureFileBaseStats::INTOXICATION, 20);
        // Stays at -1 if the event is never stepped, as in the case of 900 ticks. A longer skip
        // passes its full length in ticks as the argument.
        LONG nSeen = -1;
        sprite.m_timedObjects.Add(new CRecordingObject(&nSeen));
        sprite.m_bGlobal = 1; // kept whatever the skip
        ASSERT_TRUE(sprite.CompressTime(c.nTicks));
        EXPECT_EQ(sprite.m_baseStats.U8(CCreatureFileBaseStats::INTOXICATION), c.nAfter);
        EXPECT_EQ(nSeen, c.nTicks > 900 ? (LONG)c.nTicks : -1);
        // The finished event is taken out of the list within the same skip; after 900 ticks it is
        // still waiting there.
        EXPECT_EQ(sprite.m_timedObjects.GetCount(), c.nTicks > 900 ? 0 : 1);
    }
}

TEST(CGameSprite, AfterASkipTheKeptMembersGatherRoundTheLeader)
{
    for (WORD nAreaType : {CGAMEAREA_TYPE_OUTDOOR, (WORD)0}) {
        SCOPED_TRACE(nAreaType);
        CSkipWorld w;
        w.pArea->m_header.m_areaType = nAreaType;
        CGameSprite& leader = w.Add(POINT{600, 600}, 2);
        CGameSprite& member = w.Add(POINT{1400, 1200}, 2);
        // The leader joins first, and the other member gathers round it.
        w.world.AddPartyMember(leader.GetId());
        w.world.AddPartyMember(member.GetId());
        leader.m_bGlobal = member.m_bGlobal = 1;
        // Read before the skip, since the animation is rebuilt once in either kind of area,
        // whether or not the member moves.
        const int nRebuilds = member.m_nAnimationRebuilds;
        EXPECT_TRUE(member.CompressTime(4500));
        EXPECT_EQ(member.m_nAnimationRebuilds, nRebuilds + 1);
        const LONG dx = member.m_pos.x - leader.m_pos.x, dy = member.m_pos.y - leader.m_pos.y;
        if (nAreaType == CGAMEAREA_TYPE_OUTDOOR) {
            // The member starts 800 across and 600 down from the leader, 1000 pixels away, and
            // must end within 200, but not on the leader's own spot.
            EXPECT_LE(dx * dx + dy * dy, 200 * 200) << member.m_pos.x << "," << member.m_pos.y;
            EXPECT_FALSE(member.m_pos.x == leader.m_pos.x && member.m_pos.y == leader.m_pos.y);
        } else {
            EXPECT_EQ(member.m_pos.x, 1400); // indoors each stays where it is
        }
        // The leader itself stays.
        EXPECT_TRUE(leader.CompressTime(4500));
        EXPECT_EQ(leader.m_pos.x, 600);
    }
}

TEST(CGameSprite, TheAreasSkipDeletesTheDeadAfterItsPass)
{
    CSkipWorld w;
    CGameSprite& dead = w.Add(POINT{300, 300});
    CGameSprite& living = w.Add(POINT{500, 300});
    // The ids outlive the creatures; the reference to the dead one must not be used after the
    // area's skip.
    const LONG nDead = dead.GetId(), nLiving = living.GetId();
    dead.m_derivedStateFlags = 0x800;
    w.pArea->SortVertLists();
    w.pArea->CompressTime(4501);
    EXPECT_EQ(w.world.Creature(nDead), nullptr);
    ASSERT_NE(w.world.Creature(nLiving), nullptr);
    EXPECT_EQ(w.world.Creature(nLiving)->GetArea(), w.pArea);
    // Deletions are put off while the area walks its objects. Afterwards the count of running
    // passes must be back at 0 and the waiting list emptied, or the dead creature would linger.
    EXPECT_EQ(w.world.Game().m_nObjectPasses, 0);
    EXPECT_TRUE(w.world.Game().m_aDeferredDeletes.empty());
    w.world.ExpectNoHolds();
}

} // namespace
