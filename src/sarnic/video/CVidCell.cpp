// Cells name their BAM (and BAH) at construction and request them; the data are demanded
// only for a query or a draw. GetFrame takes the demand a draw needs and records that it
// did, so the draw that follows (or the next one, after GetFrameRect) gives back exactly
// that demand. Frame and sequence numbers are free counters folded back into range here.
#include "sarnic/video/CVidCell.h"

#include <algorithm>

#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidFrameCache.h"
#include "platform/Rect.h"
#include "sarnic/core/SnUtil.h"

// Answers geometry queries about a BAM animation and draws its current frame at 16, 24 or 32 bits.
// Queries run through DemandHeader, a lookup in the BAH or else the BAM, and EndHeader. Draws run
// through GetFrame, which sets m_pFrame, then Render (clipped) or FXRender (whole frame), which
// pick a worker by colour depth and finish with EndDraw. The plain and clipped workers take their
// colours from g_aPaletteLookup, a table bitmaps write too, and draw either a converted frame from
// CVidFrameCache or the stored data.
BOOL g_bTranslucentShadows = TRUE;
BOOL g_bTranslucentBlts = TRUE;

CVidCell::CVidCell() = default;

CVidCell::CVidCell(const CResRef& resRef, BOOL bDoubleSize)
{
    m_cResCell.SetResRef(resRef, TRUE, TRUE);
    m_cResBAH.SetResRef(resRef, TRUE, FALSE);
    // With a BAH the geometry is kept there: the BAM's tables can go with its data.
    if (m_cResCell.GetRes() != nullptr)
        m_cResCell.GetRes()->m_bCopyTables = m_cResBAH.GetRes() == nullptr;
    m_bDoubleSize = bDoubleSize;
}

void CVidCell::SetResRefDoubleSize(const CResRef& resRef, BOOL bDoubleSize)
{
    m_bDoubleSize = bDoubleSize;
    if (m_cResCell.GetResRef() == resRef)
        return;
    // The demand belongs to the old resource, so it is given back before the holder is pointed at
    // the new one; afterwards Release would reach the wrong BAM.
    if (m_bFrameDemanded) {
        m_cResCell.Release();
        m_bFrameDemanded = FALSE;
    }
    m_pFrame = nullptr;
    m_cResCell.SetResRef(resRef, TRUE, FALSE);
    m_cResBAH.SetResRef(resRef, TRUE, FALSE);
    if (m_cResCell.GetRes() != nullptr)
        m_cResCell.GetRes()->m_bCopyTables = m_cResBAH.GetRes() == nullptr;
}

// The holders cancel their requests and drop their references; the effects are members.
CVidCell::~CVidCell()
{
    if (m_bFrameDemanded)
        m_cResCell.Release();
}

// Makes the frame and sequence tables readable, from the BAH if there is one, else from the BAM.
// bDemanded is also an answer: it turns TRUE when the tables are there without a demand, so that
// EndHeader, given the same variable, releases only what was taken here. After FALSE, EndHeader
// must not be called.
BOOL CVidCell::DemandHeader(BOOL& bDemanded)
{
    if (bDemanded)
        return TRUE;
    if (CResBAH* pBah = m_cResBAH.GetRes()) {
        if (pBah->HasTables()) {
            bDemanded = TRUE;
            return TRUE;
        }
        return pBah->Demand() != nullptr;
    }
    CResCell* pCell = m_cResCell.GetRes();
    if (pCell == nullptr)
        return FALSE;
    if (pCell->HasTables()) {
        bDemanded = TRUE;
        return TRUE;
    }
    return pCell->Demand() != nullptr;
}

void CVidCell::EndHeader(BOOL bDemanded)
{
    if (bDemanded)
        return;
    if (CResBAH* pBah = m_cResBAH.GetRes())
        pBah->Release();
    else if (CResCell* pCell = m_cResCell.GetRes())
        pCell->Release();
}

const CCellFrame* CVidCell::GetHeaderFrame(int nSequence, int nFrame)
{
    if (CResBAH* pBah = m_cResBAH.GetRes())
        return pBah->GetFrame(nSequence, nFrame, m_bDoubleSize);
    CResCell* pCell = m_cResCell.GetRes();
    return pCell != nullptr ? pCell->GetFrame(nSequence, nFrame, m_bDoubleSize) : nullptr;
}

