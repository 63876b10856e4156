// The remote-object map: mappings and their order, the control-change message between a
// host and a client that made an area's objects in the same order, hostile messages, and
// the host taking over from a player who left.
#include <gtest/gtest.h>

#include "Tarsen/objects/CGameRemoteObjectArray.h"
#include "fixtures/ControlChangesWriter.h"
#include "support/TestWorld.h"

namespace {

const LONG REMOTE_HOST = (LONG)CTestWorld::HOST_PLAYER;
const LONG REMOTE_CLIENT = (LONG)CTestWorld::CLIENT_PLAYER;

// The session message as a receiver gets it: its header, then the body.
std::vector<BYTE> RemoteFrame(const fixtures::Bytes& body)
{
    std::vector<BYTE> aFrame = {0xFF, 'O', 'C'};
    aFrame.insert(aFrame.end(), body.begin(), body.end());
    return aFrame;
}

// An area loaded under a pseudo-player: nBefore objects made first, then the area's own
// (a creature, a plain object, an object of the top list), as the area load makes them.
struct CRemoteLoadedArea {
    CGameArea* pArea;
    std::vector<LONG> aIds; // the area's objects, in creation order
};

// nBefore shifts the numbering of the area's objects. With 2 the creature gets sequence 2 and id
// 131074, with 1 it gets sequence 1 and id 65537, so a host and a client can hold the same area
// under different ids.
CRemoteLoadedArea LoadArea(CTestWorld& world, LONG nPseudoPlayer, int nBefore)
{
    for (int i = 0; i < nBefore; ++i)
        world.AddObject(nullptr, {0, 0});
    CGameArea* pArea = world.AddArea("AR0100");
    COrvGame& game = world.Game();
    game.m_bInLoadArea = 1;
    game.m_nAreaLoadPlayerId = nPseudoPlayer;
    // The first object registered while m_bInLoadArea is set replaces this marker with its own
    // sequence, from which the area's objects are counted later.
    game.m_nAreaLoadFirstSequence = 0xFFFFFFFF;
    CRemoteLoadedArea loaded{pArea, {}};
    loaded.aIds.push_back(world.AddCreature(pArea, {100, 100}));
    loaded.aIds.push_back(world.AddObject(pArea, {200, 100}));
    loaded.aIds.push_back(world.AddObject(pArea, {300, 100}, CAIObjectType::INACTIVE, CGameObject::LIST_TOP));
    game.m_bInLoadArea = 0;
    // The area keeps its pseudo-player and first sequence, because a control change finds its
    // object by the distance from that sequence and not by the id, which differs between machines.
    pArea->m_nAreaPlayerId = nPseudoPlayer;
    pArea->m_nFirstObjectSequence = (WORD)game.m_nAreaLoadFirstSequence;
    return loaded;
}

} // namespace

TEST(CGameRemoteObjectArray, NewestMappingFirst)
{
    CGameRemoteObjectArray remote(4);
    LONG nLocal = -1;
    // This is index 200 with sequence 3. Buckets go by the index half, so a map made with 4 of
    // them has to answer not found here without reading past its end.
    const LONG nFar = (200 << 16) | 3;
    EXPECT_FALSE(remote.Find(7, nFar, nLocal)); // beyond the buckets: none
    EXPECT_TRUE(remote.Add(7, 65537, 11, FALSE));
    EXPECT_TRUE(remote.Add(7, 65537, 12, FALSE));
    ASSERT_TRUE(remote.Find(7, 65537, nLocal));
    EXPECT_EQ(nLocal, 12);
    // Removing by local id takes away the newer of the two mappings of this pair, and the older
    // one answers again.
    remote.RemoveLocal(12);
    ASSERT_TRUE(remote.Find(7, 65537, nLocal));
    EXPECT_EQ(nLocal, 11);
    EXPECT_FALSE(remote.Find(8, 65537, nLocal));

    EXPECT_TRUE(remote.Add(7, nFar, 13, FALSE));
    // Index 200 needs the buckets 0 to 200, which makes 201.
    EXPECT_EQ(remote.GetBucketCount(), 201u);
    ASSERT_TRUE(remote.Find(7, nFar, nLocal));
    EXPECT_EQ(nLocal, 13);
    // The highest index needs 0x8000 buckets, more than 16 bits count.
    EXPECT_TRUE(remote.Add(7, 0x7FFF0001, 14, FALSE));
    EXPECT_EQ(remote.GetBucketCount(), 0x8000u);
    ASSERT_TRUE(remote.Find(7, 0x7FFF0001, nLocal));
    EXPECT_EQ(nLocal, 14);
    EXPECT_FALSE(remote.ChangeControl(9, 65537, 1, 1, FALSE)); // no mapping: nothing
}

