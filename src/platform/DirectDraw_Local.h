// DirectDraw_Local.h — what the DirectDraw sources share and nothing else sees: the objects'
// data, the process-wide display state and the pixel helpers. DirectDraw.cpp holds the
// objects, DirectDraw_Pixels.cpp the copies, fills and conversions, DirectDraw_Present.cpp
// the presentation and DirectDraw_Test.cpp the test hooks.
#pragma once
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

#include "platform/DirectDraw.h"
#include "platform/DirectDrawTest.h"
#include "platform/Rect.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

constexpr HRESULT DDERR_NOEXCLUSIVEMODE = MakeDDHResult(225);
constexpr HRESULT DDERR_PRIMARYSURFACEALREADYEXISTS = MakeDDHResult(564);

// Rows are padded past their pixels, as display memory often is: code that steps rows by
// width instead of by pitch shows its fault at once.
constexpr LONG DD_ROW_PADDING = 8;
constexpr DWORD DD_MAX_SIDE = 16384;
constexpr BYTE DD_LOST_PATTERN = 0xCD;

struct CDDInjection {
    HRESULT hr = DD_OK;
    int nCount = 0;
    int nSkip = 0;
};

// Pixels of the shown frame that its surface has drawn over since, as they were.
struct CDDShownPatch {
    RECT r;
    std::vector<BYTE> aPixels;
};

struct CDDDisplayState {
    std::mutex mutex;
    bool bModesSet = false;
    std::vector<DDDISPLAYMODE> aModes;
    bool b555 = false;
    int nVideoSurfaces = -1;
    CDDInjection aInjections[DDINJECT_COUNT];
    std::set<IDirectDrawSurface*> setLive;
    int nCreated = 0;
    // The last frame presented without upload, as the surface held it; converted to
    // 0x00RRGGBB only when a test reads it. While pShown is set the presenting surface itself
    // still holds it (at rShown) and nothing was copied: before the surface changes, the
    // pixels about to be drawn over are kept (DDKeepShownFrame), and when that grows too
    // large or a test reads the frame it is put together in aFrontRaw. Only the thread that
    // draws on a surface makes it the shown one, so that thread may compare it unlocked.
    std::atomic<IDirectDrawSurface*> pShown{nullptr};
    const CDDSurfaceData* pShownData = nullptr;
    RECT rShown{};
    std::vector<CDDShownPatch> aShownPatches;
    size_t nShownPatchBytes = 0;
    std::vector<BYTE> aFrontRaw;
    LONG lFrontPitch = 0;
    DDPIXELFORMAT frontFormat{};
    bool bFrontConverted = false;
    std::vector<DWORD> aFront;
    int nFrontWidth = 0;
    int nFrontHeight = 0;
    DWORD nPresents = 0;
    DWORD nUploads = 0;
    DWORD nRowsPut = 0; // rows copied into a window's surface
    bool bUploadHeadless = false;
};

CDDDisplayState& DDState();
// The surface's pixels in pRect (null: anywhere) are about to change, or the surface is about
// to go: what they hold of the last presented frame, when the surface still holds it, is kept
// first. Drawing thread.
void DDKeepShownFrame(IDirectDrawSurface* pSurface, const RECT* pRect);
// True when a test made this call answer *phr without doing anything.
bool DDInjected(DDINJECT nOperation, HRESULT* phr);

// The rows of a frame that differ from the frame its surface presented before, in bands of
// rows close together; a band may span a few unchanged rows, and past the last band the
// last one grows.
struct CDDChangedRows {
    static constexpr int MAX_BANDS = 16;
    static constexpr int BAND_GAP = 8; // unchanged rows a band spans rather than start another
    struct CBand {
        int nTop;
        int nBottom;
    };
    CBand aBands[MAX_BANDS];
    int nBands = 0;

