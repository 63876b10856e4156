// COrvanith.h — the viewport of one loaded area: which part of the area's world (pixels of its
// full picture) shows in which screen rectangle, the area's tile definition with its five tile
// sets, the tiles kept loaded and converted around the view, and each frame's ground: base
// tiles, animated overlays (water), fog of war, light colour, screen shake and a full-viewport
// picture. It scrolls by direction or towards a target in fixed point (pixels x 10000), and
// every object of the area draws through its services (COrvanith_Draw.cpp), which take world
// coordinates and the frame's render position.
//
// Threads: the render and the drawing services run on the main thread inside the area's draw;
// Update, scrolling and SetViewPosition also on the update thread. The view position is
// written only under m_csViewPosition; the render reads it unlocked and freezes it for its
// frame. The scroll target is read and written under m_csViewPosition. The tile cache is the
// main thread's.
#pragma once
#include <atomic>
#include <vector>

#include "platform/CCriticalSection.h"
#include "platform/WinTypes.h"
#include "sarnic/res/CResRef.h"
#include "sarnic/sound/CSound.h"
#include "sarnic/video/CVidBitmap.h"

class CGameArea;
class COrvTileCache;
class COrvTileSet;
class CResWED;
class CVidCell;
class CVidFont;
class CVidMode;
class CVisibility;
class CString;

constexpr int CORVANITH_TILE_SETS = 5;
constexpr int CORVANITH_TILE = 64;            // pixels per tile edge
constexpr LONG CORVANITH_FIXED = 10000;       // fixed-point view: pixels x this
constexpr int CORVANITH_PRECACHE_BORDER = 3;  // tiles requested around a still view
constexpr BYTE CORVANITH_RAMP_STEPS = 15;
constexpr DWORD CORVANITH_MAX_SCROLL_STEP = 500; // milliseconds counted for one scroll step
constexpr BYTE CORVANITH_LIGHT_DAY = 0x1;
constexpr BYTE CORVANITH_LIGHT_NIGHT = 0x2;
constexpr COLORREF CORVANITH_RAIN_COLOR = 0x6E6E6E;
constexpr LONG CORVANITH_WALL_GROUP_WIDTH = 640;
constexpr LONG CORVANITH_WALL_GROUP_HEIGHT = 480;
// The area render's answers.
constexpr LONG CORVANITH_NOTHING_DRAWN = 0;
constexpr LONG CORVANITH_DRAWN = 1;
constexpr LONG CORVANITH_PICTURE_DRAWN = 2;
// Wall polygon flags.
constexpr BYTE CORVANITH_WALL_BEHIND_ONLY = 0x01;
constexpr BYTE CORVANITH_WALL_NEVER = 0x02;
constexpr BYTE CORVANITH_WALL_BASE_LINE = 0x04;
constexpr BYTE CORVANITH_WALL_CONVEX = 0x08;
// Sprite flags of the wall test: only walls without the behind-only flag cover it.
constexpr DWORD CORVANITH_WALLS_FRONT_ONLY = 0x400;
constexpr DWORD CORVANITH_USE_CELL_TINT = 0x10000;
constexpr DWORD CORVANITH_APPLY_TINT = 0x20000;

class COrvanith {
public:
    COrvanith();
    ~COrvanith();
    COrvanith(const COrvanith&) = delete;
    COrvanith& operator=(const COrvanith&) = delete;

    // ---- Life cycle (called by the area) ----
    // Binds the tile definition and its tile sets (a weather area's overlays with their rain
    // twins). A null definition, one that does not parse and a missing base tile set are
    // fatal. 1.
    LONG AttachWED(CResWED* pWED, WORD nAreaType, BYTE nLighting);
    // 0 when nothing is attached.
    LONG DetachWED();
    // 0 for a null cache.
    LONG SetTileCache(COrvTileCache* pCache);
    // Reads the share of every tile set that the precache setting asks into memory.
    void PrecacheTiles();
    // 0 when no tile definition is attached.
    LONG SetViewportRect(const RECT& rRect);
    LONG MoveViewportRect(const RECT& rRect);
    // Makes an area without tiles a render context for drawings outside the world (the
    // creation screen's figure): the rectangle clips, and world points are screen points.
    void SetRenderContext(const RECT& rRect);
    void SetOwner(CGameArea* pArea) { m_pArea = pArea; }

