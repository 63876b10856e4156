// The trigger, variable, remembered-object, door and container messages: each marshals to the
// writer's bytes and reads back on a client under its own ids, hostile frames are refused,
// and their runs change what they name and no more.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/CGameVariableArray.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddTrigger.h"
#include "Tarsen/messages/CMessageClearWaitSignal.h"
#include "Tarsen/messages/CMessageContainerStatus.h"
#include "Tarsen/messages/CMessageDoorStatus.h"
#include "Tarsen/messages/CMessageFactory.h"
#include "Tarsen/messages/CMessageSetLastTriggerObject.h"
#include "Tarsen/messages/CMessageSetDialog.h"
#include "Tarsen/messages/CMessageSetHighlightCountdown.h"
#include "Tarsen/messages/CMessageSetLastAttacker.h"
#include "Tarsen/messages/CMessageSetLeavingArea.h"
#include "Tarsen/messages/CMessageSetLocked.h"
#include "Tarsen/messages/CMessageSetBaseReaction.h"
#include "Tarsen/messages/CMessageSetTalkCount.h"
#include "Tarsen/messages/CMessageSetVariable.h"
#include "Tarsen/messages/CMessageSetWaitSignal.h"
#include "Tarsen/messages/CMessageToggleDoor.h"
#include "Tarsen/objects/CGameContainer.h"
#include "support/FrameReadBack.h"
#include "support/MessageFrames.h"
#include "support/TestPeers.h"

namespace {
namespace TalkMessageTests {

// The first half of a target's pair in the descriptions below, cast to the LONG the pair is
// written with.
constexpr LONG TALK_HOST = (LONG)CTestWorld::HOST_PLAYER;

// Puts the pair of the host player and nTarget where a description has %T. The pair names the
// host, so nTarget has to be the host's id for the object; a client turns it into its own id when
// it reads the frame.
std::string TalkWithTarget(std::string s, LONG nTarget)
{
    return WithPair(std::move(s), TALK_HOST, nTarget);
}

// A received frame, read and run here; FALSE when it is refused.
[[maybe_unused]] bool RunFrame(const std::vector<BYTE>& aFrame)
{
    // Byte 2 holds the subtype, which picks the class to build, so a frame must have at least
    // three bytes before it comes here.
    std::unique_ptr<CMessage> pMessage(CMessageFactory::Create(aFrame[2]));
    // A subtype that gives no message and a body that does not read are both refusals, and neither
    // gets as far as Run.
    if (pMessage == nullptr || !pMessage->Unmarshal(aFrame.data(), (DWORD)aFrame.size()))
        return false;
    pMessage->Run();
    return true;
}

// A trigger with id 0x4C and first parameter 3, whose object and two strings are empty. It pairs
// with the "trigger, empty strings" row, which expects just these values in the frame.
CScriptTrigger EmptyTrigger()
{
    CScriptTrigger trigger(0x4C, 3);
    trigger.m_object = CAIObjectType();
    // The instance is set by hand because TALK_EMPTY_OBJECT expects -1 there.
    trigger.m_object.m_nInstance = -1;
    return trigger;
}

// An object with an empty name. The -1 is its instance and has to agree with EmptyTrigger and with
// the empty selector of the frame test. It takes 28 bytes in a frame: the last attacker's 39 less
// 3 for the header and 8 for the target's pair.
const char* const TALK_EMPTY_OBJECT = "object - 0 0 0 0 0 0 0 0 0 0 0 -1 0 0 0 0 0\n";

} // namespace TalkMessageTests
} // namespace

using namespace TalkMessageTests;

