// CVidMode.h — the video modes: everything is drawn through the current one.
// A mode owns the display surfaces (front, back, FX, pointer save areas, fog atlases, a pool
// of tile surfaces), knows the screen's pixel format and converts colours to it, brings its
// surfaces up when it becomes current and releases them when it stops, restores them when
// they are lost, and shows each frame by a flip (full screen) or a blit into the window.
// CVidMode gives neutral answers; CVidOrv is the mode the engine makes (mode number 0).
// Surfaces are used by the drawing (main) thread; m_csPointer guards the pointer.
#pragma once
#include <atomic>
#include "platform/CCriticalSection.h"
#include "platform/CPtrList.h"
#include "sarnic/res/CResRef.h"
#include "platform/CString.h"
#include "sarnic/video/CVidFont.h"
#include "platform/DirectDraw.h"
#include "platform/WinTypes.h"

class CVidCell;
class CVidOrv;
class CVidParticle;
class CVidPoly;

// The surface set of CVidOrv.
// A path-search level of 9 or more lets every search spend its whole node limits.
constexpr BYTE CVIDMODE_PATH_SEARCH_WHOLE = 9;
constexpr DWORD CVIDORV_SURFACE_BACK = 0;    // all drawing goes here
constexpr DWORD CVIDORV_SURFACE_FRONT = 1;   // primary
constexpr DWORD CVIDORV_SURFACE_FX = 2;      // 512 x 512: images with effects are composed here
constexpr DWORD CVIDORV_SURFACE_FX_SYSMEM = 3; // 512 x 512 system memory, for mirrored blits; may be absent
constexpr DWORD CVIDORV_SURFACE_POINTER = 4; // 256 x 64: background under the pointer
constexpr DWORD CVIDORV_SURFACE_POINTER2 = 5; // 256 x 64: the other page's; video-memory flipping chain only
constexpr DWORD CVIDORV_SURFACE_FOG1 = 6;    // 64 x 64: fog frames 0 to 3 in its quarters
constexpr DWORD CVIDORV_SURFACE_FOG2 = 7;    // 64 x 64: fog frames 4 to 7
constexpr DWORD CVIDORV_SURFACE_UNUSED = 8;  // never created; released when present
constexpr DWORD CVIDORV_NUM_SURFACES = 9;

constexpr int CVIDORV_MAX_TILE_SURFACES = 780;
constexpr int CVIDORV_FX_SIZE = 512;
constexpr int CVIDORV_POINTER_WIDTH = 256;
constexpr int CVIDORV_POINTER_HEIGHT = 64;
constexpr int CVIDORV_FOG_SIZE = 64;
constexpr int CVIDORV_TILE_SIZE = 64;

// Placements of off-screen surfaces.
constexpr DWORD CVIDMODE_SYSTEM_MEMORY = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY; // 0x840
constexpr DWORD CVIDMODE_VIDEO_MEMORY = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_VIDEOMEMORY;   // 0x4040

// The transparent colour: pure green, which colour conversion never makes from another colour.
constexpr COLORREF CVIDMODE_TRANSPARENT_COLOR = 0x00FF00;

// The mirror flags of the FX operations are the cells' (CVIDCELL_MIRROR_X, CVIDCELL_MIRROR_Y).

// FX preparation: copy the screen under the image into the FX rectangle, or clear it to the key.
constexpr DWORD CVIDCELL_FXPREP_COPYFROMBACK = 0x80;
constexpr DWORD CVIDCELL_FXPREP_CLEARFILL = 0x100;

// Set while a mode object exists; the application saves the brightness settings only then.
extern int g_bVidModeExists;
// 1 while the application is deactivated (it lost the focus); no window blits then.
extern BYTE g_bAppDeactivated;

// The selection reticle: four arcs around the centre, each closed by a line to a notch.
struct CVidRecticleDesc {
    LONG x;          // centre
    LONG y;
    SHORT xAxis;     // arc semi-axes
    SHORT yAxis;
    SHORT nNotchX;   // how far the closing lines reach in towards the centre
    SHORT nNotchY;
    SHORT nGapX;     // gap that moves the arcs out from the centre
    SHORT nGapY;
    SHORT nShortenX; // steps cut from each arc's end
    SHORT nShortenY;
};

// Cohen-Sutherland with all four edges of rClip inclusive. FALSE when the line lies wholly
// outside; otherwise the end points are moved onto the rectangle.
BOOL ClipLine(int& x1, int& y1, int& x2, int& y2, const RECT& rClip);

// Tries of a copy or fill whose surface stays lost or still drawing before it is given up.
constexpr int CVIDMODE_COPY_TRIES = 1000;

class CVidMode {
public:
    CVidMode();
    virtual ~CVidMode();
    CVidMode(const CVidMode&) = delete;
    CVidMode& operator=(const CVidMode&) = delete;

    static WORD NUMTILESURFACES; // tile surfaces a mode must create; set from the resolution
    static BYTE FADE_MAX;        // the fade value of full brightness

