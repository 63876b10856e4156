// CGameAnimationType4000.h — figures that never turn or walk (ids 0x4xxx): one body cell of
// sixteen directions a group, the facing fixed when the figure is made, never mirrored.
// Names are used whole.
#pragma once
#include "Tarsen/animations/CGameAnimationType.h"

class CGameAnimationType4000 : public CGameAnimationType {
public:
    CGameAnimationType4000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);

    void SetDirection(WORD) override {}
    BOOL IsCorpseKept() override { return m_isCorpseKept; }
    BOOL IsFalseColored() override { return m_falseColor; }
    BOOL IsMirrored() override { return FALSE; }
    int Render(COrvanith* pOrvanith, CVidMode* pVidMode, int nSurface, const RECT& rFx, const POINT& ptPos,
               const POINT& ptReference, DWORD dwFlags, COLORREF rgbTint, const RECT& rClip, BOOL bAlternateFill,
               BOOL bOutline, LONG nHeightOffset, BYTE nTransVal) override;
    WORD SetSequence(WORD nSequence) override;

    CVidCell* m_mainVidCell = nullptr;
    CVidCell m_bodyCell;
    BOOL m_isCorpseKept = TRUE;
};
