// The object table: ids and their reuse, the hold rules between the three threads, the
// limits of additions and growth, registration with the remote-object map, and the rest
// check over every creature entered.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/objects/CGameRemoteObjectArray.h"
#include "support/TestWorld.h"

namespace {

// The table judges a hold by the number passed in, not by the thread that makes the call: a share
// taken under T1 on a helper thread is later released under T1 from the test's own thread. T0
// plays the update thread, T1 the main thread and T2 the search thread.
constexpr BYTE T0 = CGameObjectArray::THREAD_ASYNCH;
constexpr BYTE T1 = CGameObjectArray::THREAD_SYNCH;
constexpr BYTE T2 = CGameObjectArray::THREAD_SEARCH;

// Add writes the new id through the pointer to the object's own m_id, so the object must exist
// before the call. After a refusal the object still belongs to the caller, so it is deleted here
// and -1 is returned.
LONG AddPlain(CGameObjectArray& objects, BYTE nExpected = CGameObjectArray::SUCCESS)
{
    CGameObject* pObject = new CGameObject;
    const BYTE nResult = objects.Add(&pObject->m_id, pObject, -1);
    EXPECT_EQ(nResult, nExpected);
    if (nResult != CGameObjectArray::SUCCESS) {
        delete pObject;
        return -1;
    }
    return pObject->GetId();
}

// Runs fn on a thread of its own and waits for it: the hold counts are per thread number,
// but the refusal rules are checked here from the threads that really take them.
template <class Fn> auto OnThread(Fn fn)
{
    decltype(fn()) result{};
    std::thread thread([&] { result = fn(); });
    thread.join();
    return result;
}

} // namespace

TEST(CGameObjectArray, IdsJoinIndexAndSequence)
{
    CGameObjectArray objects(100, 10);
    // An id has the index in its high 16 bits and the sequence in its low 16 bits. The first
    // addition gets index 0 and sequence 0, so id 0; the second gets 1 and 1, so (1 << 16) | 1 =
    // 65537.
    const LONG nFirst = AddPlain(objects);
    const LONG nSecond = AddPlain(objects);
    EXPECT_EQ(nFirst, 0);
    EXPECT_EQ(nSecond, 65537);
    CGameObject* pObject = nullptr;
    ASSERT_EQ(objects.GetShare(nSecond, T0, &pObject, -1), CGameObjectArray::SUCCESS);
    EXPECT_EQ(pObject->GetAIType().m_nInstance, nSecond); // told its id in its selector
    EXPECT_EQ(pObject->GetAIType().m_nEnemyAlly, 127);

    ASSERT_EQ(objects.Delete(nFirst, T0, &pObject, -1), CGameObjectArray::SUCCESS);
    delete pObject;
    const LONG nThird = AddPlain(objects);
    EXPECT_EQ(nThird, 2); // index 0 again, the next sequence

    struct Case { const char* pszName; LONG nId; BYTE nResult; };
    // Stale and invalid differ in what the entry has seen. Id 0 asks index 0 for sequence 0, which
    // was given out and is now past, so it is stale. Id 3 asks the same entry for sequence 3,
    // which no addition has reached, so it is invalid. 0x8000 is -32768 when the low half is read
    // as a signed 16-bit number.
    const Case aCases[] = {
        {"deleted, entry reused", nFirst, CGameObjectArray::STALE_ID},
        {"none", -1, CGameObjectArray::INVALID_ID},
        {"index past the highest", (5 << 16) | 1, CGameObjectArray::INVALID_ID},
        {"sequence not given yet", 3, CGameObjectArray::INVALID_ID},
        {"negative sequence", 0x8000, CGameObjectArray::INVALID_ID},
        {"live", nThird, CGameObjectArray::SUCCESS},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        for (BYTE nThread : {T0, T1}) {
            EXPECT_EQ(objects.GetShare(c.nId, nThread, &pObject, -1), c.nResult);
            // When the first case runs, pObject still holds the address of the deleted first
            // object, so a refused call has to overwrite it with null to pass.
            EXPECT_EQ(pObject != nullptr, c.nResult == CGameObjectArray::SUCCESS);
            if (c.nResult == CGameObjectArray::SUCCESS)
                objects.FreeShare(c.nId, nThread, -1);
        }
    }
    EXPECT_EQ(objects.GetIdFromSequence(2), nThird);
    EXPECT_EQ(objects.GetIdFromSequence(0), -1);
    // The share that T0 took of nSecond is not given back above, and the total is still expected
    // to be 0: a share by T0 adds nothing to this count.
    EXPECT_EQ(objects.CountHolds(), 0u);
}

