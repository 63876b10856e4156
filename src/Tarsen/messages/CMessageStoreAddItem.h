// CMessageStoreAddItem.h — an item put into a store or bag: the host adds it to its cached
// store, another machine marks its copy stale; a store screen showing the store adds it.
#pragma once
#include "Tarsen/messages/CMessageStoreChange.h"
#include "Tarsen/rules/CItem.h"

class CMessageStoreAddItem : public CMessageStoreChange {
public:
    CMessageStoreAddItem() : CMessageStoreChange(CResRef(), -1, -1) {}
    CMessageStoreAddItem(const CResRef& store, const CItemRecord& item, LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessageStoreChange(store, nSourceId, nTargetId), m_item(item)
    {
    }

    BYTE GetMsgSubType() const override { return 78; }
    // The store's name (8 bytes) and the item record (20 bytes): 31 bytes. Never fails.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // Refuses any other length, and a store or item name that is no plain resource name.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // An item that is no item of the game data, or has counts its file does not allow,
    // changes nothing.
    void Run() override;
    CString Describe() const override;

    CItemRecord m_item;
};
