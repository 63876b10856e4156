// The store messages' payloads: each reads back what it wrote and refuses any other size.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Tarsen/messages/CMessageDemandStore.h"
#include "Tarsen/messages/CMessageReleaseStore.h"
#include "Tarsen/messages/CMessageStoreContents.h"
#include "Tarsen/messages/CMessageStoreRefresh.h"
#include "Tarsen/messages/CMessageStoreTransaction.h"

namespace {

// Writes the message, checks the size and reads it back through the class's own FromPayload. One
// byte less, or no data at all, must give null. The caller owns the result and reads it after the
// buffer is gone, so the copy cannot lean on the buffer.
template <class T> std::unique_ptr<T> RoundTrip(T& message, DWORD nExpectedSize)
{
    std::vector<BYTE> aBuffer(CMESSAGE_STATICBUFFERSIZE);
    // Marshal gets the address of this pointer and of the size, so both are read only after the
    // call.
    BYTE* pData = aBuffer.data();
    DWORD nSize = 0;
    message.Marshal(&pData, &nSize);
    EXPECT_EQ(nSize, nExpectedSize);
    std::unique_ptr<T> pBack(T::FromPayload(pData, nSize));
    EXPECT_EQ(T::FromPayload(pData, nSize - 1), nullptr);
    EXPECT_EQ(T::FromPayload(nullptr, nSize), nullptr);
    return pBack;
}

} // namespace

TEST(CMessageStoreContents, PayloadsReadBackWhatTheyWrite)
{
    CItemRecord item;
    item.m_resRef = "ARROW";
    item.m_useCount1 = 17;
    item.m_flags = 9;
    CMessageStoreContents contents(CResRef("BAG"), item);
    // Two 8-byte names, four 2-byte fields and 4 bytes of flags: 16 + 8 + 4 = 28, the frame
    // without its 3 bytes of head.
    auto pContents = RoundTrip(contents, 28);
    ASSERT_NE(pContents, nullptr);
    EXPECT_EQ(pContents->m_store, CResRef("BAG"));
    EXPECT_EQ(pContents->m_item.m_resRef, CResRef("ARROW"));
    EXPECT_EQ(pContents->m_item.m_useCount1, 17);
    EXPECT_EQ(pContents->m_item.m_flags, 9u);
    EXPECT_EQ(contents.GetMsgSubType(), 78);
    EXPECT_EQ(contents.GetCommType(), CMESSAGE_PEERS_ONLY);

    CMessageStoreTransaction transaction(CResRef("BAG"), CResRef("POTION"), 1, -1, 10);
    auto pTransaction = RoundTrip(transaction, 28);
    ASSERT_NE(pTransaction, nullptr);
    EXPECT_EQ(pTransaction->m_item, CResRef("POTION"));
    // The index must come back signed, as -1 stands for any entry.
    EXPECT_EQ(pTransaction->m_nIndex, -1);
    EXPECT_EQ(pTransaction->m_nCount, 10);
    EXPECT_EQ(transaction.GetMsgSubType(), 79);

    CMessageStoreRefresh refresh(CResRef("SHOP"), 120, 30, 5);
    // One name and three 4-byte numbers: 8 + 12 = 20.
    auto pRefresh = RoundTrip(refresh, 20);
    ASSERT_NE(pRefresh, nullptr);
    EXPECT_EQ(pRefresh->m_nSellMarkup, 120u);
    EXPECT_EQ(pRefresh->m_nDepreciation, 5u);
    EXPECT_EQ(refresh.GetMsgSubType(), 108);

    CMessageDemandStore demand(CResRef("SHOP"), 0x2002);
    // The name and a 4-byte player id. The id belongs to the payload only: the frame of a demand
    // is 3 + 8 bytes and has no room for it.
    auto pDemand = RoundTrip(demand, 12);
    ASSERT_NE(pDemand, nullptr);
    EXPECT_EQ(pDemand->m_nPlayerId, 0x2002u);
    EXPECT_EQ(demand.GetMsgSubType(), 100);
    EXPECT_EQ(demand.GetCommType(), CMESSAGE_HERE_AND_PEERS);
    CMessageReleaseStore release(CResRef("SHOP"), 0x2002);
    EXPECT_NE(RoundTrip(release, 12), nullptr);
    EXPECT_EQ(release.GetMsgSubType(), 87);
}
