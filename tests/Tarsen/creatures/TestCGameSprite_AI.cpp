// The creature's per-tick AI: the script pass's slot, the order that holds it, the off-screen
// skip, the passes pending triggers force, the forced states of broken morale and confusion,
// the paused game's instant actions, and a peer's copy that never thinks.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/scripts/CScriptTrigger.h"
#include "support/TestPeers.h"
#include "support/TestWorld.h"

namespace {

constexpr SHORT SET_VARIABLE = 30; // listed as instant
constexpr SHORT WAIT_SECONDS = 63;

// A world whose instant list holds 30 and 110, with the clock running.
class CAIWorld {
public:
    CAIWorld()
    {
        CRuleTableSet rules = m_world.Rules();
        rules.Ids("INSTANT", {{SET_VARIABLE, "SetGlobal"}, {110, "EndsChainInSession"}});
        m_world.UseRules(rules);
        m_pArea = m_world.AddArea("AR0100", 2000, 1500, true);
        m_world.SetClock(1000);
    }
    // A creature with its creation trigger already taken in.
    CGameSprite& Add(POINT pos = POINT{300, 300})
    {
        CGameSprite& sprite = *m_world.Creature(m_world.AddCreature(m_pArea, pos));
        sprite.ClearTriggers();
        return sprite;
    }
    CTestWorld& World() { return m_world; }

private:
    CTestWorld m_world;
    CGameArea* m_pArea = nullptr;
};

CScriptAction AIAction(SHORT nId, LONG n1 = 0)
{
    CScriptAction action;
    action.m_nActionId = nId;
    action.m_nParam1 = n1;
    return action;
}

// The ticks (its counter after the tick) at which the creature ran a script pass.
std::vector<DWORD> PassTicks(CGameSprite& sprite, int nTicks)
{
    std::vector<DWORD> aTicks;
    for (int i = 0; i < nTicks; ++i) {
        const DWORD nBefore = sprite.m_scriptEvaluations;
        const SHORT nSkipped = sprite.m_idleEvaluations;
        sprite.UpdateScripts();
        if (sprite.m_scriptEvaluations != nBefore && sprite.m_idleEvaluations <= nSkipped)
            aTicks.push_back(sprite.m_updateCounter);
    }
    return aTicks;
}

// The seed after which the generator's second draw, mod 100, is r (the first is the tick's
// own random value).
UINT SeedForSecondDraw(int r)
{
    for (UINT nSeed = 1;; ++nSeed) {
        DWORD x = nSeed;
        x = x * 214013 + 2531011;
        x = x * 214013 + 2531011;
        if ((int)((x >> 16) & 0x7FFF) % 100 == r)
            return nSeed;
    }
}

} // namespace

TEST(CGameSprite_AI, ScriptPassesFallOnTheSlotOfTheId)
{
    CAIWorld w;
    std::vector<CGameSprite*> apSprites;
    for (int i = 0; i < 32; ++i)
        apSprites.push_back(&w.Add(POINT{100 + 40 * (i % 8), 100 + 40 * (i / 8)}));
    std::map<DWORD, std::set<DWORD>> mapByNibble;
    for (int nTick = 0; nTick < 1600; ++nTick)
        for (CGameSprite* pSprite : apSprites) {
            const DWORD nBefore = pSprite->m_scriptEvaluations;
            pSprite->UpdateScripts();
            const BOOL bPassed = pSprite->m_scriptEvaluations != nBefore;
            const BOOL bSlot = ((pSprite->m_updateCounter ^ (DWORD)pSprite->GetId()) & 15) == 0;
            ASSERT_EQ(bPassed, bSlot) << "id " << pSprite->GetId() << " tick " << pSprite->m_updateCounter;
            if (bPassed)
                mapByNibble[(DWORD)pSprite->GetId() & 15].insert(pSprite->m_updateCounter);
        }
    for (CGameSprite* pSprite : apSprites)
        EXPECT_EQ(pSprite->m_scriptEvaluations, 100u);
    // Ids that differ only above the low four bits share their ticks: 32 creatures over at
    // most 16 low nibbles, and no nibble's ticks more than one creature's.
    EXPECT_LE(mapByNibble.size(), 16u);
    for (const auto& [nNibble, aTicks] : mapByNibble)
        EXPECT_EQ(aTicks.size(), 100u) << nNibble;
}

TEST(CGameSprite_AI, AnOrderHoldsThePassAndDropsTheTriggersMeanwhile)
{
    CAIWorld w;
    CGameSprite& sprite = w.Add();
    sprite.m_nOrderCountdown = 75;
    int nPasses = 0;
    for (int i = 0; i < 74; ++i) {
        sprite.AddTrigger(CScriptTrigger(CGameAIBase::TRIGGER_HIT_BY, 0));
        const DWORD nBefore = sprite.m_scriptEvaluations;
        sprite.UpdateScripts();
        nPasses += sprite.m_scriptEvaluations != nBefore;
        EXPECT_TRUE(sprite.GetPendingTriggers().IsEmpty()) << i;
    }
    EXPECT_EQ(nPasses, 0);
    EXPECT_EQ(sprite.m_nOrderCountdown, 1);
    // Once it ran out, the next slot has its pass again.
    EXPECT_FALSE(PassTicks(sprite, 17).empty());
}

