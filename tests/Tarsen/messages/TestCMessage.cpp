// Game-message frames: each class marshals to the writer's bytes, reads back on a client of
// the session under its own ids, and refuses every hostile variant of its frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Tarsen/messages/CMessageAddAction.h"
#include "Tarsen/messages/CMessageCancelDialogAction.h"
#include "Tarsen/messages/CMessageClearActions.h"
#include "Tarsen/messages/CMessageClearGameTableEntry.h"
#include "Tarsen/messages/CMessageClearTriggers.h"
#include "Tarsen/messages/CMessageFactory.h"
#include "Tarsen/messages/CMessageForceScriptUpdate.h"
#include "Tarsen/messages/CMessageLeaveParty.h"
#include "Tarsen/messages/CMessageObjectResRef.h"
#include "Tarsen/messages/CMessageObjectResRefB.h"
#include "Tarsen/messages/CMessageObjectValue.h"
#include "Tarsen/messages/CMessageProjectileVisual.h"
#include "Tarsen/messages/CMessageQueueAction.h"
#include "Tarsen/messages/CMessageQueueResponse.h"
#include "Tarsen/messages/CMessageSetCutsceneMode.h"
#include "Tarsen/messages/CMessageSetSong.h"
#include "Tarsen/messages/CMessageStartCutscene.h"
#include "support/MessageFrames.h"
#include "support/TestPeers.h"

namespace {

// The host's player id in the signed form the pair helpers take; it is the first half of every
// pair that names an object the host made.
constexpr LONG HOST = (LONG)CTestWorld::HOST_PLAYER;

// An action with every field set; the selectors' instances are the ids given (-1 none).
CScriptAction TestAction(const char* pszNames, const char* pszText1, const char* pszText2, LONG nInstance2)
{
    CScriptAction action;
    action.m_nActionId = 3;
    action.m_actor = TestSelector(pszNames, -1);
    // An empty pszNames empties all three selector names. With "A" the names are 1, 2 and 3
    // characters long, which adds 6 bytes to a frame and makes swapped selectors show. Only this
    // selector gets an instance.
    action.m_object2 = TestSelector(*pszNames ? "BB" : "", nInstance2);
    action.m_object3 = TestSelector(*pszNames ? "CCC" : "", -1);
    action.m_nParam1 = 11;
    action.m_nParam2 = -12;
    action.m_nParam3 = 13;
    action.m_sParam1 = pszText1;
    action.m_sParam2 = pszText2;
    action.m_ptTarget = POINT{400, -5};
    action.m_dwFlags = 0x7; // never carried
    return action;
}

// Describes the bytes a TestAction must marshal to, field by field in frame order. The numbers
// repeat those set in TestAction, so the two must change together. A selector without an instance
// is given as player 0, object -1, and an empty text as "-".
std::string ActionLines(const char* pszNames, const char* pszText1, const char* pszText2, LONG nPlayer2,
                        LONG nObject2)
{
    return "s16 3\n" + ObjectLine(pszNames, 0, -1) + ObjectLine(*pszNames ? "BB" : "", nPlayer2, nObject2) +
           ObjectLine(*pszNames ? "CCC" : "", 0, -1) + "s32 11\ns32 -12\ns32 13\ntext16 " +
           (*pszText1 ? pszText1 : "-") + "\ntext16 " + (*pszText2 ? pszText2 : "-") + "\ns32 400\ns32 -5\n";
}

// One message and the frame expected of it. The maker is a function and not a ready message
// because the target's id is known only once the peers exist, and the message must be built while
// the host is the current peer.
struct CFrameCase {
    const char* pszName;
    std::function<CMessage*(LONG nTarget)> make; // on the host, for its creature
    std::string sDescription;                     // the frame, with %T for the target's id
    size_t nLength;
};

// Fills in %T with the host's player id and the given object id. A description without %T, such as
// that of subtype 7, names no target.
std::string WithTarget(std::string s, LONG nTarget)
{
    return WithPair(std::move(s), HOST, nTarget);
}

} // namespace

