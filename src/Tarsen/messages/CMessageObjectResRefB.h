// CMessageObjectResRefB.h — the second class of the same frame as CMessageObjectResRef,
// under its own subtype; sent by no machine either.
#pragma once
#include "Tarsen/messages/CMessageObjectResRef.h"

class CMessageObjectResRefB : public CMessageObjectResRef {
public:
    explicit CMessageObjectResRefB(const CResRef& resRef = CResRef(), LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessageObjectResRef(resRef, nTargetId, nSourceId)
    {
    }

    BYTE GetMsgSubType() const override { return 84; }
    CString Describe() const override { return DescribeResRef("CMessageObjectResRefB", m_resRef); }
};
