// CMessageAddProjectileImmunities.h — a creature's projectile immunities reach the other
// machines. The controller sends the whole list, so the receiver's list becomes the one carried.
#pragma once
#include <vector>

#include "Tarsen/messages/CMessage.h"

class CGameSprite;

class CMessageAddProjectileImmunities : public CMessage {
public:
    // Copies the creature's list; none leaves it empty (the form built for receiving).
    explicit CMessageAddProjectileImmunities(CGameSprite* pSprite = nullptr, LONG nSourceId = -1,
                                             LONG nTargetId = -1);

    WORD GetCommType() const override { return CMESSAGE_PEERS_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 104; }
    // 15 + L: the target pair, L = 4 x values (32-bit), the projectile types. L must be a
    // multiple of 4 ending within the frame.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A creature target's projectile-immunity list becomes the carried values.
    void Run() override;
    CString Describe() const override;

    std::vector<DWORD> m_aEntries;
};