TEST(CMessage, FramesAreTheWritersBytesAndReadBackOnAClient)
{
    CTestPeers peers;
    // Index 0 is the host's id for the creature and index 1 the client's id for the same one.
    // Frames are written from the first and must read back as the second.
    const std::vector<LONG> aCreature = peers.AddSharedCreature(peers.Host());
    const LONG nHostId = aCreature[0];
    const LONG nClientId = aCreature[1];
    // The table's lambda holds this response by reference and runs only in the loop below, so it
    // must live as long as the table. Its four numbers differ, so that two swapped fields would
    // change the frame.
    CScriptResponse noActions;
    noActions.m_weight = 5;
    noActions.m_responseNum = 1;
    noActions.m_responseSetNum = 2;
    noActions.m_scriptNum = 3;
    // The lengths are worked out by hand beside the descriptions. Three header bytes and eight for
    // the target pair make 11; a u8 makes it 12, an s32 15. Clearing a table entry has no pair: 3
    // + 2 = 5. The plain action is 121, and the text "say" adds three for 124.
    const CFrameCase aCases[] = {
        {"add action, empty texts", [](LONG t) { return new CMessageAddAction(TestAction("", "", "", -1), t, t); },
         "subtype 0\n%T\n" + ActionLines("", "", "", 0, -1), 121},
        {"add action, texts and a known instance",
         [](LONG t) { return new CMessageAddAction(TestAction("A", "hello", "x", t), t, t); },
         "subtype 0\n%T\n" + ActionLines("A", "hello", "x", HOST, nHostId), 121 + 1 + 2 + 3 + 5 + 1},
        {"queue action", [](LONG t) { return new CMessageQueueAction(TestAction("", "say", "", -1), t, t); },
         "subtype 27\n%T\n" + ActionLines("", "say", "", 0, -1), 124},
        {"queue response, no actions",
         [&](LONG t) { return new CMessageQueueResponse(noActions, TRUE, FALSE, TRUE, t, t); },
         "subtype 28\n%T\ns32 1\ns32 0\ns32 1\ns16 5\ns16 1\ns16 2\ns16 3\ncount 0\n", 33},
        {"clear actions", [](LONG t) { return new CMessageClearActions(t, t); }, "subtype 5\n%T\n", 11},
        {"cancel dialogue action", [](LONG t) { return new CMessageCancelDialogAction(t, t); }, "subtype 6\n%T\n",
         11},
        {"clear game table entry", [](LONG t) { return new CMessageClearGameTableEntry(99, t, t); },
         "subtype 7\ns16 99\n", 5},
        {"clear triggers", [](LONG t) { return new CMessageClearTriggers(t, t); }, "subtype 8\n%T\n", 11},
        {"start cutscene", [](LONG t) { return new CMessageStartCutscene(1, t, t); }, "subtype 15\n%T\nu8 1\n", 12},
        {"leave party", [](LONG t) { return new CMessageLeaveParty(t, t); }, "subtype 29\n%T\n", 11},
        {"force script update", [](LONG t) { return new CMessageForceScriptUpdate(1, t, t); },
         "subtype 43\n%T\nu8 1\n", 12},
        {"cutscene mode", [](LONG t) { return new CMessageSetCutsceneMode(-2, t, t); }, "subtype 45\n%T\ns32 -2\n",
         15},
        {"object resref", [](LONG t) { return new CMessageObjectResRef(CResRef("SPWI101"), t, t); },
         "subtype 83\n%T\nresref8 SPWI101\n", 19},
        {"object resref b", [](LONG t) { return new CMessageObjectResRefB(CResRef(), t, t); },
         "subtype 84\n%T\nresref8 -\n", 12},
        {"object value", [](LONG t) { return new CMessageObjectValue(-7, t, t); }, "subtype 85\n%T\ns32 -7\n", 15},
        {"set song", [](LONG t) { return new CMessageSetSong(3, t, t); }, "subtype 94\n%T\ns32 3\n", 15},
        {"projectile visual, empty names",
         [](LONG t) { return new CMessageProjectileVisual(CResRef(), CResRef(), POINT{1, 2}, 3, 4, -5, t, t); },
         "subtype 86\n%T\nresref8 -\nresref8 -\ns32 1\ns32 2\ns32 3\ns32 4\ns16 -5\n", 31},
        {"projectile visual, names",
         [](LONG t) {
             // Names are written at their own length behind a length byte, without padding: 8
             // characters and 6 more than the empty case, so 31 becomes 45.
             return new CMessageProjectileVisual(CResRef("FIREBALL"), CResRef("AR0100"), POINT{1, 2}, 3, 4, 5, t, t);
         },
         "subtype 86\n%T\nresref8 FIREBALL\nresref8 AR0100\ns32 1\ns32 2\ns32 3\ns32 4\ns16 5\n", 31 + 8 + 6},
    };
    for (const CFrameCase& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Ids belong to the current peer, so the host must be current while the message is made
        // and marshalled, and the client while it is read. Each round switches back, as the one
        // before ended on the client.
        peers.On(peers.Host());
        std::unique_ptr<CMessage> pSent(c.make(nHostId));
        const std::vector<BYTE> aFrame = SentFrameOf(*pSent, c.nLength, WithTarget(c.sDescription, nHostId));

        peers.On(peers.Client());
        std::unique_ptr<CMessage> pBack = ReadFrame(aFrame);
        ASSERT_NE(pBack, nullptr);
        // Byte 2 is the subtype. Subtype 7 carries a table entry and no target, so there is no id
        // to compare.
        if (aFrame[2] != 7)
            EXPECT_EQ(pBack->m_targetId, nClientId);
        // The client names the creature by the same pair: its frame is the same.
        EXPECT_EQ(MarshalFrame(*pBack), aFrame);
    }
    // Marshalling looks objects up on the host and reading does so on the client, so each side is
    // checked for an object left held.
    peers.Host().ExpectNoHolds();
    peers.Client().ExpectNoHolds();
}

