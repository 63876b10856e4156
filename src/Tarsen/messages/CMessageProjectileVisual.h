// CMessageProjectileVisual.h — a projectile started a visual effect on the sending machine.
// Received frames are read whole and change nothing: each machine makes its own visuals.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "sarnic/res/CResRef.h"

class CMessageProjectileVisual : public CMessage {
public:
    CMessageProjectileVisual(const CResRef& visual = CResRef(), const CResRef& area = CResRef(),
                             POINT ptStart = POINT{0, 0}, LONG nEndX = 0, LONG nEndY = 0, SHORT nSourceHeight = 0,
                             LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_visual(visual), m_area(area), m_ptStart(ptStart),
          m_ptEnd(POINT{nEndX, nEndY}), m_nSourceHeight(nSourceHeight)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 86; }
    // The target pair (the none pair when it cannot be had), two counted names, two points
    // and the height: 31 bytes and the names' lengths. Lenient on receipt.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    void Run() override {}
    CString Describe() const override;

    CResRef m_visual;
    CResRef m_area;
    POINT m_ptStart;
    POINT m_ptEnd;
    SHORT m_nSourceHeight;
};