TEST(CGameRemoteObjectArray, HostAreaChangesReplayOnClientByOffset)
{
    // The host: two objects before the area, the area under pseudo-player -1.
    std::vector<BYTE> aFrame;
    std::vector<LONG> aHostIds;
    {
        CTestWorld host;
        host.SetMode(CTestWorld::Mode::Host);
        CRemoteLoadedArea loaded = LoadArea(host, -1, 2);
        aHostIds = loaded.aIds;
        CGameRemoteObjectArray& remote = host.Game().GetRemoteObjectArray();
        // Each of the three objects passes from pseudo-player -1 to the host's real id and leaves
        // one control change. The creature is the one with state to send, hence the single message
        // below.
        ASSERT_TRUE(remote.AddAreaControlChanges(loaded.pArea));
        EXPECT_EQ(host.Get(aHostIds[0])->m_remotePlayerId, REMOTE_HOST);
        EXPECT_EQ(host.Get<CGameSprite>(aHostIds[0])->m_bHostControlled, 1);
        ASSERT_EQ(host.Messages().size(), 1u); // the creature's state for the peers
        EXPECT_EQ(host.Messages()[0], "CMessageChangeArea target 131074 source 131074 area AR0100 at 100,100 kind 3");

        BYTE* pData = nullptr;
        DWORD nSize = 0;
        ASSERT_TRUE(remote.MarshalControlChanges(&pData, &nSize));
        // Two bytes, one area record of 7 bytes plus the 6 letters of its name, two bytes again,
        // then three changes of 17 bytes: 2 + 13 + 2 + 51 = 68.
        EXPECT_EQ(nSize, 2u + (7 + 6) + 2 + 17 * 3);
        fixtures::ControlChanges expected;
        std::string sError;
        char szDescription[256];
        // The area line gives the name, the pseudo-player and the first sequence, which is 2
        // because two objects came first. A change gives the old player and id, then the new ones;
        // the id stays the same on the host. The word local marks the object of the top list,
        // which the client below keeps under its own control.
        snprintf(szDescription, sizeof(szDescription),
                 "area AR0100 -1 2\nchange -1 %d %d %d\nchange -1 %d %d %d\nchange -1 %d %d %d local\n",
                 aHostIds[0], REMOTE_HOST, aHostIds[0], aHostIds[1], REMOTE_HOST, aHostIds[1], aHostIds[2], REMOTE_HOST, aHostIds[2]);
        ASSERT_TRUE(fixtures::ParseControlChanges(szDescription, expected, &sError)) << sError;
        EXPECT_EQ(fixtures::Bytes(pData, pData + nSize), fixtures::WriteControlChanges(expected));
        aFrame = RemoteFrame(fixtures::Bytes(pData, pData + nSize));
        // The buffer belongs to the caller and is freed once the frame has its copy. Marshalling
        // also empties the records, so a second call has nothing to send.
        delete[] pData;
        EXPECT_EQ(remote.GetAreaRecordCount(), 0);
        EXPECT_FALSE(remote.MarshalControlChanges(&pData, &nSize));
        host.ExpectNoHolds();
    }
    // The client made one object before the area and gave it pseudo-player -5.
    CTestWorld client;
    client.SetMode(CTestWorld::Mode::Client);
    // The client's area starts at sequence 1, the host's at 2. The host's plain object has id
    // 196611 and sequence 3, so its offset is 1; added to the client's 1 this gives sequence 2, id
    // 131074. On the host that same number is the creature, so an id means nothing to the other
    // machine until it is translated.
    CRemoteLoadedArea loaded = LoadArea(client, -5, 1);
    EXPECT_EQ(client.Get(loaded.aIds[1])->m_remotePlayerId, -5);
    CGameRemoteObjectArray& remote = client.Game().GetRemoteObjectArray();
    ASSERT_TRUE(client.App().m_cTarsenMessage.OnObjectControl(0, aFrame.data(), (DWORD)aFrame.size()));
    // The third change carries the local mark, so the client enters its own player there, while
    // the first two objects go to the host.
    const LONG aWantController[] = {REMOTE_HOST, REMOTE_HOST, REMOTE_CLIENT};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CGameObject* pObject = client.Get(loaded.aIds[i]);
        EXPECT_EQ(pObject->m_remotePlayerId, aWantController[i]);
        LONG nLocal = -1;
        if (aWantController[i] == REMOTE_HOST) {
            EXPECT_EQ(pObject->m_remoteObjectId, aHostIds[i]);
            ASSERT_TRUE(remote.Find(REMOTE_HOST, aHostIds[i], nLocal)); // the host's ids now translate
            EXPECT_EQ(nLocal, loaded.aIds[i]);
        }
    }
    EXPECT_FALSE(client.Get(loaded.aIds[0])->IsLocallyControlled());
    EXPECT_TRUE(client.Get(loaded.aIds[2])->IsLocallyControlled());
    // Only the host's own messages are replayed.
    EXPECT_FALSE(client.App().m_cTarsenMessage.OnObjectControl(1, aFrame.data(), (DWORD)aFrame.size()));
    client.ExpectNoHolds();
}

