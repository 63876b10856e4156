// MovieDecoder_Compose.cpp — block-map composition and the copies of a decoded frame to
// the display. Composition runs once per unit of line scale, one buffer line lower each
// time, each run taking its own map words; the masked forms read the mask from its start in
// every pass. Every block and display line is checked against its buffer before it is
// touched; a refused block or strip leaves its destination as it was.
#include <cstring>

#include "sarnic/sound/MovieDecoder.h"
#include "sarnic/sound/MovieDecoder_Local.h"

using moviedecoder::FitsIn;
using moviedecoder::MovieCursor;
using moviedecoder::MovieMaskBits;
using moviedecoder::NoteFault;

namespace {

// Builds a frame from a map of 16-bit words, one to a block, and puts rectangles or changed blocks
// on the display. MovieComposeAll sets up the raw data cursor and calls Field once for each unit
// of line scale; Field goes over the same words twice through Walk, first storing raw blocks, then
// making copies. The fields share the raw cursor, while the map position moves on by the words
// each one used. The display functions describe a piece of picture in a MovieStripTarget and have
// MovieStripFits judge it before they copy. The functions at the end choose block width, mask and
// data source.
constexpr DWORD MOVIECOMPOSE_ZERO = 0;
// Bit 15 of a nonzero word picks the frame, and the bias puts offset zero in the middle of each
// half of the range: 0x4000 and 0xC000 both copy from the block's own position, in the current and
// the second frame.
constexpr int64_t MOVIECOMPOSE_CURRENT_BIAS = 0x4000;
constexpr int64_t MOVIECOMPOSE_SECOND_BIAS = 0xC000;

// Returns true when the work must not start. MovieShowChangedAny also relies on the sign test, as
// it later splits a byte offset by unsigned division.
bool MovieComposeArgumentsBad(const MovieDecoderState& state, int nBlockX, int nBlockY, int nWidth, int nHeight,
                              MovieDecodeReport& report)
{
    if (state.pCurrent == nullptr || state.pSecond == nullptr) {
        NoteFault(report, "the decoder has no frames", TRUE);
        return true;
    }
    if (nBlockX < 0 || nBlockY < 0 || nWidth < 0 || nHeight < 0) {
        NoteFault(report, "a negative block position or size", TRUE);
        return true;
    }
    return false;
}

class MovieComposer {
public:
    // Positions and sizes count blocks. A wide block is 8 pixels of 2 bytes, so the same map
    // offset moves twice as many bytes.
    MovieComposer(MovieDecoderState& state, bool bWide, int nBlockX, int nBlockY, int nWidth, int nHeight)
        : m_state(state), m_nBlockBytes(bWide ? 16 : 8), m_nPixelBytes(bWide ? 2 : 1), m_nBlockX(nBlockX),
          m_nBlockY(nBlockY), m_nWidth(nWidth), m_nHeight(nHeight)
    {
    }

    // One field's two passes over its map words; nMarked is how many words it used.
    void Field(int nField, const MovieStream* pMask, MovieCursor map, MovieCursor& data, DWORD& nUsed);

    // Public so that MovieComposeAll can hand it to the argument check and read bStopped between
    // fields.
    MovieDecodeReport m_report;

private:
    int64_t BlockOffset(int nField, int r, int c) const
    {
        // A field starts nField frame lines below the top of the block row; from there the block's
        // own lines lie nComposerLineStep apart.
        return (int64_t)(m_nBlockY + r) * m_state.nBlockRowStride + (int64_t)(m_nBlockX + c) * m_nBlockBytes +
               (int64_t)nField * m_state.nPitch;
    }
    bool Fits(int64_t nOffset) const
    {
        return FitsIn(nOffset, (uint64_t)m_nBlockBytes, MOVIEDECODER_BLOCK, m_state.nComposerLineStep,
                      m_state.nFrameBytes);
    }
    void Raw(int64_t nDest, const BYTE* pRaw);
    void Copy(int64_t nDest, WORD v);
    // Calls fn(offset, word) for each block the mask marks (every block without a mask), in
    // row order; false when the mask or the map ran out.
    template <typename Fn> bool Walk(int nField, const MovieStream* pMask, MovieCursor map, DWORD& nUsed, Fn fn);

