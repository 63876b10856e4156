// CMessageChapterDone.h — the host's player has finished the chapter screen: every client's
// chapter screen takes its done step too. Frame: the target pair alone (an object the game
// holds), 11 bytes. Strict.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageChapterDone : public CMessage {
public:
    explicit CMessageChapterDone(LONG nSourceId = -1, LONG nTargetId = -1) : CMessage(nTargetId, nSourceId) {}

    WORD GetCommType() const override { return CMESSAGE_PEERS_ONLY; }
    BYTE GetMsgSubType() const override { return 98; }
    void Marshal(BYTE** ppData, DWORD* pSize) override { MarshalTargetOnly(ppData, pSize, TRUE); }
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override { return UnmarshalTargetOnly(pData, nSize, TRUE); }
    // Only the host ends a chapter for everyone.
    BOOL MayRunFrom(DWORD nSenderId) const override;
    // Nothing unless the chapter screen is the active one; then its done step.
    void Run() override;
    CString Describe() const override { return DescribeAs("CMessageChapterDone", CString()); }
};