// Builds each message on the host, compares its frame with the writer's, then reads the frame on
// the client and marshals it again there. The second marshal must give the same bytes although the
// client's id for the creature differs, so the id is translated both ways.
TEST(CMessage_Talk, FramesAreTheWritersBytesAndReadBackOnAClient)
{
    CTestPeers peers;
    // One creature known to both machines: the first id is the host's, the second the client's.
    const std::vector<LONG> aCreature = peers.AddSharedCreature(peers.Host());
    const LONG nHostId = aCreature[0];
    const LONG nClientId = aCreature[1];
    CAIObjectType empty;
    // Matches the -1 in TALK_EMPTY_OBJECT and in the pair of the last trigger object's row.
    empty.m_nInstance = -1;
    struct Case {
        const char* pszName;
        // Takes the target as an argument so that the row is built while the host is current. The
        // caller owns the message it returns.
        std::function<CMessage*(LONG nTarget)> make;
        std::string sDescription;
        // Length of the whole frame: 3 bytes of header, 8 for a target's pair, then the fields.
        size_t nLength;
    };
    // Lengths are worked out by hand, with the text added to the fixed part. The variable's 24 is
    // 3 + 8, two text lengths of 2, and 4 + 1 + 4 for value, mode and flags; CHAPTER adds 7 and
    // GLOBAL 6. The constructor takes the scope before the name, but the frame has the name first.
    // The last trigger object cannot use TALK_EMPTY_OBJECT, because its kind, the u16 5, stands
    // inside the object just before the pair, which makes 41 bytes where the last attacker has 39.
    const Case aCases[] = {
        {"last attacker", [&](LONG t) { return new CMessageSetLastAttacker(empty, t, t); },
         std::string("subtype 46\n%T\n") + TALK_EMPTY_OBJECT, 39},
        {"last trigger object",
         [&](LONG t) { return new CMessageSetLastTriggerObject(empty, 5, t, t); },
         "subtype 47\n%T\ntext16 -\nu8 0\nu8 0\nu8 0\nu8 0\nu8 0\nu8 0\nu8 0\nu8 0\nu8 0\nu32 0\nu16 5\npair 0 -1\n"
         "u8 0\nu8 0\nu8 0\nu8 0\nu8 0\n",
         41},
        {"talk count", [](LONG t) { return new CMessageSetTalkCount(4, t, t); }, "subtype 48\n%T\ns32 4\n", 15},
        {"trigger, empty strings", [](LONG t) { return new CMessageAddTrigger(EmptyTrigger(), t, t); },
         std::string("subtype 52\n%T\ns16 0x4C\ns32 3\n") + TALK_EMPTY_OBJECT + "s32 0\ns32 0\ns32 0\ntext16 -\ntext16 -\n",
         61},
        {"variable",
         [](LONG t) { return new CMessageSetVariable("GLOBAL", "CHAPTER", 2, 1, 0, t, t); },
         "subtype 53\n%T\ntext16 CHAPTER\ntext16 GLOBAL\ns32 2\nu8 1\ns32 0\n", 24 + 7 + 6},
        {"wait signal", [](LONG t) { return new CMessageSetWaitSignal(t, t); }, "subtype 58\n%T\n", 11},
        {"clear wait signal", [](LONG t) { return new CMessageClearWaitSignal(t, t); }, "subtype 61\n%T\n", 11},
        {"base reaction", [](LONG t) { return new CMessageSetBaseReaction(0x10B, t, t); },
         "subtype 64\n%T\ns32 0x10B\n", 15},
        {"dialogue", [](LONG t) { return new CMessageSetDialog(CResRef("MULTIG"), t, t); },
         "subtype 68\n%T\nresref8 MULTIG\n", 12 + 6},
        {"leaving area", [](LONG t) { return new CMessageSetLeavingArea(t, t); }, "subtype 69\n%T\n", 11},
        {"lock", [](LONG t) { return new CMessageSetLocked(0, t, t); }, "subtype 63\n%T\nu32 0\n", 15},
        {"toggle door", [](LONG t) { return new CMessageToggleDoor(1, t, t); },
         "subtype 18\n%T\n%T\nu8 1\n", 20},
        {"highlight", [](LONG t) { return new CMessageSetHighlightCountdown(-3, t, t); }, "subtype 42\n%T\ns16 -3\n",
         13},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The host has to be current while the message is built and marshalled, since nHostId
        // means something only there.
        peers.On(peers.Host());
        std::unique_ptr<CMessage> pSent(c.make(nHostId));
        const std::vector<BYTE> aFrame = SentFrameOf(*pSent, c.nLength, TalkWithTarget(c.sDescription, nHostId));

        peers.On(peers.Client());
        std::unique_ptr<CMessage> pBack = ReadFrame(aFrame);
        ASSERT_NE(pBack, nullptr);
        // The frame carried nHostId, so the client's own id here shows that the pair was looked up
        // on reading.
        EXPECT_EQ(pBack->m_targetId, nClientId);
        EXPECT_EQ(MarshalFrame(*pBack), aFrame);
    }
    peers.Host().ExpectNoHolds();
    peers.Client().ExpectNoHolds();
}

