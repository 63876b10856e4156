// The container and door messages between two machines: one slot and the whole item list of a
// container, its lock and trap state, a door's toggle and state, and the lock change that
// answers with a state message; hostile item lists are refused.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <string>

#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageContainerStatus.h"
#include "Tarsen/messages/CMessageDoorStatus.h"
#include "Tarsen/messages/CMessageFactory.h"
#include "Tarsen/messages/CMessageSetContainerItem.h"
#include "Tarsen/messages/CMessageSetContainerItems.h"
#include "Tarsen/messages/CMessageSetLocked.h"
#include "Tarsen/messages/CMessageToggleDoor.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/rules/CItem.h"
#include "support/FrameReadBack.h"
#include "support/MessageFrames.h"
#include "support/TestPeers.h"

namespace {
namespace ContainerMessageTests {

constexpr LONG CONTAINER_HOST = (LONG)CTestWorld::HOST_PLAYER;

std::string ContainerPair(LONG nObject)
{
    return "pair " + std::to_string(CONTAINER_HOST) + " " + std::to_string(nObject) + "\n";
}

std::string ContainerItemLine(const char* pszName, int nCount, DWORD dwFlags)
{
    return std::string("resref8 ") + pszName + "\nu16 " + std::to_string(nCount) + "\nu16 0\nu16 0\nu16 0\nu32 " +
           std::to_string(dwFlags) + "\n";
}

CItem* NewItem(const char* pszName, WORD nCount = 1)
{
    return new CItem(CResRef(pszName), nCount, 0, 0, 0, 0);
}

std::string SlotNames(const CGameContainer& container)
{
    std::string s;
    for (int i = 0; i < container.GetItemCount(); ++i) {
        const CItem* pItem = container.GetItem(i);
        s += pItem != nullptr ? pItem->GetResRef().FormatResRef().GetString() : std::string("-");
        s += i + 1 < container.GetItemCount() ? " " : "";
    }
    return s;
}

// A container (and, when asked, a door) of the host's and its copy on the client under the
// same pair.
struct CSharedContainer {
    CTestPeers peers;
    LONG nHost = -1;
    LONG nClient = -1;

    CSharedContainer()
    {
        const std::pair<LONG, LONG> ids = Share([](CTestWorld& w, CGameArea* pArea) {
            return w.AddContainer(pArea, {80, 80});
        });
        nHost = ids.first;
        nClient = ids.second;
    }
    // The door's id on the host and on the client.
    std::pair<LONG, LONG> AddDoor(DWORD dwFlags)
    {
        return Share([dwFlags](CTestWorld& w, CGameArea* pArea) {
            CGameDoor* pDoor = new CGameDoor;
            pDoor->m_dwFlags = dwFlags;
            return w.Place(pDoor, pArea, {300, 300}, CAIObjectType(0));
        });
    }
    template <class F> std::pair<LONG, LONG> Share(F make)
    {
        CTestWorld& host = peers.On(peers.Host());
        const LONG nOnHost = make(host, HostArea());
        CGameObject* pObject = host.Get(nOnHost);
        // A container's host sends its image, from which the client makes its own copy.
        LONG nOnClient = -1;
        ClientArea();
        peers.Pump(host);
        peers.Pump(peers.Client());
        if (peers.Client().Game().GetRemoteObjectArray().Find(pObject->m_remotePlayerId, pObject->m_remoteObjectId,
                                                              nOnClient)) {
            peers.On(peers.Host());
            return {nOnHost, nOnClient};
        }
        CTestWorld& client = peers.On(peers.Client());
        client.App().m_cTarsenMessage.m_bBuildingRemoteObject = 1;
        nOnClient = make(client, ClientArea());
        client.App().m_cTarsenMessage.m_bBuildingRemoteObject = 0;
        CGameObject* pCopy = client.Get(nOnClient);
        pCopy->m_remotePlayerId = pObject->m_remotePlayerId;
        pCopy->m_remoteObjectId = pObject->m_remoteObjectId;
        client.Game().GetRemoteObjectArray().AddLocal(pObject->m_remotePlayerId, pObject->m_remoteObjectId, nOnClient);
        peers.On(peers.Host());
        return {nOnHost, nOnClient};
    }
    CGameArea* HostArea() { return AreaOf(peers.Host()); }
    CGameArea* ClientArea() { return AreaOf(peers.Client()); }
    CGameContainer* OnHost() { return peers.On(peers.Host()).Get<CGameContainer>(nHost); }
    CGameContainer* OnClient() { return peers.On(peers.Client()).Get<CGameContainer>(nClient); }
    // The host's queued messages go out and the client takes them in.
    void Deliver()
    {
        peers.Pump(peers.Host());
        peers.Pump(peers.Client());
        peers.On(peers.Host());
    }

private:
    static CGameArea* AreaOf(CTestWorld& world)
    {
        if (world.Game().m_apArea[0] == nullptr)
            world.AddArea("AR0100", 2000, 1500, true);
        return world.Game().m_apArea[0];
    }
};

} // namespace ContainerMessageTests
} // namespace

