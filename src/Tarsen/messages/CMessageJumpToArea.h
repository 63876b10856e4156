// CMessageJumpToArea.h — a global creature goes into an area at a point on every machine: a
// jump within the area it stands in, else a move into that area (kept for it until it loads).
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "sarnic/res/CResRef.h"

class CMessageJumpToArea : public CMessage {
public:
    CMessageJumpToArea(const CResRef& area = CResRef(), const POINT& pt = POINT{0, 0}, LONG nSourceId = -1,
                       LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_area(area), m_pt(pt)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 72; }
    // The target pair, the counted area name and the point. Strict.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    void Run() override;
    CString Describe() const override;

    CResRef m_area;
    POINT m_pt;
};
