// CMessageFadeScreen.h — the view fades to black or back on every machine. The frame is the
// header and four bytes: mode (0 in, others out), steps (the new fade maximum when not 0;
// fewer than 10 fade quickly in 20 steps of 60 ms), and two bytes carried for no one.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageFadeScreen : public CMessage {
public:
    explicit CMessageFadeScreen(BYTE nMode = 0, BYTE nLevel = 0, BYTE nValue2 = 0, BYTE nValue3 = 0,
                                LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_nMode(nMode), m_nLevel(nLevel), m_nValue2(nValue2), m_nValue3(nValue3)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 73; }
    BOOL MayRunFrom(DWORD nSenderId) const override { return SenderMayShare(nSenderId, CMESSAGE_PERMISSION_DIALOG); }
    // 7 bytes: no object is named, so nothing is held to write them.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Starts the fade, replacing one that runs; the update thread steps it (CScreenFade) and
    // never waits for it here. The active screen keeps the mode and level asked last.
    void Run() override;
    CString Describe() const override;

    BYTE m_nMode;
    BYTE m_nLevel;
    BYTE m_nValue2;
    BYTE m_nValue3;
};
