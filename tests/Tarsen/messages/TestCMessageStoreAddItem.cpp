// The store messages' frames: each is the writer's bytes and reads back what it wrote, and
// hostile frames (names that are no plain resource names, impossible indices and counts,
// other lengths) are refused before any name reaches a file.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Tarsen/messages/CMessageDemandStore.h"
#include "Tarsen/messages/CMessageFactory.h"
#include "Tarsen/messages/CMessageReleaseStore.h"
#include "Tarsen/messages/CMessageStoreAddItem.h"
#include "Tarsen/messages/CMessageStoreRefresh.h"
#include "Tarsen/messages/CMessageStoreTransaction.h"
#include "support/MessageFrames.h"

namespace {
namespace StoreFrameTests {

// Wear, first count and flags all differ, so two fields swapped in the frame would show; the
// remaining counts keep their defaults.
CItemRecord Arrows()
{
    CItemRecord item;
    item.m_resRef = "ARROW";
    item.m_wear = 2;
    item.m_useCount1 = 17;
    item.m_flags = 9;
    return item;
}

// Picks the class by the subtype in byte 2, as a receiving machine does. It returns null only if
// the factory knows no such subtype; a refused frame marks the test as failed but still returns
// the message. The checks are EXPECT because ASSERT cannot be used in a function that returns a
// value.
std::unique_ptr<CMessage> ReadBack(const std::vector<BYTE>& aFrame)
{
    std::unique_ptr<CMessage> pMessage(CMessageFactory::Create(aFrame[2]));
    EXPECT_NE(pMessage, nullptr);
    if (pMessage == nullptr)
        return nullptr;
    EXPECT_TRUE(pMessage->Unmarshal(aFrame.data(), (DWORD)aFrame.size())) << pMessage->GetRefusal();
    return pMessage;
}

} // namespace StoreFrameTests
} // namespace

using namespace StoreFrameTests;

