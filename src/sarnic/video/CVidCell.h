// CVidCell.h — one frame of a cell animation (BAM, with its optional geometry table BAH):
// the current sequence and frame, the palette with the image's colour effects, and three
// ways to draw: clipped into a locked surface, unclipped with an effect mode into a locked
// buffer, and onto a surface through the FX surface.
#pragma once
#include "sarnic/res/CCellTables.h"
#include "sarnic/res/CResBAH.h"
#include "sarnic/res/CResCell.h"
#include "sarnic/res/CResHelper.h"
#include "sarnic/core/SnResType.h"
#include "sarnic/video/CVidCellWalk.h"
#include "sarnic/video/CVidImage.h"
#include "platform/WinTypes.h"

class CVidPoly;
struct CVidConvertedFrame;

// Pixel-rule flags of a cell draw (low 16 bits of dwFlags; CVIDIMG_TRANSLUCENT and
// CVIDIMG_SHADOW come with the image base).
constexpr DWORD CVIDCELL_BRIGHTEST = 0x0008;
constexpr DWORD CVIDCELL_MIRROR_X = 0x0010;
constexpr DWORD CVIDCELL_MIRROR_Y = 0x0020;
constexpr DWORD CVIDCELL_BLENDBRIGHT = 0x0200;

// The settings "Translucent Shadows" ([Program Options]) and "Translucent Blts" ([Game
// Options]), which the options screen changes too. Shadows draw translucently and the
// brightness-weighted blend is used only while they are set.
extern BOOL g_bTranslucentShadows;
extern BOOL g_bTranslucentBlts;

class CVidCell : public CVidImage {
public:
    static constexpr BYTE SHADOW_INDEX = 1;

    CVidCell();
    // Names the BAM and its BAH (a missing BAH is not reported) and requests both; the
    // BAM copies its tables only when there is no BAH to keep them.
    CVidCell(const CResRef& resRef, BOOL bDoubleSize);
    virtual ~CVidCell();
    // Names the BAM (and its BAH) as the constructor does, dropping the ones named before; an
    // empty name leaves the cell without resources. Nothing changes for the name it has.
    void SetResRefDoubleSize(const CResRef& resRef, BOOL bDoubleSize);

    // Header queries. bDemanded promises that the cell's resource is demanded already;
    // otherwise each demands it for its own duration. The BAH answers when it is named.
    BOOL DemandHeader(BOOL& bDemanded);
    BYTE GetNumberSequences(BOOL bDemanded);
    BYTE GetSequenceLength(WORD nSequence, BOOL bDemanded);
    BOOL GetCurrentCenterPoint(POINT& ptCenter, BOOL bDemanded);
    BOOL GetCurrentFrameSize(SIZE& size, BOOL bDemanded);
    // nSequence -1: the current sequence; nFrame -1: the current sequence and frame.
    BOOL GetFrameCenterPoint(SHORT nSequence, SHORT nFrame, POINT& ptCenter, BOOL bDemanded);
    BOOL GetFrameSize(SHORT nSequence, SHORT nFrame, SIZE& size, BOOL bDemanded);
    BOOL IsEndOfSequence(BOOL bDemanded);

    // Frame state: free counters that GetFrame folds back into range.
    virtual BOOL FrameAdvance();
    BOOL FrameSet(SHORT nFrame);
    BOOL SequenceSet(WORD nSequence);
    // Finds the current frame (stored in m_pFrame) and stores the corrected numbers. Unless
    // bDemanded the resource is demanded and stays so until the next draw ends.
    BOOL GetFrame(BOOL bDemanded);