int CVidCell::GetHeaderSequences()
{
    if (CResBAH* pBah = m_cResBAH.GetRes())
        return pBah->GetCycleCount();
    CResCell* pCell = m_cResCell.GetRes();
    return pCell != nullptr ? pCell->GetCycleCount() : 0;
}

int CVidCell::GetHeaderSequenceFrames(int nSequence)
{
    if (CResBAH* pBah = m_cResBAH.GetRes())
        return pBah->GetCycleFrames(nSequence);
    CResCell* pCell = m_cResCell.GetRes();
    return pCell != nullptr ? pCell->GetCycleFrames(nSequence) : 0;
}

BYTE CVidCell::GetNumberSequences(BOOL bDemanded)
{
    if (m_cResCell.GetRes() == nullptr || !DemandHeader(bDemanded))
        return 0;
    BYTE nSequences = (BYTE)GetHeaderSequences();
    EndHeader(bDemanded);
    return nSequences;
}

BYTE CVidCell::GetSequenceLength(WORD nSequence, BOOL bDemanded)
{
    if (m_cResCell.GetRes() == nullptr || !DemandHeader(bDemanded))
        return 0;
    BYTE nLength = nSequence < GetHeaderSequences() ? (BYTE)GetHeaderSequenceFrames(nSequence) : 0;
    EndHeader(bDemanded);
    return nLength;
}

// Folds a frame counter into 0 to n - 1. With n = 5, 7 becomes 2 when looping and 4, the last
// frame, when not; -2 becomes 3 or 0. An empty sequence gives 0 either way.
int CVidCell::CorrectedFrame(int nFrame, int n) const
{
    if (nFrame >= n)
        nFrame = m_bLoop ? (n > 0 ? nFrame % n : 0) : n - 1;
    if (nFrame < 0) {
        if (m_bLoop && n > 0) {
            // The remainder of a negative number is negative or zero: -7 % 5 is -2 and gives 3,
            // but -5 % 5 is 0 and gives 5, one past the end, hence the next test.
            nFrame = n + nFrame % n;
            if (nFrame == n)
                nFrame = 0;
        } else {
            nFrame = 0;
        }
    }
    return nFrame;
}

// Works out what the counters stand for without writing them back, unlike GetFrame, so a query
// does not disturb the animation. It reads the tables and so belongs between DemandHeader and
// EndHeader.
void CVidCell::CorrectedNumbers(int nSequences, int& nSequence, int& nFrame)
{
    nSequence = m_nCurrentSequence < nSequences ? m_nCurrentSequence : 0;
    nFrame = CorrectedFrame(m_nCurrentFrame, GetHeaderSequenceFrames(nSequence));
}

// Returns 1 with the frame copied, 0 when the numbers name no frame, -1 without a BAM or when the
// demand fails. bCurrent replaces the passed numbers by the folded counters.
int CVidCell::CopyHeaderFrame(BOOL bCurrent, int nSequence, int nFrame, CCellFrame& frame, BOOL bDemanded)
{
    if (m_cResCell.GetRes() == nullptr || !DemandHeader(bDemanded))
        return -1;
    if (bCurrent)
        CorrectedNumbers(GetHeaderSequences(), nSequence, nFrame);
    // Out-of-range numbers come from game data: they find no frame rather than stop the program.
    const CCellFrame* pFrame = GetHeaderFrame(nSequence, nFrame);
    if (pFrame != nullptr)
        frame = *pFrame;
    // The copy comes first: pFrame points into tables that may go once the demand is given back.
    EndHeader(bDemanded);
    return pFrame != nullptr ? 1 : 0;
}

BOOL CVidCell::GetCurrentCenterPoint(POINT& ptCenter, BOOL bDemanded)
{
    CCellFrame frame;
    int nFound = CopyHeaderFrame(TRUE, 0, 0, frame, bDemanded);
    // Only a lookup that finds no frame (0) leaves the caller's point alone; after -1 it receives
    // the values of a fresh CCellFrame. The result is FALSE in both cases.
    if (nFound != 0)
        ptCenter = POINT{frame.nCenterX, frame.nCenterY};
    return nFound > 0;
}

