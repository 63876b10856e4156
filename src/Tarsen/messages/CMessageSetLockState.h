// CMessageSetLockState.h — locks or unlocks a door or a container on the machine that controls it.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetLockState : public CMessage {
public:
    CMessageSetLockState(DWORD dwFlags, LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_dwFlags(dwFlags)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 63; }
    // Held exclusively, a door copies bit 1 of the word into its locked bit and announces its
    // state here (CMessageDoorStatus); a container takes the word as its flag word.
    void Run() override;
    CString Describe() const override;

    DWORD m_dwFlags;
};