    // Palette and effects.
    void SetPaletteEntries(const RGBQUAD* pPalette, int nEntries, SHORT nType);
    void SetPalette(const CVidPalette& palette);
    // Converts the palette into g_aPaletteLookup at the application's depth (for Render).
    void RealizePalette(DWORD dwFlags);
    // nType 0 tint, 1 and 3 lighten, 2 light.
    void SetEffect(WORD nType, COLORREF rgbColor, BYTE nPeriod);
    void SetRangeEffect(WORD nType, WORD nRangeId, COLORREF rgbColor, BYTE nPeriod);
    void DeleteEffects();
    void DeleteRangeEffects(WORD nRangeId);
    void SetRangeFlag(int n) { m_cColorEffects.m_nRangeMask |= (BYTE)(1 << n); }
    void ClearRangeFlag(int n) { m_cColorEffects.m_nRangeMask &= (BYTE)~(1 << n); }

    // Drawing. Render: the current frame drawn at (x, y) (its centre there) into a locked
    // surface, clipped to rClip, from ptSource pixels into the frame; the lookup table must
    // hold the converted palette. FXRender: the whole frame, unclipped, into a locked
    // buffer that holds it, in the effect mode of dwFlags. RenderToSurface: onto surface
    // nSurface of the current mode through the FX surface. Each returns the renderer's
    // result; FALSE without a frame.
    virtual BOOL Render(BYTE* pSurface, LONG nPitch, int x, int y, const RECT& rClip, BOOL bDemanded, DWORD dwFlags,
                        POINT ptSource);
    virtual BOOL RenderToSurface(int nSurface, int x, int y, const RECT& rClip, CVidPoly* pPolys, int nPolys,
                                 DWORD dwFlags, int nTransVal);
    virtual BOOL FXRender(BYTE* pBits, LONG nPitch, int x, int y, DWORD dwFlags, int nTransVal);
    // The clipped screen rectangle of the current frame drawn at (x, y); empty without a
    // frame. The frame found stays for the next draw.
    virtual void GetFrameRect(int x, int y, const RECT& rClip, RECT& rFrame, BOOL bGrow);

    // Copies the screen area the frame will cover from surface nSourceSurface to the top-left
    // of surface nSaveSurface and answers that area (empty: nothing copied); FALSE without a
    // frame. RestoreBackground copies the saved block back to the area's top-left.
    virtual BOOL StoreBackground(int nSourceSurface, int nSaveSurface, int x, int y, const RECT& rClip, RECT& rArea,
                                 BOOL bGrow);
    static BOOL RestoreBackground(int nSaveSurface, int nDestSurface, const RECT& rArea);

    // 16-bit renderers of the current frame. The effect renderers convert the palette
    // themselves and draw the whole frame with its top-left at pDest.
    BOOL RenderPlain16(BYTE* pDest, LONG nPitch, DWORD dwFlags);
    BOOL RenderClipped16(BYTE* pSurface, LONG nPitch, POINT ptCorner, const RECT& rClip, DWORD dwFlags,
                         POINT ptSource);
    BOOL RenderShadow16(BYTE* pDest, LONG nPitch, DWORD dwFlags);
    BOOL RenderBrightest16(BYTE* pDest, LONG nPitch, DWORD dwFlags);
    // FALSE when the translucency table cannot be had.
    BOOL RenderTranslucent16(BYTE* pDest, LONG nPitch, DWORD dwFlags, int nTransVal);
    BOOL RenderBlendBright16(BYTE* pDest, LONG nPitch, DWORD dwFlags);