BOOL CVidCell::GetCurrentFrameSize(SIZE& size, BOOL bDemanded)
{
    CCellFrame frame;
    int nFound = CopyHeaderFrame(TRUE, 0, 0, frame, bDemanded);
    if (nFound != 0)
        size = SIZE{frame.nWidth, frame.nHeight};
    return nFound > 0;
}

// A -1 for either number selects the current sequence, so a sequence passed along with frame -1 is
// ignored. The counters are taken unfolded: one that has run past the end finds nothing, where
// GetCurrentCenterPoint would fold it first.
BOOL CVidCell::GetFrameCenterPoint(SHORT nSequence, SHORT nFrame, POINT& ptCenter, BOOL bDemanded)
{
    CCellFrame frame;
    if (CopyHeaderFrame(FALSE, nSequence == -1 || nFrame == -1 ? m_nCurrentSequence : nSequence,
                        nFrame == -1 ? m_nCurrentFrame : nFrame, frame, bDemanded) <= 0)
        return FALSE;
    ptCenter = POINT{frame.nCenterX, frame.nCenterY};
    return TRUE;
}

BOOL CVidCell::GetFrameSize(SHORT nSequence, SHORT nFrame, SIZE& size, BOOL bDemanded)
{
    CCellFrame frame;
    if (CopyHeaderFrame(FALSE, nSequence == -1 || nFrame == -1 ? m_nCurrentSequence : nSequence,
                        nFrame == -1 ? m_nCurrentFrame : nFrame, frame, bDemanded) <= 0)
        return FALSE;
    size = SIZE{frame.nWidth, frame.nHeight};
    return TRUE;
}

// TRUE as soon as the last frame is current, not after it: with 5 frames, from counter 4 on. A
// sequence number out of range gives FALSE, as does a failed demand, while a missing BAM gives
// TRUE.
BOOL CVidCell::IsEndOfSequence(BOOL bDemanded)
{
    if (m_cResCell.GetRes() == nullptr)
        return TRUE;
    if (!DemandHeader(bDemanded))
        return FALSE;
    BOOL bEnd = FALSE;
    if (m_nCurrentSequence < GetHeaderSequences())
        bEnd = m_nCurrentFrame >= GetHeaderSequenceFrames(m_nCurrentSequence) - 1;
    EndHeader(bDemanded);
    return bEnd;
}

BOOL CVidCell::FrameAdvance()
{
    ++m_nCurrentFrame;
    return TRUE;
}

BOOL CVidCell::FrameSet(SHORT nFrame)
{
    m_nCurrentFrame = nFrame;
    return TRUE;
}

BOOL CVidCell::SequenceSet(WORD nSequence)
{
    m_nCurrentSequence = nSequence;
    return TRUE;
}

// Readies m_pFrame for a draw from the BAM's own tables, even where a BAH answers the queries. The
// cell holds at most one demand: a call after GetFrameRect reuses the one m_bFrameDemanded
// records, and bDemanded TRUE takes none. Folded numbers are written back to the counters.
BOOL CVidCell::GetFrame(BOOL bDemanded)
{
    CResCell* pCell = m_cResCell.GetRes();
    if (pCell == nullptr)
        return FALSE;
    BOOL bDemandedHere = FALSE;
    if (!bDemanded && !m_bFrameDemanded) {
        if (pCell->Demand() == nullptr)
            return FALSE;
        m_bFrameDemanded = TRUE;
        bDemandedHere = TRUE;
    }
    if (m_nCurrentSequence >= pCell->GetCycleCount())
        m_nCurrentSequence = 0;
    int nFrame = CorrectedFrame(m_nCurrentFrame, pCell->GetCycleFrames(m_nCurrentSequence));
    m_nCurrentFrame = (SHORT)nFrame;
    m_pFrame = pCell->GetFrame(m_nCurrentSequence, m_nCurrentFrame, m_bDoubleSize);
    // Only a demand taken by this call is undone on failure; an earlier one stays recorded.
    if (m_pFrame == nullptr && bDemandedHere) {
        pCell->Release();
        m_bFrameDemanded = FALSE;
    }
    return m_pFrame != nullptr;
}

