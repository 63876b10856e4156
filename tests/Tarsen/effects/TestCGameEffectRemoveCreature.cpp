// Taking a creature out of the game by effect, and who may ask for it over the network.
#include "Tarsen/effects/CGameEffectRemoveCreature.h"

#include <gtest/gtest.h>

#include <memory>

#include "Tarsen/messages/CMessageAddEffect.h"
#include "support/EffectWorld.h"
#include "support/TestPeers.h"

TEST(CGameEffectRemoveCreature, MarksTheCreatureUntilItsUpdateTakesIt)
{
    CEffectWorld w;
    CGameEffect* pEffect = CEffectWorld::Make(168, 0, 0, 0);
    pEffect->m_duration = 30;
    w.pTarget->AddEffect(pEffect, 1, FALSE, TRUE);
    EXPECT_EQ(w.pTarget->m_bRemoveOnNextUpdate, 1);
    w.pTarget->ApplyEffectPass();
    EXPECT_EQ(w.pTarget->m_bRemoveOnNextUpdate, 1) << "the mark stays";
    EXPECT_EQ(w.CountTimed(168), 1);
}

// Whoever sends the removal must control its source (or, without one, its target): the host refuses
// a client's removal of the host's creature.
TEST(CGameEffectRemoveCreature, APeerMayAskOnlyForWhatItControls)
{
    CTestPeers peers;
    const LONG nTarget = peers.AddSharedCreature(peers.Host())[0];
    const LONG nSource = peers.AddSharedCreature(peers.Host(), POINT{300, 300})[0];
    peers.On(peers.Host());
    struct Case {
        const char* pszName;
        DWORD nSender;
        LONG nSource;
        bool bRuns;
    };
    const Case aCases[] = {
        {"the host's own creature as source", CTestWorld::HOST_PLAYER, nSource, true},
        {"a client naming the host's creature", CTestWorld::CLIENT_PLAYER, nSource, false},
        {"a client without a source, for the host's target", CTestWorld::CLIENT_PLAYER, -1, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CMessageAddEffect message(CEffectWorld::Make(168, 0, 0, 0, c.nSource), nTarget, c.nSource);
        EXPECT_EQ(message.MayRunFrom(c.nSender) != FALSE, c.bRuns);
    }
    peers.Host().ExpectNoHolds();
}
