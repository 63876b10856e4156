// CGameAnimationTypeC000.h — walking townsfolk and small and farm animals (ids 0xCxxx): one
// body cell of eight cycles a group, east-facing directions mirrored while "Sprite Mirror"
// is on and taken from the "E" copy while it is off. Bats fly (member 0x500) and show only
// their walk.
#pragma once
#include "Tarsen/animations/CGameAnimationType.h"

class CGameAnimationTypeC000 : public CGameAnimationType {
public:
    CGameAnimationTypeC000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);

    CVidPalette* GetLayerPalette(BYTE nLayer) override { return BodyPalette(nLayer); }
    CString& GetRangeResRef(CString& sName, BYTE nRangeId) override
    {
        return BodyRangeResRef(sName, nRangeId, m_resRef);
    }
    BOOL IsAffectedByLighting() override { return m_listType != 2; }
    BYTE GetListType() override { return m_listType; }
    LONG GetPathSmooth() override { return m_pathSmooth; }
    CString GetWalkingSound(BYTE nTerrain) override;
    BOOL IsFalseColored() override { return m_falseColor; }
    BOOL IsChild() override { return m_isChild; }
    int Render(COrvanith* pOrvanith, CVidMode* pVidMode, int nSurface, const RECT& rFx, const POINT& ptPos,
               const POINT& ptReference, DWORD dwFlags, COLORREF rgbTint, const RECT& rClip, BOOL bAlternateFill,
               BOOL bOutline, LONG nHeightOffset, BYTE nTransVal) override;
    WORD SetSequence(WORD nSequence) override;

    CString m_resRef;
    CVidCell* m_mainVidCell = nullptr;
    CVidCell* m_eastVidCell = nullptr;
    CVidCell m_bodyCell;
    CVidCell m_bodyCellEast;
    BOOL m_isChild = FALSE;
    LONG m_pathSmooth = 0;
    BYTE m_listType = 0;
    BOOL m_footsteps = FALSE;
};
