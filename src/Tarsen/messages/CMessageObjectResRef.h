// CMessageObjectResRef.h — names a resource for an object. No machine sends it; it exists so that a
// peer's frame is read whole, and such frames are refused unless the debug switch takes
// them. Its run changes nothing.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "sarnic/res/CResRef.h"

class CMessageObjectResRef : public CMessage {
public:
    explicit CMessageObjectResRef(const CResRef& resRef = CResRef(), LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_resRef(resRef)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 83; }
    // The target pair (the none pair when it cannot be had) and the name: 12 bytes and its
    // length. Lenient: an unknown target reads as -1.
    void Marshal(BYTE** ppData, DWORD* pSize) override { MarshalResRefFrame(ppData, pSize, m_resRef); }
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override { return UnmarshalResRefFrame(pData, nSize, m_resRef); }
    BOOL MayRunFrom(DWORD nSenderId) const override { return s_bAcceptUnsentClasses; }
    // Holds the target and lets it go.
    void Run() override { HoldAndRelease(); }
    CString Describe() const override { return DescribeResRef("CMessageObjectResRef", m_resRef); }

    CResRef m_resRef;
};
