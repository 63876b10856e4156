// The dialogue and store messages: each marshals to the writer's bytes and reads back on a
// client under its own ids, hostile frames are refused, and their runs switch dialogue mode,
// move the conversation and chain the dialogue step in order.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Tarsen/messages/CMessageDialogBundle.h"
#include "Tarsen/messages/CMessageEndStore.h"
#include "Tarsen/messages/CMessageEnterDialogMode.h"
#include "Tarsen/messages/CMessageFactory.h"
#include "Tarsen/messages/CMessageLeaveDialogMode.h"
#include "Tarsen/messages/CMessageSetDialogState.h"
#include "Tarsen/messages/CMessageSetLastTriggerObject.h"
#include "Tarsen/messages/CMessageShowDialogReply.h"
#include "Tarsen/messages/CMessageStartDialog.h"
#include "Tarsen/messages/CMessageStartStore.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "fixtures/GameFileWriter.h"
#include "Tarsen/scripts/CGameDialog.h"
#include "support/DialogFixture.h"
#include "support/FrameReadBack.h"
#include "support/MessageFrames.h"
#include "support/TestPeers.h"

namespace {
namespace DialogMessageTests {

// The player half of the pair lines below. Cast to LONG so that it prints as a signed number, like
// the ids it is written beside.
constexpr LONG HOST = (LONG)CTestWorld::HOST_PLAYER;

// The description with %T as the host's pair line of nTarget, %P as that of nOther and %I as
// the two numbers of nTarget's pair (inside an object line).
std::string WithPairs(std::string s, LONG nTarget, LONG nOther = -1)
{
    // With nTarget 7, "%T" becomes "pair <host> 7" and "%I" becomes "<host> 7". The pair written
    // for "no object" is "0 -1", not the host's number with -1, so rows without a partner spell it
    // out instead of using %P.
    const std::pair<const char*, std::string> aMarks[] = {
        {"%T", "pair " + std::to_string(HOST) + " " + std::to_string(nTarget)},
        {"%P", "pair " + std::to_string(HOST) + " " + std::to_string(nOther)},
        {"%I", std::to_string(HOST) + " " + std::to_string(nTarget)}};
    for (const auto& mark : aMarks) {
        const std::string& sPair = mark.second;
        // Each search starts again from the front, which ends only because no replacement text
        // contains a mark. The 2 is the length of a mark, so a longer mark would need its own
        // length here.
        for (size_t n = s.find(mark.first); n != std::string::npos; n = s.find(mark.first))
            s.replace(n, 2, sPair);
    }
    return s;
}

const char* const EMPTY_OBJECT = "object - 0 0 0 0 0 0 0 0 0 0 0 -1 0 0 0 0 0\n";

// A world screen for each machine of a session, given back when the peers go.
struct CPeerScreens {
    // Needs peers that already have their worlds, and must be declared after them: locals are
    // destroyed in reverse order, so the destructor below can still reach every world.
    explicit CPeerScreens(CTestPeers& peers) : peers(peers)
    {
        for (CTestWorld* pWorld : peers.Worlds()) {
            apScreens.push_back(std::make_unique<CScreenWorld>());
            pWorld->App().m_pScreenWorld = apScreens.back().get();
        }
    }
    // The body runs before apScreens is destroyed, so each world's screen pointer is cleared while
    // the screen it points to still exists.
    ~CPeerScreens()
    {
        for (CTestWorld* pWorld : peers.Worlds())
            pWorld->App().m_pScreenWorld = nullptr;
    }
    // Goes through the application's own pointer, so the test looks at the same screen that a
    // running message would find.
    CScreenWorld& Of(CTestWorld& world) { return *world.App().m_pScreenWorld; }
    CTestPeers& peers;
    // Held by pointer so that a screen keeps its address when the vector grows; the applications
    // keep raw pointers to them.
    std::vector<std::unique_ptr<CScreenWorld>> apScreens;
};

// rfind with position 0 can match only at the very start, so a message that mentions the prefix
// further on is not counted. Each comparison adds 0 or 1.
int CountStartingWith(const std::vector<std::string>& asMessages, const std::string& sPrefix)
{
    int n = 0;
    for (const std::string& s : asMessages)
        n += s.rfind(sPrefix, 0) == 0;
    return n;
}

} // namespace DialogMessageTests
} // namespace

