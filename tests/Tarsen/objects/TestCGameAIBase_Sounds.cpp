// The sound actions: a wave that cannot be had fails, and only a session's host has the
// peers play it, at the object or at the action's point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/messages/CMessagePlaySoundAtPoint.h"
#include "fixtures/WaveWriter.h"
#include "support/ActionFixture.h"

using Sent = std::vector<std::string>;

TEST(CGameAIBaseSounds, PlaysAndTellsThePeersOnlyFromTheHost)
{
    CTestWorld world;
    ASSERT_TRUE(world.Resources().Add("BELL.WAV", fixtures::WriteRiffWave(fixtures::WaveSine{})));
    ASSERT_TRUE(world.Resources().Load());
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nActor = world.Place(new CGameAIBase, pArea, {100, 150}, CAIObjectType::INACTIVE);
    const std::string sActor = std::to_string(nActor);

    struct Case { const char* pszName; CTestWorld::Mode mode; bool bTold; };
    const Case aCases[] = {
        {"single player", CTestWorld::Mode::SinglePlayer, false},
        {"client", CTestWorld::Mode::Client, false},
        {"host", CTestWorld::Mode::Host, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        world.SetMode(c.mode);
        world.ClearMessages();
        EXPECT_EQ(RunAction(world, nActor, MakeAction(26, -1, 0, "bell")), CGameAIBase::ACTION_STATUS_COMPLETED);
        CScriptAction atPoint = MakeAction(320, -1, 0, "BELL");
        atPoint.m_ptTarget = {100, 200};
        EXPECT_EQ(RunAction(world, nActor, atPoint), CGameAIBase::ACTION_STATUS_COMPLETED);
        const Sent expected = c.bTold ? Sent{"CMessagePlaySoundAtPoint target " + sActor + " sound BELL point 100,150",
                                             "CMessagePlaySoundAtPoint target " + sActor + " sound BELL point 100,200"}
                                      : Sent{};
        EXPECT_EQ(TakeMessages(world), expected);
        // A wave that is missing fails, and nobody is told.
        EXPECT_EQ(RunAction(world, nActor, MakeAction(26, -1, 0, "NOSUCH")), CGameAIBase::ACTION_STATUS_FAILED);
        EXPECT_TRUE(TakeMessages(world).empty());
    }
    // The peers' run plays it where the target stands, and gives every hold back.
    CMessagePlaySoundAtPoint play(CResRef("BELL"), 10, 20, nActor, nActor);
    play.Run();
    world.ExpectNoHolds();
}