using namespace ContainerMessageTests;

TEST(CMessage_Containers, ItemFramesAreTheWritersBytes)
{
    CSharedContainer s;
    CGameContainer* pChest = s.OnHost();
    CMessageSetContainerItem put(CItem(CResRef("SWORD"), 3, 0, 0, 0, 0), 2, 1, s.nHost, s.nHost);
    put.m_record.m_flags = 4;
    std::vector<BYTE> aFrame = MarshalFrame(put);
    EXPECT_EQ(aFrame.size(), 27u + 5);
    EXPECT_EQ(aFrame, WrittenFrame("subtype 12\n" + ContainerPair(s.nHost) + "s16 2\nu8 1\n" + ContainerItemLine("SWORD", 3, 4)));
    CMessageSetContainerItem empty;
    empty.m_targetId = s.nHost;
    EXPECT_EQ(MarshalFrame(empty).size(), 27u);

    // Five slots, two of them full: 15 + 2 x 15 + the two names.
    pChest->ExtendSlots(5);
    pChest->SetItem(1, NewItem("SWORD", 2));
    pChest->SetItem(3, NewItem("POTN01"));
    ASSERT_EQ(SlotNames(*pChest), "- SWORD - POTN01 -");
    CMessageSetContainerItems list(*pChest, s.nHost, s.nHost);
    aFrame = MarshalFrame(list);
    EXPECT_EQ(aFrame.size(), 15u + 2 * 15 + 5 + 6);
    const DWORD dwFlags = pChest->GetItem(1)->m_flags;
    EXPECT_EQ(aFrame, WrittenFrame("subtype 13\n" + ContainerPair(s.nHost) + "u16 5\ns16 2\ns16 1\n" +
                                   ContainerItemLine("SWORD", 2, dwFlags) + "s16 3\n" +
                                   ContainerItemLine("POTN01", 1, pChest->GetItem(3)->m_flags)));
    s.peers.On(s.peers.Client());
    CMessageSetContainerItems received;
    ASSERT_TRUE(received.Unmarshal(aFrame.data(), (DWORD)aFrame.size()));
    EXPECT_EQ(received.m_targetId, s.nClient);
    EXPECT_EQ(received.m_nSlots, 5);
    ASSERT_EQ(received.m_aEntries.size(), 2u);
    EXPECT_EQ(received.m_aEntries[1].nSlot, 3);
}

TEST(CMessage_Containers, TheItemListReachesTheOtherMachine)
{
    CSharedContainer s;
    CGameContainer* pClientChest = s.OnClient();
    for (const char* psz : {"OLD1", "OLD2", "OLD3", "OLD4", "OLD5", "OLD6"})
        pClientChest->AddItem(NewItem(psz));
    const size_t nPending = s.peers.Client().Game().m_aPendingItems.size();
    CGameContainer* pChest = s.OnHost();
    pChest->AddItem(NewItem("SWORD"));
    pChest->AddItem(NewItem("POTN01"));
    pChest->ExtendSlots(5);
    // A slot put on the host, where it is controlled: the others hear the whole list.
    s.peers.Host().App().m_cMessageDispatcher.QueueMessage(
        new CMessageSetContainerItem(CItem(CResRef("ARROW"), 20, 0, 0, 0, 0), 3, 0, s.nHost, s.nHost), FALSE);
    s.Deliver();
    EXPECT_EQ(SlotNames(*s.OnHost()), "SWORD POTN01 - ARROW -");
    s.Deliver();
    // The shorter list empties the client's extra slots; their items wait in the pending list.
    EXPECT_EQ(SlotNames(*s.OnClient()), "SWORD POTN01 - ARROW - -");
    EXPECT_EQ(s.peers.Client().Game().m_aPendingItems.size(), nPending + 6);

    // An empty name empties the slot; the compress flag closes the holes, and the peers hear
    // the list.
    s.peers.Host().ClearMessages();
    CMessageSetContainerItem take;
    take.m_targetId = s.nHost;
    take.m_nSlot = 0;
    take.m_nFlag = 1;
    s.peers.On(s.peers.Host());
    take.Run();
    EXPECT_EQ(SlotNames(*s.OnHost()), "POTN01 ARROW");
    const std::vector<std::string>& asSent = s.peers.Host().Messages();
    ASSERT_FALSE(asSent.empty());
    for (const std::string& sSent : asSent)
        EXPECT_EQ(sSent.rfind("CMessageSetContainerItems ", 0), 0u) << sSent;
    s.Deliver();
    EXPECT_EQ(SlotNames(*s.OnClient()), "POTN01 ARROW - - - -"); // its slots past the list stay, empty
}

