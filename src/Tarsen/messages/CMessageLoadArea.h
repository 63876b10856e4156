// CMessageLoadArea.h — has every machine show an area and move its view: the area becomes the
// visible one (loaded first when it must be), its view jumps to the view point, and the view
// then scrolls to the scroll point. The view actions of the scripted objects send it.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "sarnic/res/CResRef.h"

class CMessageLoadArea : public CMessage {
public:
    // An empty area name changes no area; only the scroll starts.
    CMessageLoadArea(const CResRef& area = CResRef(), LONG nViewX = 0, LONG nViewY = 0, LONG nScrollX = 0,
                     LONG nScrollY = 0, BYTE nScrollSpeed = 0, LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_area(area), m_nViewX(nViewX), m_nViewY(nViewY), m_nScrollX(nScrollX),
          m_nScrollY(nScrollY), m_nScrollSpeed(nScrollSpeed)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 59; }
    // The target pair, the counted area name, view and scroll points and the speed byte.
    // Strict: a pair that does not map refuses the frame.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // No object is held. An area that is neither loaded nor loadable leaves the visible one.
    void Run() override;
    CString Describe() const override;

    CResRef m_area;
    LONG m_nViewX;
    LONG m_nViewY;
    LONG m_nScrollX;
    LONG m_nScrollY;
    DWORD m_nScrollSpeed; // a byte on the wire
};
