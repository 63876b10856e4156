// VelkaraCGameAnimationTypeEffect.h — the animation of a short-lived visual object (made by
// the projectile and visual-effect objects, not by the factory): one named cell whose
// cycles play one after another or at random, once or for ever, drawn with the flags the
// object gave.
#pragma once
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/animations/CRenderFlags.h"

class VelkaraCGameAnimationTypeEffect : public CGameAnimationType {
public:
    // What the visual object asks for. Without a name the cell is "GreaseA".
    struct Description {
        CString sResRef;
        BOOL bHasResRef = FALSE;
        CRenderFlags renderFlags;
        BYTE nRandomCycle = 0;
        BYTE nPlayOnce = 0;
    };

    VelkaraCGameAnimationTypeEffect(const Description& description, WORD nDirection);

    // Names the cell, starts it on its first cycle (or a random one) at frame 0.
    void SetResRef(const CString& sResRef);

    void SetDirection(WORD nDirection) override { m_currentDirection = nDirection & 0x0F; }
    BOOL IsAffectedByLighting() override { return FALSE; }
    BOOL IsMirrored() override { return m_currentDirection > m_maxUnmirroredDirection; }
    BOOL IsEndOfSequence() override;
    void IncrementFrame() override;
    // 0 once a play-once animation has played out.
    int Render(COrvanith* pOrvanith, CVidMode* pVidMode, int nSurface, const RECT& rFx, const POINT& ptPos,
               const POINT& ptReference, DWORD dwFlags, COLORREF rgbTint, const RECT& rClip, BOOL bAlternateFill,
               BOOL bOutline, LONG nHeightOffset, BYTE nTransVal) override;
    WORD SetSequence(WORD) override { return SEQ_READY; }

    CVidCell m_cell;
    BYTE m_visible = 1;
    WORD m_currentCycle = 0;
    BYTE m_randomCycle = 0;
    BYTE m_playOnce = 0;
    CRenderFlags m_renderFlags;
    CString m_resRef;
};