    void Add(int y)
    {
        if (nBands > 0 && (y - aBands[nBands - 1].nBottom <= BAND_GAP || nBands == MAX_BANDS))
            aBands[nBands - 1].nBottom = y + 1;
        else
            aBands[nBands++] = CBand{y, y + 1};
    }
};

// Columns [nLeft, nRight) of one row; empty when nLeft >= nRight.
struct CDDRowSpan {
    LONG nLeft;
    LONG nRight;
};

// A number no surface's pixels have been known by before. Any thread.
uint64_t DDNewContentSerial();

struct CDDSurfaceData;
// A plain copy onto a surface, of rSrc of pSource while its pixels were those of
// nSourceContent, or (pSource null) a fill with dwColor, whose pixels rDest still holds
// outside rDrawnOver (empty: all of them).
struct CDDKeptCopy {
    RECT rDest;
    const CDDSurfaceData* pSource;
    uint64_t nSourceContent;
    RECT rSrc;
    DWORD dwColor;
    RECT rDrawnOver;
};
constexpr size_t DD_MAX_KEPT_COPIES = 2048;

struct CDDSurfaceData {
    IDirectDraw* pOwner = nullptr;
    ULONG nRefs = 1;
    DWORD dwWidth = 0;
    DWORD dwHeight = 0;
    DDPIXELFORMAT format{};
    LONG lPitch = 0;
    std::vector<BYTE> aMemory;
    DWORD dwCaps = 0;
    bool bVideoMemory = false;
    bool bHasKey = false;
    DDCOLORKEY key{};
    bool bLost = false;
    int nLocks = 0;
    IDirectDrawSurface* pBack = nullptr;    // a flipping chain's back buffer
    IDirectDrawSurface* pFrontOf = nullptr; // the primary that owns this back buffer
    IDirectDrawClipper* pClipper = nullptr;
    // Presentation: frames presented from the surface, the region of the last, and the rows
    // drawn on since (from nDrawnTop to nDrawnBottom; all of them before the first frame).
    DWORD nFramesPresented = 0;
    RECT rPresented{};
    LONG nDrawnTop = 0;
    LONG nDrawnBottom = DD_MAX_SIDE;

    void Drawn(LONG nTop, LONG nBottom)
    {
        if (nDrawnTop >= nDrawnBottom) {
            nDrawnTop = nTop;
            nDrawnBottom = nBottom;
        } else {
            nDrawnTop = std::min(nDrawnTop, nTop);
            nDrawnBottom = std::max(nDrawnBottom, nBottom);
        }
    }
    // Serial of the surface's last present (every present of the process has its own).
    uint64_t nPresentSerial = 0;
    // Linked: this surface was blitted whole and plainly onto a window's primary (pLinkedTo),
    // whose present that was (nLinkSerial), with these rectangles. While linked, aWritten holds
    // per row the columns written since, so the next such blit compares only those: every
    // other pixel still equals the primary's. Unlinked, aWritten is empty. A surface whose
    // memory a test holds (bMemoryHeld) is written unseen and is never linked.
    const CDDSurfaceData* pLinkedTo = nullptr;
    uint64_t nLinkSerial = 0;
    RECT rLinkSrc{};
    RECT rLinkDest{};
    std::vector<CDDRowSpan> aWritten;
    bool bMemoryHeld = false;
    // Changes whenever a pixel may change, to a serial the pixels never had before, so a copy
    // from this surface can tell that its source still holds what it copied.
    uint64_t nContent = DDNewContentSerial();
    // The plain copies and fills made onto this surface whose rectangles have not been wholly
    // drawn over since, mostly in the order they were made: an area redrawn over an unmoved
    // view makes the same ones again, and those need to write only where the creatures
    // were drawn over them. nKeptNext is where the next is looked for first.
    std::vector<CDDKeptCopy> aKept;
    size_t nKeptNext = 0;