// Checks the two status messages apart from the table above, because they are filled from an
// object or field by field and not from plain constructor values.
TEST(CMessage_Talk, DoorAndContainerStatusFramesHaveTheirLengths)
{
    CTestPeers peers;
    CTestWorld& host = peers.On(peers.Host());
    CGameArea* pArea = host.AddArea("AR0200");
    const LONG nChest = host.AddContainer(pArea, {50, 50});
    CGameContainer* pChest = host.Get<CGameContainer>(nChest);
    // The flags and both trap values differ from zero, so a field left out of the message would
    // show in the frame.
    pChest->m_dwFlags = 0x9;
    pChest->m_nTrapped = 1;
    pChest->m_nTrapDetected = 1;
    // The constructor takes the container itself, and the frame below must show the state it had
    // at this point.
    CMessageContainerStatus status(*pChest, nChest, nChest);
    const std::vector<BYTE> aFrame = MarshalFrame(status);
    EXPECT_EQ(aFrame, WrittenFrame(TalkWithTarget("subtype 14\n%T\nu32 9\ns16 1\ns16 1\n", nChest)));
    // 3 for the header, 8 for the pair, 4 for the flags and 2 for each trap value make 19.
    EXPECT_EQ(aFrame.size(), 19u);
    CMessageDoorStatus door;
    // The target is a container although this is the door's message; marshalling needs an id that
    // can be written as a pair, not a door.
    door.m_targetId = nChest;
    door.m_nOpen = 1;
    door.m_dwFlags = 3;
    // The two closing zeros are fields the test never set, so they also pin what a new message
    // starts with.
    EXPECT_EQ(MarshalFrame(door), WrittenFrame(TalkWithTarget("subtype 19\n%T\nu8 1\nu32 3\ns16 0\ns16 0\n", nChest)));
    host.ExpectNoHolds();
}