    // Surface set life cycle. The base class does nothing and answers as written.
    virtual BOOL ActivateVideoMode(CVidMode* pPrevious, HWND hWnd, BYTE bFullScreen) { return TRUE; }
    virtual BOOL DeactivateVideoMode(CVidMode* pNext) { return TRUE; }
    virtual BOOL CreateSurfaces(BYTE bFullScreen) { return FALSE; }
    // One off-screen surface (the layer chooses the memory) with m_dwColorKey as its source
    // key; FALSE and a null surface on failure.
    virtual BOOL CreateSurface(IDirectDrawSurface** ppSurface, const SIZE& size);
    // Releases the surface when there is one and clears the pointer; null does nothing.
    virtual void DestroySurface(IDirectDrawSurface** ppSurface);
    virtual void DestroySurfaces() {}
    virtual void RestoreSurfaces() {}
    virtual BOOL SetClipper(IDirectDrawClipper* pClipper) { return FALSE; }
    virtual void SetPixelFormat(const DDPIXELFORMAT& format) {}
    // Shows the finished frame; once per frame from the application's frame step.
    virtual BOOL Flip(BOOL bDrawPointer) { return TRUE; }
    virtual void DrawDebugInfo(DWORD nSurface);
    // 255 in the base class: a mode that needs its surfaces made again when it becomes current.
    virtual BYTE Requires3dReset() { return 255; }
    virtual DWORD GetNumTileSurfaces() { return 0; }
    // Loads the fog cell set into surfaces 6 and 7; an empty name reloads the last one.
    virtual void LoadFogSurfaces(const CString& sName) {}
    virtual DWORD GetSpareValue() { return m_nSpareValue; }
    virtual LONG GetIndirectValue() { return m_nPointerNumber; }
    virtual COLORREF GetTransparentColor() { return CVIDMODE_TRANSPARENT_COLOR; }
    virtual CVidCell* GetPointer() { return m_pPointer; }
    virtual COLORREF ConvertColor(COLORREF rgb);

    // Screenshots. The grab is a whole 24-bit BMP image in one block the caller frees with
    // delete[]; FALSE with no block in the base class.
    virtual void RequestScreenShot() { m_bScreenShotPending = 1; }
    virtual BYTE SaveScreenShot() { return FALSE; }
    virtual BYTE GrabScreenScaled(BYTE** ppImage, DWORD nSurface, const RECT& rGrab, DWORD* pnSize, WORD nFactor);

    // Hooks the surface code calls; their full forms belong to the pointer and text code.
    // Base answers: DrawPointer 1, RenderPointer 1, DrawText nothing.
    virtual BOOL DrawPointer(DWORD nSurface) { return TRUE; }
    virtual BOOL RenderPointer() { return TRUE; }
    virtual void DrawText(DWORD nSurface, LPCSTR pszText, int x, int y, COLORREF rgb) {}

    // OpenGL hooks the surface code calls in the 3D mode; neutral answers here.
    virtual BOOL ActivateVideoMode3d(CVidMode* pPrevious, HWND hWnd, BYTE bFullScreen) { return TRUE; }
    virtual BOOL DeactivateVideoMode3d(CVidMode* pNext) { return TRUE; }
    virtual BOOL Flip3d(BOOL bDrawPointer) { return TRUE; }
    virtual BYTE GrabScreenScaled3d(BYTE** ppImage, DWORD nSurface, const RECT& rGrab, DWORD* pnSize, WORD nFactor)
    {
        return FALSE;
    }

    // Results of every surface call that can lose a surface: 1 for DD_OK; a lost surface
    // restores the set and answers 0; 0 for any other result.
    BOOL CheckResults(HRESULT hr);
    // Runs one copy or fill until it is neither lost nor still drawing, restoring a lost set
    // between tries; gives up after nTries or once the application quits, so that a set that
    // stays lost cannot hold the drawing thread. The last result.
    template <class COPY> HRESULT RetryCopy(COPY copy, int nTries = CVIDMODE_COPY_TRIES)
    {
        HRESULT hr = DD_OK;
        for (int nTry = 0; nTry < nTries; ++nTry) {
            hr = copy();
            if (hr == DD_OK)
                return hr;
            CheckResults(hr);
            if ((hr != DDERR_SURFACELOST && hr != DDERR_WASSTILLDRAWING) || AppQuitting())
                return hr;
        }
        return hr;
    }
    // TRUE once the application quits, or when there is none (tests drawing a mode alone).
    static BOOL AppQuitting();
    // 0 when the index is out of range or the surface absent. Restores a lost set and retries
    // a busy surface; pRect null locks all of it. 1 when locked.
    BOOL LockSurface(DWORD nSurface, DDSURFACEDESC* pDesc, const RECT* pRect);
    BOOL UnlockSurface(DWORD nSurface, void* pSurface);
    DWORD GetNumSurfaces() const { return m_nSurfaces; }
    COLORREF GetGlobalTintColor() const { return m_rgbGlobalTint; }
    // The surface of that index, or null.
    IDirectDrawSurface* GetSurface(DWORD nSurface) const
    {
        return (pSurfaces != nullptr && nSurface < m_nSurfaces) ? pSurfaces[nSurface] : nullptr;
    }

