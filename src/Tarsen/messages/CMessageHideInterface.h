// CMessageHideInterface.h — the world screen's interface hides for a scene (flag 1) or comes
// back (flag 0), here and on the other machines. Frame: the flag alone, 4 bytes, no object.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageHideInterface : public CMessage {
public:
    explicit CMessageHideInterface(BYTE nFlag = 0, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_nFlag(nFlag)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 106; }
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // The frame names no object to check its sender against: any admitted player's counts.
    BOOL MayRunFrom(DWORD nSenderId) const override { return SenderMayShare(nSenderId, CMESSAGE_PERMISSION_DIALOG); }
    // A hide counts once while the interface is up; a restore undoes one counted hide and
    // does nothing when none is left.
    void Run() override;
    CString Describe() const override;

    BYTE m_nFlag;
};