    MovieDecoderState& m_state;
    const int m_nBlockBytes;
    const int m_nPixelBytes;
    const int m_nBlockX, m_nBlockY, m_nWidth, m_nHeight;
};

// The map cursor comes by value, so the caller's stays where it was and Field can walk the same
// words again. When fn returns false the walk ends, and its result is false too.
template <typename Fn>
bool MovieComposer::Walk(int nField, const MovieStream* pMask, MovieCursor map, DWORD& nUsed, Fn fn)
{
    MovieMaskBits bits(pMask != nullptr ? *pMask : MovieStream{});
    nUsed = 0;
    for (int r = 0; r < m_nHeight; ++r) {
        for (int c = 0; c < m_nWidth; ++c) {
            if (pMask != nullptr) {
                bool bMarked = false;
                if (!bits.Next(bMarked)) {
                    NoteFault(m_report, "the change mask ends before its blocks", TRUE);
                    return false;
                }
                // An unmarked block uses no map word: with marks 1, 0, 1 the third block reads the
                // second word.
                if (!bMarked)
                    continue;
            }
            const BYTE* pWord = map.Take(2);
            if (pWord == nullptr) {
                NoteFault(m_report, "the block map ends before its blocks", TRUE);
                return false;
            }
            // MovieComposeAll finds the next field's first word from this count, so it must grow
            // with each word taken, zero words included.
            ++nUsed;
            if (!fn(BlockOffset(nField, r, c), (WORD)(pWord[0] | (pWord[1] << 8))))
                return false;
        }
    }
    return true;
}

// pRaw holds 8 rows without gaps. Field has already taken them, so a refused position does not
// shift the raw blocks that follow.
void MovieComposer::Raw(int64_t nDest, const BYTE* pRaw)
{
    if (!Fits(nDest)) {
        NoteFault(m_report, "a block lies outside the frame", FALSE);
        return;
    }
    for (int nLine = 0; nLine < MOVIEDECODER_BLOCK; ++nLine)
        std::memcpy(m_state.pCurrent + nDest + (int64_t)nLine * m_state.nComposerLineStep,
                    pRaw + nLine * m_nBlockBytes, (size_t)m_nBlockBytes);
}

void MovieComposer::Copy(int64_t nDest, WORD v)
{
    const bool bSecond = (v & 0x8000) != 0;
    // The offset counts pixels from the destination. 0x4008 reads the right-hand neighbour in the
    // current frame, 8 bytes on in a narrow frame and 16 in a wide one; 0xBFFF reads from the
    // second frame, one pixel back.
    const int64_t nSource =
        nDest + ((int64_t)v - (bSecond ? MOVIECOMPOSE_SECOND_BIAS : MOVIECOMPOSE_CURRENT_BIAS)) * m_nPixelBytes;
    if (!Fits(nDest) || !Fits(nSource)) {
        NoteFault(m_report, "a block or its source lies outside the frame", FALSE);
        return;
    }
    const BYTE* pFrame = bSecond ? m_state.pSecond : m_state.pCurrent;
    // With bit 15 clear, source and destination lie in the same frame and may overlap, which
    // memcpy does not allow directly. The buffer is sized for wide blocks.
    BYTE aBlock[16 * MOVIEDECODER_BLOCK];
    for (int nLine = 0; nLine < MOVIEDECODER_BLOCK; ++nLine)
        std::memcpy(aBlock + nLine * m_nBlockBytes, pFrame + nSource + (int64_t)nLine * m_state.nComposerLineStep,
                    (size_t)m_nBlockBytes);
    for (int nLine = 0; nLine < MOVIEDECODER_BLOCK; ++nLine)
        std::memcpy(m_state.pCurrent + nDest + (int64_t)nLine * m_state.nComposerLineStep,
                    aBlock + nLine * m_nBlockBytes, (size_t)m_nBlockBytes);
}

// Raw blocks come first because a copy from the current frame may point at one that stands later
// in the map. Copies run in map order, so one can also pick up the result of an earlier one. data
// is a reference and stays advanced for the next field.
void MovieComposer::Field(int nField, const MovieStream* pMask, MovieCursor map, MovieCursor& data, DWORD& nUsed)
{
    // 64 bytes for a narrow block, 128 for a wide one.
    const DWORD nRawBytes = (DWORD)(m_nBlockBytes * MOVIEDECODER_BLOCK);
    const bool bFirst = Walk(nField, pMask, map, nUsed, [&](int64_t nDest, WORD v) {
        if (v != MOVIECOMPOSE_ZERO)
            return true;
        const BYTE* pRaw = data.Take(nRawBytes);
        if (pRaw == nullptr) {
            NoteFault(m_report, "the raw blocks end before the map's last", TRUE);
            return false;
        }
        Raw(nDest, pRaw);
        return true;
    });
    // Copies made now could take pixels from places whose raw block never arrived. The raw blocks
    // stored so far remain.
    if (!bFirst)
        return;
    // Takes a count nobody needs, as the caller goes by the first pass. The second walk reads the
    // same mask and words, so it does not run out where the first one got through.
    DWORD nAgain = 0;
    Walk(nField, pMask, map, nAgain, [&](int64_t nDest, WORD v) {
        if (v != MOVIECOMPOSE_ZERO)
            Copy(nDest, v);
        return true;
    });
}

// A null pMask gives each block a word; a null pData means the raw blocks share the map's stream.
// Faults that do not stop the run still let the remaining blocks be composed.
MovieDecodeReport MovieComposeAll(MovieDecoderState& state, bool bWide, const MovieStream* pMask, MovieStream map,
                                  const MovieStream* pData, int nBlockX, int nBlockY, int nWidth, int nHeight)
{
    MovieComposer composer(state, bWide, nBlockX, nBlockY, nWidth, nHeight);
    if (MovieComposeArgumentsBad(state, nBlockX, nBlockY, nWidth, nHeight, composer.m_report))
        return composer.m_report;
    MovieCursor data;
    if (pData != nullptr) {
        data = MovieCursor(*pData);
    } else {
        // The raw blocks follow the map's words of every field.
        const uint64_t nMapBytes = (uint64_t)nWidth * (uint64_t)nHeight * state.nLineScale * 2;
        // 40 × 25 blocks at a line scale of 2 have 40 × 25 × 2 × 2 = 4000 bytes of words, so raw
        // data begins at byte 4000. A stream no longer than its words leaves data as constructed,
        // which is enough for a map without zero words.
        if (map.pData != nullptr && nMapBytes < map.nSize)
            data = MovieCursor(MovieStream{map.pData + nMapBytes, (DWORD)(map.nSize - nMapBytes)});
    }
    DWORD nMapOffset = 0;
    for (int nField = 0; nField < state.nLineScale && !composer.m_report.bStopped; ++nField) {
        MovieCursor fieldMap(MovieStream{map.pData == nullptr ? nullptr : map.pData + nMapOffset,
                                         map.pData == nullptr ? 0 : map.nSize - nMapOffset});
        DWORD nUsed = 0;
        composer.Field(nField, pMask, fieldMap, data, nUsed);
        // The sum counts bytes really taken from the map, so it cannot pass map.nSize and the
        // subtraction above does not wrap.
        nMapOffset += 2 * nUsed;
    }
    return composer.m_report;
}

// The display offset of each line of a strip; false when a line or its source would pass a buffer.
struct MovieStripTarget {
    int64_t nSource;       // first source byte
    uint64_t nSourceStep;  // between source lines
    int64_t nDisplay;      // first display byte
    uint64_t nDisplayStep; // between display lines
    // The widths are in bytes and differ when a line is converted: one translated byte becomes
    // two, three bytes of a 24-bit pixel become four.
    uint64_t nSourceWidth, nDisplayWidth, nLines;
};

// Judges the strip as a whole, so that callers copy all of it or nothing. The final test looks at
// the first line alone, which is enough because both callers step by whole display pitches. At a
// pitch of 1280, 16 bytes from x = 1270 would end at 1286 and are refused.
bool MovieStripFits(const MovieDecoderState& state, const MovieStripTarget& t, uint64_t nSourceBytes)
{
    const MovieDisplay& d = state.display;
    // The pitch serves as a divisor below, so zero has to be turned away first.
    if (d.pBase == nullptr || d.nPitch == 0)
        return false;
    if (!FitsIn(t.nSource, t.nSourceWidth, t.nLines, t.nSourceStep, nSourceBytes))
        return false;
    if (!FitsIn(t.nDisplay, t.nDisplayWidth, t.nLines, t.nDisplayStep, d.nBytes))
        return false;
    // A line must not run on into the next display line.
    return (uint64_t)t.nDisplay % d.nPitch + t.nDisplayWidth <= d.nPitch;
}

MovieDecodeReport MovieShowRectAny(MovieDecoderState& state, bool bTranslated, const BYTE* pSource,
                                   DWORD nSourceBytes, DWORD nSourcePitch, DWORD nSourceX, DWORD nSourceY,
                                   DWORD nWidth, DWORD nHeight, DWORD nDisplayX, DWORD nDisplayY, DWORD nFieldFlags)
{
    MovieDecodeReport report;
    // An empty rectangle is no fault, whatever the other arguments hold.
    if (nWidth == 0 || nHeight == 0)
        return report;
    const MovieDisplay& d = state.display;
    const bool b24 = !bTranslated && d.nFormat == MOVIEDECODER_FORMAT_24_TO_32;
    // The rectangle keeps its place within the picture: nSourceX = 30 with nDisplayX = 100 starts
    // at 130. Both count source bytes until the conversion below.
    uint64_t nX = (uint64_t)nDisplayX + nSourceX;
    uint64_t nLine = (uint64_t)nDisplayY + nSourceY;
    uint64_t nLineStep = 1;
    if (nFieldFlags != 0) {
        // The source holds the two fields side by side; they interleave on the display.
        if (nSourceX >= nSourcePitch / 2)
            nX -= nSourcePitch / 2;
        nLine = (uint64_t)nDisplayY + 2 * (uint64_t)nSourceY + (nFieldFlags & 1);
        nLineStep = 2;
    }
    MovieStripTarget t;
    t.nSource = (int64_t)nSourceY * nSourcePitch + nSourceX;
    // For other formats the lines follow one another at nWidth bytes plus a fixed skip;
    // nSourcePitch then places the first line but not the later ones.
    t.nSourceStep = d.nFormat == MOVIEDECODER_FORMAT_PLAIN || bTranslated ? nSourcePitch
                                                                         : (uint64_t)nWidth + d.nSourceLineSkip;
    t.nSourceWidth = nWidth;
    // Dividing first counts whole pixels: 960 source bytes make 1280. A width of 10 makes 12, and
    // the copy loop leaves the tenth byte out in the same way.
    t.nDisplayWidth = bTranslated ? 2 * (uint64_t)nWidth : b24 ? (uint64_t)nWidth / 3 * 4 : nWidth;
    // The start is scaled like the width, so x = 30 becomes 40 in the 24-bit form and 60 when
    // translated.
    const uint64_t nDisplayXBytes = bTranslated ? 2 * nX : b24 ? nX / 3 * 4 : nX;
    t.nDisplay = (int64_t)(nLine * d.nPitch + nDisplayXBytes);
    t.nDisplayStep = nLineStep * d.nPitch;
    t.nLines = nHeight;
    // One test covers the whole rectangle before the first write, and the loops below rely on it.
    if (pSource == nullptr || !MovieStripFits(state, t, nSourceBytes)) {
        NoteFault(report, "the rectangle lies outside its source or the display", FALSE);
        return report;
    }
    for (uint64_t i = 0; i < t.nLines; ++i) {
        const BYTE* pFrom = pSource + t.nSource + i * t.nSourceStep;
        BYTE* pTo = d.pBase + t.nDisplay + i * t.nDisplayStep;
        if (bTranslated) {
            for (DWORD x = 0; x < nWidth; ++x) {
                const WORD nPixel = state.aTranslation[pFrom[x]];
                pTo[2 * x] = (BYTE)nPixel;
                pTo[2 * x + 1] = (BYTE)(nPixel >> 8);
            }
        } else if (b24) {
            for (DWORD x = 0; x + 3 <= nWidth; x += 3, pTo += 4) {
                pTo[0] = pFrom[x];
                pTo[1] = pFrom[x + 1];
                pTo[2] = pFrom[x + 2];
                pTo[3] = 0;
            }
        } else {
            std::memcpy(pTo, pFrom, nWidth);
        }
    }
    return report;
}

// Joins marked neighbours in a block row into one strip, so that a run costs 8 line copies however
// many blocks it has. nFrame 0 shows the current frame, other values the second.
MovieDecodeReport MovieShowChangedAny(MovieDecoderState& state, int nBlockBytes, int nFrame, int nBlockX,
                                      int nBlockY, int nWidth, int nHeight, MovieStream mask, DWORD nDisplayX,
                                      DWORD nDisplayY)
{
    MovieDecodeReport report;
    if (MovieComposeArgumentsBad(state, nBlockX, nBlockY, nWidth, nHeight, report))
        return report;
    const BYTE* pFrame = nFrame == 0 ? state.pCurrent : state.pSecond;
    const MovieDisplay& d = state.display;
    // The left edge is rounded down to a multiple of 4 bytes: 13 becomes 12.
    const uint64_t nDisplayBase = (uint64_t)nDisplayY * d.nPitch + (nDisplayX & ~3u);
    auto copyStrip = [&](int64_t nSource, int nBlocks) {
        // Frame byte (x, line) goes to the display at the same x and line past the display's origin.
        MovieStripTarget t;
        t.nSource = nSource;
        t.nSourceStep = state.nComposerLineStep;
        t.nSourceWidth = (uint64_t)nBlocks * nBlockBytes;
        t.nDisplayWidth = t.nSourceWidth;
        t.nLines = MOVIEDECODER_BLOCK;
        t.nDisplay = (int64_t)(nDisplayBase + (uint64_t)nSource / state.nPitch * d.nPitch +
                               (uint64_t)nSource % state.nPitch);
        // A step of two frame lines becomes two display lines. The division is exact only for
        // whole lines, so the test below refuses other steps.
        t.nDisplayStep = (uint64_t)state.nComposerLineStep / state.nPitch * d.nPitch;
        if (!MovieStripFits(state, t, state.nFrameBytes) || state.nComposerLineStep % state.nPitch != 0) {
            NoteFault(report, "a strip of changed blocks lies outside the frame or the display", FALSE);
            return;
        }
        for (uint64_t i = 0; i < t.nLines; ++i)
            std::memcpy(d.pBase + t.nDisplay + i * t.nDisplayStep, pFrame + t.nSource + i * t.nSourceStep,
                        (size_t)t.nSourceWidth);
    };
    // copyStrip divides by this pitch, so the test must stand before the first strip. The report
    // comes back without a fault.
    if (state.nPitch == 0)
        return report;
    for (int nField = 0; nField < state.nLineScale; ++nField) {
        MovieMaskBits bits(mask);
        for (int r = 0; r < nHeight; ++r) {
            const int64_t nRow = (int64_t)(nBlockY + r) * state.nBlockRowStride + (int64_t)nField * state.nPitch;
            int nRunStart = -1;
            // Goes one step past the last column, where bMarked stays false and closes a run that
            // reaches the right edge. Marks 0, 1, 1, 0, 1 give columns 1 and 2, copied at c = 3,
            // and column 4, copied at c = 5. The extra step takes no mask bit.
            for (int c = 0; c <= nWidth; ++c) {
                bool bMarked = false;
                if (c < nWidth && !bits.Next(bMarked)) {
                    NoteFault(report, "the change mask ends before its blocks", TRUE);
                    // Blocks already read as marked are shown before giving up; c is the first
                    // column without a bit.
                    if (nRunStart >= 0)
                        copyStrip(nRow + (int64_t)(nBlockX + nRunStart) * nBlockBytes, c - nRunStart);
                    return report;
                }
                if (bMarked && nRunStart < 0)
                    nRunStart = c;
                if (!bMarked && nRunStart >= 0) {
                    copyStrip(nRow + (int64_t)(nBlockX + nRunStart) * nBlockBytes, c - nRunStart);
                    nRunStart = -1;
                }
            }
        }
    }
    return report;
}

} // namespace

