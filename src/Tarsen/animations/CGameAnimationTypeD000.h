// CGameAnimationTypeD000.h — birds flying over an area (ids 0xDxxx): one body cell of nine
// directions a group, always mirrored east, two flight groups that a walk picks between.
// They fly in the top list, unlit, and leave no corpse.
#pragma once
#include "Tarsen/animations/CGameAnimationType.h"

class CGameAnimationTypeD000 : public CGameAnimationType {
public:
    CGameAnimationTypeD000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);

    BOOL IsCorpseKept() override { return FALSE; }
    BOOL IsAffectedByLighting() override { return FALSE; }
    BYTE GetListType() override { return 2; }
    LONG GetPathSmooth() override { return 1; }
    BOOL IsFalseColored() override { return m_falseColor; }
    int Render(COrvanith* pOrvanith, CVidMode* pVidMode, int nSurface, const RECT& rFx, const POINT& ptPos,
               const POINT& ptReference, DWORD dwFlags, COLORREF rgbTint, const RECT& rClip, BOOL bAlternateFill,
               BOOL bOutline, LONG nHeightOffset, BYTE nTransVal) override;
    WORD SetSequence(WORD nSequence) override;

    CVidCell* m_mainVidCell = nullptr;
    CVidCell m_bodyCell;
    int m_nWalkChance = 0; // a walk takes group 0 one time in this many; 0 never
};