// Closes a draw. The frame pointer is dropped along with the demand that kept its data, which
// makes the next draw call GetFrame anew. A demand made by the caller is not touched.
void CVidCell::EndDraw()
{
    m_pFrame = nullptr;
    if (m_bFrameDemanded) {
        m_bFrameDemanded = FALSE;
        m_cResCell.Release();
    }
}

void CVidCell::SetPaletteEntries(const RGBQUAD* pPalette, int nEntries, SHORT nType)
{
    if (pPalette != nullptr) {
        m_cPalette.SetPalette(pPalette, nEntries, nType);
        m_bPaletteSet = TRUE;
    } else {
        m_cPalette.SetType(CVidPalette::TYPE_RESOURCE);
        m_bPaletteSet = FALSE;
    }
}

void CVidCell::SetPalette(const CVidPalette& palette)
{
    m_cPalette.CopyFrom(palette);
    m_bPaletteSet = TRUE;
}

// Converts the palette to screen pixels in pLookup. A palette set on the cell needs no data;
// otherwise the BAM's own is loaded on each call. If the demand for it fails, pLookup keeps its
// old contents.
void CVidCell::PrepareLookup(DWORD* pLookup, int nBpp, DWORD dwFlags, DWORD nAlpha, BOOL bSuppressShadow,
                             DWORD dwKey)
{
    CResCell* pDemanded = nullptr;
    if (!m_bPaletteSet) {
        CResCell* pCell = m_cResCell.GetRes();
        SN_ASSERT(pCell != nullptr, "pRes != NULL");
        // The colour table lives in the data: a caller without a demand gets one for the
        // conversion, which copies what it needs.
        if (!pCell->IsParsed()) {
            if (pCell->Demand() == nullptr)
                return;
            pDemanded = pCell;
        }
        // Only the entries the data hold are converted; the rest of the table keeps its values.
        m_cPalette.SetPalette((const RGBQUAD*)pCell->GetPalette(), pCell->GetPaletteColors(),
                              CVidPalette::TYPE_RESOURCE);
    }
    if (m_cPalette.GetPalette() != nullptr)
        m_cPalette.Realize(pLookup, nBpp, dwFlags, &m_cColorEffects, nAlpha);
    if (pDemanded != nullptr)
        pDemanded->Release();
    // With shadows off, the shadow entry becomes the colour key. At 16 bits only the low half
    // changes: 0xABCD1234 with key 0x07E0 becomes 0xABCD07E0.
    if (bSuppressShadow && !m_bDrawShadow)
        pLookup[SHADOW_INDEX] = nBpp == 16 ? (pLookup[SHADOW_INDEX] & 0xFFFF0000) | (dwKey & 0xFFFF) : dwKey;
}

void CVidCell::RealizePalette(DWORD dwFlags)
{
    int nBpp = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetBitsPerPixels() : 16;
    // A missing BAM is missing game data, not a broken program: nothing to convert, and the
    // draw that follows finds no frame.
    if (!m_bPaletteSet && m_cResCell.GetRes() == nullptr)
        return;
    PrepareLookup(g_aPaletteLookup, nBpp, dwFlags, 255, FALSE, 0);
}

void CVidCell::SetEffectEntry(WORD nType, int nIndex, COLORREF rgbColor, BYTE nPeriod)
{
    switch (nType) {
    case 0:
        m_cColorEffects.SetEffect(CVIDCOLOREFFECTS_TINT, nIndex, rgbColor, nPeriod);
        break;
    // Types 1 and 3 share the LIGHTEN table, so setting one replaces the other at the same index.
    case 1:
    case 3:
        m_cColorEffects.SetEffect(CVIDCOLOREFFECTS_LIGHTEN, nIndex, rgbColor, nPeriod);
        break;
    case 2:
        m_cColorEffects.SetEffect(CVIDCOLOREFFECTS_LIGHT, nIndex, rgbColor, nPeriod);
        break;
    default:
        SN_ASSERT(FALSE, "FALSE");
    }
}

