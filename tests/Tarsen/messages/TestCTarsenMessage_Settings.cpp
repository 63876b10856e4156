/*
 * Drives the session messages between a host and two clients: settings requests, the table of
 * kinds that gates a frame, chat, pending requests, waits, departures and the nightmare mode. A
 * message either goes out through a sender's own call and arrives when the peers are pumped, or is
 * built by hand and given straight to a receiver with a chosen sender slot. The machine to act as
 * must be selected with peers.On before code runs on it, since the checks read that machine's
 * state. What a machine sent is read from its list of network calls, which has to be cleared
 * before the step being counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CGameVariableArray.h"
#include "Tarsen/game/CVariable.h"
#include "Tarsen/messages/CSessionKinds.h"
#include "Tarsen/screens/load/CScreenLoad.h"
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "fixtures/GameMessageWriter.h"
#include "platform/TimingTest.h"
#include "support/FrameReadBack.h"
#include "support/TestPeers.h"

namespace {

// The slots double as sender numbers in the receive calls. A client takes host-only kinds from
// this slot and refuses them from another client's.
constexpr int HOST_SLOT = 0;
constexpr int LEADER_SLOT = 1; // the first client, made leader by the host
constexpr int PLAIN_SLOT = 2;  // the second client, without permission 6

// The text has a kind line with the two letters, then one typed value to a line. A writing error
// is recorded but doesn't end the test, so the frame returned then may be incomplete.
std::vector<BYTE> Frame(const std::string& sText, fixtures::GameMessageFault fault = fixtures::GameMessageFault::None)
{
    fixtures::Bytes frame;
    std::string sError;
    EXPECT_TRUE(fixtures::WriteGameMessage(sText, frame, fault, &sError)) << sError;
    return std::vector<BYTE>(frame.begin(), frame.end());
}

// Marshals a machine's settings into bytes. Comparing two results compares the whole settings at
// once, and the same bytes serve as the payload of a hand-made "MS" frame.
std::vector<BYTE> Block(CTestWorld& world)
{
    BYTE* pData = nullptr;
    DWORD nSize = 0;
    world.Game().m_cMultiplayerSettings.Marshal(&pData, &nSize);
    std::vector<BYTE> aBlock(pData, pData + nSize);
    delete[] pData;
    return aBlock;
}

size_t CountCalls(CTestWorld& world, const std::string& sPrefix)
{
    const std::vector<std::string> aCalls = world.NetworkCalls();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // "MS" counts sends to anyone, "MS to all" just the broadcasts.
    return (size_t)std::count_if(aCalls.begin(), aCalls.end(),
                                 [&](const std::string& s) { return s.rfind(sPrefix, 0) == 0; });
}

// Two clients; the host's settings give the first client the leader's right and every
// machine holds the host's block.
struct CSettingsPeers {
    CTestPeers peers{2};
    // Builds the common start state in a fixed order: ids, then rights, then the send, then
    // delivery. The calls recorded on the way are cleared last, so that a test counts only its
    // own.
    CSettingsPeers()
    {
        CTestWorld& host = peers.On(peers.Host());
        CMultiplayerSettings& settings = host.Game().m_cMultiplayerSettings;
        // The ids go in first: later lookups by player id, such as the ready flags, go by what
        // these slots hold.
        for (int nSlot = 0; nSlot < CMultiplayerSettings::MAX_PLAYERS; ++nSlot)
            settings.SetPlayerID(nSlot, host.Network().GetRawPlayerID(nSlot));
        // The second client gets each permission except 6, so when the host refuses it a request,
        // the missing 6 is the reason.
        for (int i = 0; i < CMultiplayerSettings::TOTAL_PERMISSIONS; ++i)
            settings.GetPermissionSet(PLAIN_SLOT)->SetPermission(i, i == 6 ? 0 : 1);
        // This comes after the other changes because its last argument asks for a send: the block
        // that goes out then carries the ids and both clients' rights.
        settings.SetPermission(LEADER_SLOT, 6, TRUE, TRUE);
        Everyone();
        Clear();
    }
    CTestWorld& Host() { return peers.Host(); }
    CTestWorld& Leader() { return peers.Client(0); }
    CTestWorld& Plain() { return peers.Client(1); }
    CMultiplayerSettings& Settings(CTestWorld& world) { return world.Game().m_cMultiplayerSettings; }
    // Every machine takes what reached it: the clients, the host, the clients again.
    void Everyone()
    {
        // A request needs the host's pass and then a client's pass for the answer. The first round
        // brings a request to the host, the second brings the answer back and can carry a
        // follow-up.
        for (int nRound = 0; nRound < 2; ++nRound) {
            peers.Pump(Leader());
            peers.Pump(Plain());
            peers.Pump(Host());
        }
        // The last host pass above may have sent something, which would stay undelivered without
        // this closing pass.
        peers.Pump(Leader());
        peers.Pump(Plain());
    }
    void Clear()
    {
        for (CTestWorld* pWorld : peers.Worlds())
            pWorld->ClearNetworkCalls();
    }
    // Hands the frame straight to the message handler, past the network and the dispatcher. The
    // sender slot is whatever the test claims, which lets it play a wrong sender; FALSE means that
    // the frame was refused.
    BOOL Receive(CTestWorld& world, int nSenderSlot, const std::vector<BYTE>& aFrame)
    {
        return peers.On(world).App().m_cTarsenMessage.OnSessionMessage(nSenderSlot, aFrame.data(),
                                                                      (DWORD)aFrame.size());
    }
};

} // namespace

TEST(CTarsenMessage, ClientRequestsBecomeTheHostsBlockOnEveryMachine)
{
    CSettingsPeers s;
    // A leader's permission change: "Mp", applied by the host, broadcast, taken by all.
    s.peers.On(s.Leader());
    // The last argument asks for the change to be sent. On a client that makes a request and
    // leaves its own settings alone until the host's block comes back.
    s.Settings(s.Leader()).SetPermission(PLAIN_SLOT, 3, FALSE, TRUE);
    EXPECT_EQ(CountCalls(s.Leader(), "Mp to Host"), 1u);
    EXPECT_EQ(s.Settings(s.Leader()).GetPermission(PLAIN_SLOT, 3), 1); // a client only asks
    s.Everyone();
    s.peers.On(s.Host());
    EXPECT_EQ(s.Settings(s.Host()).GetPermission(PLAIN_SLOT, 3), 0);
    EXPECT_GE(CountCalls(s.Host(), "MS to all"), 1u);
    // Taken while the host is the selected machine; each client's block must then match it byte
    // for byte, not just in the changed permission.
    const std::vector<BYTE> aHost = Block(s.Host());
    for (CTestWorld* pClient : {&s.Leader(), &s.Plain()}) {
        s.peers.On(*pClient);
        EXPECT_EQ(Block(*pClient), aHost);
    }
    // The game keeps the local player's rights apart from the settings block, so taking a block
    // has to renew this copy too.
    EXPECT_EQ(s.Plain().Game().m_cPermissions.GetPermission(3), 0); // its own rights changed

    // Without permission 6 the host changes nothing and sends nothing.
    s.Clear();
    s.peers.On(s.Plain());
    s.Settings(s.Plain()).SetPermission(LEADER_SLOT, 4, FALSE, TRUE);
    s.Everyone();
    s.peers.On(s.Host());
    EXPECT_EQ(s.Settings(s.Host()).GetPermission(LEADER_SLOT, 4), 1);
    // The bare prefix also catches a block sent to a single player, so this rules out a correcting
    // answer to the asker as well.
    EXPECT_EQ(CountCalls(s.Host(), "MS"), 0u);
}

TEST(CTarsenMessage, SettingsHandlersKeepTheirRules)
{
    CSettingsPeers s;
    CMultiplayerSettings& host = s.Settings(s.Host());
    const DWORD nLeader = CTestWorld::CLIENT_PLAYER;
    const DWORD nPlain = CTestPeers::SECOND_CLIENT_PLAYER;

    // An id not in the session names the default set.
    s.Receive(s.Host(), LEADER_SLOT, Frame("kind M p\nu32 0x7777\nu32 5\nu8 0"));
    // Id 0x7777 belongs to no slot, so the change lands in the set numbered -1, while the second
    // client's own permission 5 stays 1.
    EXPECT_EQ(host.GetPermission(-1, 5), 0);
    EXPECT_EQ(host.GetPermission(PLAIN_SLOT, 5), 1);

    // "Mi" takes only 1, 3 and 7.
    s.Host().ClearNetworkCalls();
    EXPECT_FALSE(s.Receive(s.Host(), LEADER_SLOT, Frame("kind M i\nu8 2")));
    // The accepted values 1, 3 and 7 are nested bit sets, each holding the one before it. The
    // value 2 lacks the lowest bit, so the field keeps its 7.
    EXPECT_EQ(host.GetImportingBitField(), 7);
    EXPECT_EQ(CountCalls(s.Host(), "MS"), 0u);
    EXPECT_TRUE(s.Receive(s.Host(), LEADER_SLOT, Frame("kind M i\nu8 3")));
    EXPECT_EQ(host.GetImportingBitField(), 3);

    // "My" readies the sender, whatever id it names.
    host.SetPlayerReady(nLeader, FALSE, FALSE);
    // The leader names the other client with flag 0. The other client must stay ready, which shows
    // that the id in the frame is not used to pick the player.
    s.Receive(s.Host(), LEADER_SLOT, Frame("kind M y\nu32 0x3003\nu8 0"));
    EXPECT_TRUE(host.IsPlayerReady(nPlain));
    s.Receive(s.Host(), LEADER_SLOT, Frame("kind M y\nu32 0x3003\nu8 1"));
    EXPECT_TRUE(host.IsPlayerReady(nLeader));
    // The reverse case: the second client names the leader with flag 0 and loses its own ready
    // mark, while the leader keeps the one it just got.
    s.Receive(s.Host(), PLAIN_SLOT, Frame("kind M y\nu32 0x2002\nu8 0"));
    EXPECT_TRUE(host.IsPlayerReady(nLeader));
    EXPECT_FALSE(host.IsPlayerReady(nPlain));

    // "M6": values not below the host's send nothing; a lower first value one block to all.
    s.Host().Game().m_cOptions.m_nHiddenValue = 5;
    s.Host().Game().m_cOptions.m_bHiddenSwitch = 0;
    s.Host().ClearNetworkCalls();
    s.Receive(s.Host(), PLAIN_SLOT, Frame("kind M 6\nu32 5\nu32 0"));
    EXPECT_EQ(CountCalls(s.Host(), "MS"), 0u);
    // Each value is compared on its own. Against the host's 5 and 0, the 3 is lower and is taken,
    // while the 9 is not below 0 and the switch stays. The outcome goes out as a single block.
    s.Receive(s.Host(), PLAIN_SLOT, Frame("kind M 6\nu32 3\nu32 9"));
    EXPECT_EQ(CountCalls(s.Host(), "MS to all"), 1u);
    EXPECT_EQ(s.Host().Game().m_cOptions.m_nHiddenValue, 3);
    EXPECT_EQ(s.Host().Game().m_cOptions.m_bHiddenSwitch, 0);

    // "Mr" only from the character's controller.
    host.SetCharacterControlledByPlayer(2, PLAIN_SLOT);
    // The u32 2 is the character slot, not the player, though PLAIN_SLOT happens to be 2 as well.
    // The leader's permission 6 doesn't help it here, because it doesn't control that character.
    EXPECT_FALSE(s.Receive(s.Host(), LEADER_SLOT, Frame("kind M r\nu32 2\nu8 1")));
    EXPECT_FALSE(host.GetCharacterReady(2));
    EXPECT_TRUE(s.Receive(s.Host(), PLAIN_SLOT, Frame("kind M r\nu32 2\nu8 1")));
    EXPECT_TRUE(host.GetCharacterReady(2));

    // "MS" from a client is ignored by the other clients.
    s.peers.On(s.Plain());
    const std::vector<BYTE> aBefore = Block(s.Plain());
    std::vector<BYTE> aForged{0xFF, 'M', 'S'};
    std::vector<BYTE> aBlock = Block(s.Leader());
    aBlock[0] = 1; // the lock
    aForged.insert(aForged.end(), aBlock.begin(), aBlock.end());
    EXPECT_FALSE(s.Receive(s.Plain(), LEADER_SLOT, aForged));
    EXPECT_EQ(Block(s.Plain()), aBefore);
    // The same bytes are taken from the host's slot, so the refusal above was due to the sender
    // and not to the contents.
    EXPECT_TRUE(s.Receive(s.Plain(), HOST_SLOT, aForged));
    EXPECT_EQ(s.Settings(s.Plain()).GetArbitrationLockStatus(), 1);
}

// A character given to another player while play runs: it stops speaking, leaves the store
// its old player had open and its new player is asked to take the creature; under the lock
// nobody is asked, and the same controller again leaves the creature as it was.
TEST(CTarsenMessage, ACharacterChangingHandsLeavesItsStoreAndGoesToItsPlayer)
{
    CSettingsPeers s;
    CTestWorld& host = s.peers.On(s.Host());
    CGameArea* pArea = host.AddArea("AR0100");
    const LONG nMember = host.AddCreature(pArea, POINT{10, 10});
    // The controller is kept by character slot, so the creature must really stand in slot 0 before
    // the setter can reach it.
    ASSERT_EQ(host.Game().SetCharacterSlot(0, nMember), 1);
    host.Game().m_bGameRunning = 1;
    CMultiplayerSettings& settings = s.Settings(host);
    struct Case {
        const char* pszName;
        BYTE bLocked;
        int nController;
        size_t nQueries;
    };
    // The rows build on each other: each starts with the controller the row before it left. The
    // last row names the same player again and still expects a query, because asking doesn't
    // depend on a change; only the store and the speech do.
    const Case aCases[] = {
        {"under the lock", 1, PLAIN_SLOT, 0},
        {"to the leader while play runs", 0, LEADER_SLOT, 1},
        {"to the same player again", 0, LEADER_SLOT, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        settings.SetArbitrationLockStatus(c.bLocked, 0);
        CGameSprite* pSprite = host.Get<CGameSprite>(nMember);
        // Store and speech are switched on anew in each row; otherwise the reset made by an
        // earlier row would hide whether this one made any.
        pSprite->SetInStore(1, FALSE);
        pSprite->m_bSpeaking = 1;
        // Must be read before the setter below, which overwrites the old controller.
        const bool bChanges = settings.GetCharacterControlledByPlayer(0) != c.nController;
        host.ClearNetworkCalls();
        settings.SetCharacterControlledByPlayer(0, c.nController, FALSE, FALSE);
        host.Pump();
        EXPECT_EQ(settings.GetCharacterControlledByPlayer(0), c.nController);
        EXPECT_EQ(pSprite->m_storeState, bChanges ? 0u : 1u);
        EXPECT_EQ(pSprite->m_bSpeaking, bChanges ? 0 : 1);
        // The space at the end of the prefix keeps "Client2" out, so only queries to the leader
        // are counted.
        EXPECT_EQ(CountCalls(host, "Os to Client "), c.nQueries) << ::testing::PrintToString(host.NetworkCalls());
    }
    host.Get<CGameSprite>(nMember)->SetInStore(0, FALSE);
    host.Game().m_bGameRunning = 0;
}

TEST(CTarsenMessage, ArbitrationLockCallsTheClientIntoTheMultiplayerScreen)
{
    CSettingsPeers s;
    CTestWorld& client = s.peers.On(s.Leader());
    // The screens live on the stack and the application keeps plain pointers to them, so the
    // pointers have to be cleared before this function ends.
    CScreenWorld world;
    CScreenLoad load;
    CScreenMultiPlayer multi;
    client.App().m_pScreenWorld = &world;
    client.App().m_pScreenLoad = &load;
    client.App().m_pScreenMultiPlayer = &multi;
    const struct {
        const char* pszName;
        CScreenBase* pActive;
        CScreenBase* pAfter;
    } aCases[] = {{"world screen", &world, &multi}, {"load screen", &load, &load}};
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Back to 0 in each row, so a mode of 1 can only come from the lock message of this row.
        multi.m_nScreenMode = 0;
        c.pActive->SwitchTo(c.pActive);
        EXPECT_TRUE(s.Receive(client, HOST_SLOT, Frame("kind M l\nu8 1\nu8 0")));
        EXPECT_EQ(s.Settings(client).GetArbitrationLockStatus(), 1);
        EXPECT_EQ(client.App().GetActiveEngine(), c.pAfter);
        EXPECT_EQ(multi.m_nScreenMode, c.pAfter == &multi ? 1 : 0);
    }
    // The active engine is dropped first, while the screens still exist; then the three pointers
    // are cleared.
    client.App().SelectEngine(nullptr);
    client.App().m_pScreenWorld = nullptr;
    client.App().m_pScreenLoad = nullptr;
    client.App().m_pScreenMultiPlayer = nullptr;
}

// Builds the smallest valid frame for each entry of the table and then breaks one condition at a
// time: sender, receiving machine, permission, size. A kind added to the table is covered without
// a change here, apart from the list of admission kinds at the end.
TEST(CSessionKinds, TheTableChecksDirectionSizeAndPermission)
{
    CSettingsPeers s;
    // Letters of no kind are dropped.
    for (const char* psz : {"Z", "M", "Ir", "MZ", "ZZ", "C?"}) {
        // A one-letter entry is filled up with 'x' as its second letter, so "Z" is tried as Z and
        // x.
        const std::vector<BYTE> aFrame{0xFF, (BYTE)psz[0], (BYTE)(psz[1] != 0 ? psz[1] : 'x'), 0, 0, 0, 0};
        EXPECT_FALSE(CTarsenMessage::PassesKindChecks(LEADER_SLOT, aFrame.data(), (DWORD)aFrame.size())) << psz;
    }
    for (const CSessionKind& kind : CSESSIONKINDS) {
        const std::string sKind{kind.cType, kind.cSubType};
        SCOPED_TRACE(sKind);
        // nPayload is the exact size or the least size, depending on the kind's rule, so header
        // plus nPayload zero bytes fits both.
        std::vector<BYTE> aFrame(CSESSIONKIND_HEADER + kind.nPayload, 0);
        aFrame[0] = 0xFF;
        aFrame[1] = (BYTE)kind.cType;
        aFrame[2] = (BYTE)kind.cSubType;
        // The machine that takes the kind, and a sender it takes it from.
        const BOOL bToClient = kind.nDirection == CSessionKind::FROM_HOST;
        // Kinds from the host are tried on the second client, the others on the host, where a
        // request has to come from a client.
        CTestWorld& receiver = bToClient ? s.Plain() : s.Host();
        const int nGood = bToClient ? HOST_SLOT : LEADER_SLOT;
        s.peers.On(receiver);
        auto Passes = [&](int nSlot, const std::vector<BYTE>& a) {
            return CTarsenMessage::PassesKindChecks(nSlot, a.data(), (DWORD)a.size()) == TRUE;
        };
        EXPECT_TRUE(Passes(nGood, aFrame));
        // Host-only kinds from anyone but the host, requests anywhere but on the host.
        if (bToClient)
            EXPECT_FALSE(Passes(LEADER_SLOT, aFrame));
        // On a client a pure request fails even from the host's slot, while a kind for both
        // directions passes from the host but not from another client.
        if (kind.nDirection == CSessionKind::TO_HOST || kind.nDirection == CSessionKind::BOTH) {
            s.peers.On(s.Plain());
            EXPECT_EQ(Passes(HOST_SLOT, aFrame), kind.nDirection == CSessionKind::BOTH);
            EXPECT_FALSE(Passes(LEADER_SLOT, aFrame));
            // The permission and size checks below need the proper receiver selected again; on the
            // wrong machine they would be refused for another reason.
            s.peers.On(receiver);
        }
        // The second client lacks just permission 6, so this holds for kinds that ask for 6. A
        // kind bound to another permission would need a different sender here.
        if (kind.nPermission != CSESSIONKIND_NO_PERMISSION)
            EXPECT_FALSE(Passes(PLAIN_SLOT, aFrame));
        // One byte short, and for an exact size one byte long.
        if (kind.nSizeRule != CSessionKind::NONE) {
            // With an exact payload of 2, payloads of 1 and 3 bytes are refused; with a least
            // payload of 2, the 3 passes.
            std::vector<BYTE> aShort(aFrame.begin(), aFrame.end() - 1);
            EXPECT_FALSE(Passes(nGood, aShort));
            std::vector<BYTE> aLong = aFrame;
            aLong.push_back(0);
            EXPECT_EQ(Passes(nGood, aLong), kind.nSizeRule == CSessionKind::MIN);
        }
        // These three kinds may arrive before the player is admitted. Another kind needed that
        // early has to be added to this list too.
        EXPECT_EQ(CTarsenMessage::IsAdmissionKind(aFrame[1], aFrame[2]),
                  sKind == "MS" || sKind == "Vs" || sKind == "Pd");
    }
}

// A client that has just joined has shown nobody yet: the host's block admits it all the
// same, while the host's other kinds wait for the host's slot to be shown.
TEST(CSessionKinds, TheHostsBlockPassesBeforeTheHostIsShown)
{
    CTestWorld client;
    client.SetMode(CTestWorld::Mode::Client);
    CNetwork& network = client.Network();
    // The session opened with the client mode is closed and built again by hand, because here the
    // host must be known to the network but not yet shown.
    network.CloseSessionImmediate();
    network.SetDatagramSession(&client.Datagrams());
    network.StartSession(FALSE);
    network.AddPlayer(CTestWorld::HOST_PLAYER, "Host", TRUE, FALSE);
    network.AddPlayer(CTestWorld::CLIENT_PLAYER, "Client", FALSE, TRUE);
    ASSERT_EQ(network.GetRawPlayerID(HOST_SLOT), CTestWorld::HOST_PLAYER);
    // The raw lookup knows the host while the normal one still gives 0. Both are asserted, since
    // the rows below mean nothing without exactly this state.
    ASSERT_EQ(network.GetPlayerID(HOST_SLOT), 0u);
    const struct {
        const char* pszName;
        char cType, cSubType;
        std::vector<BYTE> aPayload;
        bool bPasses;
    } aCases[] = {
        {"settings block", 'M', 'S', Block(client), true},
        {"world time", 'T', 't', {0, 0, 0, 0, 0}, false},
        {"kick order", 'K', 'H', {}, false},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        std::vector<BYTE> aFrame{0xFF, (BYTE)c.cType, (BYTE)c.cSubType};
        aFrame.insert(aFrame.end(), c.aPayload.begin(), c.aPayload.end());
        EXPECT_EQ(CTarsenMessage::PassesKindChecks(HOST_SLOT, aFrame.data(), (DWORD)aFrame.size()) == TRUE, c.bPasses);
        // A client's slot is no host, shown or not.
        EXPECT_FALSE(CTarsenMessage::PassesKindChecks(1, aFrame.data(), (DWORD)aFrame.size()));
    }
}

TEST(CSessionKinds, BeforeAdmissionOnlyTheSettingsPass)
{
    CSettingsPeers s;
    CTestWorld& client = s.peers.On(s.Plain());
    CMultiplayerSettings& settings = s.Settings(client);
    // With its id gone from each slot the client no longer finds itself in the settings, which is
    // what makes it not yet admitted.
    for (int nSlot = 0; nSlot < CMultiplayerSettings::MAX_PLAYERS; ++nSlot)
        settings.SetPlayerID(nSlot, 0);
    // The lock is dropped unread; the block is taken, and it admits the player.
    CMessageDispatcher& dispatcher = client.App().m_cMessageDispatcher;
    const std::vector<BYTE> aLock = Frame("kind M l\nu8 1\nu8 0");
    // Goes through the dispatcher and not through Receive, because what is tested is the dropping
    // of frames on their way to the handler.
    dispatcher.ReceiveFrame(HOST_SLOT, aLock.data(), (DWORD)aLock.size());
    EXPECT_EQ(settings.GetArbitrationLockStatus(), 0);
    s.peers.On(s.Host());
    std::vector<BYTE> aBlock{0xFF, 'M', 'S'};
    // The host is selected just for marshalling its block; the client must be selected again
    // before the frame arrives.
    const std::vector<BYTE> aBody = Block(s.Host());
    aBlock.insert(aBlock.end(), aBody.begin(), aBody.end());
    s.peers.On(client);
    dispatcher.ReceiveFrame(HOST_SLOT, aBlock.data(), (DWORD)aBlock.size());
    EXPECT_TRUE(settings.IsPlayerReady(CTestPeers::SECOND_CLIENT_PLAYER));
    // The same lock frame as before now works, so the block taken in between is what made the
    // difference.
    dispatcher.ReceiveFrame(HOST_SLOT, aLock.data(), (DWORD)aLock.size());
    EXPECT_EQ(settings.GetArbitrationLockStatus(), 1);
}

TEST(CTarsenMessage, SendersNeedASessionAndAHostName)
{
    CTestWorld single;
    single.SetMode(CTestWorld::Mode::SinglePlayer);
    CTarsenMessage& messages = single.App().m_cTarsenMessage;
    // Without a session the senders return FALSE and record no call, whether the kind is the
    // host's or a request.
    EXPECT_FALSE(messages.SendSettings(CString()));
    EXPECT_FALSE(messages.SendImportingRequest(3));
    EXPECT_TRUE(single.NetworkCalls().empty());

    CTestWorld client;
    client.SetMode(CTestWorld::Mode::Client);
    CTarsenMessage& clientMessages = client.App().m_cTarsenMessage;
    EXPECT_FALSE(clientMessages.SendSettings(CString())); // a host-only kind
    EXPECT_TRUE(clientMessages.SendRestrictStoresRequest(1));
    // The request just above did go out and was recorded, so the list is cleared to make the empty
    // check below count.
    client.ClearNetworkCalls();
    // A host slot without a name: nothing goes out.
    client.Network().RemovePlayer(CTestWorld::HOST_PLAYER, TRUE);
    // Requests are addressed to the host by its player name. With the host removed there is none,
    // so they fail before anything is sent.
    EXPECT_FALSE(clientMessages.SendRestrictStoresRequest(1));
    EXPECT_FALSE(clientMessages.SendPlayerReadyRequest(CTestWorld::CLIENT_PLAYER, 1));
    EXPECT_TRUE(client.NetworkCalls().empty());
}

TEST(CTarsenMessage, ChatLinesAreByteExactAndNamedByTheirSender)
{
    CSettingsPeers s;
    CTestWorld& leader = s.peers.On(s.Leader());
    // Text before the first colon makes a whisper when it names a player. "Client2" does and is
    // cut from the line; "Nobody" doesn't, so the next line stays public with its whole text.
    leader.App().m_cTarsenMessage.SendChatMessage("Client2:hello");
    leader.App().m_cTarsenMessage.SendChatMessage("Nobody: hi");
    s.Everyone();
    // The whisper reaches its player only; the public line everybody.
    auto Lines = [&](CTestWorld& world) {
        std::vector<std::string> aLines;
        const CChatBuffer& chat = world.App().m_cTarsenMessage.m_chatBuffer;
        for (int i = 0; i < chat.GetCount(); ++i)
            aLines.push_back(chat.GetLine(i).GetString());
        return aLines;
    };
    const std::string sWhisper = "[Client->Client2]:  hello";
    const std::string sPublic = "[Client]:  Nobody: hi";
    EXPECT_EQ(Lines(s.Leader()), (std::vector<std::string>{sWhisper, sPublic}));
    EXPECT_EQ(Lines(s.Plain()), (std::vector<std::string>{sWhisper, sPublic}));
    // The host is neither sender nor target of the whisper, so it must not show it, though it does
    // get the public line.
    EXPECT_EQ(Lines(s.Host()), (std::vector<std::string>{sPublic}));

    // A receiver shows the sender's true name, at most 255 bytes, no control characters; the
    // network's own notices (sender -1, "name: notice") stand as they are.
    CTestWorld& plain = s.peers.On(s.Plain());
    CTarsenMessage& messages = plain.App().m_cTarsenMessage;
    // The receiver replaces the name in brackets with that of the sender's slot and keeps the
    // whisper's target. The literal with the control characters is split because the b would
    // otherwise be read as part of the hex escape.
    const struct {
        const char* pszName;
        int nSender;
        std::string sLine;
        std::string sShown;
    } aCases[] = {
        {"true name", LEADER_SLOT, "[Client]:  hi", "[Client]:  hi"},
        {"forged name", LEADER_SLOT, "[Host]:  obey", "[Client]:  obey"},
        {"forged whisper", LEADER_SLOT, "[Host->Client2]:  psst", "[Client->Client2]:  psst"},
        {"control characters", LEADER_SLOT, "[Client]:  a\x01\x1b" "b\x7f", "[Client]:  ab"},
        {"empty", LEADER_SLOT, "", ""},
        {"a player joined", -1, "Aria: has joined the game.", "Aria: has joined the game."},
        {"a notice's control characters", -1, "Aria:\x01 left", "Aria: left"},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // A chat payload is one length byte followed by the text; the cast fits because the lines
        // in the table are far shorter than 256 bytes.
        std::vector<BYTE> aFrame{(BYTE)c.sLine.size()};
        aFrame.insert(aFrame.end(), c.sLine.begin(), c.sLine.end());
        messages.OnChatMessage(c.nSender, aFrame.data(), (DWORD)aFrame.size());
        // Looks at the newest line. The empty text must add an empty line too, or the line of the
        // row before it would be found here.
        EXPECT_EQ(std::string(messages.m_chatBuffer.GetLine(messages.m_chatBuffer.GetCount() - 1).GetString()),
                  c.sShown);
    }
    std::vector<BYTE> aLong(1 + 400, 'x');
    // The length byte can say 255 at most, while 400 bytes of text follow it; the line kept must
    // not grow past 255.
    aLong[0] = 255;
    messages.OnChatMessage(LEADER_SLOT, aLong.data(), (DWORD)aLong.size());
    EXPECT_LE(messages.m_chatBuffer.GetLine(messages.m_chatBuffer.GetCount() - 1).GetLength(), 255);
}

TEST(CTarsenMessage, PollAnswersTheLowerSlotAndWaitsEnd)
{
    CSettingsPeers s;
    // Two pending "DR": one poll serves the lower slot's only, and a host inside its own
    // wait refuses the dialogue.
    for (CTestWorld* pClient : {&s.Leader(), &s.Plain()}) {
        // Both requests are sent before the host polls, so the order of the answers comes from the
        // slots.
        s.peers.On(*pClient);
        const BYTE aPayload[] = {1};
        CString sHost;
        pClient->Network().GetHostPlayerName(sHost);
        pClient->Network().SendSpecificMessage(sHost, CTarsenMessage::TO_PLAYER, 'D', 'R', aPayload, sizeof(aPayload));
    }
    s.peers.Settle();
    CTestWorld& host = s.peers.On(s.Host());
    CTarsenMessage& messages = host.App().m_cTarsenMessage;
    host.ClearNetworkCalls();
    messages.PollPendingMessages();
    EXPECT_EQ(host.NetworkCalls(), (std::vector<std::string>{"Dr to Client 00"}));
    // The flag marks a poll in progress; it must be down again after each poll, so that the next
    // one can serve the second client.
    EXPECT_EQ(messages.m_bInPendingPoll, 0);
    messages.PollPendingMessages();
    EXPECT_EQ(host.NetworkCalls(), (std::vector<std::string>{"Dr to Client 00", "Dr to Client2 00"}));
    // Both requests were refused, so neither client may be left as the owner of the dialogue.
    EXPECT_EQ(host.Game().m_cMultiplayerSettings.m_nDialogOwner, 0u);

    // A session that closes during a wait ends it within one pass; a silent peer within the
    // deadline, and the host removes it.
    TimingUseHandClock(TRUE, 1000);
    DWORD nSize = 0;
    int nPasses = 0;
    // Each pass moves the hand clock on by 1000, so a limit of 5000 is used up after exactly 5
    // passes without any real waiting.
    messages.m_fnWaitPass = [&] {
        ++nPasses;
        TimingAdvanceHandClock(1000);
    };
    EXPECT_EQ(messages.WaitForReply("Client2", 'P', 'u', nSize, 5000), nullptr);
    EXPECT_EQ(nPasses, 5);
    // Running out of time costs the silent peer its place: the host no longer finds it in the
    // session.
    EXPECT_EQ(host.Network().FindPlayerLocationByID(CTestPeers::SECOND_CLIENT_PLAYER, TRUE), -1);
    nPasses = 0;
    // This pass doesn't move the clock, so the deadline can't be what ends the wait; the closed
    // session must end it after one pass.
    messages.m_fnWaitPass = [&] {
        ++nPasses;
        host.Network().CloseSessionImmediate();
    };
    EXPECT_EQ(messages.WaitForReply("Client", 'P', 'u', nSize, 5000), nullptr);
    EXPECT_EQ(nPasses, 1);
    // The callback refers to local variables of this test and must not outlive them. The hand
    // clock is switched off as well, so that later tests run on real time.
    messages.m_fnWaitPass = nullptr;
    TimingUseHandClock(FALSE);

    // With no visible player a poll does nothing.
    messages.PollPendingMessages();
    EXPECT_EQ(messages.m_bInPendingPoll, 0);
}

TEST(CTarsenMessage, APlayerWhoLeftIsHandledOnTheUpdateThread)
{
    CSettingsPeers s;
    CTestWorld& host = s.peers.On(s.Host());
    CMultiplayerSettings& settings = s.Settings(host);
    settings.SetCharacterControlledByPlayer(4, PLAIN_SLOT);
    host.ClearNetworkCalls();
    // Leaving has two steps: the network's notice queues the player, and the pump below does the
    // work on the settings. A check made before the pump still sees the old controller.
    host.Network().RemovePlayer(CTestPeers::SECOND_CLIENT_PLAYER, FALSE);
    // Nothing yet: the notice only queued the player.
    EXPECT_EQ(settings.GetCharacterControlledByPlayer(4), PLAIN_SLOT);
    host.Pump();
    EXPECT_EQ(settings.GetCharacterControlledByPlayer(4), HOST_SLOT);
    EXPECT_FALSE(settings.IsPlayerReady(CTestPeers::SECOND_CLIENT_PLAYER));
    // Giving the character back to the host and dropping the ready mark are reported together, in
    // one block and not one for each change.
    EXPECT_EQ(CountCalls(host, "MS to all"), 1u);
}

TEST(CTarsenMessage, FeedbackDuringALoadIsDroppedAndTheChapterNeedsItsVariable)
{
    CTestWorld world;
    CTarsenMessage& messages = world.App().m_cTarsenMessage;
    world.Game().m_bInLoadingGame = 1;
    EXPECT_FALSE(messages.DisplayText("Ann", "Hello", 0, 0, -1, -1, -1));
    EXPECT_FALSE(messages.DisplayTextRef((DWORD)-1, 1, 0, 0, -1, -1, -1));
    // The refused texts must not have been queued either, or they would appear once the load is
    // over.
    EXPECT_TRUE(world.App().m_cMessageDispatcher.GetRunList().IsEmpty());
    world.Game().m_bInLoadingGame = 0;
    // The same call as the first one above succeeds now, so the loading flag alone caused the
    // refusal.
    EXPECT_TRUE(messages.DisplayText("Ann", "Hello", 0, 0, -1, -1, -1));
    EXPECT_FALSE(world.App().m_cMessageDispatcher.GetRunList().IsEmpty());

    // No "CHAPTER" variable: nothing is added or changed.
    CGameVariableArray& variables = *world.Game().GetVariables();
    // Setting the chapter changes an existing variable and doesn't create one, so the lookup must
    // still find nothing.
    world.Game().SetChapterVariable(4);
    EXPECT_EQ(variables.Find("CHAPTER"), nullptr);
    CVariable chapter;
    chapter.SetName("CHAPTER");
    chapter.m_intValue = 1;
    // Asserted, because the lookup at the end is dereferenced without a null check.
    ASSERT_TRUE(variables.Add(&chapter));
    world.Game().SetChapterVariable(4);
    EXPECT_EQ(variables.Find("CHAPTER")->m_intValue, 4);
}

TEST(CTarsenMessage, EveryClientTakesTheHostsHardestMode)
{
    CTestPeers peers(2);
    CTestWorld& host = peers.On(peers.Host());
    // Written straight into the field, so nothing is sent and the clients keep their old mode
    // until they ask.
    host.Game().m_nNightmareMode = 1;
    // Asked without waiting: the answer comes in the client's receive pass.
    CTestWorld& first = peers.Client(0);
    // The argument 0 means no waiting: the host's pump answers the request and the client's own
    // pump then takes the answer.
    EXPECT_TRUE(peers.On(first).App().m_cTarsenMessage.SendNightmareModeRequest(0));
    peers.Pump(host);
    peers.Pump(first);
    EXPECT_EQ(first.Game().m_nNightmareMode, 1);
    // The mode is kept in the game and in its options; an answer has to set both.
    EXPECT_EQ(first.Game().m_cOptions.m_bNightmareMode, 1);
    // Asked with the wait: the client serves its wait until the host's answer is there.
    CTestWorld& second = peers.Client(1);
    EXPECT_TRUE(peers.On(second).App().m_cTarsenMessage.SendNightmareModeRequest(1));
    // No pump comes between the call and this check, so the answer must have been taken within the
    // wait.
    EXPECT_EQ(second.Game().m_nNightmareMode, 1);
    // The host's change, to everyone.
    peers.On(host).Game().m_nNightmareMode = 0;
    EXPECT_TRUE(host.App().m_cTarsenMessage.SendNightmareMode(CString()));
    for (CTestWorld* pClient : {&first, &second}) {
        peers.Pump(*pClient);
        EXPECT_EQ(pClient->Game().m_nNightmareMode, 0);
    }
    // Announcing the mode belongs to the host; a client's attempt is refused by the sender itself.
    EXPECT_FALSE(peers.On(first).App().m_cTarsenMessage.SendNightmareMode(CString()));

    // The receiving client sits in slot 1, so 2 is the other client, and 5 has no player. The full
    // frames carry a mode of 1 in four bytes against a current mode of 0, so a wrongly accepted
    // one would show.
    const std::vector<CSessionFrameRow> aCases = {
        {"the mode from the other client", false, 2, {0xFF, 'M', 'N', 1, 0, 0, 0}},
        {"the mode to the host", true, 1, {0xFF, 'M', 'N', 1, 0, 0, 0}},
        {"the mode short of its flag", false, HOST_SLOT, {0xFF, 'M', 'N', 1}},
        {"a request to a client", false, HOST_SLOT, {0xFF, 'M', 'n'}},
        {"a request from no player", true, 5, {0xFF, 'M', 'n'}},
    };
    for (const CSessionFrameRow& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld& world = peers.On(c.bOnHost ? host : first);
        world.ClearNetworkCalls();
        EXPECT_FALSE(world.App().m_cTarsenMessage.OnSessionMessage(c.nSlot, c.aFrame.data(), (DWORD)c.aFrame.size()));
        EXPECT_EQ(world.Game().m_nNightmareMode, 0);
        // A refused request must not be answered either, so the list has to stay empty in each
        // row.
        EXPECT_TRUE(world.NetworkCalls().empty());
    }
}
