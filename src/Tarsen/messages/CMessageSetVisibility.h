// CMessageSetVisibility.h — a creature joins its area's visibility map as a viewer, or leaves
// it, on every machine.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetVisibility : public CMessage {
public:
    CMessageSetVisibility(BYTE nFlag = 0, LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_nFlag(nFlag)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 66; }
    // The target pair and the flag byte. Strict.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Non-zero adds the creature in its area as a viewer at its position; 0 takes it out. A
    // creature in no area is left.
    void Run() override;
    CString Describe() const override;

    BYTE m_nFlag;
};