    bool LinkedTo(const CDDSurfaceData& d, const RECT& rSrc, const RECT& rDest) const
    {
        return !aWritten.empty() && pLinkedTo == &d && nLinkSerial == d.nPresentSerial &&
               EqualRect(&rSrc, &rLinkSrc) && EqualRect(&rDest, &rLinkDest);
    }
    void Link(const CDDSurfaceData& d, const RECT& rSrc, const RECT& rDest)
    {
        if (bMemoryHeld)
            return;
        pLinkedTo = &d;
        nLinkSerial = d.nPresentSerial;
        rLinkSrc = rSrc;
        rLinkDest = rDest;
        aWritten.assign(dwHeight, CDDRowSpan{0, 0});
    }
    void Unlink()
    {
        aWritten.clear();
        pLinkedTo = nullptr;
        nLinkSerial = 0;
    }
    // pRect (null: anywhere) is about to be written.
    void Written(const RECT* pRect)
    {
        Overwritten(pRect);
        MarkWritten(pRect);
    }
    // The pixels of pRect (null: anywhere) are about to change, over the copies kept there.
    void Overwritten(const RECT* pRect);
    // Only surfaces whose every write passes through Overwritten keep copies: not a window's
    // primary, which a present writes, nor memory a test holds.
    bool KeepsCopies() const { return !bMemoryHeld && (dwCaps & DDSCAPS_PRIMARYSURFACE) == 0; }
    // The record of the same copy (rDrawnOver aside) made before from the same pixels, or null.
    const CDDKeptCopy* FindKeptCopy(const CDDKeptCopy& copy);
    // After the copy was made over all of its rectangle.
    void KeepCopy(const CDDKeptCopy& copy);
    // The link's record of pRect written (see aWritten).
    void MarkWritten(const RECT* pRect)
    {
        if (aWritten.empty())
            return;
        if (pRect == nullptr) {
            Unlink();
            return;
        }
        const LONG nTop = std::max<LONG>(pRect->top, 0);
        const LONG nBottom = std::min<LONG>(pRect->bottom, (LONG)aWritten.size());
        const LONG nLeft = std::max<LONG>(pRect->left, 0);
        const LONG nRight = std::min<LONG>(pRect->right, (LONG)dwWidth);
        if (nLeft >= nRight)
            return;
        for (LONG y = nTop; y < nBottom; ++y) {
            CDDRowSpan& span = aWritten[(size_t)y];
            if (span.nLeft >= span.nRight) {
                span = CDDRowSpan{nLeft, nRight};
            } else {
                span.nLeft = std::min(span.nLeft, nLeft);
                span.nRight = std::max(span.nRight, nRight);
            }
        }
    }
};

// Which presented frame a shown frame is: the surface, its frame count then, the region, and
// the rows that changed since its frame before when they are known.
struct CDDFrameOf {
    const CDDSurfaceData* pSurface = nullptr; // null: a copy, not the surface's frame
    DWORD nFrame = 0;
    RECT rRegion{};
    const CDDChangedRows* pChanged = nullptr;
};

struct CDDDeviceData {
    ULONG nRefs = 1;
    HWND hWnd = nullptr;
    bool bExclusive = false;
    bool bModeSet = false;
    DDDISPLAYMODE mode{};
    IDirectDrawSurface* pPrimary = nullptr;
    // Presentation: the renderer belongs to the window, which may go first; the id tells.
    uint32_t nWindowId = 0;
    SDL_Renderer* pRenderer = nullptr;
    SDL_Texture* pTexture = nullptr;
    uint32_t nTextureFormat = 0; // SDL_PIXELFORMAT_UNKNOWN
    int nTextureWidth = 0;
    int nTextureHeight = 0;

