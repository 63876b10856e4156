// CMessageLoadArea.h — has every machine show an area and move its view: the area becomes the
// visible one (loaded first when it must be), its view jumps to the view point, and the view
// then scrolls to the scroll point. The view actions of the scripted objects send it.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "sarnic/res/CResRef.h"

class CMessageLoadArea : public CMessage {
public:
    // An empty area name changes no area; only the scroll starts.
    CMessageLoadArea(const CResRef& area, LONG nViewX, LONG nViewY, LONG nScrollX, LONG nScrollY, BYTE nScrollSpeed,
                     LONG nSourceId, LONG nTargetId)
        : CMessage(nTargetId, nSourceId), m_area(area), m_nViewX(nViewX), m_nViewY(nViewY), m_nScrollX(nScrollX),
          m_nScrollY(nScrollY), m_nScrollSpeed(nScrollSpeed)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 59; }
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
