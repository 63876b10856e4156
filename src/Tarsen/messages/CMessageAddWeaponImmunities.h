// CMessageAddWeaponImmunities.h — a creature's weapon immunities reach the other machines. The
// controller sends the whole list, so the receiver's list becomes the one carried.
#pragma once
#include <vector>

#include "Tarsen/game/CImmunities.h"
#include "Tarsen/messages/CMessage.h"

class CGameSprite;

constexpr DWORD CMESSAGEADDWEAPONIMMUNITIES_ENTRY = 14; // one 16-bit and three 32-bit fields

class CMessageAddWeaponImmunities : public CMessage {
public:
    // Copies the creature's list; none leaves it empty (the form built for receiving).
    explicit CMessageAddWeaponImmunities(CGameSprite* pSprite = nullptr, LONG nSourceId = -1, LONG nTargetId = -1);

    WORD GetCommType() const override { return CMESSAGE_PEERS_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 102; }
    // 15 + L: the target pair, L = 14 x entries (32-bit), the entries (item type 16-bit, flags,
    // flag mask, attributes 32-bit each). L must be a multiple of 14 ending within the frame.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A creature target's weapon-immunity list becomes the carried entries.
    void Run() override;
    CString Describe() const override;

    std::vector<CWeaponIdentification> m_aEntries;
};
