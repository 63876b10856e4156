// VidDraw3d.h — OpenGL drawing services that the area renderer, the world screen and the
// interface panels call directly: scissor, tinted and faded screen rectangles, and the
// shaded quadrilaterals and fans of the fog-of-war masks. Those marked "OpenGL mode only"
// do nothing unless the video object's 3D flag is set; the others assume it. Main thread.
#pragma once
#include "platform/WinTypes.h"

// A coloured vertex: screen pixels and colour channels from 0.0 to 1.0.
struct CVidVertex3d {
    float x;
    float y;
    float fRed;
    float fGreen;
    float fBlue;
    float fAlpha;
};

// OpenGL mode only: the scissor box of the rectangle (top-left origin, exclusive right and
// bottom), and the scissor test on or off.
void SetScissorRect3d(const RECT& rRect);
void EnableScissor3d();
void DisableScissor3d();
// Multiplies the screen inside the rectangle by the colour / 256 per channel, after the
// current mode's brightness and gamma corrections of the colour.
void TintRect3d(COLORREF rgb, const RECT& rRect);
// OpenGL mode only: covers the screen with the mode's brightness-corrected black, opaque at
// fade 0 and invisible at the full-brightness fade.
void FadeScreen3d();
// Blended (source alpha) untextured quadrilateral, fan and quad of a four-vertex array, each
// vertex with its own colour; DrawQuad3d asserts a count of 4 (the dimmed panels use it).
void DrawShadedQuad3d(const CVidVertex3d& v1, const CVidVertex3d& v2, const CVidVertex3d& v3, const CVidVertex3d& v4);
void DrawShadedFan3d(const CVidVertex3d* pVertices, int nVertices);
void DrawQuad3d(const CVidVertex3d* pVertices, int nVertices);
// Opaque white for the draws that follow.
void ResetColor3d();
