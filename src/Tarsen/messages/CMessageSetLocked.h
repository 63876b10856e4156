// CMessageSetLocked.h — locks or unlocks a door or a container on the machine that controls it.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetLocked : public CMessage {
public:
    explicit CMessageSetLocked(DWORD dwFlags = 0, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_dwFlags(dwFlags)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 63; }
    // The target pair and the 32-bit flags: 15 bytes. Strict both ways.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Held exclusively, a door copies bit 1 of the word into its locked bit and announces its
    // state (CMessageDoorStatus); a container takes the word as its flag word and announces
    // its state (CMessageContainerStatus).
    void Run() override;
    CString Describe() const override;

    DWORD m_dwFlags;
};
