// MovieDecoder_Blocks.cpp — 8 × 8 block video. One decoder body serves the three forms:
// 8-bit, half height (rows 0, 2, 4 and 6 of each block on 4 lines) and 16-bit colour. Each
// opcode first takes all its bytes, then paints an 8 × 8 block of colours and stores it, so
// that a block refused for its position still leaves the streams where the next block
// begins. Copies go through a block-sized buffer: a source overlapping its destination
// gives the source as it was.
#include <cstring>

#include "sarnic/sound/MovieDecoder.h"
#include "sarnic/sound/MovieDecoder_Local.h"

using moviedecoder::FitsIn;
using moviedecoder::MovieCursor;
using moviedecoder::NoteFault;

namespace {

// Rebuilds a rectangle of 8 × 8 blocks in the current frame from an opcode map and a data stream.
// Run walks the map two blocks at a time and hands each opcode to DoBlock, which has Decode either
// paint the shared m_aPixels buffer, name a frame and byte offset to copy from, or leave the block
// alone. DoBlock then checks the destination and passes on to StorePainted or CopyBlock. The
// cursors move through the data in block order, so a block's bytes are found only by decoding the
// blocks before it. The functions at the end differ in the two flags they build the decoder with.
constexpr int MOVIEBLOCKS_PIXELS = MOVIEDECODER_BLOCK * MOVIEDECODER_BLOCK;

// Pattern bits, least significant first, over bytes the caller has taken whole.
class MovieBlockBits {
public:
    // No length is kept, so the caller must have taken enough bytes for the reads to follow: 64
    // pixels at 2 bits need 16 bytes.
    explicit MovieBlockBits(const BYTE* p) : m_p(p) {}
    unsigned Take(int nCount)
    {
        unsigned v = 0;
        // m_nBit runs on across calls and bytes. A byte of 0xE4 read two bits at a time gives 0,
        // 1, 2, 3.
        for (int i = 0; i < nCount; ++i, ++m_nBit)
            v |= (unsigned)((m_p[m_nBit >> 3] >> (m_nBit & 7)) & 1) << i;
        return v;
    }

private:
    const BYTE* m_p;
    int m_nBit = 0;
};

// One object serves one call: the entry points build a temporary, so cursors and report start
// fresh, while frames and tables belong to the referenced state.
class MovieBlockDecoder {
public:
    MovieBlockDecoder(MovieDecoderState& state, bool bHalf, bool b16)
        : m_state(state), m_bHalf(bHalf), m_b16(b16), m_nPixelBytes(b16 ? 2 : 1),
          m_nLines(bHalf ? MOVIEDECODER_BLOCK / 2 : MOVIEDECODER_BLOCK)
    {
    }

    MovieDecodeReport Run(MovieStream map, MovieStream data, int nBlockX, int nBlockY, int nWidth, int nHeight);

private:
    // What one opcode did: painted colours, a copy from a frame, or nothing.
    enum class Outcome { Painted, Copy, Keep, Short, Undefined };

    Outcome Decode(int nOpcode, const BYTE*& pCopyFrame, int64_t& nCopyDelta);
    void DoBlock(int nOpcode, int64_t nDest);
    void StorePainted(int64_t nDest, bool bChequer);
    void CopyBlock(const BYTE* pFrame, int64_t nSource, int64_t nDest);

    bool Colours(int nCount, WORD* pOut);
    // The order of two colours doubles as a mode switch. In 8-bit frames (9, 4) is flagged, while
    // (4, 9) and (4, 4) are not. 16-bit frames look at bit 15 of the first colour and ignore b.
    bool Flagged(WORD a, WORD b) const { return m_b16 ? (a & 0x8000) != 0 : a > b; }
    int64_t MotionBytes(int x, int y) const
    {
        // Half-height frames have half the lines: the offset's y halves, toward zero.
        if (m_bHalf)
            y /= 2;
        // The casts turn a signed line offset into a table index from 0 to 255: y = -1 reads entry
        // 255, so the negative offsets must stand in the upper half of aRowOffsets. With half
        // height, y = -3 has become -1 before this.
        return (int64_t)x * m_nPixelBytes + m_state.aRowOffsets[(BYTE)(int8_t)y];
    }
    // Fills units of nUnitW × nUnitH pixels over a region, row by row, each unit taking
    // nBits pattern bits as its index into aColours.
    void Paint(int nX, int nY, int nW, int nH, int nUnitW, int nUnitH, int nBits, const WORD* aColours,
               MovieBlockBits& bits);
    void Fill(int nX, int nY, int nW, int nH, WORD nColour);
    bool TwoOrFourGroups(int nColours, int nQuadrantBytes, int nHalfBytes);