MovieDecodeReport MovieComposeBlocks(MovieDecoderState& state, MovieStream map, int nBlockX, int nBlockY,
                                     int nWidth, int nHeight)
{
    // Without a mask or separate data, the stream must hold a word for each block of every field,
    // with the raw blocks behind them.
    return MovieComposeAll(state, state.bWideBlocks != FALSE, nullptr, map, nullptr, nBlockX, nBlockY, nWidth,
                           nHeight);
}

// Uses 16-byte blocks whatever state.bWideBlocks says.
MovieDecodeReport MovieComposeBlocksWide(MovieDecoderState& state, MovieStream map, int nBlockX, int nBlockY,
                                         int nWidth, int nHeight)
{
    return MovieComposeAll(state, true, nullptr, map, nullptr, nBlockX, nBlockY, nWidth, nHeight);
}

// Raw blocks need a stream of their own here: the map's length depends on the marks, so the fixed
// product that finds them in the unmasked forms would not fit.
MovieDecodeReport MovieComposeBlocksMasked(MovieDecoderState& state, MovieStream mask, MovieStream map,
                                           MovieStream data, int nBlockX, int nBlockY, int nWidth, int nHeight)
{
    return MovieComposeAll(state, state.bWideBlocks != FALSE, &mask, map, &data, nBlockX, nBlockY, nWidth,
                           nHeight);
}

