// CMessagePlaySoundSet.h — a line of a creature's sound set, said alike on every machine.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessagePlaySoundSet : public CMessage {
public:
    CMessagePlaySoundSet(BYTE nKind = 0, BOOL bFirst = FALSE, BOOL bSecond = FALSE, LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_nKind(nKind), m_bFirst(bFirst), m_bSecond(bSecond)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 32; }
    BOOL MayRunFrom(DWORD nSenderId) const override { return TRUE; }
    // The target pair and 3 bytes of fields. Strict: a target that cannot be reached sends nothing, and a
    // received pair that does not map drops the frame.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Says the line of that kind of the target creature's sound set; anything else is left.
    void Run() override;
    CString Describe() const override;

    BYTE m_nKind;
    BOOL m_bFirst;
    BOOL m_bSecond;
};
