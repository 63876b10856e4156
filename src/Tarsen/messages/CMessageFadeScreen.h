// CMessageFadeScreen.h — the screen fades on every machine.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageFadeScreen : public CMessage {
public:
    CMessageFadeScreen(BYTE nMode, BYTE nLevel, BYTE nValue2, BYTE nValue3, LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_nMode(nMode), m_nLevel(nLevel), m_nValue2(nValue2), m_nValue3(nValue3)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 73; }
    // The active screen takes the mode and, when the level byte is not 0, the level.
    // FIXME: the 20-step animation of a level of 9 or less comes with the screens' drawing.
    void Run() override;
    CString Describe() const override;

    BYTE m_nMode;
    BYTE m_nLevel;
    BYTE m_nValue2;
    BYTE m_nValue3;
};
