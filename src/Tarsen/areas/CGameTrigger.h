// CGameTrigger.h — a trigger region of an area (trap, information or travel region): its
// flag word and its two trap values. For now the state the script actions and the region
// messages change; the polygon, the crossing tests and the traps come with the regions.
#pragma once
#include <vector>

#include "Tarsen/areas/CAreaRecordObject.h"

class CGameTrigger : public CAreaRecordObject {
public:
    static constexpr DWORD FLAG_INACTIVE = 0x100; // creatures pass it without effect

    CGameTrigger() : CAreaRecordObject(TYPE_TRIGGER) {}

    // Whether the point lies in the bounding rectangle (right and bottom exclusive) and
    // inside the polygon (even-odd rule); FALSE for an outline of fewer than three points.
    BOOL IsOverPolygon(const POINT& pt) const;
    // The polygon, and its bounding rectangle computed from it.
    void SetPolygon(const std::vector<POINT>& aPoints);

    static constexpr WORD KIND_TRAVEL = 2;

    WORD m_nRegionKind = 0; // 0 trap, 1 information, 2 travel
    DWORD m_dwFlags = 0;
    WORD m_nTrapped = 0;
    WORD m_nTrapDetected = 0;
    WORD m_nCountdown = 0;
    RECT m_rBounding{0, 0, 0, 0};
    std::vector<POINT> m_aPolygon;

protected:
    void ReadState(const BYTE* pRecord) override;
    void WriteState(CAreaFileRecord& record) override;
};