TEST(CMessage, ReceivedActionsMapTheirInstancesAndDropTheFlags)
{
    CTestPeers peers;
    const std::vector<LONG> aCreature = peers.AddSharedCreature(peers.Host());
    // The second selector carries the host's own id for the creature. It travels as a pair, and
    // the client has to turn it into its own id, aCreature[1].
    CMessageAddAction sent(TestAction("A", "t", "u", aCreature[0]), aCreature[0], aCreature[0]);
    const std::vector<BYTE> aFrame = MarshalFrame(sent);
    peers.On(peers.Client());
    CMessageAddAction back;
    ASSERT_TRUE(back.Unmarshal(aFrame.data(), (DWORD)aFrame.size()));
    EXPECT_EQ(back.m_action.m_actor.m_nInstance, -1); // the none pair
    EXPECT_EQ(back.m_action.m_object2.m_nInstance, aCreature[1]);
    EXPECT_EQ(back.m_action.m_object2.m_sName, "BB");
    EXPECT_EQ(back.m_action.m_object2.m_dwClassMask, 0x401u);
    EXPECT_EQ(back.m_action.m_sParam1, "t");
    // TestAction sets the flags to 7, but the frame has no field for them, so the received action
    // keeps 0.
    EXPECT_EQ(back.m_action.m_dwFlags, 0u);

    // A selector instance the client does not know drops the whole action.
    const std::string sUnknown = WithTarget("subtype 0\n%T\n", aCreature[0]) + ActionLines("A", "", "", HOST, 0x7070);
    // The frame is written straight from its description, which allows an instance such as 0x7070
    // that no object has. The target itself is known to the client, so the refusal can come only
    // from the selector.
    const std::vector<BYTE> aUnknown = WrittenFrame(sUnknown);
    CMessageAddAction refused;
    EXPECT_FALSE(refused.Unmarshal(aUnknown.data(), (DWORD)aUnknown.size()));
}