    // Colours. COLORREF has red in the low byte.
    DWORD ColorToPixel(COLORREF rgb) const;
    DWORD MakePixel(COLORREF rgb) const;
    COLORREF ApplyBrightnessContrast(COLORREF rgb) const;
    COLORREF ApplyFadeAmount(COLORREF rgb) const;
    void ApplyFadeAmountToChannels(DWORD& nRed, DWORD& nGreen, DWORD& nBlue) const;
    DWORD ApplyFadeAmountToValue(DWORD nValue) const;
    WORD ScalePixel16(WORD nPixel, DWORD nScale) const;
    // Red + 2 green + blue on an 8-bit scale (0 to 1020).
    DWORD GetPixelBrightness16(WORD nPixel) const;
    static void ClearDwords(DWORD* pBuffer, DWORD nCount);

    // ---- 16-bit drawing primitives (helper "primitives"): declarations go here ----
    // Depth-independent drawing. Each locks its surface for the call (so it must not run
    // while the locked drawing of the FX code holds the same surface), converts the colour
    // and hands the pixels to the member of the video object's depth. Coordinates are the
    // surface's; clip rectangles have exclusive right and bottom edges. 1 on success, 0 when
    // the lock fails or the shape is clipped away; pixels outside the surface are dropped.
    virtual BOOL DrawEllipse(const POINT& ptCentre, const SIZE& axis, const RECT& rClip, COLORREF rgb);
    virtual BOOL DrawEllipseLocked(const POINT& ptCentre, const SIZE& axis, const DDSURFACEDESC& surfaceDesc,
                                   const RECT* pClip, COLORREF rgb);
    virtual BOOL DrawRecticle(const CVidRecticleDesc& recticleDesc, const RECT& rClip, COLORREF rgb);
    virtual BOOL DrawRecticleLocked(const CVidRecticleDesc& recticleDesc, const DDSURFACEDESC& surfaceDesc,
                                    const RECT* pClip, COLORREF rgb);
    // Brightens the pixels inside the ellipse; the caller keeps it inside the locked memory.
    virtual void DrawGlowEllipse(const DDSURFACEDESC& surfaceDesc, const POINT& ptCentre, const SIZE& axis,
                                 COLORREF rgbBase, COLORREF rgbColor);
    virtual BOOL DrawLine(int x1, int y1, int x2, int y2, DWORD nSurface, const RECT& rClip, COLORREF rgb);
    // The line's pixel (x, y) lies at (x - rClip.left, y - rClip.top) of the locked memory.
    virtual BOOL DrawLineLocked(int x1, int y1, int x2, int y2, const DDSURFACEDESC& surfaceDesc, const RECT& rClip,
                                COLORREF rgb, BOOL bNoClip);
    virtual BOOL DrawThickLine(int x1, int y1, int x2, int y2, DWORD nSurface, const RECT& rClip, int nThickness,
                               COLORREF rgb);
    virtual BOOL DrawThickLineLocked(int x1, int y1, int x2, int y2, const DDSURFACEDESC& surfaceDesc,
                                     const RECT& rClip, int nThickness, COLORREF rgb, BOOL bNoClip);
    // Thin segments for a thickness of 1, thick ones otherwise; the last segment's answer.
    BOOL DrawPolyline(DWORD nSurface, const RECT& rClip, const POINT* pPoints, int nPoints, COLORREF rgb,
                      int nThickness);
    // The outline covers rRect's right column and bottom row too.
    virtual BOOL DrawRect(const RECT& rRect, DWORD nSurface, const RECT& rClip, COLORREF rgb);
    // Halves every channel of the pixels of rRect within rClip; 0 when they do not meet.
    virtual BOOL DimRect(const RECT& rRect, DWORD nSurface, const RECT& rClip);
    // The closed outline on the back surface, points moved by -ptOrigin, within rArea.
    virtual BOOL DrawPolygon(const POINT* pPoints, WORD nPoints, const RECT& rArea, COLORREF rgb,
                             const POINT& ptOrigin);
    // Writes the colour at each point of memory the caller holds (pSurface, lPitch bytes);
    // unless bNoClip only at points inside rClip. 0 at a depth other than 16, 24 or 32.
    virtual BOOL DrawPoints(const POINT* pPoints, int nPoints, void* pSurface, LONG lPitch, const RECT& rClip,
                            COLORREF rgb, BOOL bNoClip);
    virtual BOOL FillSurface(DWORD nSurface, COLORREF rgb);
    // Nothing in the base class.
    virtual void FillRect(DWORD nSurface, COLORREF rgb, DWORD nIgnored, const RECT& rRect) {}
    // A filled polygon (even-odd rule) with its outline, in one colour.
    virtual BOOL DrawGDIPolygon(DWORD nSurface, const POINT* pPoints, int nPoints, COLORREF rgb);
    // The arc steps of every depth (see CVidDrawWalk::ArcSteps); pSteps holds
    // max(a, b) + 1 bytes.
    virtual int GetArcSteps(int a, int b, BYTE* pSteps);