TEST(CGameSprite_AI, ABusyCreatureOffScreenSkipsAtMost120SlotsAndTriggersForceFivePasses)
{
    CAIWorld w;
    CGameSprite& sprite = w.Add(POINT{1900, 1400}); // the view has no size: nothing is on screen
    sprite.SetCurrentAction(AIAction(WAIT_SECONDS, 100000));
    SHORT nMostSkipped = 0;
    std::vector<DWORD> aPasses;
    for (int i = 0; i < 16 * 250; ++i) {
        const SHORT nBefore = sprite.m_idleEvaluations;
        sprite.UpdateScripts();
        nMostSkipped = std::max(nMostSkipped, sprite.m_idleEvaluations);
        if (sprite.m_idleEvaluations < nBefore)
            aPasses.push_back(sprite.m_scriptEvaluations);
    }
    EXPECT_EQ(sprite.GetCurrentAction().m_nActionId, WAIT_SECONDS);
    EXPECT_EQ(nMostSkipped, 120);
    ASSERT_EQ(aPasses.size(), 2u);
    EXPECT_EQ(aPasses[1] - aPasses[0], 121u);

    // A trigger: its slot and the four after it pass, then the skipping resumes.
    sprite.AddTrigger(CScriptTrigger(CGameAIBase::TRIGGER_HIT_BY, 0));
    std::vector<SHORT> aSkips;
    for (int nSlot = 0; nSlot < 7; ++nSlot) {
        const DWORD nBefore = sprite.m_scriptEvaluations;
        while (sprite.m_scriptEvaluations == nBefore)
            sprite.UpdateScripts();
        sprite.ClearTriggers();
        aSkips.push_back(sprite.m_idleEvaluations);
    }
    EXPECT_EQ(aSkips, (std::vector<SHORT>{0, 0, 0, 0, 0, 1, 2}));
}

TEST(CGameSprite_AI, BrokenMoraleForcesPanicRunningOrBerserkByTheDraw)
{
    struct Case {
        int r;
        SHORT nAction;
        int nFeedback;
        BOOL bPanic;
    };
    for (const Case& c : {Case{9, 24, 18, TRUE}, Case{10, 184, 19, FALSE}, Case{89, 184, 19, FALSE},
                          Case{90, 124, 20, FALSE}}) {
        SCOPED_TRACE(c.r);
        CAIWorld w;
        CGameSprite& sprite = w.Add();
        sprite.m_derivedStats.m_nMoraleRecoveryTime = 1000;
        sprite.m_derivedStats.m_nMoraleBreak = 5;
        sprite.m_baseStats.SetU8(CCreatureFileBaseStats::MORALE, 0);
        CrtSrand(SeedForSecondDraw(c.r));
        sprite.UpdateScripts();
        EXPECT_TRUE(sprite.m_bMoraleBroken);
        EXPECT_EQ(sprite.GetCurrentAction().m_nActionId, c.nAction);
        EXPECT_EQ(sprite.m_nLastRollFeedback, c.nFeedback);
        EXPECT_EQ((sprite.m_baseStats.GetStateFlags() & 0x4) != 0, (bool)c.bPanic);
        EXPECT_EQ(sprite.m_bEnemySeen, c.nAction == 124);
        EXPECT_EQ(sprite.m_nLastSoundSetKind, 1);
        // Broken once: the next ticks force nothing more.
        sprite.SetCurrentAction(CScriptAction());
        sprite.UpdateScripts();
        EXPECT_NE(sprite.GetCurrentAction().m_nActionId, c.nAction);

        // Morale that holds again: the state is given up and the queue emptied.
        sprite.m_baseStats.SetU8(CCreatureFileBaseStats::MORALE, 10);
        sprite.UpdateScripts();
        EXPECT_FALSE(sprite.m_bMoraleBroken);
        EXPECT_EQ(sprite.m_baseStats.GetStateFlags() & 0x4, 0u);
    }
}