void CVidCell::SetEffect(WORD nType, COLORREF rgbColor, BYTE nPeriod)
{
    SetEffectEntry(nType, 0, rgbColor, nPeriod);
}

void CVidCell::SetRangeEffect(WORD nType, WORD nRangeId, COLORREF rgbColor, BYTE nPeriod)
{
    SN_ASSERT(nRangeId < CVidPalette::NUM_RANGES, "nRangeId < CVidPalette::NUM_RANGES");
    SetEffectEntry(nType, nRangeId, rgbColor, nPeriod);
}

// Clears entry 0 of each table, the one SetEffect writes, with its period. Range 0 uses that same
// entry; effects on higher ranges stay until DeleteRangeEffects, which leaves the periods alone.
void CVidCell::DeleteEffects()
{
    for (WORD nTable = CVIDCOLOREFFECTS_TINT; nTable <= CVIDCOLOREFFECTS_LIGHT; ++nTable) {
        m_cColorEffects.DeleteEffect(nTable, 0);
        m_cColorEffects.SetPeriod(nTable, 0, 0);
    }
}

void CVidCell::DeleteRangeEffects(WORD nRangeId)
{
    SN_ASSERT(nRangeId < CVidPalette::NUM_RANGES, "nRangeId < CVidPalette::NUM_RANGES");
    for (WORD nTable = CVIDCOLOREFFECTS_TINT; nTable <= CVIDCOLOREFFECTS_LIGHT; ++nTable)
        m_cColorEffects.DeleteEffect(nTable, nRangeId);
}

BOOL CVidCell::GetFrameData(CVidCellFrameData& data)
{
    CResCell* pCell = m_cResCell.GetRes();
    if (pCell == nullptr || m_pFrame == nullptr)
        return FALSE;
    const BYTE* pData = pCell->GetFrameData(m_pFrame, m_bDoubleSize);
    if (pData == nullptr) {
        SnReport(__LINE__, __FILE__, "pData != NULL");
        return FALSE;
    }
    data.pData = pData;
    data.nWidth = m_pFrame->nWidth;
    data.nHeight = m_pFrame->nHeight;
    data.bCompressed = pCell->IsFrameCompressed(m_pFrame, m_bDoubleSize);
    data.nTransparent = pCell->GetTransparentIndex();
    if (m_bDoubleSize) {
        data.nBytes = (uint64_t)m_pFrame->nWidth * m_pFrame->nHeight;
    } else {
        // A run-length stream is read no further than the data go.
        DWORD nSize = pCell->GetValidSize();
        // The offset is the masked part of dwData. With 1000 valid bytes and offset 900, 100 may
        // be read; an offset at or past the end gives 0 instead of an unsigned wrap.
        uint64_t nOffset = m_pFrame->dwData & CCELLTABLES_OFFSET_MASK;
        data.nBytes = nOffset < nSize ? nSize - nOffset : 0;
    }
    return TRUE;
}

// Three answers: 1 ready, 0 nothing to draw, -1 the data could not be had. The workers return
// nBegin == 0 in the last two cases, so an absent or empty frame counts as a successful draw.
int CVidCell::BeginFrame(CVidCellFrameData& frame)
{
    if (m_pFrame == nullptr || m_pFrame->nWidth == 0 || m_pFrame->nHeight == 0)
        return 0;
    return GetFrameData(frame) ? 1 : -1;
}

int CVidCell::BeginUnclipped(CVidCellFrameData& frame, int nBpp, DWORD* pLookup, DWORD dwFlags, DWORD nAlpha,
                             BOOL bSuppressShadow, CVidPaletteFormat& format)
{
    int nBegin = BeginFrame(frame);
    if (nBegin <= 0)
        return nBegin;
    format = CVidPalette::GetScreenFormat(nBpp);
    PrepareLookup(pLookup, nBpp, dwFlags, nAlpha, bSuppressShadow, format.dwColorKey);
    return 1;
}

