// CMarker.h — a coloured ground marker of a creature: an ellipse, or an animated reticle while
// something targets it. Every creature carries two (its selection marker and its destination
// ellipse); the update recomputes the colour, the area's marker list draws them.
#pragma once
#include "platform/WinTypes.h"
#include "sarnic/video/CVidMode.h"

class CGameSprite;
class COrvanith;

constexpr BYTE CMARKER_SHAPE_RETICLE = 0;
constexpr BYTE CMARKER_SHAPE_ELLIPSE = 1;
constexpr DWORD CMARKER_PULSE_FRAMES = 20;

class CMarker {
public:
    CMarker();

    // 0 adds a reticle request and shows the reticle; 1 takes one away, the ellipse coming back
    // when none is left (nothing without a request). The shape after the call; any other
    // value is our own error.
    BYTE SetShape(BYTE nShape);
    // Once per creature update (update thread): countdowns, then the colour for the creature.
    void Update(CGameSprite* pSprite);
    // Draws at the world point with those axes, on the main thread.
    void Render(CVidMode* pVidMode, int nSurface, COrvanith* pViewport, const POINT& pt, SHORT nXAxis, SHORT nYAxis);
    // At the creature's feet with its figure's bounding ellipse; nothing for a zero axis.
    void RenderAt(CVidMode* pVidMode, int nSurface, CGameSprite* pSprite);

    // The colour of a pulse at frame counter nFrame: black, the colour, white, the colour,
    // black over 20 frames.
    static COLORREF PulseColor(COLORREF rgb, DWORD nFrame);
    // The triangle 0..4..0 over 16 frames the reticle and the growing ellipse use.
    static SHORT GetPhase(DWORD nFrame);
    // The colour Update computes for the creature, before the pulse.
    static COLORREF ColorFor(CGameSprite* pSprite);

    BYTE m_nShape = CMARKER_SHAPE_ELLIPSE;
    SHORT m_nReticleRequests = 0;
    BYTE m_nCountdownA = 0;
    BYTE m_nCountdownB = 0;
    COLORREF m_rgbColor = 0;
    CVidRecticleDesc m_reticle{};
    BYTE m_bGrow = 0;
};