TEST(CGameSprite_AI, ConfusionDrawsOnceInAHundredTicks)
{
    CAIWorld w;
    CGameSprite& sprite = w.Add();
    // In the base state too, so that a status rebuild keeps it.
    sprite.m_baseStats.SetStateFlags(0x80000000);
    sprite.m_derivedStateFlags |= 0x80000000;
    std::vector<DWORD> aDraws;
    for (int i = 0; i < 400; ++i) {
        if (sprite.GetCurrentAction().m_nActionId != WAIT_SECONDS)
            sprite.SetCurrentAction(AIAction(WAIT_SECONDS, 100000));
        // A marker behind the running action that only a draw's forced action removes.
        sprite.ClearActions(FALSE);
        sprite.InsertAction(AIAction(WAIT_SECONDS, 5));
        sprite.UpdateScripts();
        const CPtrList& queue = sprite.GetActionQueue();
        const bool bKept =
            queue.GetCount() == 1 && static_cast<const CScriptAction*>(queue.GetHead())->m_nParam1 == 5;
        if (!bKept)
            aDraws.push_back(sprite.m_updateCounter);
        EXPECT_TRUE(sprite.m_bForcedLastTick);
    }
    ASSERT_EQ(aDraws.size(), 4u);
    for (DWORD nTick : aDraws)
        EXPECT_EQ(nTick % 100, (DWORD)sprite.GetId() % 100);
    // The first tick after the state ends drops what it left.
    sprite.m_baseStats.SetStateFlags(0);
    sprite.m_derivedStateFlags &= ~0x80000000;
    sprite.SetCurrentAction(AIAction(WAIT_SECONDS, 100000));
    sprite.UpdateScripts();
    EXPECT_FALSE(sprite.m_bForcedLastTick);
    EXPECT_NE(sprite.GetCurrentAction().m_nActionId, WAIT_SECONDS);
}

TEST(CGameSprite_AI, APausedGameRunsOnlyInstantActions)
{
    CAIWorld w;
    CGameSprite& sprite = w.Add();
    w.World().SetClock(1000, false);
    sprite.SetCurrentAction(AIAction(WAIT_SECONDS, 10));
    sprite.UpdateScripts();
    EXPECT_EQ(sprite.GetCurrentAction().m_nActionId, WAIT_SECONDS);
    EXPECT_EQ(sprite.m_actionTicks, 0);
    EXPECT_EQ(sprite.m_updateCounter, 0u);

    CScriptAction set = AIAction(SET_VARIABLE);
    set.m_sParam1 = "GLOBALpaused";
    sprite.SetCurrentAction(set);
    sprite.UpdateScripts();
    EXPECT_EQ(sprite.GetCurrentAction().m_nActionId, 0);
}

TEST(CGameSprite_AI, ActionOneHundredTenIsNeverInstantInANetworkedGame)
{
    CAIWorld w;
    EXPECT_TRUE(CGameSprite::IsInstantAction(110));
    EXPECT_TRUE(CGameSprite::IsInstantAction(SET_VARIABLE));
    EXPECT_FALSE(CGameSprite::IsInstantAction(WAIT_SECONDS));
    w.World().SetMode(CTestWorld::Mode::Host);
    EXPECT_FALSE(CGameSprite::IsInstantAction(110));
    EXPECT_TRUE(CGameSprite::IsInstantAction(SET_VARIABLE));
}

TEST(CGameSprite_AI, AClientCopyOfAHostCreatureNeverThinks)
{
    CTestPeers peers;
    const std::vector<LONG> aIds = peers.AddSharedCreature(peers.Host());
    CTestWorld& client = peers.On(peers.Client());
    client.SetClock(1000);
    CGameSprite& copy = *client.Creature(aIds[1]);
    copy.SetCurrentAction(AIAction(WAIT_SECONDS, 10));
    for (int i = 0; i < 64; ++i)
        copy.UpdateScripts();
    EXPECT_EQ(copy.m_scriptEvaluations, 0u);
    EXPECT_EQ(copy.m_updateCounter, 0u);
    EXPECT_EQ(copy.m_actionTicks, 0);
    EXPECT_EQ(copy.RebuildAnimation(), 0);
    peers.On(peers.Host());
}

TEST(CGameSprite_AI, TheAreaUpdateRunsTheCreaturesAI)
{
    CAIWorld w;
    CGameSprite& sprite = w.Add();
    for (int i = 0; i < 32; ++i)
        sprite.AIUpdate();
    EXPECT_EQ(sprite.m_updateCounter, 32u);
    EXPECT_EQ(sprite.m_scriptEvaluations, 2u);
}

// On a client, a party member run by the host is no viewer there; once it is handed to this
// machine it sees for it again, or the player's view would stay dark and draw no body.
TEST(CGameSprite_AI, AMemberHandedToThisMachineSeesForItAgain)
{
    CAIWorld w;
    w.World().SetMode(CTestWorld::Mode::Client);
    CGameSprite& member = w.Add();
    w.World().AddPartyMember(member.GetId());
    CVisibility& visibility = member.GetArea()->m_visibility;
    member.m_remotePlayerId = CTestWorld::HOST_PLAYER;
    member.AIUpdate();
    EXPECT_FALSE(visibility.IsViewer(member.GetId()));
    member.m_remotePlayerId = CTestWorld::CLIENT_PLAYER;
    member.AIUpdate();
    EXPECT_TRUE(visibility.IsViewer(member.GetId()));
    member.AIUpdate();
    EXPECT_TRUE(visibility.IsViewer(member.GetId()));
}
