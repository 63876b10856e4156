// CMessageContainerStatus.h — announces a container's flags and trap values to every machine.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CGameContainer;

class CMessageContainerStatus : public CMessage {
public:
    // The container's values now.
    CMessageContainerStatus(const CGameContainer& container, LONG nTargetId, LONG nSourceId);

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 14; }
    // A container target, held exclusively, takes the three values.
    void Run() override;
    CString Describe() const override;

    DWORD m_dwFlags;
    WORD m_nTrapDetected;
    WORD m_nTrapped;
};
