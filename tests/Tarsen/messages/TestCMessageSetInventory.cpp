// A creature's whole equipment sent to the other machines (the frame is the writer's bytes,
// hostile frames are refused and free what they built, the receiving copy replaces only the
// slots that differ), an item taken out of one slot, and a new facing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/creatures/CGameSpriteEquipLog.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageFactory.h"
#include "Tarsen/messages/CMessageSetDirection.h"
#include "Tarsen/messages/CMessageSetInventory.h"
#include "Tarsen/messages/CMessageTakeItemFromSlot.h"
#include "Tarsen/rules/CItem.h"
#include "support/FrameReadBack.h"
#include "support/MessageFrames.h"
#include "support/TestPeers.h"

namespace {
namespace SetInventoryTests {

using SetInventorySlots = CGameSpriteEquipment;
// Each frame built here names its creature by this player together with the host's own id for it,
// whichever machine reads the frame.
constexpr LONG SETINVENTORY_HOST = (LONG)CTestWorld::HOST_PLAYER;

// Takes the host's id of the creature, not the client's: the reader turns it into its own id,
// which the tests check against aIds[1].
std::string SetInventoryPair(LONG nTarget)
{
    return "pair " + std::to_string(SETINVENTORY_HOST) + " " + std::to_string(nTarget) + "\n";
}

// One item as the writer puts it: slot, name, three counts around a zero field, flags. It takes 15
// bytes plus the letters of the name, so "SWORD" makes 20. Only the first count and the flags
// vary; the other three fields stay 0.
std::string SetInventoryRecord(int nSlot, const char* pszName, int nCount0 = 1, unsigned dwFlags = 0)
{
    return "s16 " + std::to_string(nSlot) + "\nresref8 " + pszName + "\ns16 " + std::to_string(nCount0) +
           "\ns16 0\ns16 0\ns16 0\nu32 " + std::to_string(dwFlags) + "\n";
}

// Writes the slot array directly instead of going through any equip call, so it can prepare either
// copy without the effects of wearing an item. A null name empties the slot. A pointer taken
// earlier to the slot's item dangles afterwards.
void Put(CGameSprite* pSprite, int nSlot, const char* pszItem, WORD nCount = 1)
{
    // The slot owns its item, so the old one is deleted before the pointer is overwritten; for an
    // empty slot this deletes null, which does nothing.
    delete pSprite->m_equipment.m_items[nSlot];
    pSprite->m_equipment.m_items[nSlot] = pszItem != nullptr ? new CItem(CResRef(pszItem), nCount, 0, 0, 0, 0) : nullptr;
}

// Two machines sharing one creature that the host controls. aIds[0] is its id on the host and
// aIds[1] its id on the client, and the two must not be mixed. The equip log is a static pointer
// into aTrace, so only one of these objects can listen at a time.
struct CInventoryPeers {
    CTestPeers peers;
    std::vector<LONG> aIds;
    CGameSprite* pHost = nullptr;
    CGameSprite* pClient = nullptr;
    std::vector<std::string> aTrace;

    // Both copies start with the same fist in slot 10 and have it selected, so a later difference
    // comes from what the test itself changes.
    CInventoryPeers()
    {
        aIds = peers.AddSharedCreature(peers.Host());
        pHost = peers.Host().Creature(aIds[0]);
        pClient = peers.Client().Creature(aIds[1]);
        for (CGameSprite* p : {pHost, pClient}) {
            Put(p, SetInventorySlots::SLOT_FIST, "00FIST");
            p->m_equipment.m_selectedWeapon = SetInventorySlots::SLOT_FIST;
        }
        CGameSpriteEquipLog::s_pLines = &aTrace;
    }
    // Runs before the members are destroyed. aTrace goes before peers does, so a pointer left set
    // would let the teardown of the worlds, or a later test, write to a dead vector.
    ~CInventoryPeers() { CGameSpriteEquipLog::s_pLines = nullptr; }

