// CMessageRemoveRandomCreature.h — a creature file drawn from one of the game's random
// pools leaves the same pool on the other machines. Frame: the creature's name (eight bytes,
// as names are stored), the alignment index and the level index (8-bit each): 13 bytes,
// no object.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "sarnic/res/CResRef.h"

class CMessageRemoveRandomCreature : public CMessage {
public:
    explicit CMessageRemoveRandomCreature(const CResRef& creature = CResRef(), BYTE nAlignmentIndex = 0,
                                          BYTE nLevelIndex = 0, LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_creature(creature), m_nAlignmentIndex(nAlignmentIndex),
          m_nLevelIndex(nLevelIndex)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_ONLY; }
    BYTE GetMsgSubType() const override { return 81; }
    BOOL MayRunFrom(DWORD nSenderId) const override { return SenderMayShare(nSenderId, CMESSAGE_PERMISSION_DIALOG); }
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // COrvGame::TakeFamiliarFromPool: the first entry naming the file leaves its pool.
    void Run() override;
    CString Describe() const override;

    CResRef m_creature;
    BYTE m_nAlignmentIndex;
    BYTE m_nLevelIndex;
};