    // 16-bit members. Pitches are in pixels; with a clip the pointer is its top-left pixel.
    virtual void DrawEllipse16(const POINT& ptCentre, const SIZE& axis, const DDSURFACEDESC& surfaceDesc,
                               const RECT* pClip, COLORREF rgb);
    // Arc runs answer the final y (X run) or the final x (Y run).
    virtual int DrawArcX16(int x, int y, int nCount, WORD* pSurface, LONG nPitch, BYTE bRight, const BYTE* pSteps,
                           const RECT* pClip, DWORD dwValue);
    virtual int DrawArcY16(int x, int y, int nCount, WORD* pSurface, LONG nPitch, BYTE bRight, const BYTE* pSteps,
                           const RECT* pClip, DWORD dwValue);
    virtual void DrawGlowEllipse16(WORD* pSurface, LONG nPitch, const POINT& ptCentre, const SIZE& axis,
                                   COLORREF rgbBase, COLORREF rgbColor);
    virtual void DrawRecticle16(const CVidRecticleDesc& recticleDesc, const DDSURFACEDESC& surfaceDesc,
                                const RECT* pClip, COLORREF rgb);
    virtual BOOL DrawThickLine16(int x1, int y1, int x2, int y2, WORD* pSurface, LONG nPitch, const RECT& rClip,
                                 int nThickness, DWORD dwValue, BOOL bNoClip);
    virtual BOOL DrawLine16(int x1, int y1, int x2, int y2, WORD* pSurface, LONG nPitch, const RECT& rClip,
                            DWORD dwValue, BOOL bNoClip);
    void DrawLineRuns16(WORD* pSurface, int nMajor, int nMinor, LONG nRunStep, LONG nNextStep, DWORD dwValue);
    void DrawThickLineRuns16(WORD* pSurface, int nMajor, int nMinor, LONG nRunStep, LONG nNextStep,
                             int nThickness, DWORD dwValue);

    // ---- 24- and 32-bit drawing primitives, polygons, particles (helper "primitives") ----
    // The same steps as the 16-bit members. 24 bits: pitch and steps in bytes, a pixel is
    // three bytes (lowest first). 32 bits: pitch and steps in 32-bit words.
    virtual void DrawEllipse24(const POINT& ptCentre, const SIZE& axis, const DDSURFACEDESC& surfaceDesc,
                               const RECT* pClip, COLORREF rgb);
    virtual int DrawArcX24(int x, int y, int nCount, BYTE* pSurface, LONG nPitch, BYTE bRight, const BYTE* pSteps,
                           const RECT* pClip, DWORD dwValue);
    virtual int DrawArcY24(int x, int y, int nCount, BYTE* pSurface, LONG nPitch, BYTE bRight, const BYTE* pSteps,
                           const RECT* pClip, DWORD dwValue);
    virtual void DrawEllipse32(const POINT& ptCentre, const SIZE& axis, const DDSURFACEDESC& surfaceDesc,
                               const RECT* pClip, COLORREF rgb);
    virtual int DrawArcX32(int x, int y, int nCount, DWORD* pSurface, LONG nPitch, BYTE bRight, const BYTE* pSteps,
                           const RECT* pClip, DWORD dwValue);
    virtual int DrawArcY32(int x, int y, int nCount, DWORD* pSurface, LONG nPitch, BYTE bRight, const BYTE* pSteps,
                           const RECT* pClip, DWORD dwValue);
    virtual void DrawGlowEllipse24(BYTE* pSurface, LONG nPitch, const POINT& ptCentre, const SIZE& axis,
                                   COLORREF rgbBase, COLORREF rgbColor);
    virtual void DrawGlowEllipse32(DWORD* pSurface, LONG nPitch, const POINT& ptCentre, const SIZE& axis,
                                   COLORREF rgbBase, COLORREF rgbColor);
    virtual void DrawRecticle24(const CVidRecticleDesc& recticleDesc, const DDSURFACEDESC& surfaceDesc,
                                const RECT* pClip, COLORREF rgb);
    virtual void DrawRecticle32(const CVidRecticleDesc& recticleDesc, const DDSURFACEDESC& surfaceDesc,
                                const RECT* pClip, COLORREF rgb);
    virtual BOOL DrawThickLine24(int x1, int y1, int x2, int y2, BYTE* pSurface, LONG nPitch, const RECT& rClip,
                                 int nThickness, DWORD dwValue, BOOL bNoClip);
    virtual BOOL DrawThickLine32(int x1, int y1, int x2, int y2, DWORD* pSurface, LONG nPitch, const RECT& rClip,
                                 int nThickness, DWORD dwValue, BOOL bNoClip);
    virtual BOOL DrawLine24(int x1, int y1, int x2, int y2, BYTE* pSurface, LONG nPitch, const RECT& rClip,
                            DWORD dwValue, BOOL bNoClip);
    virtual BOOL DrawLine32(int x1, int y1, int x2, int y2, DWORD* pSurface, LONG nPitch, const RECT& rClip,
                            DWORD dwValue, BOOL bNoClip);
    void DrawLineRuns24(BYTE* pSurface, int nMajor, int nMinor, LONG nRunStep, LONG nNextStep, DWORD dwValue);
    void DrawLineRuns32(DWORD* pSurface, int nMajor, int nMinor, LONG nRunStep, LONG nNextStep, DWORD dwValue);
    void DrawThickLineRuns24(BYTE* pSurface, int nMajor, int nMinor, LONG nRunStep, LONG nNextStep,
                             int nThickness, DWORD dwValue);
    void DrawThickLineRuns32(DWORD* pSurface, int nMajor, int nMinor, LONG nRunStep, LONG nNextStep,
                             int nThickness, DWORD dwValue);

