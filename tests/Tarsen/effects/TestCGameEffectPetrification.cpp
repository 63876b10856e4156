// Petrification: a death of the stone kind sent to the creature, except in the end state.
#include "Tarsen/effects/CGameEffectPetrification.h"

#include <gtest/gtest.h>

#include "support/EffectWorld.h"

// Lays effect 134 on the target twice, once in play and once with the end-game flag set. The
// effect ends itself in both cases, but only in play does it send an opcode 13 effect as a
// message. The stone state appears once that message has been delivered.
TEST(CGameEffectPetrification, SendsAStoneDeathUnlessTheGameIsEnding)
{
    for (const bool bEnding : {false, true}) {
        SCOPED_TRACE(bEnding ? "end state" : "in play");
        CEffectWorld w;
        w.world.Game().m_bEndGameStarted = bEnding;
        w.pTarget->AddEffect(CEffectWorld::Make(134, 0, 0, 1, w.nSource), 1, FALSE, TRUE);
        EXPECT_EQ(w.CountTimed(134), 0) << "done either way";
        const std::vector<std::string> asSent = w.Sent("CMessageAddEffect");
        if (bEnding) {
            EXPECT_TRUE(asSent.empty());
            continue;
        }
        ASSERT_EQ(asSent.size(), 1u);
        EXPECT_NE(asSent[0].find("opcode 13"), std::string::npos) << asSent[0];
        // Until the pump delivers the message the creature is unchanged, so the 0x80 bit is looked
        // for only after it.
        w.world.Pump();
        EXPECT_NE((w.pTarget->m_baseStats.GetStateFlags() | w.pTarget->m_derivedStateFlags) & 0x80, 0u)
            << "turned to stone";
    }
}