MovieDecodeReport MovieComposeBlocksWideMasked(MovieDecoderState& state, MovieStream mask, MovieStream map,
                                               MovieStream data, int nBlockX, int nBlockY, int nWidth, int nHeight)
{
    return MovieComposeAll(state, true, &mask, map, &data, nBlockX, nBlockY, nWidth, nHeight);
}

MovieDecodeReport MovieShowRect(MovieDecoderState& state, const BYTE* pSource, DWORD nSourceBytes,
                                DWORD nSourcePitch, DWORD nSourceX, DWORD nSourceY, DWORD nWidth, DWORD nHeight,
                                DWORD nDisplayX, DWORD nDisplayY, DWORD nFieldFlags)
{
    return MovieShowRectAny(state, false, pSource, nSourceBytes, nSourcePitch, nSourceX, nSourceY, nWidth, nHeight,
                            nDisplayX, nDisplayY, nFieldFlags);
}

// nWidth and the x positions still count source bytes, one to a pixel; the display receives twice
// as many. The display's own format has no say here.
MovieDecodeReport MovieShowRectTranslated(MovieDecoderState& state, const BYTE* pSource, DWORD nSourceBytes,
                                          DWORD nSourcePitch, DWORD nSourceX, DWORD nSourceY, DWORD nWidth,
                                          DWORD nHeight, DWORD nDisplayX, DWORD nDisplayY, DWORD nFieldFlags)
{
    return MovieShowRectAny(state, true, pSource, nSourceBytes, nSourcePitch, nSourceX, nSourceY, nWidth, nHeight,
                            nDisplayX, nDisplayY, nFieldFlags);
}

// The block width is fixed at 8 bytes; state.bWideBlocks is not consulted, so the caller must
// choose the form that matches the frame.
MovieDecodeReport MovieShowChangedBlocks(MovieDecoderState& state, int nFrame, int nBlockX, int nBlockY, int nWidth,
                                         int nHeight, MovieStream mask, DWORD nDisplayX, DWORD nDisplayY)
{
    return MovieShowChangedAny(state, 8, nFrame, nBlockX, nBlockY, nWidth, nHeight, mask, nDisplayX, nDisplayY);
}

// nDisplayX counts bytes here too, not 16-bit pixels, as it is added to the display offset
// unscaled.
MovieDecodeReport MovieShowChangedBlocksWide(MovieDecoderState& state, int nFrame, int nBlockX, int nBlockY,
                                             int nWidth, int nHeight, MovieStream mask, DWORD nDisplayX,
                                             DWORD nDisplayY)
{
    return MovieShowChangedAny(state, 16, nFrame, nBlockX, nBlockY, nWidth, nHeight, mask, nDisplayX, nDisplayY);
}