TEST(CMessageStoreAddItem, FramesAreTheWritersBytesAndReadBack)
{
    // make returns a new message that the caller must own. nLength counts the whole frame, and
    // sDescribed is the text expected from the message read back, not from the one sent.
    struct Case {
        const char* pszName;
        std::function<CMessage*()> make;
        std::string sDescription;
        size_t nLength;
        WORD nKind;
        std::string sDescribed;
    };
    // A frame is 3 bytes of head plus its fields, and a name takes 8 bytes whatever its length: 3
    // + 8 = 11 for a demand, 3 + 16 + 12 = 31 for an added item or a transaction, 3 + 8 + 12 = 23
    // for a refresh. The 300 units do not fit in one byte, so a count cut short would be noticed.
    // These frames carry no pair, hence target and source -1.
    const Case aCases[] = {
        {"demand", [] { return new CMessageDemandStore(CResRef("SHOP")); }, "subtype 100\nname8 SHOP\n", 11,
         CMESSAGE_HERE_AND_PEERS, "CMessageDemandStore target -1 source -1 store SHOP"},
        {"release", [] { return new CMessageReleaseStore(CResRef("SHOP")); }, "subtype 87\nname8 SHOP\n", 11,
         CMESSAGE_HERE_AND_PEERS, "CMessageReleaseStore target -1 source -1 store SHOP"},
        {"add item", [] { return new CMessageStoreAddItem(CResRef("BAG"), Arrows()); },
         "subtype 78\nname8 BAG\nname8 ARROW\nu16 2\nu16 17\nu16 0\nu16 0\nu32 9\n", 31, CMESSAGE_PEERS_ONLY,
         "CMessageStoreAddItem target -1 source -1 store BAG item ARROW counts 17 0 0 flags 9"},
        {"any entry, 300 units",
         [] { return new CMessageStoreTransaction(CResRef("SHOP"), CResRef("ARROW"), 1, -1, 300); },
         "subtype 79\nname8 SHOP\nname8 ARROW\ns32 1\ns32 -1\ns32 300\n", 31, CMESSAGE_PEERS_ONLY,
         "CMessageStoreTransaction target -1 source -1 store SHOP item ARROW flags 1 index -1 count 300"},
        {"refresh", [] { return new CMessageStoreRefresh(CResRef("SHOP"), 120, 30, 5); },
         "subtype 108\nname8 SHOP\ns32 120\ns32 30\ns32 5\n", 23, CMESSAGE_PEERS_ONLY,
         "CMessageStoreRefresh target -1 source -1 store SHOP markup 120 buy 30 depreciation 5"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        std::unique_ptr<CMessage> pMessage(c.make());
        const std::vector<BYTE> aFrame = SentFrameOf(*pMessage, c.nLength, c.sDescription);
        // The kind decides who runs the message: demand and release also run on the sending
        // machine, the other three only on its peers.
        EXPECT_EQ(pMessage->GetCommType(), c.nKind);
        std::unique_ptr<CMessage> pBack = ReadBack(aFrame);
        ASSERT_NE(pBack, nullptr);
        EXPECT_EQ(pBack->Describe().GetString(), c.sDescribed);
        // Writing the copy again catches a field that was read wrongly but does not appear in the
        // description.
        EXPECT_EQ(MarshalFrame(*pBack), aFrame);
    }
}

TEST(CMessageStoreAddItem, HostileFramesAreRefused)
{
    struct Case {
        const char* pszName;
        std::string sDescription;
        fixtures::GameMessageFault fault;
    };
    // A valid item, so that a row using it fails through its store name or its length alone.
    const std::string sItem = "name8 ARROW\nu16 0\nu16 1\nu16 0\nu16 0\nu32 1\n";
    // The store name is tried in several classes, since each reads its own frame. For a
    // transaction, index -1 is legal and -2 is the first value refused; a count must be at least
    // 1. The faults cut bytes off or add some to frames that are otherwise valid.
    const Case aCases[] = {
        {"store-dotdot", "subtype 78\nname8 ..\n" + sItem, fixtures::GameMessageFault::None},
        {"store with a separator", "subtype 100\nname8 A/B\n", fixtures::GameMessageFault::None},
        {"store with a drive", "subtype 87\nname8 C:X\n", fixtures::GameMessageFault::None},
        {"empty store", "subtype 108\nname8 -\ns32 1\ns32 2\ns32 3\n", fixtures::GameMessageFault::None},
        {"item-dotdot", "subtype 78\nname8 BAG\nname8 ..\nu16 0\nu16 1\nu16 0\nu16 0\nu32 1\n",
         fixtures::GameMessageFault::None},
        {"transaction item wildcard", "subtype 79\nname8 SHOP\nname8 A*\ns32 1\ns32 -1\ns32 1\n",
         fixtures::GameMessageFault::None},
        {"count-0", "subtype 79\nname8 SHOP\nname8 ARROW\ns32 1\ns32 -1\ns32 0\n", fixtures::GameMessageFault::None},
        {"index -2", "subtype 79\nname8 SHOP\nname8 ARROW\ns32 1\ns32 -2\ns32 1\n", fixtures::GameMessageFault::None},
        {"truncated demand", "subtype 100\nname8 SHOP\n", fixtures::GameMessageFault::Truncated},
        {"long release", "subtype 87\nname8 SHOP\n", fixtures::GameMessageFault::TrailingBytes},
        {"truncated add item", "subtype 78\nname8 BAG\n" + sItem, fixtures::GameMessageFault::Truncated},
        {"long refresh", "subtype 108\nname8 SHOP\ns32 1\ns32 2\ns32 3\n", fixtures::GameMessageFault::TrailingBytes},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The same row goes through the writer first, so the refusal is the reader's work and not
        // a failure to build the frame.
        ExpectRefusedFrame(WrittenFrame(c.sDescription, c.fault));
    }
    // Bytes after the first NUL of a name are no part of a plain name either.
    std::vector<BYTE> aFrame = WrittenFrame("subtype 100\nname8 SHOP\n");
    // The name fills bytes 3 to 10: SHOP in 3 to 6, zeros after it. Byte 9 lies behind the first
    // zero, so the length stays 11 and a reader that stopped at the zero would see a good name.
    aFrame[9] = 'X';
    CMessageDemandStore demand;
    EXPECT_FALSE(demand.Unmarshal(aFrame.data(), (DWORD)aFrame.size()));
}