TEST(CMessage_Containers, AnAddedItemReachesEveryMachineThroughTheController)
{
    CSharedContainer s;
    auto sent = [](CTestWorld& world, const std::string& sClass) {
        size_t n = 0;
        for (const std::string& sMessage : world.Messages())
            n += sMessage.rfind(sClass + " ", 0) == 0 ? 1 : 0;
        return n;
    };
    // Where it is controlled the item is in at once, and the others hear the whole list.
    s.peers.Host().ClearMessages();
    ASSERT_TRUE(s.OnHost()->SendAddItem(NewItem("SWORD"), 1, 0x7FFF));
    EXPECT_EQ(SlotNames(*s.OnHost()), "SWORD");
    EXPECT_EQ(sent(s.peers.Host(), "CMessageSetContainerItems"), 1u);
    EXPECT_EQ(sent(s.peers.Host(), "CMessageSetContainerItem"), 0u);
    s.Deliver();
    EXPECT_EQ(SlotNames(*s.OnClient()), "SWORD");

    // Elsewhere the item is in at once too, and the controller is asked to add a copy; its
    // list then reaches every machine.
    CTestWorld& client = s.peers.On(s.peers.Client());
    client.ClearMessages();
    ASSERT_TRUE(s.OnClient()->SendAddItem(NewItem("POTN01", 3), 1, 0x7FFF));
    EXPECT_EQ(SlotNames(*s.OnClient()), "SWORD POTN01");
    EXPECT_EQ(sent(client, "CMessageSetContainerItem"), 1u);
    EXPECT_EQ(sent(client, "CMessageSetContainerItems"), 0u);
    s.Deliver();
    EXPECT_EQ(SlotNames(*s.OnHost()), "SWORD POTN01");
    EXPECT_EQ(s.OnHost()->GetItem(1)->m_useCount1, 3); // the copy keeps its charges
    s.peers.On(s.peers.Client());
    EXPECT_EQ(SlotNames(*s.OnClient()), "SWORD POTN01");
    // A full container takes nothing and asks for nothing.
    client.ClearMessages();
    CItem* pRefused = NewItem("ARROW");
    EXPECT_FALSE(s.OnClient()->SendAddItem(pRefused, 1, 2));
    delete pRefused;
    EXPECT_TRUE(client.Messages().empty());
    s.peers.On(s.peers.Host());
}