    // The message is given nothing but ids, so the frame shows the host creature's equipment as it
    // stands at this call. The host is left as the current machine.
    std::vector<BYTE> HostFrame()
    {
        peers.On(peers.Host());
        CMessageSetInventory message(aIds[0], aIds[0]);
        return MarshalFrame(message);
    }
    // The frame run on the client as a received one from the player.
    void Receive(const std::vector<BYTE>& aFrame, const char* pszSender = "Host")
    {
        // HostFrame leaves the host current, and ids and creatures are looked up on the current
        // machine, so the client has to be selected before the frame is read.
        peers.On(peers.Client());
        // Cleared per frame, so the trace holds only what the latest frame put on or took off.
        aTrace.clear();
        peers.Client().App().m_cMessageDispatcher.ReceiveFrame(
            peers.Client().Network().FindPlayerLocationByName(pszSender, TRUE), aFrame.data(), (DWORD)aFrame.size());
        peers.Pump(peers.Client());
    }
};

} // namespace SetInventoryTests
} // namespace

using namespace SetInventoryTests;

TEST(CMessageSetInventory, FramesAreTheWritersBytes)
{
    CInventoryPeers t;
    // The fixture gave the host a fist; without it the record count is 0 and only the fixed part
    // of the frame remains.
    Put(t.pHost, SetInventorySlots::SLOT_FIST, nullptr);
    EXPECT_EQ(t.HostFrame(), WrittenFrame("subtype 55\n" + SetInventoryPair(t.aIds[0]) + "s16 0\nu8 10\ns16 0\nu8 0\n"));
    // 3 bytes up to and including the subtype, 8 for the pair, then 2 + 1 + 2 + 1 for the record
    // count, the selected weapon, a zero field and the weapon set.
    EXPECT_EQ(t.HostFrame().size(), 17u) << "no items: 17 bytes";

    Put(t.pHost, SetInventorySlots::SLOT_FIST, "00FIST");
    // Slots are filled in the order 10, 45, 20, while the records are expected as 10, 20, 45: the
    // writer goes by slot number.
    Put(t.pHost, 45, "SWORD", 3);
    Put(t.pHost, 20, "POTION", 0);
    // Identified items: a new item that is not is marked so by its constructor.
    t.pHost->m_equipment.m_items[10]->m_flags = 0x1;
    // A flag above the low 16 bits shows that the whole 32-bit field travels.
    t.pHost->m_equipment.m_items[20]->m_flags = 0x10005;
    t.pHost->m_equipment.m_items[45]->m_flags = 0x1;
    t.pHost->m_selectedWeaponSet = 1;
    const std::vector<BYTE> aFrame = t.HostFrame();
    EXPECT_EQ(aFrame, WrittenFrame("subtype 55\n" + SetInventoryPair(t.aIds[0]) + "s16 3\nu8 10\ns16 0\nu8 1\n" +
                                   SetInventoryRecord(10, "00FIST", 1, 0x1) + SetInventoryRecord(20, "POTION", 0, 0x10005) +
                                   SetInventoryRecord(45, "SWORD", 3, 0x1)));
    // Each record is 15 bytes plus its name: 17 + 21 + 21 + 20 = 79.
    EXPECT_EQ(aFrame.size(), 17u + (15 + 6) + (15 + 6) + (15 + 5));

    // Read back on the client, it writes the same bytes again.
    t.peers.On(t.peers.Client());
    // A new message, filled by the frame alone. The client's creature still holds just its fist,
    // so the three records written back below can only come from the message.
    std::unique_ptr<CMessage> pBack(CMessageFactory::Create(55));
    ASSERT_TRUE(pBack->Unmarshal(aFrame.data(), (DWORD)aFrame.size())) << pBack->GetRefusal();
    // Reading turned the host's id into the client's; writing turns it back, or the bytes compared
    // next would differ.
    EXPECT_EQ(pBack->m_targetId, t.aIds[1]);
    EXPECT_EQ(MarshalFrame(*pBack), aFrame);
    t.peers.Host().ExpectNoHolds();
    t.peers.Client().ExpectNoHolds();
}

