// CMessageAmbientSound.h — switches an ambient sound or a static animation on or off, as the
// scripts' activate and deactivate actions ask.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageAmbientSound : public CMessage {
public:
    CMessageAmbientSound(BYTE nValue, LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_nValue(nValue)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 37; }
    // The target, held exclusively: an ambient sound is switched with SetActive, a static
    // animation gets flag 0x1 set for a non-zero value and cleared for 0; others are left.
    void Run() override;
    CString Describe() const override;

    BYTE m_nValue; // non-zero on
};