TEST(CMessage_Containers, HostileItemFramesAreRefused)
{
    CSharedContainer s;
    using Fault = fixtures::GameMessageFault;
    const std::string sEntry = "s16 1\n" + ContainerItemLine("SWORD", 1, 0);
    const std::vector<CRefusedFrameRow> aCases = {
        {"n-1025", "subtype 13\n" + ContainerPair(s.nHost) + "u16 1025\ns16 1\n" + sEntry, Fault::None},
        {"k past n", "subtype 13\n" + ContainerPair(s.nHost) + "u16 1\ns16 2\n" + sEntry + "s16 0\n" + ContainerItemLine("A", 1, 0),
         Fault::None},
        {"negative k", "subtype 13\n" + ContainerPair(s.nHost) + "u16 4\ns16 -1\n", Fault::None},
        {"slot-past-n", "subtype 13\n" + ContainerPair(s.nHost) + "u16 1\ns16 1\n" + sEntry, Fault::None},
        {"negative slot", "subtype 13\n" + ContainerPair(s.nHost) + "u16 4\ns16 1\ns16 -1\n" + ContainerItemLine("A", 1, 0), Fault::None},
        {"duplicate-slot", "subtype 13\n" + ContainerPair(s.nHost) + "u16 4\ns16 2\n" + sEntry + sEntry, Fault::None},
        {"fewer entries than k", "subtype 13\n" + ContainerPair(s.nHost) + "u16 4\ns16 2\n" + sEntry, Fault::None},
        {"list resref-length-9", "subtype 13\n" + ContainerPair(s.nHost) + "u16 4\ns16 1\n" + sEntry, Fault::LongResRef},
        {"list truncated", "subtype 13\n" + ContainerPair(s.nHost) + "u16 4\ns16 1\n" + sEntry, Fault::Truncated},
        {"item resref-length-9", "subtype 12\n" + ContainerPair(s.nHost) + "s16 0\nu8 0\n" + ContainerItemLine("SWORD", 1, 0),
         Fault::LongResRef},
        {"item for no one here", "subtype 12\n" + ContainerPair(s.nHost) + "s16 0\nu8 0\n" + ContainerItemLine("SWORD", 1, 0),
         Fault::UnmappedPair},
        {"item truncated", "subtype 12\n" + ContainerPair(s.nHost) + "s16 0\nu8 0\n" + ContainerItemLine("SWORD", 1, 0),
         Fault::Truncated},
    };
    s.peers.On(s.peers.Client());
    ExpectRowsRefused(aCases);
    // A slot outside the container is left alone: the item goes nowhere.
    CGameContainer* pChest = s.OnClient();
    pChest->AddItem(NewItem("KEEP"));
    for (SHORT nSlot : {(SHORT)-1, (SHORT)2, (SHORT)0x7FFE}) {
        SCOPED_TRACE(nSlot);
        CMessageSetContainerItem put(CItem(CResRef("SWORD"), 1, 0, 0, 0, 0), nSlot, 1, s.nClient, s.nClient);
        put.Run();
        EXPECT_EQ(SlotNames(*pChest), "KEEP");
    }
    s.peers.Client().ExpectNoHolds();
}

TEST(CMessage_Containers, LocksAndStatesReachTheOtherMachine)
{
    CSharedContainer s;
    CGameContainer* pChest = s.OnHost();
    pChest->m_dwFlags = 0x8;
    pChest->m_nTrapped = 1;
    s.peers.Host().App().m_cMessageDispatcher.QueueMessage(new CMessageSetLocked(0x9, s.nHost, s.nHost), FALSE);
    s.Deliver();
    s.Deliver();
    EXPECT_EQ(s.OnHost()->m_dwFlags, 0x9u);
    EXPECT_EQ(s.OnClient()->m_dwFlags, 0x9u); // the whole word
    EXPECT_EQ(s.OnClient()->m_nTrapped, 1);

    // A door: only its locked bit changes, and its state follows on the other machine; a
    // state message to the state a door has copies the flags and trap values only.
    const std::pair<LONG, LONG> door = s.AddDoor(0x1 | 0x4);
    s.peers.Host().App().m_cMessageDispatcher.QueueMessage(new CMessageSetLocked(0xFFFFFFFF, door.first, door.first),
                                                           FALSE);
    s.Deliver();
    s.Deliver();
    EXPECT_EQ(s.peers.On(s.peers.Host()).Get<CGameDoor>(door.first)->m_dwFlags, 0x7u);
    CGameDoor* pClientDoor = s.peers.On(s.peers.Client()).Get<CGameDoor>(door.second);
    EXPECT_EQ(pClientDoor->m_dwFlags, 0x7u);
    pClientDoor->m_nTrapDetected = 0;
    CMessageDoorStatus same;
    same.m_targetId = door.second;
    same.m_nOpen = 1;
    same.m_dwFlags = 0x1 | 0x20;
    same.m_nTrapDetected = 1;
    same.Run();
    EXPECT_EQ(pClientDoor->m_dwFlags, 0x21u);
    EXPECT_TRUE(pClientDoor->IsOpen());
    EXPECT_EQ(pClientDoor->m_nTrapDetected, 1);
    s.peers.Client().ExpectNoHolds();
    s.peers.Host().ExpectNoHolds();
}
