// The path-search message: its two frame lengths, the query read back on another machine
// with the objects that machine does not know left out, and the frames it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/areas/CSearchRequest.h"
#include "Tarsen/messages/CMessageSubmitSearchRequest.h"
#include "support/MessageFrames.h"
#include "support/TestPeers.h"

namespace {

// A creature the host controls, known on the client, and one the client never heard of.
struct CSearchPeers {
    // The second creature is added on the host alone, after the shared one, so the client has no
    // id to give it.
    CSearchPeers()
    {
        aIds = peers.AddSharedCreature(peers.Host(), POINT{200, 200});
        nHostOnly = peers.Host().AddCreature(peers.Host().Game().m_apArea[0], POINT{400, 400});
    }
    // The host's query for its creature: two objects to pass, one goal point.
    std::vector<BYTE> RequestFrame(const POINT& goal = POINT{600, 480})
    {
        // Leaves the host current; a test must select the client before it reads the frame.
        peers.On(peers.Host());
        CMessageSubmitSearchRequest message(aIds[0], aIds[0]);
        message.m_pRequest = std::make_unique<CSearchRequest>();
        // One id the client can translate and one it cannot, so reading must shorten the list and
        // keep the right entry.
        const LONG aPass[] = {aIds[0], nHostOnly};
        message.m_pRequest->SetPassIds(aPass, 2);
        message.m_pRequest->SetGoalPoints(&goal, 1);
        message.m_pRequest->m_requesterId = aIds[0];
        message.m_pRequest->m_personalSpace = 5;
        message.m_pRequest->m_allegiance = 2;
        message.m_pRequest->m_requestKind = 2;
        message.m_nFlag = 1;
        return MarshalFrame(message);
    }
    CTestPeers peers;
    std::vector<LONG> aIds;
    LONG nHostOnly = -1;
};

} // namespace

TEST(CMessageSubmitSearchRequest, FramesAreTwentyOneBytesOrWhatTheQueryCounts)
{
    CSearchPeers t;
    // Without a request attached, the message is written in its short form, which carries a point.
    CMessageSubmitSearchRequest point(t.aIds[0], t.aIds[0]);
    point.m_pt = POINT{300, 240};
    EXPECT_EQ(MarshalFrame(point).size(), 21u);
    // 88 + L + 8 (c1 + c2 + c3): AR0100 and three entries.
    const std::vector<BYTE> aFrame = t.RequestFrame();
    // AR0100 has 6 letters and the entries are two objects to pass and one goal point: 88 + 6 + 24
    // = 118.
    EXPECT_EQ(aFrame.size(), 88u + 6 + 8 * 3);

    // Objects are looked up on the current machine. Read on the host, both ids would be known and
    // none would be left out.
    t.peers.On(t.peers.Client());
    CMessageSubmitSearchRequest received;
    ASSERT_TRUE(received.Unmarshal(aFrame.data(), (DWORD)aFrame.size())) << received.GetRefusal();
    ASSERT_NE(received.m_pRequest, nullptr);
    EXPECT_EQ(received.m_sAreaName, "AR0100");
    EXPECT_EQ(received.m_pRequest->m_nPassIds, 1) << "the object the client does not know is left out";
    // The remaining entry moved to the front and holds the client's own id, as does the requester
    // below.
    EXPECT_EQ(received.m_pRequest->m_pPassIds[0], t.aIds[1]);
    EXPECT_EQ(received.m_pRequest->m_requesterId, t.aIds[1]);
    ASSERT_EQ(received.m_pRequest->m_nGoalPoints, 1);
    EXPECT_EQ(received.m_pRequest->m_pGoalPoints[0].x, 600);
    EXPECT_EQ(received.m_pRequest->m_personalSpace, 5);
    EXPECT_EQ(received.m_pRequest->m_allegiance, 2);
    EXPECT_EQ(received.m_pRequest->m_requestKind, 2);
    EXPECT_EQ(received.m_nFlag, 1);
}