// The clip must be ordered and must not start below 0; an empty one is accepted. Unlike
// BeginUnclipped, this prepares no colours.
int CVidCell::BeginClipped(CVidCellFrameData& frame, const RECT& rClip, POINT ptSource)
{
    SN_ASSERT(ptSource.x >= 0 && ptSource.y >= 0, "ptSource.x >= 0 && ptSource.y >= 0");
    SN_ASSERT(rClip.top >= 0 && rClip.top <= rClip.bottom && rClip.left >= 0 && rClip.left <= rClip.right,
              "rClip.top >= 0 && rClip.top <= rClip.bottom && rClip.left >= 0 && rClip.left <= rClip.right");
    return BeginFrame(frame);
}

// Drops the top bit of each channel's mask. For the 5-6-5 masks 0xF800, 0x07E0 and 0x001F the
// parts are 0x7800, 0x03E0 and 0x000F, together 0x7BEF. A pixel shifted right by one and masked
// with this has each channel halved, with no bit spilling into its neighbour.
DWORD CVidCell::HalfMask(const CVidPaletteFormat& format)
{
    return ((format.dwRedMask >> 1) & format.dwRedMask) + ((format.dwGreenMask >> 1) & format.dwGreenMask) +
           ((format.dwBlueMask >> 1) & format.dwBlueMask);
}

// Looks for this frame already converted with pLookup; null sends the caller to the walk over the
// stored data. The key carries the data serial and the frame's shape beside the address, since an
// address can come to hold other data.
const CVidConvertedFrame* CVidCell::FindConverted(const CVidCellFrameData& frame, const DWORD* pLookup,
                                                  int nPixelBytes, int nShadowIndex)
{
    // Double-size frames share one buffer of the video object: its place names no frame.
    CResCell* pCell = m_cResCell.GetRes();
    if (m_bDoubleSize || pCell == nullptr)
        return nullptr;
    CVidFrameKey key;
    key.pRes = pCell;
    key.nDataSerial = pCell->m_nDataSerial;
    key.pFrame = frame.pData;
    key.nBytes = frame.nBytes;
    key.nWidth = frame.nWidth;
    key.nHeight = frame.nHeight;
    key.bCompressed = frame.bCompressed;
    key.nTransparent = frame.nTransparent;
    key.nPixelBytes = nPixelBytes;
    key.nShadowIndex = nShadowIndex;
    return CVidFrameCache::Find(key, frame, pLookup, m_nConvertedHint);
}

// Draws the whole frame with its top-left pixel at pDest. The order matters: BeginUnclipped fills
// g_aPaletteLookup, which both the cache search and the walk then read.
template <int BYTES>
BOOL CVidCell::RenderPlainAt(BYTE* pDest, LONG nPitch, DWORD dwFlags, DWORD nAlpha)
{
    CVidCellFrameData frame;
    CVidPaletteFormat format;
    int nBegin = BeginUnclipped(frame, BYTES * 8, g_aPaletteLookup, dwFlags, nAlpha, TRUE, format);
    if (nBegin <= 0)
        return nBegin == 0;
    if (const CVidConvertedFrame* pConverted = FindConverted(frame, g_aPaletteLookup.Read(), BYTES)) {
        CVidFrameCache::Draw(*pConverted, pDest, nPitch);
        return TRUE;
    }
    CVidCellWalk::Frame<BYTES, false>(frame, pDest, nPitch, CVidCellWalk::Lookup<BYTES>(g_aPaletteLookup.Read()));
    return TRUE;
}

