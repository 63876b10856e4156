// CMessageShowChapterScreen.h — every other machine switches to the chapter screen. The
// carried resource name (at most 8 characters) is not used.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "sarnic/res/CResRef.h"

class CMessageShowChapterScreen : public CMessage {
public:
    explicit CMessageShowChapterScreen(const CResRef& resRef = CResRef(), LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_resRef(resRef)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 74; }
    // The target pair, a length byte and the name: 12 + n bytes, lenient both ways.
    void Marshal(BYTE** ppData, DWORD* pSize) override { MarshalResRefFrame(ppData, pSize, m_resRef); }
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override { return UnmarshalResRefFrame(pData, nSize, m_resRef); }
    void Run() override;
    CString Describe() const override { return DescribeResRef("CMessageShowChapterScreen", m_resRef); }

    CResRef m_resRef;
};