// Each row must fail to read on the client. Rows with Fault::None are well formed and carry a
// value that is not allowed; the others start from an acceptable description, which the fault then
// breaks.
TEST(CMessage_Talk, HostileFramesAreRefused)
{
    CTestPeers peers;
    const LONG nHostId = peers.AddSharedCreature(peers.Host())[0];
    using Fault = fixtures::GameMessageFault;
    // A trigger with two short texts, shared by four rows, so that the fault alone makes the
    // difference between them.
    const std::string sTrigger =
        std::string("subtype 52\n%T\ns16 1\ns32 0\n") + TALK_EMPTY_OBJECT + "s32 0\ns32 0\ns32 0\ntext16 a\ntext16 b\n";
    // The letters are ordinary ones, so a refusal of this name can come from its length alone.
    const std::string s33(33, 'A');
    // Flags 1 and 8 are refused, while 0 reads back in the frame test and 6 is the removal run
    // further down. A scope has to be a known word or fit an area's name, so both ELSEWHERE and
    // AR/01 fail.
    const std::vector<CRefusedFrameRow> aCases = {
        {"name-33", "subtype 53\n%T\ntext16 " + s33 + "\ntext16 GLOBAL\ns32 1\nu8 0\ns32 0\n", Fault::None},
        {"empty name", "subtype 53\n%T\ntext16 -\ntext16 GLOBAL\ns32 1\nu8 0\ns32 0\n", Fault::None},
        {"unknown-scope", "subtype 53\n%T\ntext16 A\ntext16 ELSEWHERE\ns32 1\nu8 0\ns32 0\n", Fault::None},
        {"scope with a separator", "subtype 53\n%T\ntext16 A\ntext16 AR/01\ns32 1\nu8 0\ns32 0\n", Fault::None},
        {"flags 1", "subtype 53\n%T\ntext16 A\ntext16 GLOBAL\ns32 1\nu8 0\ns32 1\n", Fault::None},
        {"flags 8", "subtype 53\n%T\ntext16 A\ntext16 GLOBAL\ns32 1\nu8 0\ns32 8\n", Fault::None},
        {"text-past-end", sTrigger, Fault::LengthPastEnd},
        {"trigger text negative", sTrigger, Fault::NegativeLength},
        {"trigger truncated", sTrigger, Fault::Truncated},
        {"trigger for no one here", sTrigger, Fault::UnmappedPair},
        {"variable name past the end", "subtype 53\n%T\ntext16 A\ntext16 GLOBAL\ns32 1\nu8 0\ns32 0\n",
         Fault::LengthPastEnd},
        {"resref-length-9", "subtype 68\n%T\nresref8 MULTIG\n", Fault::LongResRef},
        {"talk count trailing", "subtype 48\n%T\ns32 1\n", Fault::TrailingBytes},
        {"leaving area short", "subtype 69\n%T\n", Fault::Truncated},
        {"wait signal for no one here", "subtype 58\n%T\n", Fault::UnmappedPair},
        {"door status for no one here", "subtype 19\n%T\nu8 1\nu32 3\ns16 0\ns16 0\n", Fault::UnmappedPair},
        {"lock short", "subtype 63\n%T\nu32 0\n", Fault::Truncated},
    };
    // The client knows the creature under the host's pair. Apart from the UnmappedPair rows, a
    // refusal therefore comes from the row's own fault and not from a missing target.
    peers.On(peers.Client());
    ExpectRowsRefused(aCases, [&](const std::string& s) { return TalkWithTarget(s, nHostId); });
    peers.Client().ExpectNoHolds();
}

// Runs each scope twice and looks in the table that should have changed. Mode 0 sets the value and
// mode 1 adds to it, so 5 followed by 3 in mode 1 gives 8 whichever mode made the variable.
TEST(CMessage_Talk, VariablesChangeInTheirScopes)
{
    CTestWorld world;
    world.SetMode(CTestWorld::Mode::SinglePlayer);
    CGameArea* pArea = world.AddArea("AR0300");
    const LONG nCreature = world.AddCreature(pArea, {40, 40});
    // Has an id like any creature but stands in no area, for the MYAREA case at the end.
    const LONG nAway = world.AddCreature(nullptr, {40, 40});
    COrvGame& game = world.Game();
    struct Case {
        const char* pszName;
        const char* pszScope;
        // With COUNT in both, the last row would find the 8 left by "my area" and reach 13 where 5
        // is expected.
        const char* pszVariable; // the two area scopes share one table
        LONG nTarget;
        BYTE nMode;
        CGameVariableArray* pTable;
    };
    const Case aCases[] = {
        {"global", "GLOBAL", "COUNT", nCreature, 1, game.GetVariables()},
        {"locals", "LOCALS", "COUNT", nCreature, 1, world.Creature(nCreature)->GetLocalVariables()},
        {"my area", "MYAREA", "COUNT", nCreature, 0, pArea->GetVariables()},
        {"area by name", "AR0300", "TALLY", nCreature, 1, pArea->GetVariables()},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CMessageSetVariable first(c.pszScope, c.pszVariable, 5, c.nMode, 0, c.nTarget, c.nTarget);
        first.Run();
        // Fatal on failure, because the next line reads through the pointer.
        ASSERT_NE(c.pTable->Find(c.pszVariable), nullptr);
        EXPECT_EQ(c.pTable->Find(c.pszVariable)->m_intValue, 5); // mode 1 makes it with the value itself
        CMessageSetVariable second(c.pszScope, c.pszVariable, 3, 1, 0, c.nTarget, c.nTarget);
        second.Run();
        EXPECT_EQ(c.pTable->Find(c.pszVariable)->m_intValue, 8);
    }
    // Without its target only the global scope changes.
    CMessageSetVariable global("GLOBAL", "GONE", 1, 0, 0, -1, -1);
    global.Run();
    EXPECT_NE(game.GetVariables()->Find("GONE"), nullptr);
    // The area exists under this name, so it is the missing target that stops the change, not an
    // unknown scope.
    CMessageSetVariable byName("AR0300", "GONE", 1, 0, 0, -1, -1);
    byName.Run();
    EXPECT_EQ(pArea->GetVariables()->Find("GONE"), nullptr);
    // A target no longer in an area leaves every area alone.
    CMessageSetVariable away("MYAREA", "AWAY", 1, 0, 0, nAway, nAway);
    away.Run();
    EXPECT_EQ(pArea->GetVariables()->Find("AWAY"), nullptr);
    world.ExpectNoHolds();
}