TEST(CGameObjectArray, HoldTakenBeforeDeletionIsStillReleased)
{
    CGameObjectArray objects(4, 2);
    const LONG nId = AddPlain(objects);
    CGameObject* pObject = nullptr;
    ASSERT_EQ(objects.GetShare(nId, T1, &pObject, -1), CGameObjectArray::SUCCESS);
    EXPECT_EQ(objects.Delete(nId, T0, &pObject, -1), CGameObjectArray::SHARED);
    ASSERT_EQ(objects.FreeShare(nId, T1, -1), CGameObjectArray::SUCCESS);
    ASSERT_EQ(objects.GetDeny(nId, T0, &pObject, -1), CGameObjectArray::SUCCESS);
    CGameObject* pDeleted = nullptr;
    ASSERT_EQ(objects.Delete(nId, T0, &pDeleted, -1), CGameObjectArray::SUCCESS); // its own deny does not block
    // The deny is released under the id of an object that has already left the table. Releasing
    // must not demand a live id, or the count could not come back to 0.
    EXPECT_EQ(objects.FreeDeny(nId, T0, -1), CGameObjectArray::SUCCESS);
    EXPECT_EQ(objects.GetShare(nId, T0, &pObject, -1), CGameObjectArray::STALE_ID);
    delete pDeleted;
    EXPECT_EQ(objects.CountHolds(), 0u);
}

TEST(CGameObjectArray, UpdateThreadDenyRefusesOnlyTheOtherThreads)
{
    CGameObjectArray objects(100, 10);
    const LONG nId = AddPlain(objects);
    CGameObject* pObject = nullptr;
    ASSERT_EQ(objects.GetDeny(nId, T0, &pObject, -1), CGameObjectArray::SUCCESS);
    EXPECT_EQ(objects.GetShare(nId, T0, &pObject, -1), CGameObjectArray::SUCCESS);
    EXPECT_EQ(OnThread([&] {
                  CGameObject* p = nullptr;
                  return objects.GetShare(nId, T1, &p, -1);
              }),
              CGameObjectArray::DENIED);
    EXPECT_EQ(OnThread([&] {
                  CGameObject* p = nullptr;
                  return objects.GetShare(nId, T2, &p, -1);
              }),
              CGameObjectArray::DENIED);
    ASSERT_EQ(objects.FreeDeny(nId, T0, -1), CGameObjectArray::SUCCESS);
    // The helper thread ends with its share still held, since the hold belongs to number T1 and
    // not to the thread. The two SHARED refusals below depend on it, until it is released under T1
    // from here.
    EXPECT_EQ(OnThread([&] {
                  CGameObject* p = nullptr;
                  return objects.GetShare(nId, T1, &p, -1);
              }),
              CGameObjectArray::SUCCESS);
    // The main thread's share now keeps the update thread out.
    EXPECT_EQ(objects.GetDeny(nId, T0, &pObject, -1), CGameObjectArray::SHARED);
    CGameObject* pRefused = new CGameObject;
    EXPECT_EQ(objects.Substitute(nId, T0, pRefused, -1), CGameObjectArray::SHARED);
    delete pRefused;
    ASSERT_EQ(objects.FreeShare(nId, T1, -1), CGameObjectArray::SUCCESS);
    EXPECT_EQ(objects.GetDeny(nId, T0, &pObject, -1), CGameObjectArray::SUCCESS);
    EXPECT_EQ(objects.FreeDeny(nId, T0, -1), CGameObjectArray::SUCCESS);
    EXPECT_EQ(objects.CountHolds(), 0u);
}

TEST(CGameObjectArray, SubstituteKeepsTheId)
{
    CGameObjectArray objects(2, 1);
    const LONG nId = AddPlain(objects);
    CGameObject* pNew = new CGameSprite;
    ASSERT_EQ(objects.Substitute(nId, T0, pNew, -1), CGameObjectArray::SUCCESS);
    CGameObject* pObject = nullptr;
    ASSERT_EQ(objects.GetShare(nId, T0, &pObject, -1), CGameObjectArray::SUCCESS);
    EXPECT_EQ(pObject, pNew);
    EXPECT_EQ(pObject->GetAIType().m_nInstance, nId);
}

