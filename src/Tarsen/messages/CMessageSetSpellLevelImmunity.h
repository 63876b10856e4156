// CMessageSetSpellLevelImmunity.h — a creature's immunities by spell level reach the other
// machines: ten flags, one per spell level 0 to 9, in the layout the creature keeps them.
#pragma once
#include "Tarsen/game/CImmunities.h"
#include "Tarsen/messages/CMessage.h"

class CGameSprite;

class CMessageSetSpellLevelImmunity : public CMessage {
public:
    // Copies the creature's flags; none leaves them all 0 (the form built for receiving).
    explicit CMessageSetSpellLevelImmunity(CGameSprite* pSprite = nullptr, LONG nSourceId = -1, LONG nTargetId = -1);

    WORD GetCommType() const override { return CMESSAGE_PEERS_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 118; }
    // 51 bytes: the target pair, the ten flags (32-bit each).
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A creature target's ten flags become the carried ones.
    void Run() override;
    CString Describe() const override;

    CSpellLevelFlags m_flags;
};