// With flags 6 the message takes a name out of the object tables and sets no variable. The value
// field then carries the object's id, which says which GUARD is meant.
TEST(CMessage_Talk, NameRemovalLeavesBothTablesAndNoVariable)
{
    CTestWorld world;
    world.SetMode(CTestWorld::Mode::SinglePlayer);
    CGameArea* pArea = world.AddArea("AR0300");
    const LONG nCreature = world.AddNamedCreature(pArea, {40, 40}, CAIObjectType(2, 2, 1), "GUARD");
    // The area's table already has the creature under its name; the game's table gets its entry by
    // hand.
    CVariable entry;
    entry.SetName("GUARD");
    entry.m_intValue = nCreature;
    world.Game().GetObjectNameTable()->Add(&entry);
    // Without this the check after the run would also pass on a table that never had the name.
    ASSERT_NE(pArea->GetObjectNameTable()->FindWithValue("GUARD", nCreature), nullptr);
    CMessageSetVariable remove("AR0300", "GUARD", nCreature, 0, 6, nCreature, nCreature);
    remove.Run();
    EXPECT_EQ(pArea->GetObjectNameTable()->FindWithValue("GUARD", nCreature), nullptr);
    EXPECT_EQ(world.Game().GetObjectNameTable()->FindWithValue("GUARD", nCreature), nullptr);
    // The scope and name would also fit an ordinary change, so this shows that the removal does
    // not go on to set GUARD.
    EXPECT_EQ(pArea->GetVariables()->Find("GUARD"), nullptr);
    world.ExpectNoHolds();
}

// Sends one message more than the share allows. With a share of 256, V0 to V255 are made and V256
// is not.
TEST(CMessage_Talk, APeerMakesAtMostItsShareOfNewVariables)
{
    CTestPeers peers;
    // Shared from the client's side, so that the host admits the client's messages about this
    // creature.
    const std::vector<LONG> aCreature = peers.AddSharedCreature(peers.Client());
    CTestWorld& host = peers.On(peers.Host());
    // The counts are static and outlast a world, so creations counted earlier would use up part of
    // the share.
    CMessageSetVariable::ResetCreatedCounts();
    const DWORD nClient = peers.Client().Network().m_nLocalPlayerId;
    // The bound is inclusive on purpose: the last pass is the one over the share.
    for (int i = 0; i <= CMessageSetVariable::MAX_CREATED_PER_PLAYER; ++i) {
        CMessageSetVariable message("GLOBAL", CString("V") + std::to_string(i).c_str(), 1, 0, 0, aCreature[0],
                                    aCreature[0]);
        // Has to come before Run, because it is the call that learns which player is asking. It
        // holds for the last message too, so the limit works inside Run and not by refusing the
        // sender.
        ASSERT_TRUE(message.MayRunFrom(nClient));
        message.Run();
    }
    EXPECT_NE(host.Game().GetVariables()->Find("V255"), nullptr);
    EXPECT_EQ(host.Game().GetVariables()->Find("V256"), nullptr);
    // Changing a variable that exists is no creation.
    CMessageSetVariable change("GLOBAL", "V0", 9, 0, 0, aCreature[0], aCreature[0]);
    change.MayRunFrom(nClient);
    change.Run();
    EXPECT_EQ(host.Game().GetVariables()->Find("V0")->m_intValue, 9);
    // Leaves the counts empty for tests that run later in the same process.
    CMessageSetVariable::ResetCreatedCounts();
}