    // ---- FX surface and locked-surface drawing (helper "tiles-fonts") ----
    // The FX surface for an image drawn with dwFlags: surface 3 for mirrored images when it
    // exists and "Use Mirror FX" is on, else surface 2. FALSE (nIndex -1) when there is none;
    // the base class answers index 0 and FALSE.
    virtual BOOL GetFXSurface(int& nIndex, DWORD dwFlags);
    virtual IDirectDrawSurface* GetFXSurfacePtr(DWORD dwFlags);
    // 512 x 512 and TRUE when the mode has an FX surface.
    virtual BOOL GetFXSize(SIZE& size);
    // The FX sequence: FXPrep, FXLock, drawing into the lock, FXUnlock, FXBlt. rFx is the
    // image's rectangle at (0, 0) of the FX surface; the position less the centre (mirrored
    // with the image) is its top-left on the screen. One lock at a time per mode, kept in
    // CVidOrv's m_SurfaceDesc; a mode without it answers 0 everywhere.
    BOOL FXPrep(const RECT& rFx, DWORD dwFlags, const POINT& ptPosition, const POINT& ptCenter, const RECT& rClip);
    BOOL FXLock(const RECT& rFx, DWORD dwFlags);
    // 0 when nothing is locked.
    BOOL FXRenderCell(CVidCell* pCell, int x, int y, const RECT& rClip, BOOL bDemanded, DWORD dwFlags);
    BOOL FXRenderCellEffect(CVidCell* pCell, int x, int y, DWORD dwFlags, int nTransVal);
    BOOL FXTextOut(CVidFont* pFont, const CString& sText, int x, int y, const RECT& rClip, DWORD dwFlags,
                   BOOL bDemanded);
    // pClear, when given, is made transparent again (cut by rClip) before the unlock.
    BOOL FXUnlock(DWORD dwFlags, const RECT* pClear, const RECT& rClip);
    // Blits the FX rectangle onto the back surface with the source key, cut by rClip; 1
    // also when nothing is left to copy, 0 without an FX surface.
    BOOL FXBlt(const RECT& rFx, int x, int y, int nCenterX, int nCenterY, const RECT& rClip, DWORD dwFlags);
    // Plain drawing: LockBackSurface, drawing (coordinates relative to the lock), Unlock.
    BOOL LockBackSurface(const RECT& rLock);
    BOOL UnlockBackSurface();
    BOOL RenderCell(CVidCell* pCell, int x, int y, const RECT& rClip, BOOL bDemanded, DWORD dwFlags);
    BOOL RenderCellEffect(CVidCell* pCell, int x, int y, DWORD dwFlags, int nTransVal);
    BOOL TextOut(CVidFont* pFont, const CString& sText, int x, int y, const RECT& rClip, DWORD dwFlags,
                 BOOL bDemanded);
    BYTE* GetLockedSurface();
    // Bytes; 0 when nothing is locked.
    LONG GetLockedPitch();
    // The primitives into the locked surface, with its pointer and pitch; 0 when nothing
    // is locked.
    BOOL RenderEllipse(const POINT& ptCentre, const SIZE& axis, const RECT& rClip, COLORREF rgb);
    BOOL RenderLine(int x1, int y1, int x2, int y2, const RECT& rClip, COLORREF rgb);
    BOOL FXDrawPoints(const POINT* pPoints, int nPoints, const RECT& rClip, COLORREF rgb, BOOL bNoClip);
    // Particles and polygons into the lock. rArea says where the lock lies in the particle's
    // or the vertices' coordinates (its top-left is the lock's first pixel); it is cut to the
    // lock's size, so nothing is written outside the lock. The particle takes its render kind
    // and shape size; 1, or 0 when nothing is locked.
    BOOL FXRenderParticle(CVidParticle* pParticle, const RECT& rArea, int nRenderKind, int nShapeSize);
    BOOL RenderParticle(CVidParticle* pParticle, const RECT& rArea, int nRenderKind, int nShapeSize);
    // The polygon filled in the colour by its convex fill (RenderPoly: the general fill unless
    // bConvex), with the fill flags, inside rClip (the same coordinates as rArea); the
    // checkerboard keeps its phase in those coordinates. The fill's answer, or 0 when nothing
    // is locked.
    BOOL RenderPoly(CVidPoly* pPoly, const RECT& rArea, COLORREF rgb, DWORD dwFlags, const RECT& rClip,
                    BOOL bConvex);
    BOOL RenderPolygon(CVidPoly* pPoly, const RECT& rArea, COLORREF rgb, DWORD dwFlags, const RECT& rClip);
    // The quarter of a fog atlas holding fog frame nType (low byte; 0-3 lie in surface 6,
    // 4-7 in surface 7); empty for other types.
    static void GetQuadrantRect(DWORD nType, RECT& rQuadrant);
    // The 0/1 steps of the first region of the midpoint ellipse of radii (a, b), at most nMax
    // of them, into pTable; their count.
    static int GetEllipseSteps(int a, int b, BYTE* pTable, int nMax);

