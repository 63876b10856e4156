// Splits the bytes into a block movie's opcode map, data, change mask and composer stream
// (the layout of fixtures::WriteMovieFuzzInput) and runs every decode, compose, display and
// palette routine over frames and a display of exactly their size, so that any read or
// write past a buffer is caught.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "sarnic/sound/MovieDecoder.h"

namespace {

// A copy in a heap block of its own size.
struct CFuzzMovieBytes {
    // Each stream gets its own block because a read past its end inside the shared input would
    // land in the next stream and go unnoticed. An empty stream still has a block to point at,
    // with a size of 0.
    CFuzzMovieBytes(const uint8_t* p, size_t n) : pData(new BYTE[n ? n : 1]), nSize((DWORD)n)
    {
        for (size_t i = 0; i < n; ++i)
            pData[i] = p[i];
    }
    // The stream only borrows the block, so this object must outlive its use.
    MovieStream Get() const { return MovieStream{pData.get(), nSize}; }
    std::unique_ptr<BYTE[]> pData;
    DWORD nSize;
};

// Reads a little-endian 16-bit length, moves nAt past it and caps it at nSize, which here is the
// bytes still left: 2C 01 asks for 300, but with 100 left it yields 100. The caller must make sure
// that two bytes can be read at nAt.
size_t TakeFuzzLength(const uint8_t* pData, size_t& nAt, size_t nSize)
{
    const size_t n = (size_t)(pData[nAt] | (pData[nAt + 1] << 8));
    nAt += 2;
    return n < nSize ? n : nSize;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    // Three setting bytes and three 2-byte lengths come before the streams.
    if (nSize < 9)
        return 0;
    const int nBlocksX = (pData[0] & 15) + 1;
    const int nBlocksY = (pData[1] & 15) + 1;
    const uint8_t nFlags = pData[2];
    const BYTE nLineScale = (nFlags & 1) ? 2 : 1;
    size_t nAt = 3;
    size_t nLeft = nSize - 9;
    const size_t nMap = TakeFuzzLength(pData, nAt, nLeft);
    nLeft -= nMap;
    const size_t nData = TakeFuzzLength(pData, nAt, nLeft);
    nLeft -= nData;
    const size_t nMask = TakeFuzzLength(pData, nAt, nLeft);
    const uint8_t* p = pData + 9;
    const CFuzzMovieBytes map(p, nMap), data(p + nMap, nData), mask(p + nMap + nData, nMask);
    const size_t nUsed = 9 + nMap + nData + nMask;
    // The composer takes whatever the capped lengths leave. With 109 bytes and a map asking for
    // 300, the map gets 100 and the other three streams are empty.
    const CFuzzMovieBytes composer(pData + nUsed, nSize - nUsed);

    for (int nPixelBytes = 1; nPixelBytes <= 2; ++nPixelBytes) {
        const DWORD nPitch = (DWORD)(nBlocksX * 8 * nPixelBytes);
        const DWORD nLines = (DWORD)(nBlocksY * 8 * nLineScale);
        const DWORD nFrame = nPitch * nLines;
        std::unique_ptr<BYTE[]> pCurrent(new BYTE[nFrame]()), pSecond(new BYTE[nFrame]());
        std::unique_ptr<BYTE[]> pDisplay(new BYTE[nFrame * 2]()), pColours(new BYTE[MOVIEDECODER_PALETTE_BYTES]);
        MovieDecoderState state;
        if (!MovieSetUpState(state, pCurrent.get(), pSecond.get(), nFrame, nPitch, nPitch, nLines, nLineScale,
                             nullptr))
            return 0;
        state.bWideBlocks = (nFlags & 2) ? TRUE : FALSE;
        state.display = MovieDisplay{pDisplay.get(), nPitch * 2, nFrame * 2, 0, MOVIEDECODER_FORMAT_PLAIN,
                                     pColours.get()};
        // Bit 2 stretches the rectangles one block past the frame, or shifts their start by one,
        // to try the routines' bounds.
        const int nPast = (nFlags & 4) ? 1 : 0;
        const int nW = nBlocksX + nPast, nH = nBlocksY + nPast;
        if (nPixelBytes == 1) {
            MovieDecodeBlocks(state, map.Get(), data.Get(), 0, 0, nW, nH);
            MovieDecodeBlocksHalf(state, map.Get(), data.Get(), nPast, 0, nW, nH);
        } else {
            MovieDecodeBlocks16(state, map.Get(), data.Get(), 0, nPast, nW, nH);
        }
        MovieComposeBlocks(state, composer.Get(), 0, 0, nW, nH);
        // Wide blocks span two columns, so the width is halved and rounded down: 5 gives 2, and 1
        // gives an empty rectangle.
        MovieComposeBlocksWide(state, composer.Get(), nPast, 0, nW / 2, nH);
        MovieComposeBlocksMasked(state, mask.Get(), composer.Get(), data.Get(), 0, 0, nW, nH);
        MovieComposeBlocksWideMasked(state, mask.Get(), composer.Get(), data.Get(), 0, nPast, nW / 2, nH);
        MovieShowChangedBlocks(state, 0, 0, 0, nW, nH, mask.Get(), nPitch / 2, 3);
        MovieShowChangedBlocksWide(state, 1, 0, 0, nW / 2, nH, mask.Get(), 1, 0);
        // Zero unless bit 3 is set; then bit 7 chooses between 1 and 2. Bit 7 also counts in the
        // line skip below, so flags of 0x88 give 2 here and a skip of 8.
        const DWORD nFields = (nFlags & 8) ? (DWORD)(1 + (nFlags >> 7)) : 0;
        MovieShowRect(state, pCurrent.get(), nFrame, nPitch, nPitch / 2, 1, nPitch / 2 + nPast, nLines / 2,
                      (DWORD)nPast * 5, 2, nFields);
        MovieShowRectTranslated(state, pSecond.get(), nFrame, nPitch, 1, 0, nPitch - 1, nLines - nPast, 0, 0,
                                nFields);
        // Changed only now, so that the calls above run with the plain format. The width passed
        // next is cut to whole 3-byte pixels: a pitch of 32 gives 30.
        state.display.nFormat = MOVIEDECODER_FORMAT_24_TO_32;
        state.display.nSourceLineSkip = nFlags >> 4;
        MovieShowRect(state, pSecond.get(), nFrame, nPitch, 0, 0, nPitch - (nPitch % 3), nLines / 2, 0, 1, 0);
        MovieApplyPaletteChanges(state, composer.Get());
        state.pfnPalette(state, state.aPalette, pData[0], pData[1]);
    }
    // One buffer serves both calls: 7 data bytes make room for 7 words, with a count of 7 for mono
    // and 3 for stereo.
    std::unique_ptr<WORD[]> pSamples(new WORD[nData ? nData : 1]);
    MovieDecodeAudioMono(pSamples.get(), data.pData.get(), (DWORD)nData, 0);
    MovieDecodeAudioStereo(pSamples.get(), data.pData.get(), (DWORD)(nData / 2), 0);
    return 0;
}