TEST(CMessage, LenientClassesKeepAnUnknownTargetAsNone)
{
    CTestPeers peers;
    peers.On(peers.Client());
    struct Case { const char* pszName; std::string sFrame; bool bAccepted; };
    // The pair 9 9 names no object on the client. A lenient class accepts the frame and keeps -1
    // as its target; a strict one refuses the whole frame. Code that uses a lenient message must
    // therefore be ready for a target of -1.
    const Case aCases[] = {
        {"start cutscene", "subtype 15\npair 9 9\nu8 0\n", true},
        {"leave party", "subtype 29\npair 9 9\n", true},
        {"object resref", "subtype 83\npair 9 9\nresref8 abc\n", true},
        {"projectile visual", "subtype 86\npair 9 9\nresref8 -\nresref8 -\ns32 0\ns32 0\ns32 0\ns32 0\ns16 0\n", true},
        {"object value is strict", "subtype 85\npair 9 9\ns32 1\n", false},
        {"clear actions is strict", "subtype 5\npair 9 9\n", false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const std::vector<BYTE> aFrame = WrittenFrame(c.sFrame);
        std::unique_ptr<CMessage> pMessage(CMessageFactory::Create(aFrame[2]));
        // The comparison with TRUE turns the BOOL into a bool, so that both sides of the check
        // have one type.
        EXPECT_EQ(pMessage->Unmarshal(aFrame.data(), (DWORD)aFrame.size()) == TRUE, c.bAccepted);
        if (c.bAccepted)
            EXPECT_EQ(pMessage->m_targetId, -1);
    }
    // A resource name is stored in capitals.
    const std::vector<BYTE> aLower = WrittenFrame("subtype 83\npair 9 9\nresref8 abc\n");
    CMessageObjectResRef lower;
    ASSERT_TRUE(lower.Unmarshal(aLower.data(), (DWORD)aLower.size()));
    EXPECT_EQ(lower.m_resRef, CResRef("ABC"));
}

// Every machine runs a game script object of its own: no frame names it by a pair a peer would
// take for another object. A strict class sends nothing; a lenient one names no target.
TEST(CMessage, NoFrameNamesTheGamesScriptObjectByAPair)
{
    CTestWorld host;
    host.SetMode(CTestWorld::Mode::Host);
    const LONG nId = host.AddCreature(host.AddArea("AR0100"), POINT{10, 10});
    // Both messages are built while the id is still an ordinary creature's. The same two objects
    // are marshalled after the change, so the id is judged at marshalling and not at construction.
    CMessageClearActions strict(nId, nId);
    CMessageLeaveParty lenient(nId, nId);
    // Shows that the lenient message does name this creature by its pair at first. Without this,
    // the none pair below could come from an id that never resolved.
    ASSERT_EQ(MarshalFrame(lenient), WrittenFrame(WithTarget("subtype 29\n%T\n", nId)));
    // Only this assignment changes between the checks: the creature's id becomes that of the
    // game's script object.
    host.Game().m_nGameAIId = nId;
    // An empty frame is how a strict class says that there is nothing to send.
    EXPECT_TRUE(MarshalFrame(strict).empty());
    EXPECT_EQ(MarshalFrame(lenient), WrittenFrame("subtype 29\npair 0 -1\n"));
}

TEST(CMessage, HostileFramesAreRefused)
{
    CTestPeers peers;
    const std::vector<LONG> aCreature = peers.AddSharedCreature(peers.Host());
    const LONG nHostId = aCreature[0];
    using Fault = fixtures::GameMessageFault;
    // No selector here has an instance, so the target is the one pair that has to resolve, and a
    // case fails for its own fault and not for an unknown selector.
    const std::string sAction = "subtype 0\n%T\n" + ActionLines("A", "hello", "x", 0, -1);
    // The count is 1 with a full action behind it, so the frame is sound until a fault raises the
    // count or cuts the end.
    const std::string sResponse = "subtype 28\n%T\ns32 0\ns32 0\ns32 0\ns16 0\ns16 0\ns16 0\ns16 0\ncount 1\n" +
                                  ActionLines("", "", "", 0, -1);
    const std::string sVisual = "subtype 86\n%T\nresref8 SPARK\nresref8 AR01\ns32 0\ns32 0\ns32 0\ns32 0\ns16 0\n";
    struct Case { const char* pszName; std::string sFrame; Fault fault; };
    // With a named fault the description is good and the bytes are spoilt afterwards; with
    // Fault::None the description itself is what must be refused. Entry 100 is refused here while
    // 99 is accepted in the frame test above, which marks the table's end. The count of 65535 has
    // no action bytes behind it at all.
    const Case aCases[] = {
        {"action truncated", sAction, Fault::Truncated},
        {"action trailing bytes", sAction, Fault::TrailingBytes},
        {"action name past the end", sAction, Fault::LengthPastEnd},
        {"action name negative", sAction, Fault::NegativeLength},
        {"action target unknown", sAction, Fault::UnmappedPair},
        {"response count past the end", sResponse, Fault::CountPastEnd},
        {"response truncated", sResponse, Fault::Truncated},
        {"response with a huge count", "subtype 28\n%T\ns32 0\ns32 0\ns32 0\ns16 0\ns16 0\ns16 0\ns16 0\ncount 65535\n",
         Fault::None},
        {"table entry past the table", "subtype 7\ns16 100\n", Fault::None},
        {"table entry negative", "subtype 7\ns16 -1\n", Fault::None},
        {"table entry trailing", "subtype 7\ns16 1\n", Fault::TrailingBytes},
        {"visual truncated", sVisual, Fault::Truncated},
        {"visual bad name", sVisual, Fault::BadResRef},
        {"visual long name", sVisual, Fault::LongResRef},
        {"visual trailing bytes", sVisual, Fault::TrailingBytes},
        {"resref name past the end", "subtype 83\n%T\nresref8 ABC\n", Fault::Truncated},
        {"resref with a dot", "subtype 84\n%T\nresref8 A.B\n", Fault::None},
        {"pair only, short", "subtype 5\n%T\n", Fault::Truncated},
        {"pair only, trailing", "subtype 6\n%T\n", Fault::TrailingBytes},
        {"value short", "subtype 45\n%T\ns32 1\n", Fault::Truncated},
        {"header only", "subtype 0\n", Fault::None},
    };
    // The client can resolve the host's pair for the shared creature, so an unknown target is the
    // reason only in the case that asks for one.
    peers.On(peers.Client());
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The target is filled in before the fault is applied, since the fault works on a complete
        // frame.
        const std::vector<BYTE> aFrame = WrittenFrame(WithTarget(c.sFrame, nHostId), c.fault);
        std::unique_ptr<CMessage> pMessage(CMessageFactory::Create(aFrame[2]));
        // The factory must know the subtype, as the next line uses the object; each case is about
        // the contents of a frame and not about an unknown class.
        ASSERT_NE(pMessage, nullptr);
        EXPECT_FALSE(pMessage->Unmarshal(aFrame.data(), (DWORD)aFrame.size()));
        // A refusing Unmarshal must also leave a reason behind, and not just return FALSE.
        EXPECT_NE(pMessage->GetRefusal(), nullptr);
        // Through the receive step it is refused, counted and logged.
        const DWORD nRefused = peers.Client().App().m_cMessageDispatcher.GetRefusedCount();
        // The same bytes now take the dispatcher's way in. The count grows from case to case, so
        // it is read just before this call and must rise by exactly one.
        peers.Client().App().m_cMessageDispatcher.ReceiveFrame(0, aFrame.data(), (DWORD)aFrame.size());
        EXPECT_EQ(peers.Client().App().m_cMessageDispatcher.GetRefusedCount(), nRefused + 1);
    }
    // A refusal can come after the target was already looked up, so no early way out may leave an
    // object held.
    peers.Client().ExpectNoHolds();
}