TEST(CMessageSetInventory, HostileFramesAreRefused)
{
    CInventoryPeers t;
    using Fault = fixtures::GameMessageFault;
    // A valid beginning shared by all rows, so that a refusal is due to what the row appends or to
    // its fault.
    const std::string sHead = "subtype 55\n" + SetInventoryPair(t.aIds[0]);
    // Slots run from 0 to 50, which makes 51 records the most a frame can hold without naming a
    // slot twice. Faults other than None damage the written bytes, for cases the description
    // itself cannot express.
    const std::vector<CRefusedFrameRow> aCases = {
        {"slot-51", sHead + "s16 1\nu8 10\ns16 0\nu8 0\n" + SetInventoryRecord(51, "SWORD"), Fault::None},
        {"slot -1", sHead + "s16 1\nu8 10\ns16 0\nu8 0\n" + SetInventoryRecord(-1, "SWORD"), Fault::None},
        {"duplicate-slot", sHead + "s16 2\nu8 10\ns16 0\nu8 0\n" + SetInventoryRecord(20, "SWORD") + SetInventoryRecord(20, "AXE"),
         Fault::None},
        {"set-4", sHead + "s16 0\nu8 10\ns16 0\nu8 4\n", Fault::None},
        {"52 records", sHead + "s16 52\nu8 10\ns16 0\nu8 0\n", Fault::None},
        {"negative count", sHead + "s16 -1\nu8 10\ns16 0\nu8 0\n", Fault::None},
        {"long-resref", sHead + "s16 1\nu8 10\ns16 0\nu8 0\n" + SetInventoryRecord(20, "SWORD"), Fault::LongResRef},
        {"bad resref", sHead + "s16 1\nu8 10\ns16 0\nu8 0\n" + SetInventoryRecord(20, "SWORD"), Fault::BadResRef},
        {"record past the end", sHead + "s16 2\nu8 10\ns16 0\nu8 0\n" + SetInventoryRecord(20, "SWORD"), Fault::None},
        {"truncated", sHead + "s16 1\nu8 10\ns16 0\nu8 0\n" + SetInventoryRecord(20, "SWORD"), Fault::Truncated},
        {"trailing", sHead + "s16 1\nu8 10\ns16 0\nu8 0\n" + SetInventoryRecord(20, "SWORD"), Fault::TrailingBytes},
    };
    t.peers.On(t.peers.Client());
    for (const CRefusedFrameRow& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const std::vector<BYTE> aFrame = WrittenFrame(c.sFrame, c.fault);
        // A new message per row, so that neither items nor a refusal reason carry over from the
        // row before.
        std::unique_ptr<CMessage> pMessage(CMessageFactory::Create(55));
        EXPECT_FALSE(pMessage->Unmarshal(aFrame.data(), (DWORD)aFrame.size()));
        EXPECT_NE(pMessage->GetRefusal(), nullptr);
        // Through the dispatcher too: the creature's copy keeps its items.
        t.Receive(aFrame);
        // The sender is the host, who controls the creature, so it is the content that gets these
        // frames refused. Slot 20 starts empty and most rows aim at it, so a half-applied frame
        // would show here.
        EXPECT_EQ(t.pClient->m_equipment.m_items[20], nullptr);
    }
    t.peers.Client().ExpectNoHolds();
}

TEST(CMessageSetInventory, OnlyTheControllerIsHeard)
{
    // Two clients, so that a player exists who is neither the receiver nor the controller.
    CTestPeers peers(2);
    const std::vector<LONG> aIds = peers.AddSharedCreature(peers.Host());
    CGameSprite* pCopy = peers.Client(0).Creature(aIds[1]);
    const std::vector<BYTE> aFrame =
        WrittenFrame("subtype 55\n" + SetInventoryPair(aIds[0]) + "s16 1\nu8 10\ns16 0\nu8 0\n" + SetInventoryRecord(20, "SWORD"));
    peers.On(peers.Client(0));
    // Location 2 is the other client. The pair inside the frame still names the host, so a check
    // that believed the frame instead of its sender would let it through.
    peers.Client(0).App().m_cMessageDispatcher.ReceiveFrame(2, aFrame.data(), (DWORD)aFrame.size());
    peers.Pump(peers.Client(0));
    EXPECT_EQ(pCopy->m_equipment.m_items[20], nullptr) << "a player who does not control the creature is refused";
    // The same bytes from location 0, the host: only the sender has changed, which rules out a
    // fault in the frame as the reason for the first refusal.
    peers.Client(0).App().m_cMessageDispatcher.ReceiveFrame(0, aFrame.data(), (DWORD)aFrame.size());
    peers.Pump(peers.Client(0));
    ASSERT_NE(pCopy->m_equipment.m_items[20], nullptr) << "its controller is heard";
    peers.Client(0).ExpectNoHolds();
}