    // ---- Per frame and per update ----
    // CORVANITH_NOTHING_DRAWN, _DRAWN, or _PICTURE_DRAWN (the area then draws no objects).
    // Without bDrawCells the view scrolls, shakes, lights and caches as in a drawn pass but the
    // cells are not drawn: for a pass whose picture the next pass of the frame covers whole.
    LONG Render(CVidMode* pMode, DWORD nSurface, BYTE nScrollDirection, CVisibility* pVisibility,
                BOOL bDrawCells = TRUE);
    // The mode this view's frame draws with, which its drawing services and the objects use;
    // before the first frame, the current one.
    CVidMode* FrameMode() const;
    void Update();
    // A tiled object's cell changed its tile: one slot use moves from the old tile to the new.
    void SwapCachedTile(LONG nOldTile, LONG nNewTile);

    // ---- View ----
    void GetViewPosition(LONG& x, LONG& y) const;
    // The part of the area the view shows, in area pixels: the view position and the
    // viewport's size.
    RECT GetViewArea() const;
    // Clamps to the area (a narrower area centred, a lower one at the top); with bSnap the
    // fixed-point view follows. 1.
    LONG SetViewPosition(LONG x, LONG y, BOOL bSnap);
    // Where SetViewPosition would put the view for (x, y); each flag tells whether its axis
    // was clamped.
    POINT ClampViewPosition(LONG x, LONG y, BOOL* pbClampedX = nullptr, BOOL* pbClampedY = nullptr) const;
    // The frames scroll the view towards (x, y) at the speed from now on; speed 0 jumps there.
    void SetScrollTarget(LONG x, LONG y, WORD nSpeed);
    // (-1, -1) outside the viewport rectangle (edges inclusive).
    POINT ScreenToWorld(const POINT& pt) const;
    void ScrollToTarget(LONG x, LONG y, WORD nSpeed);
    void ScrollByDirection(BYTE nDirection);
    void StartScreenShake(BOOL bActive, WORD nDuration, LONG x, LONG y);

    // ---- Lighting ----
    void SetDayLight();
    void SetNightLight();
    // An area without day and night on the host of a session: the sunrise or sunset movie for
    // all, once per transition, while one of the game's areas has extended nights.
    void PlayDayNightMovie(BOOL bDue, LPCSTR pszMovie);
    void SetDawnLight(BYTE nLevel);
    void SetDuskLight(BYTE nLevel);
    COLORREF GetLightColor() const;
    void ApplyLightColor();

    // ---- Picture ----
    void ShowPicture(const CResRef& resRef, DWORD nCaptionStrref, LONG nDuration);
    LONG RenderPicture(CVidMode* pMode, DWORD nSurface);
    // The caption's text over the view, less a pixel on each side, in font "KORVAS".
    void RenderPictureCaption();

    // ---- Residency ----
    void CacheTileRange(LONG x0, LONG y0, LONG x1, LONG y1);
    void ReleaseTileRange();
    void RequestCellTiles(LONG nColumn, LONG nRow, BYTE nVariantMask, int nPriority);
    void CancelCellTiles(LONG nColumn, LONG nRow, BYTE nVariantMask);
    void PrecacheRegion(LONG x0, LONG y0, LONG x1, LONG y1);
    void PrecacheDirectional(LONG x0, LONG y0, LONG x1, LONG y1, BYTE nDirection);
    void CancelPrecache();