using namespace DialogMessageTests;

// Every row makes the full trip: built and marshalled on the host, compared with the bytes written
// from its description, read on the client, then marshalled again there.
TEST(CMessage_Dialog, FramesAreTheWritersBytesAndReadBackOnAClient)
{
    CTestPeers peers;
    CPeerScreens screens(peers);
    // The result holds one id per machine for the same creature: [0] is the host's and [1] the
    // client's, whichever peer is passed as the owner. The two may differ, so an id must be used
    // only while its own machine is current.
    const std::vector<LONG> aSpeaker = peers.AddSharedCreature(peers.Host());
    const std::vector<LONG> aOther = peers.AddSharedCreature(peers.Host(), {140, 100});
    const LONG nOther = aOther[0];
    CAIObjectType empty;
    // An instance of -1 is what goes out as the pair "0 -1" in EMPTY_OBJECT.
    empty.m_nInstance = -1;
    struct Case {
        const char* pszName;
        // A factory rather than a finished message, so that each message is built after the host
        // has been made current. The caller owns what it returns.
        std::function<CMessage*(LONG nTarget)> make;
        std::string sDescription;
        // The length of the whole frame, with the text kept apart in sums. The end of a store is
        // the bare minimum of 11 bytes: 3 of header and 8 for the target's pair. The dialogue
        // state adds an s32 and a u8, 11 + 4 + 1 = 16. A dialogue start adds a two-byte text
        // length and a second pair, 11 + 2 + 8 = 21, and then the 4 letters of TALK.
        size_t nLength;
    };
    // The bundle appears twice: with nothing in it, which gives its fixed 56 bytes, and with every
    // field filled, where Hero and TALK bring it to 56 + 4 + 4 = 64. Different values in its
    // number fields would show up two fields being swapped.
    const Case aCases[] = {
        {"dialogue state", [](LONG t) { return new CMessageSetDialogState(3, 1, t, t); },
         "subtype 21\n%T\ns32 3\nu8 1\n", 16},
        {"enter dialogue mode", [](LONG t) { return new CMessageEnterDialogMode(250, t, t); },
         "subtype 22\n%T\ns32 250\n", 15},
        {"start store",
         [&](LONG t) {
             CAIObjectType customer = empty;
             customer.m_nInstance = t;
             return new CMessageStartStore(empty, customer, CResRef("INN01"), t, t);
         },
         std::string("subtype 23\n%T\nresref8 INN01\n") + EMPTY_OBJECT + "object - 0 0 0 0 0 0 0 0 0 0 %I 0 0 0 0 0\n",
         68 + 5},
        {"leave dialogue mode", [](LONG t) { return new CMessageLeaveDialogMode(1, t, t); },
         "subtype 24\n%T\nu8 1\nu8 0\n", 13},
        {"end store", [](LONG t) { return new CMessageEndStore(t, t); }, "subtype 25\n%T\n", 11},
        {"start dialogue", [&](LONG t) { return new CMessageStartDialog(CResRef("TALK"), nOther, t, t); },
         "subtype 30\n%T\ntext16 TALK\n%P\n", 21 + 4},
        {"start dialogue, no partner", [](LONG t) { return new CMessageStartDialog(CResRef("TALK"), -1, t, t); },
         "subtype 30\n%T\ntext16 TALK\npair 0 -1\n", 21 + 4},
        {"dialogue reply", [](LONG t) { return new CMessageShowDialogReply(2, 1, 0xA0, "Hero", t, t); },
         "subtype 35\n%T\ntext16 Hero\ns32 2\ns32 1\ns32 0xA0\n", 25 + 4},
        {"bundle, empty strings",
         [](LONG t) { return new CMessageDialogBundle(0, 0, 0, "", -1, CResRef(), -1, -1, 0, 0, t); },
         "subtype 113\n%T\ntext16 -\ns32 0\ns32 0\ns32 0\npair 0 -1\ntext16 -\npair 0 -1\npair 0 -1\ns32 0\nu8 0\n", 56},
        {"bundle",
         [&](LONG t) { return new CMessageDialogBundle(1, 2, 0xC0, "Hero", nOther, CResRef("TALK"), nOther, t, 4, 1, t); },
         "subtype 113\n%T\ntext16 Hero\ns32 1\ns32 2\ns32 0xC0\n%P\ntext16 TALK\n%P\n%T\ns32 4\nu8 1\n", 56 + 4 + 4},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The current machine decides how local ids turn into pairs, so it has to be the host
        // before a message is made from aSpeaker[0].
        peers.On(peers.Host());
        std::unique_ptr<CMessage> pSent(c.make(aSpeaker[0]));
        const std::vector<BYTE> aFrame = SentFrameOf(*pSent, c.nLength, WithPairs(c.sDescription, aSpeaker[0], nOther));

        peers.On(peers.Client());
        std::unique_ptr<CMessage> pBack = ReadFrame(aFrame);
        ASSERT_NE(pBack, nullptr);
        // The frame carries a pair, not the host's local id, and reading it must give the client's
        // own id for that creature.
        EXPECT_EQ(pBack->m_targetId, aSpeaker[1]);
        // Marshalling again on the client turns its ids back into pairs. Equal bytes therefore
        // cover every field, partners and object selectors included, without naming them one by
        // one.
        EXPECT_EQ(MarshalFrame(*pBack), aFrame);
    }
    // Ids are looked up on both machines during the trip, so both are checked for holds left
    // behind.
    peers.Host().ExpectNoHolds();
    peers.Client().ExpectNoHolds();
}