    // ---- Mouse pointer (helper "tiles-fonts") ----
    // The cursor's calls, from the update thread, under m_csPointer. SetPointer names the
    // cell's image and answers 0 (pointer unchanged) when the name has no cell set.
    BOOL SetPointer(CVidCell* pCell, CResRef resRef, BYTE bFrameOnly, LONG nCount);
    BOOL SetPointerImage(CVidCell* pCell, BYTE bFrameOnly, LONG nCount);
    // 256 x 64 and TRUE when the mode has a pointer save area.
    virtual BOOL GetPointerBackgroundSize(SIZE& size);
    // The cell at (x, y) on surface nSurface and, when nCount > 0, its count in digits.
    void DrawPointerCell(CVidCell* pCell, DWORD nSurface, LONG nCount, int x, int y, RECT rClip);
    // OpenGL mode: the pointer and its count drawn into the frame at the mouse position,
    // once per clearing of the application's pointer flag; m_rPointer takes their screen
    // rectangle, which the active screen redraws next frame. 0 when nothing was drawn.
    BOOL DrawPointer3d(DWORD nFlag);

    // ---- Fonts and text (helper "tiles-fonts") ----
    // GDI text at (x, y) (top-left) in a font of nHeight pixels (CreateFontA's rule); the
    // base class draws nothing.
    virtual void DrawGDIText(DWORD nSurface, LPCSTR pszText, int x, int y, COLORREF rgb, int nHeight) {}

protected:
    // The FX and locked-drawing helpers: the mode that holds the lock, the screen corner of
    // an FX rectangle, the key fill of FXUnlock,
    // the yellow outline of FXPrep, an area cut to the lock's size, and the particle and
    // polygon drawing that the FX and the back-surface locks share.
    CVidOrv* LockOwner();
    static POINT FXCorner(const RECT& rFx, int x, int y, int nCenterX, int nCenterY, DWORD dwFlags);
    void ClearLockedRect(const RECT& rClear, const RECT& rClip);
    void OutlineFX(int nSurface, const RECT& rFx);
    RECT LockedArea(const RECT& rArea);
    BOOL ParticleIntoLock(CVidParticle* pParticle, const RECT& rArea, int nRenderKind, int nShapeSize);
    BOOL PolyIntoLock(CVidPoly* pPoly, const RECT& rArea, COLORREF rgb, DWORD dwFlags, const RECT& rClip,
                      BOOL bConvex);

public:
    // ---- OpenGL mode and its drawing twins (helper "opengl") ----
    // The OpenGL mode (main thread, on the current context). Screen pixels, origin top left;
    // colours are COLORREF. The base class starts nothing in 3D.
    virtual BOOL Initialize3d() { return FALSE; }
    // A new texture name from GL, after the queued deletions.
    virtual DWORD GenTexture3d();
    // Any thread: the name waits under m_csTextures for the main thread to delete it; a name
    // already waiting is not added twice.
    void QueueTextureDelete(DWORD nTexture);
    // Main thread: deletes every waiting name.
    void DeleteQueuedTextures();
    // Report 0 answers 1 at once and calls nothing (every drawing call site); report 1 takes
    // the pending GL errors (at most 255) and answers 0 when there was one.
    BOOL CheckGLError(BOOL bReport);
    // Opaque rectangle, left and top edges in, right and bottom out. Blending is left off.
    BOOL FillRect3d(COLORREF rgb, const RECT& rRect);
    // A one-pixel line clipped to rClip (all edges inclusive): horizontal and vertical lines
    // cover both end pixels. 0, drawing nothing, when the clip removes it.
    BOOL DrawLine3d(int x1, int y1, int x2, int y2, const RECT& rClip, COLORREF rgb);
    // The four edges, right and bottom included.
    BOOL DrawRect3d(const RECT& rRect, const RECT& rClip, COLORREF rgb);
    // The closed outline through the points, each moved by -ptOrigin; 0 without points.
    BOOL DrawPolygon3d(const POINT* pPoints, int nPoints, const RECT& rClip, COLORREF rgb, const POINT& ptOrigin);
    // The software ellipse's points around ptCentre, those inside rClip (right and bottom out).
    BOOL DrawEllipse3d(const POINT& ptCentre, const SIZE& axis, const RECT& rClip, COLORREF rgb);
    // The software reticle's arcs (points inside rClip) and their closing lines (clipped one
    // pixel inside rClip's right and bottom edges) around the descriptor's centre.
    BOOL DrawRecticle3d(const CVidRecticleDesc& recticleDesc, const RECT& rClip, COLORREF rgb);
    // Points of an arc run from (x, y): count points, x moving by nStepX every step (X) or
    // when the step byte is set (Y), y likewise by nStepY; only points inside pClip (none:
    // all) are drawn. The final y (X) or x (Y).
    int DrawArcX3d(int x, int y, int nCount, int nStepX, int nStepY, const BYTE* pSteps, const RECT* pClip,
                   COLORREF rgb);
    int DrawArcY3d(int x, int y, int nCount, int nStepX, int nStepY, const BYTE* pSteps, const RECT* pClip,
                   COLORREF rgb);

