// CMessageChapterDone.h — the host's player has finished the chapter screen: every client's
// chapter screen takes its done step too. Frame: the target pair alone, 11 bytes. The host
// sends it for no object, the pair (0, -1): each machine's game script object is its own, so
// no client could map the host's. A pair that names an object this machine lacks is refused.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageChapterDone : public CMessage {
public:
    explicit CMessageChapterDone(LONG nSourceId = -1, LONG nTargetId = -1) : CMessage(nTargetId, nSourceId) {}

    WORD GetCommType() const override { return CMESSAGE_PEERS_ONLY; }
    BYTE GetMsgSubType() const override { return 98; }
    // A target that is none or gone goes out as (0, -1).
    void Marshal(BYTE** ppData, DWORD* pSize) override { MarshalTargetOnly(ppData, pSize, FALSE); }
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override { return UnmarshalTargetOnly(pData, nSize, TRUE); }
    // Only the host ends a chapter for everyone.
    BOOL MayRunFrom(DWORD nSenderId) const override;
    // Nothing unless the chapter screen is the active one; then its done step.
    void Run() override;
    CString Describe() const override { return DescribeAs("CMessageChapterDone", CString()); }
};