TEST(CMessageSubmitSearchRequest, RunsOnlyUnderTheDebugSwitchAndInTheQuerysArea)
{
    CSearchPeers t;
    const std::vector<BYTE> aFrame = t.RequestFrame();
    CTestWorld& client = t.peers.On(t.peers.Client());
    CMessageSubmitSearchRequest received;
    ASSERT_TRUE(received.Unmarshal(aFrame.data(), (DWORD)aFrame.size()));
    EXPECT_FALSE(received.MayRunFrom(CTestWorld::HOST_PLAYER)) << "nothing sends it";
    // A static switch shared by all messages. It is set back right after the check so that later
    // tests see the default.
    CMessage::s_bAcceptUnsentClasses = TRUE;
    EXPECT_TRUE(received.MayRunFrom(CTestWorld::HOST_PLAYER));
    CMessage::s_bAcceptUnsentClasses = FALSE;
    // Called directly, so the permission checked above plays no part here.
    received.Run();
    EXPECT_NE(client.Creature(t.aIds[1])->m_currentSearchRequest, nullptr);
    EXPECT_EQ(received.m_pRequest, nullptr) << "the creature has it";

    // A query for an area the creature does not stand in is dropped.
    client.Creature(t.aIds[1])->CancelSearchRequest();
    std::vector<BYTE> aOther = aFrame;
    // Byte 22 holds the length of the name and its letters start at 23, so this changes the sixth
    // one.
    aOther[23 + 5] = '9'; // AR0109
    CMessageSubmitSearchRequest elsewhere;
    // Reading still succeeds: the area is compared with the creature's only when the message runs.
    ASSERT_TRUE(elsewhere.Unmarshal(aOther.data(), (DWORD)aOther.size()));
    elsewhere.Run();
    EXPECT_EQ(client.Creature(t.aIds[1])->m_currentSearchRequest, nullptr);
    client.ExpectNoHolds();
}

TEST(CMessageSubmitSearchRequest, RefusesFramesThatDoNotAddUp)
{
    CSearchPeers t;
    // Both frames are written while the host is current, before the switch to the client.
    const std::vector<BYTE> aGood = t.RequestFrame();
    // x is 320 * 16 = 5120, column 320 of cells 16 wide. The writer lets it pass, so the reader
    // has to refuse it.
    const std::vector<BYTE> aOffGrid = t.RequestFrame(POINT{320 * 16, 10});
    t.peers.On(t.peers.Client());
    struct Case {
        const char* pszName;
        std::vector<BYTE> aFrame;
    };
    std::vector<Case> aCases;
    // The lists and the name fix the exact length, so a single byte either way is enough for a
    // refusal.
    aCases.push_back({"one byte short", std::vector<BYTE>(aGood.begin(), aGood.end() - 1)});
    std::vector<BYTE> aLonger = aGood;
    aLonger.push_back(0);
    aCases.push_back({"one byte over", aLonger});
    std::vector<BYTE> aCounts = aGood;
    // The frame itself does not grow: 16 entries would need 88 + 6 + 128 = 222 bytes and only 118
    // are there.
    aCounts[16] = 14; // goal points: 2 + 0 + 14 entries past the query's 15
    aCases.push_back({"lists past the limit", aCounts});
    std::vector<BYTE> aKind = aGood;
    aKind[12] = 2;
    aCases.push_back({"kind byte 2", aKind});
    aCases.push_back({"goal off the grid", aOffGrid});
    std::vector<BYTE> aName = aGood;
    // The length byte claims 9 letters where 6 were written.
    aName[22] = 9;
    aCases.push_back({"long area name", aName});
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CMessageSubmitSearchRequest received;
        EXPECT_FALSE(received.Unmarshal(c.aFrame.data(), (DWORD)c.aFrame.size()));
        // A refused frame must not leave a half-filled request in the message.
        EXPECT_EQ(received.m_pRequest, nullptr);
    }
}
