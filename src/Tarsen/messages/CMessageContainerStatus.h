// CMessageContainerStatus.h — announces a container's flags and trap values to every machine.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CGameContainer;

class CMessageContainerStatus : public CMessage {
public:
    // The container's values now.
    CMessageContainerStatus(const CGameContainer& container, LONG nTargetId, LONG nSourceId);
    // Empty values, for a received frame.
    CMessageContainerStatus() : CMessage(-1, -1), m_dwFlags(0), m_nTrapDetected(0), m_nTrapped(0) {}

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    // Only the host or the container's controlling player may set its state: any other player
    // could otherwise unlock or disarm whatever it liked.
    BOOL MayRunFrom(DWORD nSenderId) const override;
    BYTE GetMsgSubType() const override { return 14; }
    // The target pair, the flags and the two trap words: 19 bytes. Strict marshal; a pair
    // that does not map here keeps target -1 and changes nothing.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A container target, held exclusively, takes the three values.
    void Run() override;
    CString Describe() const override;

    DWORD m_dwFlags;
    WORD m_nTrapDetected;
    WORD m_nTrapped;
};