// Draws the part of the frame inside rClip; pSurface is the surface's origin, not the frame's
// corner. It does not fill g_aPaletteLookup: the table must already hold this cell's colours at
// BYTES * 8 bits, as RealizePalette leaves them when the screen has that depth.
template <int BYTES>
BOOL CVidCell::RenderClippedAt(BYTE* pSurface, LONG nPitch, int x, int y, const RECT& rClip, POINT ptSource)
{
    CVidCellFrameData frame;
    int nBegin = BeginClipped(frame, rClip, ptSource);
    if (nBegin <= 0)
        return nBegin == 0;
    if (const CVidConvertedFrame* pConverted = FindConverted(frame, g_aPaletteLookup.Read(), BYTES)) {
        CVidFrameCache::DrawClipped(*pConverted, pSurface, nPitch, x, y, rClip, ptSource);
        return TRUE;
    }
    // A whole frame inside the clip takes the unclipped walk: the same pixels, without the
    // bounds tests.
    if (ptSource.x == 0 && ptSource.y == 0 && x >= rClip.left && y >= rClip.top && x + frame.nWidth <= rClip.right &&
        y + frame.nHeight <= rClip.bottom) {
        // This walk wants the address of the frame's first pixel. A 40 x 30 frame at (10, 10) with
        // a clip ending at (50, 40) still comes here, as 10 + 40 <= 50; at x = 11 it takes the
        // clipped walk.
        CVidCellWalk::Frame<BYTES, false>(frame, pSurface + (ptrdiff_t)y * nPitch + (ptrdiff_t)x * BYTES, nPitch,
                                          CVidCellWalk::Lookup<BYTES>(g_aPaletteLookup.Read()));
        return TRUE;
    }
    CVidCellWalk::Clipped<BYTES, false>(frame, pSurface, nPitch, x, y, rClip, ptSource,
                                        CVidCellWalk::Lookup<BYTES>(g_aPaletteLookup.Read()), [](BYTE*) {});
    return TRUE;
}

// The template bodies are in this file, so other files can link only to the depths instantiated
// here: 2, 3 and 4 bytes for 16, 24 and 32 bits.
template BOOL CVidCell::RenderPlainAt<2>(BYTE*, LONG, DWORD, DWORD);
template BOOL CVidCell::RenderPlainAt<3>(BYTE*, LONG, DWORD, DWORD);
template BOOL CVidCell::RenderPlainAt<4>(BYTE*, LONG, DWORD, DWORD);
template BOOL CVidCell::RenderClippedAt<2>(BYTE*, LONG, int, int, const RECT&, POINT);
template BOOL CVidCell::RenderClippedAt<3>(BYTE*, LONG, int, int, const RECT&, POINT);
template BOOL CVidCell::RenderClippedAt<4>(BYTE*, LONG, int, int, const RECT&, POINT);

// Draws the current frame with its centre point at (x, y): a centre 20 pixels into the frame,
// drawn at x = 100, puts the left edge at 80. A frame already set by GetFrame is used as it
// stands.
BOOL CVidCell::Render(BYTE* pSurface, LONG nPitch, int x, int y, const RECT& rClip, BOOL bDemanded, DWORD dwFlags,
                      POINT ptSource)
{
    if (m_pFrame == nullptr && !GetFrame(bDemanded))
        return FALSE;
    if (m_cResCell.GetRes() == nullptr) {
        SnReport(__LINE__, __FILE__, "CVidCell::Render m_pFrame = GARBAGE");
        m_pFrame = nullptr;
        return FALSE;
    }
    int nBpp = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetBitsPerPixels() : 16;
    POINT ptCorner{x - m_pFrame->nCenterX, y - m_pFrame->nCenterY};
    BOOL bResult = FALSE;
    if (nBpp == 16)
        bResult = RenderClipped16(pSurface, nPitch, ptCorner, rClip, dwFlags, ptSource);
    else if (nBpp == 24)
        bResult = RenderClipped24(pSurface, nPitch, ptCorner.x, ptCorner.y, rClip, dwFlags, ptSource);
    else if (nBpp == 32)
        bResult = RenderClipped32(pSurface, nPitch, ptCorner.x, ptCorner.y, rClip, dwFlags, ptSource, FALSE);
    // Runs whether or not a worker drew, so a failed draw or an unsupported depth leaves no demand
    // behind.
    EndDraw();
    return bResult;
}