TEST(CGameObjectArray, AdditionAndGrowthLimits)
{
    CGameObjectArray objects(100, 10);
    // Growth stops below the id space: 100 + 10 k entries, the last step to 32,770 refused.
    for (int i = 0; i < 32760; ++i)
        AddPlain(objects);
    // 100 + 10 * 3266 = 32,760, so the last addition still fits. The additions have used sequences
    // 0 to 32,759, short of the limit of 32,767, so the refusal that follows comes from a lack of
    // entries.
    EXPECT_EQ(objects.GetArraySize(), 32760);
    AddPlain(objects, CGameObjectArray::NO_ROOM);

    // Sequences run out after 32,767 additions, however many entries are free.
    objects.Clean();
    EXPECT_EQ(objects.GetCurrentSequence(), 0);
    LONG nId = -1;
    // Each object is deleted before the next one is added, so free entries cannot be what runs
    // out. The pairs use up sequences 0 to 32,765.
    for (int i = 0; i < 32766; ++i) {
        nId = AddPlain(objects);
        CGameObject* pObject = nullptr;
        ASSERT_EQ(objects.Delete(nId, T0, &pObject, -1), CGameObjectArray::SUCCESS);
        delete pObject;
    }
    nId = AddPlain(objects);
    // The mask leaves the sequence half of the id. Counting from 0, the 32,767th addition gets
    // sequence 32,766, and the one after it is refused.
    EXPECT_EQ(nId & 0xFFFF, 32766);
    AddPlain(objects, CGameObjectArray::NO_ROOM);
}

// The update thread adds, holds, replaces and deletes while the main thread and the search
// thread share: every refusal is retried, and every count is back at 0 at the end.
TEST(CGameObjectArray, ThreeThreadsEndWithNoHolds)
{
    CGameObjectArray objects(8, 4);
    std::vector<LONG> aIds;
    for (int i = 0; i < 16; ++i)
        aIds.push_back(AddPlain(objects));
    std::atomic<LONG> aShared[16];
    for (int i = 0; i < 16; ++i)
        aShared[i] = aIds[i];
    std::atomic<bool> bStop{false};
    auto reader = [&](BYTE nThread) {
        int nSeen = 0;
        // A reader runs until bStop is set but for no fewer than 200 rounds, so it does its share
        // of work even if the update loop ends first.
        for (int nRound = 0; !bStop || nRound < 200; ++nRound) {
            // The step 7 has no common factor with 16, so 16 rounds in a row visit each slot once;
            // nThread shifts the two readers against each other.
            const LONG nId = aShared[(nRound * 7 + nThread) % 16].load();
            CGameObject* pObject = nullptr;
            // A reader may have loaded an id whose object is deleted before the new id is stored
            // in the slot. The call then gives something other than SUCCESS, there is no hold to
            // release, and the round is passed over.
            if (objects.GetShareWaiting(nId, nThread, &pObject) == CGameObjectArray::SUCCESS) {
                nSeen += pObject->m_AIUpdateMask;
                EXPECT_EQ(objects.FreeShare(nId, nThread, -1), CGameObjectArray::SUCCESS);
            }
        }
        return nSeen;
    };
    std::thread main([&] { reader(T1); });
    std::thread search([&] { reader(T2); });
    for (int nRound = 0; nRound < 400; ++nRound) {
        const int nSlot = nRound % 16;
        const LONG nId = aShared[nSlot].load();
        CGameObject* pObject = nullptr;
        ASSERT_EQ(objects.GetDenyWaiting(nId, T0, &pObject), CGameObjectArray::SUCCESS);
        pObject->m_AIUpdateMask = (BYTE)(nRound & 7);
        ASSERT_EQ(objects.FreeDeny(nId, T0, -1), CGameObjectArray::SUCCESS);
        // Every fifth round replaces the object of its slot, which makes 80 replacements in 400
        // rounds. As 5 and 16 have no common factor, each slot is replaced five times.
        if (nRound % 5 == 0) {
            // Success means that no other thread holds the object, so it can be destroyed at once.
            // Until the new id is stored, the readers find the old one refused.
            ASSERT_EQ(objects.DeleteWaiting(nId, T0, &pObject), CGameObjectArray::SUCCESS);
            delete pObject;
            aShared[nSlot] = AddPlain(objects);
        }
    }
    bStop = true;
    main.join();
    search.join();
    EXPECT_EQ(objects.CountHolds(), 0u);
}