TEST(CGameRemoteObjectArray, AreaRecordsWaitForAChange)
{
    CTestWorld host;
    host.SetMode(CTestWorld::Mode::Host);
    CGameArea* pArea = host.AddArea("AR0200");
    pArea->m_nAreaPlayerId = -2;
    pArea->m_nFirstObjectSequence = 0;
    CGameRemoteObjectArray& remote = host.Game().GetRemoteObjectArray();
    ASSERT_TRUE(remote.AddAreaControlChanges(pArea)); // no object of the area: no change
    BYTE* pData = nullptr;
    DWORD nSize = 0;
    // An area record alone makes no message: marshalling returns FALSE and leaves the record in
    // the queue.
    EXPECT_FALSE(remote.MarshalControlChanges(&pData, &nSize));
    EXPECT_EQ(remote.GetAreaRecordCount(), 1);
    // The next change carries the area along, and the host's session step sends it.
    const LONG nId = host.AddObject(pArea, {5, 5});
    // An object added in play on the host is mapped under the host's player and its own id, which
    // is why this pair is found. 77 becomes its id under the client.
    ASSERT_TRUE(remote.ChangeControl(REMOTE_HOST, nId, REMOTE_CLIENT, 77, FALSE));
    host.Pump();
    const std::vector<std::string> asCalls = host.NetworkCalls();
    ASSERT_EQ(asCalls.size(), 1u);
    EXPECT_EQ(asCalls[0].substr(0, 9), "OC to all");
    // Header 3, two bytes, an area record of 13, two bytes and one change of 17 make 37, so the
    // waiting area did travel with the change.
    EXPECT_EQ(host.NetworkFrames()[0].size(), 3u + 2 + 13 + 2 + 17);
    EXPECT_EQ(remote.GetAreaRecordCount(), 0);
    EXPECT_EQ(host.Get(nId)->m_remotePlayerId, REMOTE_CLIENT);
    EXPECT_EQ(host.Get(nId)->m_remoteObjectId, 77);
}

TEST(CGameRemoteObjectArray, RefusesHostileMessagesWhole)
{
    CTestWorld client;
    client.SetMode(CTestWorld::Mode::Client);
    CRemoteLoadedArea loaded = LoadArea(client, -5, 0);
    fixtures::ControlChanges changes;
    // Ids 0 and 1 have the sequences 0 and 1, and the area starts at 0 in the message and on the
    // client, so they stand for the area's first and second objects. The index half plays no part:
    // the client's second object has id 65537, not 1.
    ASSERT_TRUE(fixtures::ParseControlChanges("area AR0100 -1 0\n"
                                              "change -1 0 0x1001 0\n"
                                              "change -1 1 0x1001 1\n",
                                              changes));
    struct Case { const char* pszName; fixtures::ControlChangesFault fault; };
    const Case aCases[] = {
        {"count-past-end", fixtures::ControlChangesFault::CountPastEnd},
        {"name-longer-than-8", fixtures::ControlChangesFault::NameLongerThan8},
        {"seven-areas", fixtures::ControlChangesFault::SevenAreas},
        {"trailing-bytes", fixtures::ControlChangesFault::TrailingBytes},
    };
    CGameRemoteObjectArray& remote = client.Game().GetRemoteObjectArray();
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const std::vector<BYTE> aFrame = RemoteFrame(fixtures::WriteControlChanges(changes, c.fault));
        EXPECT_FALSE(remote.UnmarshalControlChanges(aFrame.data(), (DWORD)aFrame.size()));
        // The whole message has to be checked before its first change is applied. Applying while
        // reading could already have moved an object to the host when the fault is met.
        for (LONG nId : loaded.aIds)
            EXPECT_EQ(client.Get(nId)->m_remotePlayerId, -5); // nothing changed, not even the first record
    }
    const BYTE aShort[] = {0xFF, 'O'};
    EXPECT_FALSE(remote.UnmarshalControlChanges(aShort, sizeof(aShort)));
    EXPECT_FALSE(remote.UnmarshalControlChanges(nullptr, 0));

    // A change naming an area this machine has not loaded is skipped; the rest still replays.
    fixtures::ControlChanges elsewhere;
    ASSERT_TRUE(fixtures::ParseControlChanges("area AR9999 -7 0\narea AR0100 -1 0\n"
                                              "change -7 0 0x1001 0\nchange -1 1 0x1001 1\n",
                                              elsewhere));
    const std::vector<BYTE> aFrame = RemoteFrame(fixtures::WriteControlChanges(elsewhere));
    EXPECT_TRUE(remote.UnmarshalControlChanges(aFrame.data(), (DWORD)aFrame.size()));
    // The first change refers to AR9999 through -7, so its id 0 must not reach the object that has
    // the same offset in AR0100.
    EXPECT_EQ(client.Get(loaded.aIds[0])->m_remotePlayerId, -5);
    EXPECT_EQ(client.Get(loaded.aIds[1])->m_remotePlayerId, REMOTE_HOST);
    client.ExpectNoHolds();
}

