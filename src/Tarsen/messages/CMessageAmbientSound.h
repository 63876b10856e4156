// CMessageAmbientSound.h — a creature, static animation or ambient sound switched on or off on every machine.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageAmbientSound : public CMessage {
public:
    CMessageAmbientSound(LONG nValue = 0, LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_nValue(nValue)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 37; }
    // The target pair and 4 bytes of fields. Strict: a target that cannot be reached sends nothing, and a
    // received pair that does not map drops the frame.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A creature keeps the value as its active flag; a static animation is on while the low 16
    // bits are non-zero; an ambient sound is switched, a playing sound stopped.
    void Run() override;
    CString Describe() const override;

    LONG m_nValue;
};