// The update thread's shares take no lock while another thread adds (the main thread enters
// its click markers): each id is invalid until its addition and then live with the object,
// whole, behind it, through the table's growth into new blocks.
TEST(CGameObjectArray, UpdateThreadSharesWhileAnotherThreadAdds)
{
    constexpr int nObjects = 300;
    CGameObjectArray objects(8, 4);
    std::thread adder([&] {
        for (int i = 0; i < nObjects; ++i) {
            CGameObject* pObject = new CGameObject;
            // The mask is written before Add makes the object visible. A share that succeeds must
            // therefore see this value, and the comparison below would show an id that became
            // usable too early.
            pObject->m_AIUpdateMask = (BYTE)(i & 0x7F);
            EXPECT_EQ(objects.Add(&pObject->m_id, pObject, -1), CGameObjectArray::SUCCESS);
        }
    });
    // Failures are counted and not asserted: a fatal assertion would leave the function while
    // adder is still joinable, and destroying such a std::thread ends the program.
    int nUnusable = 0;
    for (int i = 0; i < nObjects; ++i) {
        // Nothing is deleted: the i-th addition takes index i and sequence i.
        const LONG nId = ((LONG)i << 16) | i;
        CGameObject* pObject = nullptr;
        BYTE nResult;
        // INVALID_ID is taken as not added yet, because the index is past the highest or the
        // sequence has not been given, and is tried again. Any other failure ends the wait and is
        // counted.
        while ((nResult = objects.GetShare(nId, T0, &pObject, -1)) == CGameObjectArray::INVALID_ID)
            std::this_thread::yield();
        if (nResult != CGameObjectArray::SUCCESS || pObject == nullptr) {
            ++nUnusable;
            continue;
        }
        EXPECT_EQ(pObject->GetId(), nId);
        EXPECT_EQ(pObject->m_AIUpdateMask, (BYTE)(i & 0x7F));
        EXPECT_EQ(objects.FreeShare(nId, T0, -1), CGameObjectArray::SUCCESS);
    }
    adder.join();
    EXPECT_EQ(nUnusable, 0);
    EXPECT_EQ(objects.GetCurrentSequence(), nObjects);
    EXPECT_EQ(objects.CountHolds(), 0u);
}