TEST(CGameRemoteObjectArray, HostTakesOverFromAPlayerWhoLeft)
{
    CTestWorld host;
    host.SetMode(CTestWorld::Mode::Host);
    CGameArea* pArea = host.AddArea("AR0100");
    const LONG nCreature = host.AddCreature(pArea, {10, 10});
    const LONG nOther = host.AddObject(pArea, {20, 10});
    CGameRemoteObjectArray& remote = host.Game().GetRemoteObjectArray();
    // The client took the creature over; it is speaking.
    ASSERT_TRUE(remote.ChangeControl(REMOTE_HOST, nCreature, REMOTE_CLIENT, 0x50005, FALSE));
    host.Get<CGameSprite>(nCreature)->m_bSpeaking = 1;
    host.ClearMessages();
    ASSERT_TRUE(remote.RemovePlayer(REMOTE_CLIENT));
    EXPECT_EQ(host.Get(nCreature)->m_remotePlayerId, REMOTE_HOST);
    // Under the host the object's id for the peers is its own local id again, in place of the
    // client's 0x50005.
    EXPECT_EQ(host.Get(nCreature)->m_remoteObjectId, nCreature);
    EXPECT_EQ(host.Get(nOther)->m_remotePlayerId, REMOTE_HOST);
    ASSERT_EQ(host.Messages().size(), 2u);
    EXPECT_EQ(host.Messages()[0], "CMessageSetSpeaking target 0 source 0 speaking 0 kind 4");
    EXPECT_EQ(host.Messages()[1].substr(0, 18), "CMessageChangeArea");
    host.Pump();
    // The end of the speech travels as a message, so the flag is read after Pump has run.
    EXPECT_EQ(host.Get<CGameSprite>(nCreature)->m_bSpeaking, 0);
    // A stale mapping is skipped with a log line.
    ASSERT_TRUE(remote.Add(REMOTE_CLIENT, 0x90009, 0x70007, FALSE));
    EXPECT_TRUE(remote.RemovePlayer(REMOTE_CLIENT));
    host.ExpectNoHolds();
}

TEST(CGameRemoteObjectArray, HostHandsOutASavedGame)
{
    {
    CTestWorld host;
    host.SetMode(CTestWorld::Mode::Host);
    CGameArea* pArea = host.AddArea("AR0100");
    // Creatures added while this flag is set belong to player 0 until control is handed out.
    host.Game().m_bInLoadGame = 1;
    const LONG nMember = host.AddCreature(pArea, {10, 10});
    const LONG nGuard = host.AddCreature(pArea, {20, 10});
    host.Game().m_bInLoadGame = 0;
    host.AddPartyMember(nMember);
    // The first party member took character slot 0, so this setting gives nMember to the client.
    // The guard stands outside the party and goes to the host.
    host.Game().m_cMultiplayerSettings.SetCharacterControlledByPlayer(0, 1); // the client's slot
    EXPECT_EQ(host.Get(nMember)->m_remotePlayerId, 0);
    ASSERT_TRUE(host.Game().GetRemoteObjectArray().ChangeControlOnLoadGame());
    EXPECT_EQ(host.Get(nGuard)->m_remotePlayerId, REMOTE_HOST);
    EXPECT_EQ(host.Get<CGameSprite>(nGuard)->m_bHostControlled, 1);
    EXPECT_EQ(host.Get(nMember)->m_remotePlayerId, REMOTE_CLIENT);
    EXPECT_EQ(host.Get<CGameSprite>(nMember)->m_bHostControlled, 0);
    // Two creatures leave three queued changes, so this count is not one per creature.
    EXPECT_EQ(host.Game().GetRemoteObjectArray().GetControlChangeCount(), 3);
    host.ExpectNoHolds();
    }
    CTestWorld client;
    client.SetMode(CTestWorld::Mode::Client);
    // Handing out control after a load is the host's part, so the same call is refused on a
    // client.
    EXPECT_FALSE(client.Game().GetRemoteObjectArray().ChangeControlOnLoadGame());
}
