// CMessageSetPetrified.h — a creature turns to stone (flag 1) or back. No machine sends it; a
// frame is taken only while the debug switch admits such classes.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetPetrified : public CMessage {
public:
    static constexpr WORD OPCODE_PETRIFY = 134;
    static constexpr WORD OPCODE_CURE = 43;

    CMessageSetPetrified(BYTE nFlag = 0, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_nFlag(nFlag)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 56; }
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // Strict.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    BOOL MayRunFrom(DWORD nSenderId) const override { return s_bAcceptUnsentClasses; }
    // The petrification or its cure applied once, as the death message applies its effect.
    void Run() override;
    CString Describe() const override;

    BYTE m_nFlag;
};