    DDDISPLAYMODE DisplayMode() const;
    // Window thread only, as the object's last Release is.
    void FreeRenderer();
    // Shows rRegion of the surface in hTarget's window (or, headless, keeps it for tests).
    // Any thread: a frame presented away from the window thread is shown by that thread.
    // pChanged, when known, holds the rows (of rRegion) that differ from the surface's last
    // frame, which covered the same region.
    void Present(IDirectDrawSurface* pSurface, const RECT& rRegion, HWND hTarget,
                 const CDDChangedRows* pChanged = nullptr);
    // Forgets a frame of this object that waits for the window thread (the object goes).
    void DropHandedFrame();

private:
    void HandFrame(HWND hTarget, const BYTE* pSource, LONG lPitch, const DDPIXELFORMAT& format, int nWidth,
                   int nHeight);
    static void ShowHandedFrame();
    static void DropHandedFrames();
    bool PrepareRenderer(SDL_Window* pWindow);
    bool PrepareTexture(uint32_t nFormat, int nWidth, int nHeight);
    // from: the presented frame, when it is shown as presented (not a copy handed over).
    void Upload(HWND hTarget, const BYTE* pSource, LONG lPitch, const DDPIXELFORMAT& format, int nWidth, int nHeight,
                const CDDFrameOf& from = CDDFrameOf{});
    // A window frame of the window surface's own size and format, shown through that surface.
    // put: the frame put into a window surface before, as Upload found it.
    bool CopyToWindowSurface(SDL_Window* pWindow, const BYTE* pSource, LONG lPitch, const DDPIXELFORMAT& format,
                             int nWidth, int nHeight, const CDDFrameOf& from, const CDDFrameOf& put);
};

inline int DDBytesOf(const DDPIXELFORMAT& format)
{
    return (int)(format.dwRGBBitCount / 8);
}

inline bool DDIsRectInside(const RECT& r, DWORD dwWidth, DWORD dwHeight)
{
    return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom && r.right <= (LONG)dwWidth &&
           r.bottom <= (LONG)dwHeight;
}

// The copy shared by Blt and BltFast. rDest may be clipped inside rDestFull (the unclipped
// target); source positions follow from the full rectangles.
void DDCopyPixels(CDDSurfaceData& d, const RECT& rDestFull, const RECT& rDest, CDDSurfaceData& s, const RECT& rSrc,
                  bool bKey, DDCOLORKEY key, DWORD dwMirror, bool bSameSurface);
// A plain copy of rSrc onto the same-sized rDest that writes only the rows that differ or
// that d was drawn on since it last presented, and adds those (counted from rDest's top) to
// changed. pWritten, when s is linked to d, gives the columns of s written since: only those
// can differ.
void DDCopyChangedRows(CDDSurfaceData& d, const RECT& rDest, const CDDSurfaceData& s, const RECT& rSrc,
                       const CDDRowSpan* pWritten, CDDChangedRows& changed);
// A plain copy of rSrc onto the same-sized rDest of another surface that leaves the rows
// already equal to it as they are, and marks only the rows it writes as written.
void DDCopyDifferingRows(CDDSurfaceData& d, const RECT& rDest, const CDDSurfaceData& s, const RECT& rSrc);
// A plain copy of rSrc of another surface onto the same-sized rDest (pSource null: a fill of
// rDest with dwColor) that writes only where d may not hold it already: where the same copy
// made before, from the same source pixels, has been drawn over since, or all of rDest.
void DDCopyPlain(CDDSurfaceData& d, const RECT& rDest, CDDSurfaceData* pSource, const RECT& rSrc, DWORD dwColor);
void DDFillPixels(CDDSurfaceData& d, const RECT& r, DWORD dwColor);
// DDFillPixels on a linked surface: rows that already hold the colour stay as they are, unmarked.
void DDFillDifferingRows(CDDSurfaceData& d, const RECT& r, DWORD dwColor);
// DDConvertToRgb32 into rows lDestPitch bytes apart.
void DDConvertRows(const BYTE* pSource, LONG lPitch, int nWidth, int nHeight, const DDPIXELFORMAT& format,
                   BYTE* pDest, LONG lDestPitch);