TEST(CGameObjectArray, RegistersNewObjectsByWhatTheGameIsDoing)
{
    struct Case {
        const char* pszName;
        CTestWorld::Mode mode;
        BYTE bInLoadArea, bInLoadGame;
        LONG nController; // the controlling player the object gets
        bool bHostPair;   // also mapped under the host's own pair
    };
    const LONG nHost = (LONG)CTestWorld::HOST_PLAYER, nClient = (LONG)CTestWorld::CLIENT_PLAYER;
    // In play a new object belongs to the local player's own id, an area load gives it the
    // pseudo-player set below (-3), and a saved game gives it 0. On the host it can be found under
    // the host's id in all three situations, on a client in none.
    const Case aCases[] = {
        {"single player", CTestWorld::Mode::SinglePlayer, 0, 0, 0, false},
        {"host, in play", CTestWorld::Mode::Host, 0, 0, nHost, true},
        {"client, in play", CTestWorld::Mode::Client, 0, 0, nClient, false},
        {"host, area load", CTestWorld::Mode::Host, 1, 0, -3, true},
        {"client, area load", CTestWorld::Mode::Client, 1, 0, -3, false},
        {"host, saved game", CTestWorld::Mode::Host, 0, 1, 0, true},
        {"client, saved game", CTestWorld::Mode::Client, 0, 1, 0, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        world.SetMode(c.mode);
        world.Game().m_bInLoadArea = c.bInLoadArea;
        world.Game().m_bInLoadGame = c.bInLoadGame;
        world.Game().m_nAreaLoadPlayerId = -3;
        world.AddObject(nullptr, {0, 0}); // sequence 0 before the load's first
        // The marker means that no sequence has been recorded yet. It is set after the first
        // object, because in the area-load cases the flag is already on when that object is added.
        // The next object then records sequence 1, which cannot be confused with a zeroed field.
        world.Game().m_nAreaLoadFirstSequence = 0xFFFFFFFF;
        const LONG nId = world.AddObject(nullptr, {0, 0});
        CGameObject* pObject = world.Get(nId);
        ASSERT_NE(pObject, nullptr);
        CGameRemoteObjectArray& remote = world.Game().GetRemoteObjectArray();
        LONG nLocal = -1;
        if (c.mode == CTestWorld::Mode::SinglePlayer) {
            EXPECT_EQ(pObject->m_remoteObjectId, -1);
            EXPECT_FALSE(remote.Find(0, nId, nLocal));
            continue;
        }
        EXPECT_EQ(pObject->m_remotePlayerId, c.nController);
        EXPECT_EQ(pObject->m_remoteObjectId, nId);
        EXPECT_TRUE(remote.Find(c.nController, nId, nLocal));
        EXPECT_EQ(nLocal, nId);
        EXPECT_EQ(remote.Find(nHost, nId, nLocal) == TRUE, c.bHostPair || c.nController == nHost);
        EXPECT_EQ(world.Game().m_nAreaLoadFirstSequence, c.bInLoadArea ? 1u : 0xFFFFFFFFu);
        EXPECT_TRUE(world.NetworkCalls().empty());
    }
}

TEST(CGameObjectArray, AnnouncesContainersAndDeletions)
{
    CTestWorld world;
    world.SetMode(CTestWorld::Mode::Client);
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nContainer = world.AddContainer(pArea, {10, 20});
    // "OA": remote player, remote id, type 0x11, data size 201, then the area's name.
    const std::vector<std::vector<BYTE>> aFrames = world.NetworkFrames();
    ASSERT_EQ(aFrames.size(), 1u);
    ASSERT_EQ(aFrames[0].size(), 3u + 13 + 1 + 6 + 4 + 192);
    EXPECT_EQ(aFrames[0][1], 'O');
    EXPECT_EQ(aFrames[0][2], 'A');
    EXPECT_EQ(aFrames[0][3 + 8], CGameObject::TYPE_CONTAINER);
    // This is the lowest byte of the four-byte data size. The length byte, the six letters and the
    // 4 + 192 bytes after them make 203, which fits in one byte.
    EXPECT_EQ(aFrames[0][3 + 9], 1 + 6 + 4 + 192);
    EXPECT_EQ(aFrames[0][3 + 13], 6);
    EXPECT_EQ(std::string(aFrames[0].begin() + 17, aFrames[0].begin() + 23), "AR0100");
    world.ClearNetworkCalls();

    // A peer's container being built here is not announced back.
    world.App().m_cTarsenMessage.m_bBuildingRemoteObject = 1;
    // While the flag is set, the new container gets no id for the peers either, so its
    // m_remoteObjectId stays -1.
    const LONG nCopy = world.AddContainer(pArea, {30, 20});
    world.App().m_cTarsenMessage.m_bBuildingRemoteObject = 0;
    EXPECT_TRUE(world.NetworkCalls().empty());
    EXPECT_EQ(world.Get(nCopy)->m_remoteObjectId, -1);

    // The client asks the host to delete what it controls; the mappings go with it.
    CGameObject* pObject = nullptr;
    ASSERT_EQ(world.Objects().Delete(nContainer, CGameObjectArray::THREAD_ASYNCH, &pObject, -1),
              CGameObjectArray::SUCCESS);
    delete pObject;
    const std::vector<std::string> asCalls = world.NetworkCalls();
    ASSERT_EQ(asCalls.size(), 1u);
    EXPECT_EQ(asCalls[0], "Od to Host 02200000" + std::string("00000000"));
    LONG nLocal = -1;
    EXPECT_FALSE(world.Game().GetRemoteObjectArray().Find((LONG)CTestWorld::CLIENT_PLAYER, nContainer, nLocal));
    world.ExpectNoHolds();
}

TEST(CGameObjectArray, AnyCreatureInStatesFourteenOrFifteenBlocksRest)
{
    struct Case { const char* pszName; DWORD dwStateFlags; BOOL bInParty; BOOL bRests; };
    // 0x3FFF | 0x10000 sets bits 0 to 13 and bit 16, the neighbours on both sides of the two
    // blocking bits, so a mask that is too wide would fail the last case.
    const Case aCases[] = {
        {"nothing set", 0x0, FALSE, TRUE},
        {"bit 15 outside the party", 0x8000, FALSE, FALSE},
        {"bit 15 in the party", 0x8000, TRUE, FALSE},
        {"bit 14", 0x4000, FALSE, FALSE},
        {"other bits", 0x3FFF | 0x10000, TRUE, TRUE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        CGameArea* pArea = world.AddArea("AR0100");
        // A plain object and a creature without flags are entered first, so the check has to get
        // past both before it meets the creature under test.
        world.AddObject(pArea, {10, 10});
        world.AddCreature(pArea, {50, 50});
        const LONG nId = world.AddCreature(pArea, {100, 100});
        world.Creature(nId)->m_baseStats.SetStateFlags(c.dwStateFlags);
        if (c.bInParty)
            world.AddPartyMember(nId);
        // A freed entry in between is passed over.
        const LONG nGone = world.AddCreature(pArea, {150, 150});
        world.Creature(nGone)->RemoveFromArea();
        EXPECT_EQ(world.Objects().NoCreatureBlocksRest(), c.bRests);
        world.ExpectNoHolds();
    }
}
