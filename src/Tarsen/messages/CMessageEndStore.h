// CMessageEndStore.h — the other machines' world screens close the store one player opened.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageEndStore : public CMessage {
public:
    explicit CMessageEndStore(LONG nSourceId = -1, LONG nTargetId = -1) : CMessage(nTargetId, nSourceId) {}

    WORD GetCommType() const override { return CMESSAGE_PEERS_ONLY; }
    BYTE GetMsgSubType() const override { return 25; }
    BOOL MayRunFrom(DWORD nSenderId) const override { return SenderMayShare(nSenderId, CMESSAGE_PERMISSION_STORE); }
    // The target pair alone: 11 bytes. Lenient both ways.
    void Marshal(BYTE** ppData, DWORD* pSize) override { MarshalTargetOnly(ppData, pSize, FALSE); }
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override { return UnmarshalTargetOnly(pData, nSize, FALSE); }
    // A client pings the host; the world screen becomes the active screen and closes its store.
    void Run() override;
    CString Describe() const override { return DescribeAs("CMessageEndStore", CString()); }
};