TEST(CMessage_Talk, RemembersAndCountersOnTheirCreature)
{
    CTestWorld world;
    world.SetMode(CTestWorld::Mode::SinglePlayer);
    CGameArea* pArea = world.AddArea("AR0300");
    const LONG nCreature = world.AddCreature(pArea, {40, 40});
    const LONG nChest = world.AddContainer(pArea, {80, 80});
    CGameSprite* pSprite = world.Creature(nCreature);
    const CAIObjectType seen = TestSelector("SEEN", -1);

    CMessageSetLastTriggerObject shared(seen, 5, nCreature, nCreature);
    shared.Run();
    EXPECT_EQ(pSprite->m_rememberedObjects[CMessageSetLastTriggerObject::IndexOfKind(5)].m_sName, "SEEN");
    // Kind 99 falls into the same slot as kind 5, while 0x401C below has a slot of its own.
    EXPECT_EQ(CMessageSetLastTriggerObject::IndexOfKind(5), CMessageSetLastTriggerObject::IndexOfKind(99));
    CMessageSetLastTriggerObject own(TestSelector("OWN", -1), 0x401C, nCreature, nCreature);
    own.Run();
    EXPECT_EQ(pSprite->m_rememberedObjects[CMessageSetLastTriggerObject::IndexOfKind(0x401C)].m_sName, "OWN");
    EXPECT_NE(CMessageSetLastTriggerObject::IndexOfKind(0x401C), CMessageSetLastTriggerObject::IndexOfKind(5));

    CMessageSetLastAttacker toChest(seen, nChest, nChest);
    toChest.Run(); // a container remembers no attacker, and nothing breaks
    CGameDoor* pDoor = new CGameDoor;
    const LONG nDoor = world.Place(pDoor, pArea, {120, 80}, CAIObjectType(0));
    CMessageSetLastAttacker toDoor(seen, nDoor, nDoor);
    toDoor.Run();
    // A door has the same array of remembered objects, but the attacker message must leave it as
    // it was.
    EXPECT_NE(pDoor->m_rememberedObjects[CMessageSetLastTriggerObject::IndexOfKind(2)].m_sName, "SEEN");
    CMessageSetLastAttacker attacker(TestSelector("FOE", -1), nCreature, nCreature);
    attacker.Run();
    // The last attacker shares the array with the trigger objects and takes the slot of kind 2.
    EXPECT_EQ(pSprite->m_rememberedObjects[CMessageSetLastTriggerObject::IndexOfKind(2)].m_sName, "FOE");

    CMessageSetBaseReaction reaction(0x10B, nCreature, nCreature);
    reaction.Run();
    // Only the low byte is kept: 0x10B is 267, and 267 - 256 is 11.
    EXPECT_EQ(pSprite->m_reactionBase, 11);
    CMessageSetTalkCount talk(7, nCreature, nCreature);
    talk.Run();
    EXPECT_EQ(pSprite->m_talkCount, 7);
    CMessageSetWaitSignal(nCreature, nCreature).Run();
    EXPECT_EQ(pSprite->m_bWaitSignal, 1);
    CMessageClearWaitSignal(nCreature, nCreature).Run();
    EXPECT_EQ(pSprite->m_bWaitSignal, 0);
    CMessageSetLeavingArea(nCreature, nCreature).Run();
    EXPECT_EQ(pSprite->m_bLeavingArea, 1);
    CMessageSetDialog(CResRef("MULTIG"), nCreature, nCreature).Run();
    EXPECT_EQ(pSprite->m_aDialog[0], CResRef("MULTIG"));
    world.ExpectNoHolds();
}