TEST(CMessage_Dialog, HostileFramesAreRefused)
{
    CTestPeers peers;
    const LONG nSpeaker = peers.AddSharedCreature(peers.Host())[0];
    using Fault = fixtures::GameMessageFault;
    // Well formed as it stands; the three rows that use it each damage it in a different way.
    const std::string sBundle =
        "subtype 113\n%T\ntext16 Hero\ns32 0\ns32 0\ns32 0\npair 0 -1\ntext16 TALK\npair 0 -1\npair 0 -1\ns32 0\nu8 0\n";
    // A row is either a sound description damaged by its fault, or, with Fault::None, a
    // well-formed frame whose content must be refused. TALKTALKS has nine letters where a resource
    // name holds at most eight, "../TALK" would lead out of a folder, and 4660 4660 is a pair that
    // no object here has.
    const std::vector<CRefusedFrameRow> aCases = {
        {"text-past-end, reply", "subtype 35\n%T\ntext16 Hero\ns32 0\ns32 0\ns32 0\n", Fault::LengthPastEnd},
        {"negative name length", "subtype 35\n%T\ntext16 Hero\ns32 0\ns32 0\ns32 0\n", Fault::NegativeLength},
        {"text-past-end, dialogue", "subtype 30\n%T\ntext16 TALK\npair 0 -1\n", Fault::LengthPastEnd},
        {"resref-length-9, dialogue", "subtype 30\n%T\ntext16 TALKTALKS\npair 0 -1\n", Fault::None},
        {"dialogue name with a separator", "subtype 30\n%T\ntext16 ../TALK\npair 0 -1\n", Fault::None},
        {"partner not here", "subtype 30\n%T\ntext16 TALK\npair 4660 4660\n", Fault::None},
        {"resref-length-9, store", std::string("subtype 23\n%T\nresref8 INN01\n") + EMPTY_OBJECT + EMPTY_OBJECT,
         Fault::LongResRef},
        {"store selector not here",
         std::string("subtype 23\n%T\nresref8 INN01\n") + EMPTY_OBJECT +
             "object - 0 0 0 0 0 0 0 0 0 0 4660 4660 0 0 0 0 0\n",
         Fault::None},
        {"text-past-end, bundle", sBundle, Fault::LengthPastEnd},
        {"bundle truncated", sBundle, Fault::Truncated},
        {"bundle trailing", sBundle, Fault::TrailingBytes},
        {"bundle partner not here",
         "subtype 113\n%T\ntext16 -\ns32 0\ns32 0\ns32 0\npair 0 -1\ntext16 -\npair 4660 4660\npair 0 -1\ns32 0\nu8 0\n",
         Fault::None},
        {"leave dialogue mode short", "subtype 24\n%T\nu8 0\nu8 1\n", Fault::Truncated},
        {"state trailing", "subtype 21\n%T\ns32 0\nu8 1\n", Fault::TrailingBytes},
        {"end store long", "subtype 25\n%T\n", Fault::TrailingBytes},
    };
    peers.On(peers.Client());
    // %T gets the host's own id for the creature, because the pair names it by the host's
    // numbering even though the client is reading. No row uses %P, so the partner is left out.
    ExpectRowsRefused(aCases, [&](const std::string& s) { return WithPairs(s, nSpeaker); });
    peers.Client().ExpectNoHolds();
}