    // 24- and 32-bit renderers.
    BOOL RenderPlain24(BYTE* pDest, LONG nPitch, DWORD dwFlags);
    BOOL RenderPlain32(BYTE* pDest, LONG nPitch, DWORD dwFlags, DWORD nAlpha);
    BOOL RenderShadow24(BYTE* pDest, LONG nPitch, DWORD dwFlags);
    BOOL RenderShadow32(BYTE* pDest, LONG nPitch, DWORD dwFlags);
    BOOL RenderBrightest24(BYTE* pDest, LONG nPitch, DWORD dwFlags);
    BOOL RenderBrightest32(BYTE* pDest, LONG nPitch, DWORD dwFlags);
    BOOL RenderTranslucent24(BYTE* pDest, LONG nPitch, DWORD dwFlags, int nTransVal);
    BOOL RenderTranslucent32(BYTE* pDest, LONG nPitch, DWORD dwFlags, int nTransVal);
    BOOL RenderBlendBright24(BYTE* pDest, LONG nPitch, DWORD dwFlags);
    BOOL RenderBlendBright32(BYTE* pDest, LONG nPitch, DWORD dwFlags);
    BOOL RenderClipped24(BYTE* pSurface, LONG nPitch, int x, int y, const RECT& rClip, DWORD dwFlags,
                         POINT ptSource);
    // With bAlphaMask only the top byte changes: 0 under transparent pixels, scaled by the
    // index under literal ones (the 3D texture builders' mask).
    BOOL RenderClipped32(BYTE* pSurface, LONG nPitch, int x, int y, const RECT& rClip, DWORD dwFlags,
                         POINT ptSource, BOOL bAlphaMask);

    // OpenGL mode (CVidCell_3d.cpp): the frame rendered by the 32-bit renderers into the FX
    // buffer and drawn as a textured quad (none with CVIDCELL_FX_ONLY). Render3d: any size,
    // in pieces of 512 x 512, with the lookup table as the caller left it. RenderToSurface3d:
    // at most 512 each way (a larger frame is reported and refused), the parts of the sprite
    // inside the clipping polygons left out. The effect paths convert the palette first.
    // Each answers the renderer's result; FALSE without a frame.
    BOOL Render3d(int x, int y, const RECT& rClip, BOOL bDemanded, DWORD dwFlags);
    BOOL RenderEffect3d(int x, int y, DWORD dwFlags, int nTransVal);
    BOOL RenderToSurface3d(int x, int y, const RECT& rClip, CVidPoly* pPolys, int nPolys, DWORD dwFlags,
                           int nTransVal, BOOL bDemanded);
    BOOL FXRender3d(int x, int y, const RECT& rFx, DWORD dwFlags, int nTransVal, BOOL bPaletteReady);
    BOOL FXRenderClipped3d(int x, int y, const RECT& rFx, const RECT& rClip, BOOL bDemanded, DWORD dwFlags,
                           BOOL bPaletteReady);