TEST(CMessageSetInventory, RunReplacesOnlyWhatDiffers)
{
    CInventoryPeers t;
    // Equal contents but separate objects on the two machines, so sameness has to be decided by
    // the items' values and not by their addresses.
    for (CGameSprite* p : {t.pHost, t.pClient}) {
        Put(p, 1, "ARMOR");
        Put(p, 20, "POTION", 5);
        Put(p, 43, "SWORD");
    }
    // Kept to tell an untouched item from an equal one put in its place. Once its slot has been
    // replaced, such a pointer is only compared and never followed.
    CItem* const pArmor = t.pClient->m_equipment.m_items[1];
    CItem* const pPotion = t.pClient->m_equipment.m_items[20];
    CItem* const pFist = t.pClient->m_equipment.m_items[SetInventorySlots::SLOT_FIST];
    COrvGame& clientGame = t.peers.Client().Game();
    const size_t nPending = clientGame.m_aPendingItems.size();

    // The same equipment: no slot changes, nothing goes on or off.
    t.Receive(t.HostFrame());
    EXPECT_EQ(t.pClient->m_equipment.m_items[1], pArmor);
    EXPECT_EQ(t.pClient->m_equipment.m_items[20], pPotion);
    EXPECT_EQ(t.pClient->m_equipment.m_items[SetInventorySlots::SLOT_FIST], pFist);
    EXPECT_TRUE(t.aTrace.empty()) << ::testing::PrintToString(t.aTrace);
    // The frame brought four items: fist, armour, potion and sword. No slot took one, so all four
    // wait in the pending list.
    EXPECT_EQ(clientGame.m_aPendingItems.size(), nPending + 4) << "the received copies are let go of";

    // A changed usage count alone replaces the item; the old one is let go of.
    t.pHost->m_equipment.m_items[20]->m_useCount1 = 4;
    t.Receive(t.HostFrame());
    ASSERT_NE(t.pClient->m_equipment.m_items[20], nullptr);
    EXPECT_NE(t.pClient->m_equipment.m_items[20], pPotion);
    EXPECT_EQ(t.pClient->m_equipment.m_items[20]->m_useCount1, 4);
    EXPECT_EQ(t.pClient->m_equipment.m_items[1], pArmor);

    // The fist is replaced without being taken off; worn armour comes off first.
    Put(t.pHost, SetInventorySlots::SLOT_FIST, "00MFIST2");
    Put(t.pHost, 1, "PLATE");
    t.Receive(t.HostFrame());
    EXPECT_EQ(t.pClient->m_equipment.m_items[SetInventorySlots::SLOT_FIST]->GetResRef(), CResRef("00MFIST2"));
    // The log writes a minus and the slot number for an item taken off. std::count compares whole
    // strings, so "-10" is not counted as "-1" in the next check.
    EXPECT_EQ(std::count(t.aTrace.begin(), t.aTrace.end(), "-10"), 0) << ::testing::PrintToString(t.aTrace);
    EXPECT_EQ(std::count(t.aTrace.begin(), t.aTrace.end(), "-1"), 1) << ::testing::PrintToString(t.aTrace);

    // A frame without a fist leaves the fist in place of nothing.
    Put(t.pHost, SetInventorySlots::SLOT_FIST, nullptr);
    Put(t.pHost, 43, nullptr);
    t.pHost->m_selectedWeaponSet = 2;
    t.Receive(t.HostFrame());
    // An empty slot in the frame clears the client's slot, as it does for 43, except for the fist,
    // which is kept.
    ASSERT_NE(t.pClient->m_equipment.m_items[SetInventorySlots::SLOT_FIST], nullptr);
    EXPECT_EQ(t.pClient->m_equipment.m_items[43], nullptr);
    EXPECT_EQ(t.pClient->m_selectedWeaponSet, 2);
    t.peers.Client().ExpectNoHolds();
}