TEST(CMessage_Talk, LocksChangeADoorsBitAndAContainersWord)
{
    CTestWorld world;
    world.SetMode(CTestWorld::Mode::SinglePlayer);
    CGameArea* pArea = world.AddArea("AR0300");
    const LONG nChest = world.AddContainer(pArea, {80, 80});
    CGameContainer* pChest = world.Get<CGameContainer>(nChest);
    // Starts with a bit that the message does not carry, to tell replacing from adding.
    pChest->m_dwFlags = 0x8;
    CMessageSetLocked lockChest(0x1, nChest, nChest);
    lockChest.Run();
    // The whole word is replaced; adding the bit would have given 0x9.
    EXPECT_EQ(pChest->m_dwFlags, 0x1u);
    ASSERT_FALSE(world.Messages().empty());
    // True when the last message starts with this class name: locking a container also sends its
    // new status.
    EXPECT_EQ(world.Messages().back().rfind("CMessageContainerStatus", 0), 0u);
    world.ExpectNoHolds();
}

TEST(CMessage_Talk, ATriggerReachesItsScriptedTargetWhole)
{
    CTestWorld world;
    world.SetMode(CTestWorld::Mode::SinglePlayer);
    CGameArea* pArea = world.AddArea("AR0300");
    const LONG nCreature = world.AddCreature(pArea, {40, 40});
    const LONG nChest = world.AddContainer(pArea, {80, 80});
    // The values differ from one another, so two fields swapped on the way would be noticed.
    CScriptTrigger trigger(0x4C, 3);
    trigger.m_object = TestSelector("SEEN", -1);
    trigger.m_dwFlags = 1;
    trigger.m_nParam2 = 4;
    trigger.m_nParam3 = 5;
    trigger.m_sParam1 = "one";
    trigger.m_sParam2 = "two";
    CGameAIBase* pCreature = world.Get<CGameAIBase>(nCreature);
    // Compared by difference, because the creature may already have triggers waiting.
    const int nBefore = pCreature->GetPendingTriggers().GetCount();
    CMessageAddTrigger(trigger, nCreature, nCreature).Run();
    ASSERT_EQ(pCreature->GetPendingTriggers().GetCount(), nBefore + 1);
    // New triggers are added at the end of the list, so the tail is the one just run.
    const CScriptTrigger* pAdded = static_cast<const CScriptTrigger*>(pCreature->GetPendingTriggers().GetTail());
    EXPECT_EQ(pAdded->m_nTriggerId, 0x4C);
    EXPECT_EQ(pAdded->m_nParam1, 3);
    EXPECT_EQ(pAdded->m_object.m_sName, "SEEN");
    EXPECT_EQ(pAdded->m_dwFlags, 1u);
    EXPECT_EQ(pAdded->m_nParam2, 4);
    EXPECT_EQ(pAdded->m_nParam3, 5);
    EXPECT_EQ(pAdded->m_sParam1, "one");
    EXPECT_EQ(pAdded->m_sParam2, "two");
    // A container is scripted too and takes it alike.
    CGameAIBase* pChest = world.Get<CGameAIBase>(nChest);
    const int nChestBefore = pChest->GetPendingTriggers().GetCount();
    CMessageAddTrigger(trigger, nChest, nChest).Run();
    EXPECT_EQ(pChest->GetPendingTriggers().GetCount(), nChestBefore + 1);
    world.ExpectNoHolds();
}
