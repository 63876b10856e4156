// CMessageChangeArea.h — a creature's state for the other machines: where it stands and in
// which area. Never applied on the machine that sends it.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "platform/CString.h"

class CGameSprite;

class CMessageChangeArea : public CMessage {
public:
    // The creature's state as it is now; the creature is not kept.
    CMessageChangeArea(CGameSprite* pSprite, LONG nSourceId, LONG nTargetId);

    WORD GetCommType() const override { return CMESSAGE_PEERS_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 57; }
    // FIXME: a receiving machine moves its copy of the creature once the frame exists.
    void Run() override {}
    CString Describe() const override;

    CString m_sAreaName; // "NO_AREA" outside every area
    POINT m_pos{-1, -1};
};