    // ---- Drawing services for the area's objects (COrvanith_Draw.cpp) ----
    // Each takes world coordinates; the clip is the viewport rectangle.
    BOOL FXPrep(const RECT& rFx, DWORD dwFlags, LONG nDestSurface, const POINT& ptWorld, const POINT& ptCenter);
    BOOL FXLock(const RECT& rFx, DWORD dwFlags);
    BOOL FXRender(CVidCell* pCell, int x, int y, DWORD dwFlags, int nValue);
    // The walls in front of the sprite filled with the transparent colour into the locked FX
    // surface. 1 when at least one was filled.
    BOOL FXRenderClippingPolys(LONG x, LONG y, LONG nHeightOffset, const POINT& ptOffset, const RECT& rSprite,
                               BOOL bAlternateFill, DWORD dwFlags);
    BOOL FXUnlock(DWORD dwFlags, const RECT* pClear, const POINT& pt);
    BOOL BltToBack(DWORD nDestSurface, const RECT& rFx, LONG x, LONG y, int nCenterX, int nCenterY, DWORD dwFlags);
    BOOL FXTextOut(CVidFont* pFont, const CString& sText, int x, int y, const RECT& rClip, DWORD dwFlags,
                   BOOL bDemanded);
    BOOL DrawEllipse(const POINT& ptCentre, const SIZE& axis, COLORREF rgb);
    BOOL DrawRect(const RECT& rRect, COLORREF rgb);
    BOOL DimRect(const RECT& rRect);
    BOOL DrawPolygon(const POINT* pPoints, int nPoints, const RECT& rBounds, COLORREF rgb);

    // ---- State read by the area, its objects and the tests ----
    CResWED* GetWED() const { return m_pWED; }
    COrvTileSet* GetTileSet(int n) const { return n >= 0 && n < CORVANITH_TILE_SETS ? m_apTileSets[n] : nullptr; }
    COrvTileCache* GetTileCache() const { return m_pTileCache; }
    const RECT& GetViewportRect() const { return m_rViewport; }
    LONG GetWidthInTiles() const { return m_nWidthInTiles; }
    LONG GetHeightInTiles() const { return m_nHeightInTiles; }
    // The screen point of a world point with the frame's render position.
    POINT WorldToScreen(LONG x, LONG y) const;
    BOOL IsAttached() const { return m_bAttached; }

    WORD m_nAreaType = 0;
    // View.
    // Written by the drawing thread's scroll, read by the game's thread.
    std::atomic<LONG> m_nViewX{0};
    std::atomic<LONG> m_nViewY{0};
    LONG m_nFixedViewX = 0;
    LONG m_nFixedViewY = 0;
    LONG m_nRenderX = 0;
    LONG m_nRenderY = 0;
    std::atomic<BOOL> m_bViewMoved{FALSE};
    // Visible range.
    LONG m_nFirstColumn = 0;
    LONG m_nFirstRow = 0;
    LONG m_nFirstWidth = 0;
    LONG m_nFirstHeight = 0;
    LONG m_nColumns = 0;
    LONG m_nRows = 0;
    // Residency.
    RECT m_rCachedRange{-1, -1, -1, -1};
    RECT m_rPrecacheRegion{-1, -1, -1, -1};
    BYTE m_nPrecacheDirection = 0;
    BYTE m_nPrecacheVariant = 1;
    BOOL m_bRefresh = FALSE;
    BYTE m_bDebug = 0;        // flipped by a debug key; the view keeps it for whoever debugs it
    BOOL m_bTilesReady = FALSE;
    BYTE m_bRectChanged = 0;
    // Scrolling.
    POINT m_ptScrollTarget{-1, -1};
    WORD m_nScrollSpeed = 0;
    DWORD m_nLastScrollTick = 0;
    // Set and counted down by the update thread, read by the frame's keyboard scroll.
    std::atomic<BYTE> m_nScrollRamp{0};
    // Lighting.
    BYTE m_nRequestedLighting = CORVANITH_LIGHT_DAY;
    BYTE m_nCurrentLighting = CORVANITH_LIGHT_DAY;
    BYTE m_nRequestedVariant = CORVANITH_LIGHT_DAY;
    BYTE m_nLightLevel = 255;
    BYTE m_bMoviePlayed = 0;
    COLORREF m_rgbBase = 0xFFFFFF;
    COLORREF m_rgbDayNight = 0xFFFFFF;
    COLORREF m_rgbFlash = 0;
    COLORREF m_rgbLight = 0xFFFFFF;
    COLORREF m_rgbRain = CORVANITH_RAIN_COLOR;
    COLORREF m_rgbRainBase = CORVANITH_RAIN_COLOR;
    // Rain tiles: non-zero shows the overlays' rain twins.
    BYTE m_nRainTiles = 0;
    BYTE m_nRequestedRainTiles = 0;
    // Shake: amplitudes in pixels x 1024.
    BOOL m_bShaking = FALSE;
    LONG m_nShakeX = 0;
    LONG m_nShakeY = 0;
    WORD m_nShakeDecayX = 0;
    WORD m_nShakeDecayY = 0;
    // Picture mode.
    CVidBitmap m_cPicture;
    DWORD m_nPictureCaption = 0xFFFFFFFF;
    LONG m_nPictureEndTick = -1;
    LONG m_nPictureRequests = 0;
    BYTE m_bPictureMode = 0;
    // The WED name the day shows; the night's is formed from it.
    CResRef m_dayWED;