TEST(CMessage_Dialog, DialogueModeIsThisPlayersOnTheSpeakersMachineOnly)
{
    CTestPeers peers;
    CPeerScreens screens(peers);
    // The speaker is the client's character.
    const std::vector<LONG> aSpeaker = peers.AddSharedCreature(peers.Client());
    peers.On(peers.Client());
    // Built with the client's id, since the client is the current machine and the sender. The one
    // frame is then read on both machines.
    CMessageEnterDialogMode sent(120, aSpeaker[1], aSpeaker[1]);
    const std::vector<BYTE> aFrame = MarshalFrame(sent);
    ASSERT_FALSE(aFrame.empty());
    struct Case {
        const char* pszName;
        CTestWorld* pWorld;
        DWORD nInteraction;
        BYTE bOwn;
    };
    const Case aCases[] = {
        {"speaker's machine", &peers.Client(), CGAMEDIALOG_MODE, 1},
        {"another machine", &peers.Host(), CGAMEDIALOG_WATCHED_MODE, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld& world = peers.On(*c.pWorld);
        // The third byte of a frame is its subtype, from which the factory picks the message class
        // to read the rest.
        std::unique_ptr<CMessage> pMessage(CMessageFactory::Create(aFrame[2]));
        ASSERT_TRUE(pMessage->Unmarshal(aFrame.data(), (DWORD)aFrame.size()));
        pMessage->Run();
        CScreenWorld& screen = screens.Of(world);
        // Both machines show the dialogue panel and pause. Only the mode and m_bOwnDialog tell the
        // conducting player from one who watches.
        EXPECT_EQ(world.Game().m_nInteractionMode, c.nInteraction);
        EXPECT_EQ(screen.m_bOwnDialog, c.bOwn);
        EXPECT_EQ(screen.m_bDialogMode, 1);
        EXPECT_EQ(screen.m_bPaused, 1);
        EXPECT_EQ(screen.m_dwBottomPanelId, CScreenWorld::GetDialogPanelId());
        EXPECT_EQ(world.Game().m_commandMode, CORVGAME_COMMAND_NORMAL);
        world.ExpectNoHolds();
    }
    // The host notes whose character conducts it.
    EXPECT_EQ(peers.Host().Game().m_bDialogRunning, 1);
    EXPECT_EQ((DWORD)peers.Host().Game().m_dialogPlayer, CTestWorld::CLIENT_PLAYER);
    // A speaker that cannot be had still switches the mode, for no player.
    CTestWorld& host = peers.On(peers.Host());
    CMessageEnterDialogMode gone(5, -1, -1);
    gone.Run();
    EXPECT_EQ(host.Game().m_nInteractionMode, CGAMEDIALOG_WATCHED_MODE);
    // The rows above left the client's player here, so 0 shows that the run itself cleared it.
    EXPECT_EQ(host.Game().m_dialogPlayer, 0);
}

TEST(CMessage_Dialog, LeavingDialogueModeOnAPeerIsNeverEchoed)
{
    CTestPeers peers;
    CPeerScreens screens(peers);
    const std::vector<LONG> aSpeaker = peers.AddSharedCreature(peers.Host());
    CTestWorld& host = peers.On(peers.Host());
    // The message's constructor takes no such value: the exhausted byte comes from the sender's
    // screen, so this is set before the message is built and marshalled.
    screens.Of(host).m_bDialogExhausted = 1;
    CMessageLeaveDialogMode sent(1, -1, -1);
    const std::vector<BYTE> aFrame = MarshalFrame(sent);
    // 3 bytes of header, 8 of target pair and two single bytes. The constructor's flag is at
    // offset 11 and the exhausted byte at offset 12, the last one. Stops here on a shorter frame,
    // since the next check indexes it.
    ASSERT_EQ(aFrame.size(), 13u);
    EXPECT_EQ(aFrame[12], 1); // the sender's exhausted byte

    CTestWorld& client = peers.On(peers.Client());
    CScreenWorld& screen = screens.Of(client);
    // The client must be in dialogue mode first, or the cleared mode and pause below would prove
    // nothing.
    CMessageEnterDialogMode(0, aSpeaker[1], aSpeaker[1]).Run();
    ASSERT_EQ(screen.m_bDialogMode, 1);
    // Drops whatever entering the mode queued, so the count at the end covers only the leaving.
    client.ClearMessages();
    std::unique_ptr<CMessage> pMessage(CMessageFactory::Create(aFrame[2]));
    ASSERT_TRUE(pMessage->Unmarshal(aFrame.data(), (DWORD)aFrame.size()));
    // A frame waiting on the run list changes nothing yet.
    EXPECT_EQ(screen.m_bDialogExhausted, 0);
    pMessage->Run();
    EXPECT_EQ(screen.m_bDialogExhausted, 1);
    EXPECT_EQ(screen.m_bDialogMode, 0);
    EXPECT_EQ(screen.m_bPaused, 0);
    EXPECT_EQ(client.Game().m_nInteractionMode, 0u);
    // A peer that sent the message on would make every machine answer every other, so running a
    // received one must queue none.
    EXPECT_EQ(CountStartingWith(client.Messages(), "CMessageLeaveDialogMode"), 0);
}

// With "Restrict Stores" (the session's default) a store one player opens opens on every
// machine for the same party member, and its end closes it there.
TEST(CMessage_Dialog, StoresOpenAndCloseForTheOtherPlayers)
{
    CTestPeers peers;
    CPeerScreens screens(peers);
    // One store screen for each machine, in the order of peers.Worlds(): [0] belongs to the host
    // and [1] to the client.
    CScreenStore aStores[2];
    fixtures::StoreFile inn;
    inn.nType = 2;
    inn.dwRoomFlags = 0x1;
    std::vector<std::string> asTemp;
    for (int n = 0; n < 2; ++n) {
        CTestWorld& world = peers.On(*peers.Worlds()[(size_t)n]);
        // Each machine reads from its own resources, so INN01 has to be present in both for the
        // client to open it too.
        EXPECT_TRUE(world.Resources().Add("INN01.STO", fixtures::WriteStoreFile(inn)));
        EXPECT_TRUE(world.Resources().Load());
        asTemp.push_back((world.Resources().Application().Folder().Path() / "temp").string() + "/");
        world.Game().m_sTemporaryDirectory = asTemp.back().c_str();
        world.App().m_pScreenStore = &aStores[n];
    }
    const std::vector<LONG> aCustomer = peers.AddSharedCreature(peers.Host());
    // The same creature joins the party on each machine under that machine's own id.
    for (int n = 0; n < 2; ++n)
        peers.On(*peers.Worlds()[(size_t)n]).AddPartyMember(aCustomer[(size_t)n]);
    CTestWorld& host = peers.On(peers.Host());
    CAIObjectType owner;
    CAIObjectType customer;
    customer.m_nInstance = aCustomer[0];
    screens.Of(host).StartStore(owner, customer, CResRef("INN01"), TRUE);
    ASSERT_EQ(CountStartingWith(host.Messages(), "CMessageStartStore"), 1);
    EXPECT_EQ(host.Game().m_bStoreInUse, 1);
    // The frame is made from an equal message instead of the one the host queued; the count above
    // has already shown that the host queues exactly one.
    CMessageStartStore sent(owner, customer, CResRef("INN01"), aCustomer[0], aCustomer[0]);
    const std::vector<BYTE> aFrame = MarshalFrame(sent);

    CTestWorld& client = peers.On(peers.Client());
    std::unique_ptr<CMessage> pMessage(CMessageFactory::Create(aFrame[2]));
    ASSERT_TRUE(pMessage->Unmarshal(aFrame.data(), (DWORD)aFrame.size()));
    pMessage->Run();
    EXPECT_EQ(screens.Of(client).m_storeShown, CResRef("INN01"));
    // The customer travels inside an object selector, not only as the target, and that instance
    // must also arrive as the client's id.
    EXPECT_EQ(screens.Of(client).m_nStoreCustomerId, aCustomer[1]);
    EXPECT_TRUE(aStores[1].IsStoreOpen());
    EXPECT_EQ(CountStartingWith(client.Messages(), "CMessageStartStore"), 0); // not sent on again
    // Run directly on the client, which is still the current machine.
    CMessageEndStore().Run();
    EXPECT_TRUE(screens.Of(client).m_storeShown.IsEmpty());
    EXPECT_FALSE(aStores[1].IsStoreOpen());
    EXPECT_EQ(CountStartingWith(client.Messages(), "CMessageEndStore"), 0);
    // The store screens are locals declared after peers and so are destroyed first. The stores are
    // stopped and both pointers cleared while the screens still exist; an opened store may be the
    // active engine as well.
    for (int n = 0; n < 2; ++n) {
        CTestWorld& world = peers.On(*peers.Worlds()[(size_t)n]);
        aStores[n].StopStore();
        world.App().m_pScreenStore = nullptr;
        world.App().m_pActiveEngine = nullptr;
    }
}

// With stores restricted, every machine waits in the store a client's character opened. The
// client leaves: the host takes the store over (its settings and game name the host as the
// store's holder) and its leaving the store closes it for the others.
TEST(CMessage_Dialog, TheHostTakesOverTheStoreOfAPlayerWhoLeft)
{
    CTestPeers peers;
    CPeerScreens screens(peers);
    CScreenStore store;
    fixtures::StoreFile inn;
    inn.nType = 2;
    // Only the host is driven here, so it alone gets the store file and a store screen.
    CTestWorld& host = peers.On(peers.Host());
    EXPECT_TRUE(host.Resources().Add("INN01.STO", fixtures::WriteStoreFile(inn)));
    EXPECT_TRUE(host.Resources().Load());
    const std::string sTemp = (host.Resources().Application().Folder().Path() / "temp").string() + "/";
    host.Game().m_sTemporaryDirectory = sTemp.c_str();
    host.App().m_pScreenStore = &store;
    const std::vector<LONG> aCustomer = peers.AddSharedCreature(peers.Client());
    // The character belongs to the client, but it is the host's copy, under the host's id, that
    // joins the party and opens the store.
    peers.On(host).AddPartyMember(aCustomer[0]);
    CAIObjectType owner;
    CAIObjectType customer;
    customer.m_nInstance = aCustomer[0];
    screens.Of(host).StartStore(owner, customer, CResRef("INN01"), TRUE);
    // The starting point for the takeover: the host is in the store screen, yet the holder is the
    // client and the store is not the host's own.
    ASSERT_EQ(host.App().GetActiveEngine(), &store);
    ASSERT_EQ(host.Game().m_nStorePlayerId, CTestWorld::CLIENT_PLAYER);
    EXPECT_FALSE(screens.Of(host).m_bOwnStore);

    // The departure is played by calling the settings directly, and it needs the player's slot as
    // well as the id, so the slot is looked up first.
    const int nClientSlot = host.Network().FindPlayerLocationByID(CTestWorld::CLIENT_PLAYER, TRUE);
    host.Game().m_cMultiplayerSettings.OnPlayerLeft(CTestWorld::CLIENT_PLAYER, nClientSlot);
    EXPECT_EQ(host.Game().m_nStorePlayerId, CTestWorld::HOST_PLAYER);
    EXPECT_EQ(host.Game().m_cMultiplayerSettings.m_nStoreOwner, CTestWorld::HOST_PLAYER);
    EXPECT_TRUE(screens.Of(host).m_bOwnStore);
    // The takeover changes who holds the store without closing it.
    EXPECT_TRUE(store.IsStoreOpen());

    // Earlier steps may have queued end messages too, so only the difference counts. Exactly one
    // more means that the host, now the holder, tells the others.
    const int nEndsBefore = CountStartingWith(host.Messages(), "CMessageEndStore");
    screens.Of(host).EndStore();
    EXPECT_EQ(CountStartingWith(host.Messages(), "CMessageEndStore"), nEndsBefore + 1);
    EXPECT_EQ(host.Game().m_bStoreInUse, 0);
    EXPECT_FALSE(store.IsStoreOpen());
    host.App().m_pScreenStore = nullptr;
    host.App().m_pActiveEngine = nullptr;
}

// The end of play a script starts on the host: the client answers the end sync and marks its
// connection screen for the ending; once it has answered, the host's update ends the session
// for everyone and goes to its connection screen, marked for the ending too; the client,
// whose session is then lost, follows it there.
TEST(CMessage_Dialog, TheEndOfPlayTakesEveryMachineToTheConnectionScreen)
{
    CTestPeers peers;
    CPeerScreens screens(peers);
    CScreenConnection aConnections[2];
    for (int n = 0; n < 2; ++n) {
        CTestWorld& world = peers.On(*peers.Worlds()[(size_t)n]);
        world.App().m_pScreenConnection = &aConnections[n];
        // Set on both machines so that the 0 checked later shows the ending cleared it.
        world.Game().m_bGameRunning = 1;
    }
    CTestWorld& host = peers.On(peers.Host());
    CTestWorld& client = peers.Client();
    screens.Of(host).StartEndSync();
    EXPECT_TRUE(screens.Of(host).m_bEndSyncStarted);
    // Nobody has answered yet: the host's update waits.
    screens.Of(host).AsynchronousUpdate(FALSE);
    EXPECT_TRUE(host.Network().GetSessionOpen());
    // The client answers each request for the end sync.
    // The answer is seen at one update and ends the session at the next.
    for (int nRound = 0; nRound < 3 && host.Network().GetSessionOpen(); ++nRound) {
        // The order matters: the client takes in the request and answers, the host then receives
        // the answer, and only then can the host's update act on it. The limit of three rounds
        // makes a sync that never completes fail the checks below instead of looping forever.
        peers.Pump(client);
        EXPECT_EQ(aConnections[1].m_bEndingMovies.load(), 1);
        peers.Pump(host);
        screens.Of(peers.On(host)).AsynchronousUpdate(FALSE);
    }
    EXPECT_FALSE(host.Network().GetSessionOpen());
    EXPECT_EQ(host.App().GetActiveEngine(), &aConnections[0]);
    EXPECT_EQ(aConnections[0].m_bEndingMovies.load(), 1);
    EXPECT_EQ(host.Game().m_bGameRunning, 0);
    // The client learns of the closed session from its transport (the launched copies' run
    // shows it on the connection screen); the lost session's step takes it there.
    peers.On(client).App().OnSessionClosing();
    peers.Pump(client);
    EXPECT_EQ(client.App().GetActiveEngine(), &aConnections[1]);
    EXPECT_EQ(client.Game().m_bGameRunning, 0);
    // aConnections is destroyed before peers, so neither application may keep a pointer to it, as
    // its active engine or as its connection screen.
    for (int n = 0; n < 2; ++n) {
        CTestWorld& world = peers.On(*peers.Worlds()[(size_t)n]);
        world.App().m_pActiveEngine = nullptr;
        world.App().m_pScreenConnection = nullptr;
    }
}

TEST(CMessage_Dialog, StartingADialogueEndsOrMovesTheOpenOne)
{
    CDialogWorld w;
    // Two states and a reply with actions.
    w.AddDialog("TALK", "state 100 trigger 0\nreply text+actions text 201 action 0 next TALK 1\nstate 101\n"
                        "statetrigger True()\naction SetNumber(5)\n");
    w.Load();
    const LONG nHero = w.AddCreature("Hero", 1, {100, 100});
    // Keeper and Guard both carry TALK, so the dialogue can pass from one to the other without a
    // new file being opened.
    const LONG nKeeper = w.AddCreature("Keeper", 2, {160, 100}, "TALK");
    const LONG nGuard = w.AddCreature("Guard", 2, {200, 100}, "TALK");
    CGameDialog& dialog = w.m_screen.m_cDialog;
    ASSERT_TRUE(w.Talk("TALK", nHero, nKeeper));
    // Talk only sets the start going; the queued messages have to run before the dialogue has its
    // states.
    w.m_world.Pump();
    ASSERT_EQ(dialog.GetStateCount(), 2);

    // The file already open takes the new owner and partner and keeps its states.
    CMessageStartDialog(CResRef("TALK"), nKeeper, nGuard, nGuard).Run();
    // The message's target becomes the owner and the other creature becomes the initiator, so the
    // conversation moves from Keeper with Hero to Guard with Keeper.
    EXPECT_EQ(dialog.m_nOwnerId, nGuard);
    EXPECT_EQ(dialog.m_nInitiatorId, nKeeper);
    EXPECT_EQ(dialog.GetStateCount(), 2);
    const int nTalked = CMessageSetLastTriggerObject::IndexOfKind(7);
    // Each side remembers the other, so a start has to write to both creatures and not only to the
    // owner.
    EXPECT_EQ(w.Creature(nGuard)->m_rememberedObjects[nTalked].m_nInstance, nKeeper);
    EXPECT_EQ(w.Creature(nKeeper)->m_rememberedObjects[nTalked].m_nInstance, nGuard);

    // A state or reply the open dialogue lacks does nothing.
    const LONG nState = dialog.m_nCurrentState;
    CMessageSetDialogState(7, 0, nGuard, nGuard).Run();
    EXPECT_EQ(dialog.m_nCurrentState, nState);
    // The first reply names a state that does not exist. The second names state 0, which does
    // exist but has a single reply, so index 5 is past its end. Neither may add a line.
    const size_t nLines = w.Lines().size();
    CMessageShowDialogReply(9, 0, 0, "Hero", nHero, nHero).Run();
    CMessageShowDialogReply(0, 5, 0, "Hero", nHero, nHero).Run();
    EXPECT_EQ(w.Lines().size(), nLines);

    // The empty name ends it.
    CMessageStartDialog(CResRef(), nHero, nGuard, nGuard).Run();
    // No states left means that the dialogue is closed; the screen and the interaction mode must
    // have left dialogue mode along with it.
    EXPECT_EQ(dialog.GetStateCount(), 0);
    EXPECT_NE(w.m_world.Game().m_nInteractionMode, CGAMEDIALOG_MODE);
    EXPECT_EQ(w.m_screen.m_bDialogMode, 0);
    w.m_world.ExpectNoHolds();
}

TEST(CMessage_Dialog, ABundleQueuesReplyDialogueAndStateInThatOrder)
{
    CTestWorld world;
    // With a single player there is no peer to involve, and the messages the bundle queues can be
    // read straight from the world's list.
    world.SetMode(CTestWorld::Mode::SinglePlayer);
    CGameArea* pArea = world.AddArea("AR0300");
    const LONG nHero = world.AddCreature(pArea, {40, 40});
    const LONG nKeeper = world.AddCreature(pArea, {80, 40});
    // The first group of values (state 2, reply 1, "Hero") is the reply just chosen, spoken by the
    // hero. The rest is the step that follows: TALK with the hero as partner, then state 4 with
    // flag 0, both aimed at the keeper.
    CMessageDialogBundle bundle(2, 1, 0xC0, "Hero", nHero, CResRef("TALK"), nHero, nKeeper, 4, 0, nKeeper);
    bundle.Run();
    // Run queues the three steps and does not carry them out itself. Stops here on any other
    // number, since the checks below index the list.
    ASSERT_EQ(world.Messages().size(), 3u);
    const std::string sKeeper = std::to_string(nKeeper);
    const std::string sHero = std::to_string(nHero);
    // Compares only the start of the message's text, so whatever follows the reply number is left
    // open. A match gives position 0, anything else npos.
    EXPECT_EQ(world.Messages()[0].rfind("CMessageShowDialogReply target " + sHero + " source " + sHero +
                                            " state 2 reply 1",
                                        0),
              0u);
    EXPECT_EQ(world.Messages()[1].rfind("CMessageStartDialog target " + sKeeper + " source " + sKeeper +
                                            " dialog TALK other " + sHero,
                                        0),
              0u);
    // The state has to come last: a state that the open dialogue lacks is ignored, so TALK must
    // have been started before state 4 can be set.
    EXPECT_EQ(world.Messages()[2].rfind("CMessageSetDialogState target " + sKeeper + " source " + sKeeper +
                                            " state 4 flag 0",
                                        0),
              0u);
}
