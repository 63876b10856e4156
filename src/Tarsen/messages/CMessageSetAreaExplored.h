// CMessageSetAreaExplored.h — every tile of the visible area's visibility map becomes
// explored (flag 1) or unexplored (flag 0), here and on the other machines. Frame: the flag
// alone, 4 bytes, no object.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetAreaExplored : public CMessage {
public:
    explicit CMessageSetAreaExplored(BYTE nFlag = 0, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_nFlag(nFlag)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 114; }
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // The frame names no object to check its sender against: any admitted player's counts.
    BOOL MayRunFrom(DWORD nSenderId) const override { return TRUE; }
    // Nothing without a visible area.
    void Run() override;
    CString Describe() const override;

    BYTE m_nFlag;
};
