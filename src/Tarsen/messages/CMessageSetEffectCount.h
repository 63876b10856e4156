// CMessageSetEffectCount.h — two effect values that change how a creature is drawn, the
// same on every machine: its mirror images (kind 3) and statistic 88 with its one-colour
// look (kind 23).
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetEffectCount : public CMessage {
public:
    static constexpr BYTE KIND_IMAGES = 3;
    static constexpr BYTE KIND_STAT88 = 23;
    static constexpr BYTE MAX_IMAGES = 8;

    CMessageSetEffectCount(BYTE nKind = 0, BYTE nValue = 0, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_nKind(nKind), m_nValue(nValue)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 67; }
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // Strict. Refuses more images than a creature shows.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Other kinds change nothing.
    void Run() override;
    CString Describe() const override
    {
        CString sFields;
        sFields.Format("kind %u value %u", (unsigned)m_nKind, (unsigned)m_nValue);
        return DescribeAs("CMessageSetEffectCount", sFields);
    }

    BYTE m_nKind;
    BYTE m_nValue;
};
