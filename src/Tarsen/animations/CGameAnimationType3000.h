// CGameAnimationType3000.h — the monster that lives under the ground and comes up to fight
// (ids 0x3xxx): the three resources of CGameAnimationType9000, each with a hole in the
// ground ("DG1", "DG2", "DG3") drawn first at the same cycle and frame. Below ground it
// moves and cannot be selected or found; up, it stands and can.
#pragma once
#include "Tarsen/animations/CGameAnimationType9000.h"

class CGameAnimationType3000 : public CGameAnimationType9000 {
public:
    CGameAnimationType3000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);

    // The union of the body and hole frames about their centres.
    void GetCurrentFrameRect(RECT& rFrame, POINT& ptCenter, LONG nUnused) override;
    void SetDirection(WORD nDirection) override;
    CVidPalette* GetLayerPalette(BYTE) override { return nullptr; }
    CString& GetRangeResRef(CString& sName, BYTE nRangeId) override
    {
        return CGameAnimationType::GetRangeResRef(sName, nRangeId);
    }
    BYTE GetMoveScale() override { return m_isUp ? 0 : m_moveScale; }
    BYTE GetMoveScaleDefault() override { return m_isUp ? 0 : m_moveScaleDefault; }
    const RECT* GetBoundingBox() override { return m_isUp ? &m_boundingBox : &m_noBox; }
    CString GetWalkingSound(BYTE) override { return CString(); }
    BOOL IsFalseColored() override { return FALSE; }
    void IncrementFrame() override;
    void DecrementFrame() override;
    int Render(COrvanith* pOrvanith, CVidMode* pVidMode, int nSurface, const RECT& rFx, const POINT& ptPos,
               const POINT& ptReference, DWORD dwFlags, COLORREF rgbTint, const RECT& rClip, BOOL bAlternateFill,
               BOOL bOutline, LONG nHeightOffset, BYTE nTransVal) override;
    void ClearColorEffects(BYTE nRangeId) override;
    WORD SetSequence(WORD nSequence) override;
    BOOL IsTargetable() override { return m_isUp; }
    BOOL GetCurrentCycleAndFrame(WORD& nCycle, SHORT& nFrame) override { return BodyCycleAndFrame(nCycle, nFrame); }
    BOOL GetLayerResRefs(CString& sBody, CString& sLayer1, CString& sLayer2, CString& sLayer3) override
    {
        return BodyLayerResRefs(sBody, sLayer1, sLayer2, sLayer3);
    }

    CVidCell* m_currentVidCellHole = nullptr;
    CVidCell* m_mainHoleVidCell = nullptr;
    CVidCell* m_eastHoleVidCell = nullptr;
    CVidCell m_aHoleCells[NUM_RESOURCES];
    CVidCell m_aHoleCellsEast[NUM_RESOURCES];
    BOOL m_isUp = FALSE;

private:
    RECT m_noBox{0, 0, 0, 0};
};