// Draws the frame unclipped: the buffer behind pBits must hold all of it around (x, y), since no
// worker receives any bounds. The flags are tried in a fixed order and the first that applies
// decides. With its global switch off, a bright blend falls through to the later flags and a
// shadow to the plain draw.
BOOL CVidCell::FXRender(BYTE* pBits, LONG nPitch, int x, int y, DWORD dwFlags, int nTransVal)
{
    SN_ASSERT(!((dwFlags & CVIDIMG_TRANSLUCENT) && (dwFlags & CVIDCELL_BRIGHTEST)),
              "!((dwFlags & CVIDIMG_TRANSLUCENT) && (dwFlags & CVIDCELL_BRIGHTEST))");
    if (m_pFrame == nullptr && !GetFrame(FALSE)) {
        // A damaged or missing BAM is outside data: reported, not fatal.
        CString sMessage;
        m_cResCell.GetResRef().GetResRefStr(sMessage);
        sMessage += ".BAM is corrupted (GetFrame() failed)";
        SnReport(__LINE__, __FILE__, sMessage.GetString());
        return FALSE;
    }
    int nBpp = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetBitsPerPixels() : 16;
    int nBytes = nBpp / 8;
    BYTE* pDest = pBits + (ptrdiff_t)(y - m_pFrame->nCenterY) * nPitch + (ptrdiff_t)(x - m_pFrame->nCenterX) * nBytes;
    BOOL bResult = FALSE;
    if ((dwFlags & CVIDCELL_BLENDBRIGHT) && g_bTranslucentBlts) {
        bResult = nBpp == 16   ? RenderBlendBright16(pDest, nPitch, dwFlags)
                  : nBpp == 24 ? RenderBlendBright24(pDest, nPitch, dwFlags)
                               : nBpp == 32 && RenderBlendBright32(pDest, nPitch, dwFlags);
    } else if (dwFlags & CVIDIMG_TRANSLUCENT) {
        bResult = nBpp == 16   ? RenderTranslucent16(pDest, nPitch, dwFlags, nTransVal)
                  : nBpp == 24 ? RenderTranslucent24(pDest, nPitch, dwFlags, nTransVal)
                               : nBpp == 32 && RenderTranslucent32(pDest, nPitch, dwFlags, nTransVal);
    } else if (dwFlags & CVIDCELL_BRIGHTEST) {
        bResult = nBpp == 16   ? RenderBrightest16(pDest, nPitch, dwFlags)
                  : nBpp == 24 ? RenderBrightest24(pDest, nPitch, dwFlags)
                               : nBpp == 32 && RenderBrightest32(pDest, nPitch, dwFlags);
    } else if ((dwFlags & CVIDIMG_SHADOW) && g_bTranslucentShadows) {
        bResult = nBpp == 16   ? RenderShadow16(pDest, nPitch, dwFlags)
                  : nBpp == 24 ? RenderShadow24(pDest, nPitch, dwFlags)
                               : nBpp == 32 && RenderShadow32(pDest, nPitch, dwFlags);
    } else {
        bResult = nBpp == 16   ? RenderPlain16(pDest, nPitch, dwFlags)
                  : nBpp == 24 ? RenderPlain24(pDest, nPitch, dwFlags)
                               : nBpp == 32 && RenderPlain32(pDest, nPitch, dwFlags, 255);
    }
    EndDraw();
    return bResult;
}

// Gives the part of the frame's rectangle inside rClip. After success the frame stays demanded
// until a draw, a new resource name or the destructor ends it.
void CVidCell::GetFrameRect(int x, int y, const RECT& rClip, RECT& rFrame, BOOL bGrow)
{
    if (!GetFrame(FALSE)) {
        SetRectEmpty(&rFrame);
        return;
    }
    LONG nLeft = x - m_pFrame->nCenterX;
    LONG nTop = y - m_pFrame->nCenterY;
    LONG nRight = nLeft + m_pFrame->nWidth;
    LONG nBottom = nTop + m_pFrame->nHeight;
    if (bGrow) {
        // Grown, the rectangle reaches at least 16 pixels right of and below (x, y): x = 100 with
        // centre 30 and width 20 spans 70 to 90, and becomes 70 to 116.
        nRight = std::max<LONG>(x + 16, nRight);
        nBottom = std::max<LONG>(y + 16, nBottom);
    }
    // A frame wholly outside the clip comes out reversed, not zeroed: 100 to 140 against a clip of
    // 0 to 80 gives left 100 and right 80.
    rFrame.left = std::max(nLeft, rClip.left);
    rFrame.top = std::max(nTop, rClip.top);
    rFrame.right = std::min(nRight, rClip.right);
    rFrame.bottom = std::min(nBottom, rClip.bottom);
}