    MovieDecoderState& m_state;
    const bool m_bHalf;
    const bool m_b16;
    const int m_nPixelBytes;
    const int m_nLines;
    MovieCursor m_main;
    MovieCursor m_vectors;
    MovieDecodeReport m_report;
    // Each painting opcode fills all 64 entries, so nothing of the previous block shows through.
    // Rows are 8 entries apart in half-height frames too.
    WORD m_aPixels[MOVIEBLOCKS_PIXELS] = {};
    WORD m_aChequer[2] = {};
};

// Takes the whole group in one step, so a stream too short for it returns false with pOut
// untouched. 16-bit colours are put together low byte first, whatever the machine's byte order.
bool MovieBlockDecoder::Colours(int nCount, WORD* pOut)
{
    const BYTE* p = m_main.Take((DWORD)(nCount * m_nPixelBytes));
    if (p == nullptr)
        return false;
    for (int i = 0; i < nCount; ++i)
        pOut[i] = m_b16 ? (WORD)(p[2 * i] | (p[2 * i + 1] << 8)) : p[i];
    return true;
}

// Works in block pixels and does not clip, so callers must keep nX + nW and nY + nH within 8.
void MovieBlockDecoder::Fill(int nX, int nY, int nW, int nH, WORD nColour)
{
    for (int y = nY; y < nY + nH; ++y)
        for (int x = nX; x < nX + nW; ++x)
            m_aPixels[y * MOVIEDECODER_BLOCK + x] = nColour;
}

// The region must be a whole number of units wide and high, or Fill would paint past its edge.
// aColours needs 2 entries for one bit and 4 for two.
void MovieBlockDecoder::Paint(int nX, int nY, int nW, int nH, int nUnitW, int nUnitH, int nBits,
                              const WORD* aColours, MovieBlockBits& bits)
{
    for (int y = nY; y < nY + nH; y += nUnitH)
        for (int x = nX; x < nX + nW; x += nUnitW)
            Fill(x, y, nUnitW, nUnitH, aColours[bits.Take(nBits)]);
}

// Opcodes 8 and 10: four quadrant groups when the first group's colours compare low, two
// halves otherwise, side by side or one above the other as the second group's colours say.
// Each group is nColours colours and its pattern bytes.
bool MovieBlockDecoder::TwoOrFourGroups(int nColours, int nQuadrantBytes, int nHalfBytes)
{
    // The byte counts passed in must agree with this: at one or two bits a pixel, a quadrant of 16
    // pixels takes 2 or 4 bytes and a half of 32 takes 4 or 8.
    const int nBits = nColours == 2 ? 1 : 2;
    WORD aColours[4][4];
    const BYTE* apPattern[4];
    if (!Colours(nColours, aColours[0]))
        return false;
    // The layout must be known before the first pattern is taken, because the pattern's length
    // depends on it. With two 8-bit colours, quadrants use 4 × (2 + 2) = 16 bytes and halves 2 ×
    // (2 + 4) = 12.
    const bool bHalves = Flagged(aColours[0][0], aColours[0][1]);
    const int nGroups = bHalves ? 2 : 4;
    const int nPatternBytes = bHalves ? nHalfBytes : nQuadrantBytes;
    // All groups are taken before any painting: the direction of the halves comes from the second
    // group, which lies behind the first one's pattern.
    for (int g = 0; g < nGroups; ++g) {
        if (g > 0 && !Colours(nColours, aColours[g]))
            return false;
        apPattern[g] = m_main.Take((DWORD)nPatternBytes);
        if (apPattern[g] == nullptr)
            return false;
    }
    if (!bHalves) {
        // Quadrants in the order top-left, bottom-left, top-right, bottom-right.
        static const int s_aQuadrantX[4] = {0, 0, 4, 4};
        static const int s_aQuadrantY[4] = {0, 4, 0, 4};
        for (int g = 0; g < 4; ++g) {
            MovieBlockBits bits(apPattern[g]);
            Paint(s_aQuadrantX[g], s_aQuadrantY[g], 4, 4, 1, 1, nBits, aColours[g], bits);
        }
        return true;
    }
    // A flagged second pair splits the block into top and bottom, an unflagged one into left and
    // right. In the quadrant form the order of the later pairs has no such effect.
    const bool bTopBottom = Flagged(aColours[1][0], aColours[1][1]);
    for (int g = 0; g < 2; ++g) {
        MovieBlockBits bits(apPattern[g]);
        if (bTopBottom)
            Paint(0, 4 * g, 8, 4, 1, 1, nBits, aColours[g], bits);
        else
            Paint(4 * g, 0, 4, 8, 1, 1, nBits, aColours[g], bits);
    }
    return true;
}

// Returns what is left for DoBlock to do. The two output arguments are set only with
// Outcome::Copy; nCopyDelta is in bytes from the block's own place, so this method needs no
// position and can use up the data of a block that will be refused.
MovieBlockDecoder::Outcome MovieBlockDecoder::Decode(int nOpcode, const BYTE*& pCopyFrame, int64_t& nCopyDelta)
{
    WORD aColours[MOVIEBLOCKS_PIXELS];
    // Opcodes 2 to 4 take their byte from the vector stream in 16-bit frames.
    MovieCursor& vectors = m_b16 ? m_vectors : m_main;
    switch (nOpcode) {
    case 0:
        pCopyFrame = m_state.pSecond;
        nCopyDelta = 0;
        return Outcome::Copy;
    case 1:
        return Outcome::Keep;
    case 2:
    case 3: {
        const BYTE* p = vectors.Take(1);
        if (p == nullptr)
            return Outcome::Short;
        const MovieMotion m = MovieNearMotion(*p);
        pCopyFrame = m_state.pCurrent;
        // Opcode 3 mirrors the vector of opcode 2. Both copy from the frame being built, so the
        // result depends on which blocks are already written, and the block order must not change.
        nCopyDelta = nOpcode == 2 ? MotionBytes(m.x, m.y) : MotionBytes(-m.x, -m.y);
        return Outcome::Copy;
    }
    case 4: {
        const BYTE* p = vectors.Take(1);
        if (p == nullptr)
            return Outcome::Short;
        const MovieMotion m = MovieShortMotion(*p);
        pCopyFrame = m_state.pSecond;
        nCopyDelta = MotionBytes(m.x, m.y);
        return Outcome::Copy;
    }
    case 5:
    case 6: {
        // 6 reaches here only in 16-bit frames, where it copies from the current frame.
        const BYTE* p = m_main.Take(2);
        if (p == nullptr)
            return Outcome::Short;
        pCopyFrame = nOpcode == 5 ? m_state.pSecond : m_state.pCurrent;
        // Each byte is a signed offset from -128 to 127, x first: bytes 0xFF and 0x02 mean x = -1
        // and y = 2.
        nCopyDelta = MotionBytes((int8_t)p[0], (int8_t)p[1]);
        return Outcome::Copy;
    }
    case 7: {
        if (!Colours(2, aColours))
            return Outcome::Short;
        const bool bSquares = Flagged(aColours[0], aColours[1]);
        // 16 squares at one bit each fill 2 bytes, 64 single pixels fill 8.
        const BYTE* p = m_main.Take(bSquares ? 2 : 8);
        if (p == nullptr)
            return Outcome::Short;
        MovieBlockBits bits(p);
        if (bSquares)
            Paint(0, 0, 8, 8, 2, 2, 1, aColours, bits);
        else
            Paint(0, 0, 8, 8, 1, 1, 1, aColours, bits);
        return Outcome::Painted;
    }
    case 8:
        return TwoOrFourGroups(2, 2, 4) ? Outcome::Painted : Outcome::Short;
    case 9: {
        if (!Colours(4, aColours))
            return Outcome::Short;
        const bool bLowFlag = Flagged(aColours[0], aColours[1]);
        const bool bHighFlag = Flagged(aColours[2], aColours[3]);
        // Units: pixels, 2 × 2 squares, pixel pairs, or pixels drawn on both lines of a band.
        const int nUnitW = !bLowFlag ? (bHighFlag ? 2 : 1) : (bHighFlag ? 1 : 2);
        const int nUnitH = bHighFlag ? 2 : 1;
        // Two bits for each unit: 1 × 1 units need 16 bytes, 2 × 1 and 1 × 2 need 8, and 2 × 2
        // need 4. No flag gives the first size, the high flag alone the last.
        const DWORD nBytes = (DWORD)(64 / (nUnitW * nUnitH) * 2 / 8);
        const BYTE* p = m_main.Take(nBytes);
        if (p == nullptr)
            return Outcome::Short;
        MovieBlockBits bits(p);
        Paint(0, 0, 8, 8, nUnitW, nUnitH, 2, aColours, bits);
        return Outcome::Painted;
    }
    case 10:
        return TwoOrFourGroups(4, 4, 8) ? Outcome::Painted : Outcome::Short;
    case 11:
        // One colour for each pixel. Half-height frames take all 64 as well, although StorePainted
        // then drops the odd rows.
        if (!Colours(64, aColours))
            return Outcome::Short;
        for (int i = 0; i < MOVIEBLOCKS_PIXELS; ++i)
            m_aPixels[i] = aColours[i];
        return Outcome::Painted;
    case 12:
        if (!Colours(16, aColours))
            return Outcome::Short;
        // Colour 6 goes to x = 4, y = 2. Each square covers an even row, so half height still
        // shows all 16 colours.
        for (int i = 0; i < 16; ++i)
            Fill(2 * (i % 4), 2 * (i / 4), 2, 2, aColours[i]);
        return Outcome::Painted;
    case 13:
        // Quadrants in the order top-left, top-right, bottom-left, bottom-right.
        if (!Colours(4, aColours))
            return Outcome::Short;
        // For i = 2 the corner is (0, 4), where opcodes 8 and 10 put their second group, so the
        // two quadrant orders cannot share a table.
        for (int i = 0; i < 4; ++i)
            Fill(4 * (i % 2), 4 * (i / 2), 4, 4, aColours[i]);
        return Outcome::Painted;
    case 14:
        if (!Colours(1, aColours))
            return Outcome::Short;
        Fill(0, 0, 8, 8, aColours[0]);
        return Outcome::Painted;
    default: // 15
        // No bytes are taken here, so the next block reads on from the same place.
        if (m_b16)
            return Outcome::Undefined;
        if (!Colours(2, m_aChequer))
            return Outcome::Short;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                m_aPixels[y * 8 + x] = m_aChequer[(x + y) & 1];
        return Outcome::Painted;
    }
}

// Tests no bounds itself: DoBlock must have checked nDest for all m_nLines lines.
void MovieBlockDecoder::StorePainted(int64_t nDest, bool bChequer)
{
    BYTE* pDest = m_state.pCurrent + nDest;
    for (int nLine = 0; nLine < m_nLines; ++nLine, pDest += m_state.nPitch) {
        // Half height keeps rows 0, 2, 4 and 6; the chequer keeps alternating line by line.
        const int nRow = m_bHalf && !bChequer ? 2 * nLine : nLine;
        // The even rows of a chequer are all alike, as (x + y) & 1 does not change between them,
        // and would give vertical stripes. Opcode 15 therefore uses rows 0 to 3.
        const WORD* pRow = m_aPixels + nRow * MOVIEDECODER_BLOCK;
        for (int x = 0; x < MOVIEDECODER_BLOCK; ++x) {
            if (!m_b16) {
                pDest[x] = (BYTE)pRow[x];
                continue;
            }
            const WORD c = pRow[x];
            // Converts the stream's colour by one lookup for each byte: 0x1234 becomes
            // aColourLow[0x34] | aColourHigh[0x12]. Bit 15, which Flagged may have read as a
            // switch, is not masked off and takes part in the index.
            const WORD nPixel = (WORD)(m_state.aColourLow[c & 0xFF] | m_state.aColourHigh[c >> 8]);
            pDest[2 * x] = (BYTE)nPixel;
            pDest[2 * x + 1] = (BYTE)(nPixel >> 8);
        }
    }
}

// nSource is a position plus an offset from the data, so it can be negative or past the end and is
// tested before a byte is read. nDest must have been tested by DoBlock.
void MovieBlockDecoder::CopyBlock(const BYTE* pFrame, int64_t nSource, int64_t nDest)
{
    const int nRowBytes = MOVIEDECODER_BLOCK * m_nPixelBytes;
    if (!FitsIn(nSource, (uint64_t)nRowBytes, (uint64_t)m_nLines, m_state.nPitch, m_state.nFrameBytes)) {
        NoteFault(m_report, "a block's source lies outside its frame", FALSE);
        return;
    }
    // Holds the largest block, 8 lines of 16 bytes. A direct copy from one line above would repeat
    // the first row down the block, each line reading what the one before had written.
    BYTE aBlock[MOVIEBLOCKS_PIXELS * 2];
    for (int nLine = 0; nLine < m_nLines; ++nLine)
        std::memcpy(aBlock + nLine * nRowBytes, pFrame + nSource + (int64_t)nLine * m_state.nPitch,
                    (size_t)nRowBytes);
    for (int nLine = 0; nLine < m_nLines; ++nLine)
        std::memcpy(m_state.pCurrent + nDest + (int64_t)nLine * m_state.nPitch, aBlock + nLine * nRowBytes,
                    (size_t)nRowBytes);
}

// Running out of data is noted with TRUE because the cursors no longer agree with the map; the
// other faults here spoil one block. A kept block returns before the position test, since it
// writes nothing.
void MovieBlockDecoder::DoBlock(int nOpcode, int64_t nDest)
{
    const BYTE* pCopyFrame = nullptr;
    int64_t nCopyDelta = 0;
    const Outcome outcome = Decode(nOpcode, pCopyFrame, nCopyDelta);
    if (outcome == Outcome::Short) {
        NoteFault(m_report, "the data ends inside a block", TRUE);
        return;
    }
    if (outcome == Outcome::Keep)
        return;
    if (outcome == Outcome::Undefined) {
        NoteFault(m_report, "opcode 15 is not defined in 16-bit frames", FALSE);
        return;
    }
    const uint64_t nRowBytes = (uint64_t)MOVIEDECODER_BLOCK * m_nPixelBytes;
    if (!FitsIn(nDest, nRowBytes, (uint64_t)m_nLines, m_state.nPitch, m_state.nFrameBytes)) {
        NoteFault(m_report, "a block lies outside the frame", FALSE);
        return;
    }
    if (outcome == Outcome::Copy)
        CopyBlock(pCopyFrame, nDest + nCopyDelta, nDest);
    else
        StorePainted(nDest, nOpcode == 15);
}

// Blocks written before a stopping fault stay in the frame. Columns go in pairs, so with an odd
// nWidth the last column is not visited and uses no map nibble.
MovieDecodeReport MovieBlockDecoder::Run(MovieStream map, MovieStream data, int nBlockX, int nBlockY, int nWidth,
                                         int nHeight)
{
    if (m_state.pCurrent == nullptr || m_state.pSecond == nullptr) {
        NoteFault(m_report, "the decoder has no frames", TRUE);
        return m_report;
    }
    if (nBlockX < 0 || nBlockY < 0 || nWidth < 0 || nHeight < 0) {
        NoteFault(m_report, "a negative block position or size", TRUE);
        return m_report;
    }
    m_main = MovieCursor(data);
    if (m_b16) {
        // The data begins with k, the offset of the vector stream; the main stream lies
        // between the two.
        MovieCursor header(data);
        const BYTE* pK = header.Take(2);
        const DWORD k = pK == nullptr ? 0 : (DWORD)(pK[0] | (pK[1] << 8));
        // k counts from the start of the data, its own two bytes included. k = 10 in 30 bytes
        // gives 8 main bytes and 20 vector bytes; k equal to the size is accepted and leaves no
        // vector bytes.
        if (pK == nullptr || k < 2 || k > data.nSize) {
            NoteFault(m_report, "the vector stream's offset lies outside the data", TRUE);
            return m_report;
        }
        m_main = MovieCursor(MovieStream{data.pData + 2, k - 2});
        m_vectors = MovieCursor(MovieStream{data.pData + k, data.nSize - k});
    }
    MovieCursor mapBytes(map);
    const int64_t nRowStep = m_bHalf ? (int64_t)m_state.nPitch * (MOVIEDECODER_BLOCK / 2) : m_state.nBlockRowStride;
    const int64_t nBlockBytes = (int64_t)MOVIEDECODER_BLOCK * m_nPixelBytes;
    // Declared outside both loops so that a skip can run on from one block row into the next.
    int nSkipPairs = 0;
    for (int r = 0; r < nHeight; ++r) {
        const int64_t nRow = (int64_t)(nBlockY + r) * nRowStep;
        for (int c = 0; c + 1 < nWidth; c += 2) {
            if (nSkipPairs > 0) {
                --nSkipPairs;
                continue;
            }
            const BYTE* pMap = mapBytes.Take(1);
            if (pMap == nullptr) {
                NoteFault(m_report, "the opcode map ends before the frame", TRUE);
                return m_report;
            }
            // The low nibble is the left block: map byte 0xE1 keeps the left one (1) and fills the
            // right one with a single colour (14).
            const int nLow = *pMap & 15;
            const int nHigh = *pMap >> 4;
            const int64_t nLeft = nRow + (int64_t)(nBlockX + c) * nBlockBytes;
            // Here the high nibble is a count, not an opcode. A byte of 0x26 skips this pair and
            // three more, eight blocks in all, and takes no data.
            if (nLow == 6 && !m_b16) {
                // The current pair and n + 1 more keep what they hold.
                nSkipPairs = nHigh + 1;
                continue;
            }
            DoBlock(nLow, nLeft);
            // Tested between the two blocks so that the right one does not read on in a stream
            // that failed the left one.
            if (m_report.bStopped)
                return m_report;
            if (nHigh == 6 && !m_b16) {
                NoteFault(m_report, "opcode 6 stands in a right block", FALSE);
                continue;
            }
            DoBlock(nHigh, nLeft + nBlockBytes);
            if (m_report.bStopped)
                return m_report;
        }
    }
    // A skip that ends exactly on the last pair has counted down to zero by now.
    if (nSkipPairs > 0)
        NoteFault(m_report, "a skip runs past the last block row", TRUE);
    return m_report;
}

} // namespace

MovieDecodeReport MovieDecodeBlocks(MovieDecoderState& state, MovieStream map, MovieStream data, int nBlockX,
                                    int nBlockY, int nWidth, int nHeight)
{
    return MovieBlockDecoder(state, false, false).Run(map, data, nBlockX, nBlockY, nWidth, nHeight);
}

// The data is laid out as for MovieDecodeBlocks: half height changes the stored lines, the row
// step and the vertical offsets, but not how many bytes an opcode takes.
MovieDecodeReport MovieDecodeBlocksHalf(MovieDecoderState& state, MovieStream map, MovieStream data, int nBlockX,
                                        int nBlockY, int nWidth, int nHeight)
{
    return MovieBlockDecoder(state, true, false).Run(map, data, nBlockX, nBlockY, nWidth, nHeight);
}

// Unlike the 8-bit forms, this one needs the two-byte offset at the head of data, treats opcode 6
// as a copy and refuses opcode 15.
MovieDecodeReport MovieDecodeBlocks16(MovieDecoderState& state, MovieStream map, MovieStream data, int nBlockX,
                                      int nBlockY, int nWidth, int nHeight)
{
    return MovieBlockDecoder(state, false, true).Run(map, data, nBlockX, nBlockY, nWidth, nHeight);
}
