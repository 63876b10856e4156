// CMessageSetInventory.h — a creature's whole equipment (the items of its 51 slots, its weapon
// set) reaches the other players' copies of it, which replace what differs.
#pragma once
#include "Tarsen/creatures/CGameSpriteEquipment.h"
#include "Tarsen/messages/CMessage.h"

class CItem;

class CMessageSetInventory : public CMessage {
public:
    CMessageSetInventory(LONG nTargetId = -1, LONG nSourceId = -1) : CMessage(nTargetId, nSourceId) {}
    // A received message still holding items (a refused or dropped frame, a target that is no
    // creature) frees them.
    ~CMessageSetInventory() override;

    WORD GetCommType() const override { return CMESSAGE_PEERS_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 55; }
    // The sender writes the creature's equipment as it is when the frame is made: the message
    // keeps no pointer into it while it waits.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // Refuses a count past 51, a slot outside 0-50 or named twice, a weapon set above 3 and a
    // resource name that is no name.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Slot by slot: an equal item is kept, a different one replaced (taken off first where it
    // is worn), the creature's own selection re-applied; the items it lets go of go to the
    // game's pending items.
    void Run() override;
    CString Describe() const override;

    static constexpr int MAX_WEAPON_SET = 3;

    CItem* m_apItems[CGAMESPRITEEQUIPMENT_SLOTS] = {}; // received items, owned until Run
    BYTE m_nSelectedWeapon = 0;
    SHORT m_nSelectedAbility = 0;
    BYTE m_nWeaponSet = 0;
    int m_nItems = 0; // the records carried
    BOOL m_bReceived = FALSE; // made from a frame: it writes what it holds
};
