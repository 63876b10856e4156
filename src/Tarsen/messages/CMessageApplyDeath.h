// CMessageApplyDeath.h — a creature dies on the other machines as it died on the one that
// controls it: a death effect of the same kind is applied once and not kept.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CGameSprite;

class CMessageApplyDeath : public CMessage {
public:
    static constexpr WORD OPCODE_DEATH = 13;

    CMessageApplyDeath(LONG nValue = 0, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_nValue(nValue)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 54; }
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // Strict.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    void Run() override;
    CString Describe() const override
    {
        CString sFields;
        sFields.Format("value %d", m_nValue);
        return DescribeAs("CMessageApplyDeath", sFields);
    }

    // A new effect of the opcode with the second parameter, applied to the creature at once
    // and destroyed: it joins none of its lists. Shared with the petrification message.
    static void ApplyOnce(CGameSprite* pSprite, WORD nOpcode, LONG nParam2);

    LONG m_nValue; // the death effect's second parameter
};