    // Members, in this order.
    LONG m_nScreenShotCount = 0;       // number tried next for a screenshot file name
    LONG m_nPointerNumber = 0;         // count drawn beside the pointer
    DWORD m_dwPointerRenderFlags = 0;  // render flags of the pointer cell
    BOOL m_bPointerBackgroundValid = 1;
    BOOL m_bSysMemPrimary = 0;         // the full-screen chain had to do without video memory
    DWORD m_dwRedMask = 0;
    DWORD m_dwGreenMask = 0;
    DWORD m_dwBlueMask = 0;
    DWORD m_dwColorKey = 0;            // pure green in the screen's format (= m_dwGreenMask)
    CCriticalSection m_csPointer;
    BYTE m_nReserved1 = 0;
    BYTE m_nFade;                      // FADE_MAX is full brightness, 0 black
    BYTE m_bFadeOut = 0;               // the area's updates step m_nFade down to 0, else up to FADE_MAX
    CCriticalSection m_csTextures;     // guards m_lDeleteTextures
    // Held over a flip, and by a thread that draws into the back buffer beside the drawing
    // thread (the save's screenshot from the game's thread).
    CCriticalSection m_csBackBuffer;
    CPtrList m_lDeleteTextures{10};    // textures of the OpenGL mode waiting for deletion
    DWORD m_nSpareValue = 0;
    CVidCell* m_pPointer = nullptr;    // not owned
    BYTE m_bPointerFrameOnly = 0;      // the pointer is drawn at flips only
    BYTE m_bScreenShotPending = 0;
    DWORD m_nCreateTick = 0;
    DWORD m_nReserved2 = 0;
    DWORD m_nReserved3 = 0;
    DWORD m_nSurfaces = 0;             // entries of pSurfaces
    IDirectDrawSurface** pSurfaces = nullptr; // the surface set, owned
    COLORREF m_rgbGlobalTint = 0xFFFFFF; // applied to every palette conversion; white is none
    BYTE m_nPathSearchLevel = CVIDMODE_PATH_SEARCH_WHOLE; // below 9: searches spend (level + 1) tenths
    BYTE m_nBrightnessCorrection = 0;
    BYTE m_nGammaCorrection = 0;
    LONG m_nRedShift = 0;              // bit position of each channel's lowest bit
    LONG m_nGreenShift = 0;
    LONG m_nBlueShift = 0;
    LONG m_nRedBits = 0;               // channel widths
    LONG m_nGreenBits = 0;
    LONG m_nBlueBits = 0;
    LONG m_nRedLoss = 0;               // 8 minus the width (0 at 24 and 32 bits)
    LONG m_nGreenLoss = 0;
    LONG m_nBlueLoss = 0;
    DWORD m_nReserved4 = 0;
    WORD m_nReserved5 = 0;
    BOOL m_bPointerSet = 0;
    std::atomic<BOOL> m_bPointerEnabled{1}; // set by the input poll on the update thread
    DWORD m_nReserved6 = 0;
    DWORD m_nModeKind = 0;             // CVidOrv: 4
    RECT m_rPointer{0, 0, 0, 0};       // where the pointer was last drawn
};

class CVidOrv : public CVidMode {
public:
    CVidOrv();
    ~CVidOrv() override;

    BOOL ActivateVideoMode(CVidMode* pPrevious, HWND hWnd, BYTE bFullScreen) override;
    BOOL DeactivateVideoMode(CVidMode* pNext) override;
    // 0 when a required surface cannot be made (its entry stays null); surfaces 3, 5 and
    // pool entries are optional.
    BOOL CreateSurfaces(BYTE bFullScreen) override;
    void DestroySurfaces() override;
    void RestoreSurfaces() override;
    BOOL SetClipper(IDirectDrawClipper* pClipper) override;
    void SetPixelFormat(const DDPIXELFORMAT& format) override;
    BOOL Flip(BOOL bDrawPointer) override;
    BYTE Requires3dReset() override { return 0; }
    DWORD GetNumTileSurfaces() override { return m_nTextureNames; }
    void LoadFogSurfaces(const CString& sName) override;
    BYTE SaveScreenShot() override;
    BYTE GrabScreenScaled(BYTE** ppImage, DWORD nSurface, const RECT& rGrab, DWORD* pnSize, WORD nFactor) override;

