// CMessageSetContainerItems.h — the whole item list of a container, sent by the machine that
// controls it to the others after a change there.
#pragma once
#include <vector>

#include "Tarsen/messages/CMessage.h"
#include "Tarsen/rules/CItem.h"

class CGameContainer;

// The most slots a received list may give a container.
constexpr WORD CMESSAGESETCONTAINERITEMS_MAX_SLOTS = 1024;

class CMessageSetContainerItems : public CMessage {
public:
    // The container's slots now, each item copied as its record: the container may change or
    // go before the message is sent.
    CMessageSetContainerItems(const CGameContainer& container, LONG nTargetId, LONG nSourceId);
    // An empty list, for a received frame.
    CMessageSetContainerItems() : CMessage(-1, -1) {}

    WORD GetCommType() const override { return CMESSAGE_PEERS_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 13; }
    // The target pair, the slot count N, the count K of items and K entries in slot order
    // (slot, item): 15 + the sum of 15 + L. Strict marshal (nothing for a container that
    // cannot be had, or a list past the marshal buffer); lenient unmarshal. A received N past
    // CMESSAGESETCONTAINERITEMS_MAX_SLOTS, a K past N, or a slot outside N or given twice
    // refuses the frame.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A container target takes the list slot by slot; its items beyond the list go, and
    // every item it no longer holds goes to the game's pending list.
    void Run() override;
    CString Describe() const override;

    struct CEntry {
        WORD nSlot;
        CItemRecord record;
    };
    WORD m_nSlots = 0;
    std::vector<CEntry> m_aEntries; // the non-empty slots, in slot order
};
