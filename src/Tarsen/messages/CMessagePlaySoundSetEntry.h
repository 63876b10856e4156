// CMessagePlaySoundSetEntry.h — a creature says one entry (0-63) of its sound set on every
// machine; other indices say nothing.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessagePlaySoundSetEntry : public CMessage {
public:
    explicit CMessagePlaySoundSetEntry(LONG nIndex = 0, LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_nIndex(nIndex)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 65; }
    // The target pair and the signed 32-bit value: 15 bytes. Strict: nothing is sent for a
    // target that cannot be had, and a pair that does not map here drops the frame.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A creature target plays the entry.
    void Run() override;
    CString Describe() const override;

    LONG m_nIndex;
};