TEST(CMessageSetInventory, SlotAndFacingFrames)
{
    CInventoryPeers t;
    const LONG nHostId = t.aIds[0];
    t.peers.On(t.peers.Host());
    CMessageTakeItemFromSlot take(46, nHostId, nHostId);
    EXPECT_EQ(MarshalFrame(take), WrittenFrame("subtype 34\n" + SetInventoryPair(nHostId) + "s16 46\n"));
    CMessageSetDirection face(15, nHostId, nHostId);
    EXPECT_EQ(MarshalFrame(face), WrittenFrame("subtype 4\n" + SetInventoryPair(nHostId) + "u16 15\n"));
    EXPECT_EQ(MarshalFrame(face).size(), 13u);

    t.peers.On(t.peers.Client());
    // bTaken says whether Unmarshal must accept the frame.
    struct Case {
        const char* pszName;
        std::string sFrame;
        bool bTaken;
    };
    // The limits are tried from both sides: slot 50 is the last one taken, and facings end at 15.
    // The short row gives one byte where the facing needs two.
    const Case aCases[] = {
        {"slot 50", "subtype 34\n" + SetInventoryPair(nHostId) + "s16 50\n", true},
        {"slot 51", "subtype 34\n" + SetInventoryPair(nHostId) + "s16 51\n", false},
        {"slot -1", "subtype 34\n" + SetInventoryPair(nHostId) + "s16 -1\n", false},
        {"facing 0", "subtype 4\n" + SetInventoryPair(nHostId) + "u16 0\n", true},
        {"facing-16", "subtype 4\n" + SetInventoryPair(nHostId) + "u16 16\n", false},
        {"facing short", "subtype 4\n" + SetInventoryPair(nHostId) + "u8 1\n", false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const std::vector<BYTE> aFrame = WrittenFrame(c.sFrame);
        // Byte 2 of a frame is the subtype, so one loop can serve both message classes.
        std::unique_ptr<CMessage> pMessage(CMessageFactory::Create(aFrame[2]));
        ASSERT_NE(pMessage, nullptr);
        EXPECT_EQ(pMessage->Unmarshal(aFrame.data(), (DWORD)aFrame.size()) == TRUE, c.bTaken);
        if (c.bTaken) {
            EXPECT_EQ(pMessage->m_targetId, t.aIds[1]);
        }
    }
}

TEST(CMessageSetInventory, TakingAnItemFromASlot)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nId = world.AddCreature(pArea, {100, 100});
    CGameSprite* pSprite = world.Creature(nId);
    Put(pSprite, SetInventorySlots::SLOT_FIST, "00FIST");
    pSprite->m_equipment.m_selectedWeapon = SetInventorySlots::SLOT_FIST;
    Put(pSprite, 46, "SHIELD");
    Put(pSprite, 16, "POTION");
    Put(pSprite, 42, "MAGIC");
    Put(pSprite, 43, "SWORD");
    // 77, 78 and later 79 only mark a button as filled; an emptied one reads -1.
    pSprite->m_quickWeapons[3].m_nName = 77;
    pSprite->m_quickButtonBytes[3] = 12;
    pSprite->m_quickItems[1].m_nName = 78;
    const size_t nPending = world.Game().m_aPendingItems.size();

    // Run is called directly, without a frame. Weapon slots begin at 43, so slot 46 belongs to
    // quick weapon 46 - 43 = 3.
    CMessageTakeItemFromSlot(46, nId, nId).Run();
    EXPECT_EQ(pSprite->m_equipment.m_items[46], nullptr);
    EXPECT_EQ(pSprite->m_quickWeapons[3].m_nName, -1) << "quick weapon 3 is emptied";
    EXPECT_EQ(pSprite->m_quickButtonBytes[3], 0);
    // The item taken out goes to the pending list instead of being deleted on the spot.
    EXPECT_EQ(world.Game().m_aPendingItems.size(), nPending + 1);
    ASSERT_FALSE(world.Messages().empty());
    // rfind from position 0 can match only at the start, so this compares the prefix and leaves
    // the rest of the description open.
    EXPECT_EQ(world.Messages().back().rfind("CMessageSetInventory target " + std::to_string(nId), 0), 0u);

    // Quick items begin at slot 15, so slot 16 is button 1.
    CMessageTakeItemFromSlot(16, nId, nId).Run();
    EXPECT_EQ(pSprite->m_quickItems[1].m_nName, -1) << "quick item 1 is emptied";

    // Slot 42 counts as set 0: the weapon buttons are built again from the sets (a sword
    // without its file gives an empty button).
    pSprite->m_quickWeapons[0].m_nName = 79;
    // Slot 47 is the first of set 2, as (47 - 43) / 2 = 2. Nothing was put there, so this also
    // covers taking from an empty slot.
    CMessageTakeItemFromSlot(47, nId, nId).Run();
    EXPECT_EQ(pSprite->m_quickWeapons[0].m_nName, 79) << "set 2 is not the current one";
    CMessageTakeItemFromSlot(42, nId, nId).Run();
    EXPECT_EQ(pSprite->m_equipment.m_items[42], nullptr);
    EXPECT_EQ(pSprite->m_quickWeapons[0].m_nName, -1);
    world.ExpectNoHolds();
}
