// CGameAnimationType0000.h — creature bodies for things that are really visual effects (ids
// 0x0xxx): flames, flying chunks, blood, a smoke puff, a skull or a glyph, clouds, grease
// and webs. A main cell and, for some, a ground shadow drawn under it; sequences and colour
// changes are ignored, each member draws with its own flags.
#pragma once
#include "Tarsen/animations/CGameAnimationType.h"

class CGameAnimationType0000 : public CGameAnimationType {
public:
    CGameAnimationType0000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);

    // The union of the main and the shadow frame about their centres, the main one raised
    // by nHeight; the main frame alone without a shadow.
    void GetCurrentFrameRect(RECT& rFrame, POINT& ptCenter, LONG nHeight) override;
    void SetDirection(WORD nDirection) override;
    BOOL IsAffectedByLighting() override { return FALSE; }
    BOOL IsBeginningOfSequence() override { return TRUE; }
    void IncrementFrame() override;
    void DecrementFrame() override {}
    int Render(COrvanith* pOrvanith, CVidMode* pVidMode, int nSurface, const RECT& rFx, const POINT& ptPos,
               const POINT& ptReference, DWORD dwFlags, COLORREF rgbTint, const RECT& rClip, BOOL bAlternateFill,
               BOOL bOutline, LONG nHeightOffset, BYTE nTransVal) override;
    void ClearColorEffects(BYTE) override {}
    void ClearColorEffectsAll() override {}
    void SetColorEffect(BYTE, BYTE, COLORREF, BYTE) override {}
    void SetColorEffectAll(BYTE, COLORREF, BYTE) override {}
    void SetColorRange(BYTE, BYTE) override {}
    void SetColorRangeAll(BYTE) override {}
    WORD SetSequence(WORD) override { return SEQ_READY; }

    // The smoke puff's translucency for a translucency flag: 128 + 128t/255, at most 255 so
    // that it fits the renderer's byte.
    static BYTE SmokeTranslucency(BYTE nTransVal);

    CVidCell* m_shadowVidCell = nullptr;
    CVidCell m_mainCell;
    CVidCell m_shadowCell;
    BYTE m_keepTint = 0;
    BYTE m_smokeBlend = 0;
    BYTE m_brightest = 0;
    BYTE m_glyph = 0;
    BOOL m_bKnown = FALSE; // the member is in the table
};
