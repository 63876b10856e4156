// CMessageMoveToArea.h — a creature moves to a point of an area, applied where it is
// controlled.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "sarnic/res/CResRef.h"

class CMessageMoveToArea : public CMessage {
public:
    CMessageMoveToArea(const CResRef& area, LONG nX, LONG nY, LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_area(area), m_x(nX), m_y(nY)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 72; }
    // Within its own area when the names match; else it leaves its area for the named one
    // when that is loaded, and stays where it is when not.
    void Run() override;
    CString Describe() const override;

    CResRef m_area;
    LONG m_x;
    LONG m_y;
};