    // ---- Weather (COrvanith_Weather.cpp) ----
    // What the weather tells the view: the sky becomes the light's base colour; rain sets
    // the lightning and the rain stage (non-zero asks for the rain tiles), snow its stage.
    void SetWeatherState(COLORREF rgbSky, WORD nKind, WORD nStage, WORD nLightning);
    // A flash with a bolt from the top of the view down to the world point.
    void StartLightningBolt(LONG x, LONG y);
    // The rain or snow of the world screen's weather and the bolt, after the area's objects.
    void RenderWeather(CVidMode* pMode, DWORD nSurface);
    // Three jagged strokes, outer colour widest, from (x0, y0) to (x1, y1) in screen pixels.
    void DrawLightningBolt(DWORD nSurface, const RECT& rClip, LONG x0, LONG y0, LONG x1, LONG y1, COLORREF rgbCore,
                           COLORREF rgbMiddle, COLORREF rgbOuter);
    // The points of a jagged line from the upper end to the lower one: longer axis / 10 + 2.
    static std::vector<POINT> BuildJaggedLine(POINT ptFrom, POINT ptTo);
    WORD m_nLightningKind = 0;     // 0, 0x40, 0x80, 0xC0
    LONG m_nNextFlash = -1;        // updates to the next flash, -1 none
    LONG m_nFlashCountdown = 0;
    BYTE m_bFlashEnd = 0;
    BYTE m_bFlashTrigger = 0;
    POINT m_ptBolt{0, 0};
    LONG m_nBoltCountdown = -1;
    BYTE m_bBoltActive = 0;
    WORD m_nRainStage = 0;
    WORD m_nSnowStage = 0;
    BYTE m_nStrikeChance = 1;      // percent of loud thunders a creature reacts to
    CSound m_sndThunder;
    int m_nThunderVolume = 0;      // percent, the last thunder's

private:
    // The flashes and thunder of a rain storm, each update while the clock runs.
    void UpdateLightning();
    // The tile set of overlay n, loaded with its rain twin when asked.
    void LoadTileSet(int nSet, const BYTE* pOverlay, BOOL bWithRain);
    void FreeTileSets();
    // Calls fnTile(set, tile) for every tile the cell keeps resident: its base tile (or all of
    // its animation frames) unless the cell has no base tile, and every tile of its overlay.
    template <class F> void ForCellTiles(LONG nColumn, LONG nRow, F fnTile);
    void SetRange(RECT& r, LONG x0, LONG y0, LONG x1, LONG y1);
    // The visible range from the render position and the rectangle.
    void ComputeVisibleRange();
    void SwitchLighting();
    // One cell of the tile pass.
    void DrawCell(CVidMode* pMode, DWORD nSurface, CVisibility* pVisibility, LONG nColumn, LONG nRow, int x, int y,
                  DWORD nClock, BYTE nOverlayVariant);
    // The tiles that show this frame converted afresh.
    void InvalidateAllTiles();
    // The area's lock around a flag the other thread reads.
    void LockOwner();
    void UnlockOwner();
    DWORD AnimationClock() const;
    BOOL ClockRuns() const;
    BYTE VariantMask() const;
    CVidMode* FadeMode() const;

    CResWED* m_pWED = nullptr;
    BOOL m_bAttached = FALSE;
    COrvTileSet* m_apTileSets[CORVANITH_TILE_SETS] = {};
    COrvTileCache* m_pTileCache = nullptr;
    CVidMode* m_pMode = nullptr;
    LONG m_nWidthInTiles = 0;
    LONG m_nHeightInTiles = 0;
    LONG m_nWidth = 0;
    LONG m_nHeight = 0;
    RECT m_rViewport{0, 0, 0, 0};
    CGameArea* m_pArea = nullptr;
    mutable CCriticalSection m_csViewPosition;
};