    CResHelper<CResCell, SARNIC_RESTYPE_BAM> m_cResCell;
    CResHelper<CResBAH, SARNIC_RESTYPE_BAH> m_cResBAH;
    SHORT m_nCurrentFrame = 0;
    WORD m_nCurrentSequence = 0;
    BOOL m_bLoop = TRUE;
    BOOL m_bPaletteSet = FALSE;
    const CCellFrame* m_pFrame = nullptr; // valid from GetFrame to the end of the next draw
    BYTE m_bDrawShadow = TRUE;            // FALSE: the shadow index becomes the key in the effect renderers
    BOOL m_bDoubleSize = FALSE;

protected:
    // The current frame's pixels; FALSE without data.
    BOOL GetFrameData(CVidCellFrameData& data);
    // Points the palette at the BAM's colour table unless game code set one, converts it
    // into pLookup and, unless the shadow is drawn, makes the shadow entry dwKey.
    void PrepareLookup(DWORD* pLookup, int nBpp, DWORD dwFlags, DWORD nAlpha, BOOL bSuppressShadow, DWORD dwKey);
    // The common start of the unclipped renderers: the frame's pixels, the palette converted
    // into pLookup for nBpp and the screen's format. 1: draw; 0: an empty frame, nothing to
    // draw; -1: no pixel data.
    int BeginUnclipped(CVidCellFrameData& frame, int nBpp, DWORD* pLookup, DWORD dwFlags, DWORD nAlpha,
                       BOOL bSuppressShadow, CVidPaletteFormat& format);
    // The frame's pixels alone, with the same answers.
    int BeginFrame(CVidCellFrameData& frame);
    // The start of the clipped renderers: the caller's clip and source checked, then as
    // BeginFrame.
    int BeginClipped(CVidCellFrameData& frame, const RECT& rClip, POINT ptSource);
    // The renderers that draw alike at more than one depth, over the pixel's width in bytes
    // (2, 3 or 4): plain (nAlpha is the 32-bit alpha), clipped through the table the caller
    // converted, and, at 3 and 4 bytes, the shadow that halves the destination under the
    // shadow index. One instance per depth, like the renderers they serve.
    template <int BYTES>
    BOOL RenderPlainAt(BYTE* pDest, LONG nPitch, DWORD dwFlags, DWORD nAlpha);
    template <int BYTES>
    BOOL RenderClippedAt(BYTE* pSurface, LONG nPitch, int x, int y, const RECT& rClip, POINT ptSource);
    template <int BYTES>
    BOOL RenderShadowAt(BYTE* pDest, LONG nPitch, DWORD dwFlags);
    template <int BYTES>
    BOOL RenderBrightestAt(BYTE* pDest, LONG nPitch, DWORD dwFlags);
    template <int BYTES>
    BOOL RenderTranslucentAt(BYTE* pDest, LONG nPitch, DWORD dwFlags, int nTransVal);
    // The mask that halves every channel of a pixel of the format without a bit crossing
    // into the next.
    static DWORD HalfMask(const CVidPaletteFormat& format);
    // RenderToSurface3d without polygons: the frame drawn at its corner from its kept
    // texture, made first when none matches the frame and the prepared lookup. FALSE when
    // the frame cannot be kept; the caller then draws through the FX texture.
    BOOL RenderKept3d(int nCornerX, int nCornerY, const RECT& rClip, DWORD dwFlags, DWORD nAlpha, BOOL& bResult);
    // The current frame's pixels converted through pLookup into nPixelBytes-byte pixels, kept
    // between draws; nullptr when they are not kept (the caller draws from the indices). With
    // nShadowIndex, that index's pixels are kept in shadow spans of their own.
    const CVidConvertedFrame* FindConverted(const CVidCellFrameData& frame, const DWORD* pLookup, int nPixelBytes,
                                            int nShadowIndex = -1);
    // Gives back the demand GetFrame made and forgets the frame.
    void EndDraw();
    // Copies the background under the frame rectangle (cut by rClip) from nSourceSurface
    // into the FX surface, mirrored as dwFlags say.
    BOOL PrepareFx(int nSourceSurface, const RECT& rFrame, const RECT& rClip, DWORD dwFlags);
    // Copies the FX rectangle onto nTargetSurface with its top-left at (x, y), keyed and
    // mirrored as dwFlags say, cut by rClip.
    BOOL BlitFx(int nTargetSurface, int x, int y, const RECT& rClip, DWORD dwFlags);

private:
    // The geometry of a frame from the BAH when one is named, else from the BAM.
    const CCellFrame* GetHeaderFrame(int nSequence, int nFrame);
    int GetHeaderSequences();
    int GetHeaderSequenceFrames(int nSequence);
    void EndHeader(BOOL bDemanded);
    // Frame nFrame of a sequence of n frames: past either end it wraps when the cell loops,
    // else it holds at the last (or first) frame.
    int CorrectedFrame(int nFrame, int n) const;
    // The current sequence and frame as GetFrame corrects them.
    void CorrectedNumbers(int nSequences, int& nSequence, int& nFrame);
    // Copies the geometry of a frame while the header is held: the current frame, corrected,
    // when bCurrent, else nSequence and nFrame. 1: copied; 0: no such frame; -1: no header.
    int CopyHeaderFrame(BOOL bCurrent, int nSequence, int nFrame, CCellFrame& frame, BOOL bDemanded);
    void SetEffectEntry(WORD nType, int nIndex, COLORREF rgbColor, BYTE nPeriod);

    BOOL m_bFrameDemanded = FALSE; // GetFrame demanded the resource for the draw under way
    int m_nConvertedHint = -1;     // the converted-frame cache's entry this cell drew last
};
