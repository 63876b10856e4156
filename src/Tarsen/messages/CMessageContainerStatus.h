// CMessageContainerStatus.h — announces a container's flags and trap values to every machine.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CGameContainer;

class CMessageContainerStatus : public CMessage {
public:
    // The container's values now.
    CMessageContainerStatus(const CGameContainer& container, LONG nTargetId, LONG nSourceId);

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    // Only the host or the container's controlling player may set its state: any other player
    // could otherwise unlock or disarm whatever it liked.
    BOOL MayRunFrom(DWORD nSenderId) const override;
    BYTE GetMsgSubType() const override { return 14; }
    // A container target, held exclusively, takes the three values.
    void Run() override;
    CString Describe() const override;

    DWORD m_dwFlags;
    WORD m_nTrapDetected;
    WORD m_nTrapped;
};