    // Tile surface nIndex of the pool, or null.
    IDirectDrawSurface* GetTileSurface(int nIndex) const
    {
        return (m_pTileSurfaces != nullptr && nIndex >= 0 && nIndex < CVIDORV_MAX_TILE_SURFACES)
                   ? m_pTileSurfaces[nIndex]
                   : nullptr;
    }

    // ---- 16-bit drawing primitives (helper "primitives"): overrides go here ----
    // A colour fill of rRect on surface nSurface; nothing when it is absent.
    void FillRect(DWORD nSurface, COLORREF rgb, DWORD nIgnored, const RECT& rRect) override;

    // ---- 24- and 32-bit drawing primitives, polygons, particles (helper "primitives") ----

    // ---- FX surface and locked-surface drawing (helper "tiles-fonts") ----
    BOOL GetFXSurface(int& nIndex, DWORD dwFlags) override;
    IDirectDrawSurface* GetFXSurfacePtr(DWORD dwFlags) override;
    BOOL GetFXSize(SIZE& size) override;

    // ---- Mouse pointer (helper "tiles-fonts") ----
    // Draws the pointer on surface nSurface (0 at the flip); 0 when it was drawn since the
    // application's pointer flag was cleared, or there is no pointer to draw.
    BOOL DrawPointer(DWORD nSurface) override;
    // Refreshes the pointer on the visible surface between flips.
    BOOL RenderPointer() override;
    BOOL GetPointerBackgroundSize(SIZE& size) override;
protected:
    // The pointer cell to draw, or null (then the save area no longer counts).
    CVidCell* PointerToDraw();

public:
    // ---- Fonts and text (helper "tiles-fonts") ----
    // GDI text at (x, y) (top-left) in the default font; in the OpenGL mode DrawText3d.
    void DrawText(DWORD nSurface, LPCSTR pszText, int x, int y, COLORREF rgb) override;
    void DrawGDIText(DWORD nSurface, LPCSTR pszText, int x, int y, COLORREF rgb, int nHeight) override;

    // ---- OpenGL mode and its drawing twins (helper "opengl") ----
    // Nothing to do after another mode of this kind; otherwise 32 bits, a white lookup
    // table, Initialize3d and the default 3D font. 0 when the start fails.
    BOOL ActivateVideoMode3d(CVidMode* pPrevious, HWND hWnd, BYTE bFullScreen) override;
    // The GL pixel format (red in the lowest byte), the tile pool's 780 texture names, the
    // texture environment and the FX texture (name 2) from the FX buffer.
    BOOL Initialize3d() override;
    // Nothing before another mode of this kind; otherwise deletes the fixed texture names
    // and the waiting ones.
    BOOL DeactivateVideoMode3d(CVidMode* pNext) override;
    // Shows the back buffer.
    BOOL Flip3d(BOOL bDrawPointer) override;
    // A 24-bit bottom-up BMP image of rGrab read from the back buffer, each pixel the mean of
    // an nFactor x nFactor block (the last column takes the columns left over). FALSE and
    // no image after a GL error, or when the read left every byte at 0xFF.
    BYTE GrabScreenScaled3d(BYTE** ppImage, DWORD nSurface, const RECT& rGrab, DWORD* pnSize, WORD nFactor) override;
    // The text in m_fontNormal, coloured rgb, with (x, y) the top-left of a 16-pixel line
    // (the baseline is y + 16), cut by the screen. The surface is not used.
    BOOL DrawText3d(DWORD nSurface, LPCSTR pszText, int x, int y, COLORREF rgb);

    // Members, in this order (an unused bitmap follows m_fontNormal in the full set).
    DDSURFACEDESC m_SurfaceDesc{};     // the surface locked by the locked drawing; lpSurface null when none
    RECT m_rLock{0, 0, 0, 0};          // rectangle of the last such lock
    BOOL m_bFXOutline = 0;             // outline every FX rectangle in yellow
    BOOL m_bFogReloadAllowed = 1;      // a restore may reload the fog atlases
    CVidFont m_fontNormal;             // "NORMAL", the OpenGL mode's text font in place of GDI text
    IDirectDrawSurface** m_pTileSurfaces = nullptr; // CVIDORV_MAX_TILE_SURFACES entries, owned
    DWORD m_nTextureNames = 0;         // pool entries that hold surfaces
    CString m_sFogResRef;              // fog cell set last loaded into surfaces 6 and 7

protected:
    // Creates one surface of the set with its placement: nCaps first, system memory after a
    // failed video-memory request; the source key is set. FALSE with a null entry.
    BOOL CreateSetSurface(IDirectDrawSurface** ppSurface, int nWidth, int nHeight, DWORD nCaps,
                          BOOL* pbGotFirstChoice);
    // Copies the pointer save area nFrom (at (0, 0)) back onto surface nTo at rRect.
    void RestorePointerBackground(DWORD nFrom, DWORD nTo, const RECT& rRect);
};
