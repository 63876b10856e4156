// MovieDecoder.cpp — the decoder's set-up, audio deltas, motion tables and palette. Block
// decoding is in MovieDecoder_Blocks.cpp, composition and display copies in
// MovieDecoder_Compose.cpp. Sizes are checked here once, so that the block routines can
// bound every block by the frame size alone.
#include "sarnic/sound/MovieDecoder.h"

#include <cstring>

#include "sarnic/sound/MovieDecoder_Local.h"

namespace {

// d[44..128]; d[0..43] are 0..43 and d[129..255] mirror d[127..1] as negative steps.
constexpr WORD MOVIEDECODER_DELTA_STEPS[85] = {
    47,    51,    56,    61,    66,    72,    79,    86,    94,    102,   112,   122,   133,   145,   158,
    173,   189,   206,   225,   245,   267,   292,   318,   348,   379,   414,   452,   493,   538,   587,
    640,   699,   763,   832,   908,   991,   1081,  1180,  1288,  1405,  1534,  1673,  1826,  1993,  2175,
    2373,  2590,  2826,  3084,  3365,  3672,  4008,  4373,  4772,  5208,  5683,  6202,  6767,  7385,  8059,
    8794,  9597,  10472, 11428, 12471, 13609, 14851, 16206, 17685, 19298, 21060, 22981, 25078, 27367, 29864,
    32589, 35563, 38808, 42350, 46214, 50431, 55033, 60055, 65535, 1};

// Step table indexed by an audio byte, built at compile time. Negative steps are stored as 65536
// minus the step, so a 16-bit addition that wraps subtracts: entry 45 is 51 and entry 211 is
// 65485, which takes 51 away.
struct MovieDeltaTable {
    WORD a[256];
    constexpr MovieDeltaTable() : a()
    {
        for (int i = 0; i < 44; ++i)
            a[i] = (WORD)i;
        // Entry 128 is filled here because it would be its own mirror (256 - 128); it takes the
        // last listed step, 1.
        for (int i = 44; i <= 128; ++i)
            a[i] = MOVIEDECODER_DELTA_STEPS[i - 44];
        for (int i = 1; i <= 127; ++i)
            a[256 - i] = (WORD)(65536 - a[i]);
    }
};
constexpr MovieDeltaTable s_movieDeltas;

} // namespace

BOOL MovieSetUpState(MovieDecoderState& state, BYTE* pCurrent, BYTE* pSecond, DWORD nFrameBytes, DWORD nPitch,
                     DWORD nWidthBytes, DWORD nLines, BYTE nLineScale, const char** ppszReason)
{
    const char* pszReason = nullptr;
    if (pCurrent == nullptr || pSecond == nullptr || nFrameBytes == 0)
        pszReason = "no frame buffers";
    else if (nPitch == 0 || nWidthBytes == 0 || nLines == 0)
        pszReason = "a frame size of zero";
    else if (nWidthBytes > nPitch)
        pszReason = "the frame width passes its pitch";
    else if (nLineScale != 1 && nLineScale != 2)
        pszReason = "a line scale other than 1 or 2";
    else if ((uint64_t)nPitch * nLines > nFrameBytes)
        pszReason = "pitch times lines passes the frame buffers";
    // The block strides are 32-bit in the state: a pitch that overflows them is no frame.
    else if ((uint64_t)nPitch * MOVIEDECODER_BLOCK * nLineScale > 0xFFFFFFFFu)
        pszReason = "the pitch is too large";
    // Written on success too, as null, so the caller's pointer never keeps an older reason.
    if (ppszReason != nullptr)
        *ppszReason = pszReason;
    if (pszReason != nullptr)
        return FALSE;
    state.pCurrent = pCurrent;
    state.pSecond = pSecond;
    state.nFrameBytes = nFrameBytes;
    state.nPitch = nPitch;
    state.nLineScale = nLineScale;
    // None of these products can wrap: the block row stride is the largest and was checked in 64
    // bits above. A pitch of 640 at line scale 2 gives a stride of 10240, a span of 4480 and a
    // composer step of 1280.
    state.nBlockRowStride = nPitch * MOVIEDECODER_BLOCK * nLineScale;
    state.nBlockSpan = nPitch * (MOVIEDECODER_BLOCK - 1);
    state.nComposerLineStep = nPitch * nLineScale;
    state.pfnPalette = MovieSetPaletteRange;
    // Must follow the pitch assignment, since the offsets are computed from state.nPitch.
    MovieBuildRowOffsets(state);
    return TRUE;
}

WORD MovieAudioDelta(BYTE c)
{
    return s_movieDeltas.a[c];
}

WORD MovieDecodeAudioMono(WORD* pOut, const BYTE* pIn, DWORD nCount, WORD nPrevious)
{
    WORD p = nPrevious;
    for (DWORD i = 0; i < nCount; ++i) {
        // The cast keeps the sum modulo 65536: a predictor of 10 plus entry 211 (65485) gives
        // 65495, which is -41 read as a signed sample.
        p = (WORD)(p + s_movieDeltas.a[pIn[i]]);
        pOut[i] = p;
    }
    return p;
}

// Counts pairs, not bytes: it reads 2 × nPairs bytes and writes as many samples. A packed
// predictor of 0x00050003 starts left at 3 and right at 5, and the return value is packed the same
// way so that it can be passed straight to the next call.
DWORD MovieDecodeAudioStereo(WORD* pOut, const BYTE* pIn, DWORD nPairs, DWORD nPrevious)
{
    WORD nLeft = (WORD)(nPrevious & 0xFFFF);
    WORD nRight = (WORD)(nPrevious >> 16);
    for (DWORD i = 0; i < nPairs; ++i) {
        nLeft = (WORD)(nLeft + s_movieDeltas.a[pIn[2 * i]]);
        nRight = (WORD)(nRight + s_movieDeltas.a[pIn[2 * i + 1]]);
        pOut[2 * i] = nLeft;
        pOut[2 * i + 1] = nRight;
    }
    return (DWORD)nLeft | ((DWORD)nRight << 16);
}

// Maps a byte to an offset that clears the 8 × 8 block itself. Values below 56 give x 8..14 and y
// 0..7, to the right of it; the rest give x -14..14 and y 8..14, below it. So 55 gives (14, 7), 60
// gives (-10, 8) and 255 gives (11, 14).
MovieMotion MovieNearMotion(BYTE b)
{
    if (b < 56)
        return {8 + b % 7, b / 7};
    return {-14 + (b - 56) % 29, 8 + (b - 56) / 29};
}

// The low four bits give x and the high four give y, each from -8 to 7: 0x3A gives (2, -5) and
// 0x88 no movement.
MovieMotion MovieShortMotion(BYTE b)
{
    return {-8 + (b & 15), -8 + (b >> 4)};
}

void MovieBuildRowOffsets(MovieDecoderState& state)
{
    // The index is reinterpreted as a signed byte, so with a pitch of 640 entry 1 is 640 and entry
    // 255 is -640. The table holds for one pitch only and must be rebuilt when that changes.
    for (int b = 0; b < 256; ++b)
        state.aRowOffsets[b] = (int32_t)(int8_t)(BYTE)b * (int32_t)state.nPitch;
}

void MovieSetPaletteRange(MovieDecoderState& state, const BYTE* pPalette, int nFirst, int nCount)
{
    if (nFirst < 0 || nFirst >= MOVIEDECODER_COLOURS || nCount <= 0 || pPalette == nullptr ||
        state.display.pColours == nullptr)
        return;
    // Compared by subtraction because nFirst + nCount could overflow an int. Entry 250 with a
    // count of 10 is cut to 6.
    if (nCount > MOVIEDECODER_COLOURS - nFirst)
        nCount = MOVIEDECODER_COLOURS - nFirst;
    // Both pointers are the start of a whole palette, so the same offset applies to each.
    std::memcpy(state.display.pColours + 3 * nFirst, pPalette + 3 * nFirst, 3 * (size_t)nCount);
}

// Changes state.aPalette only; the display's colours are not written here. Entries read before the
// data runs out stay changed.
MovieDecodeReport MovieApplyPaletteChanges(MovieDecoderState& state, MovieStream changes)
{
    MovieDecodeReport report;
    moviedecoder::MovieCursor cursor(changes);
    for (int nGroup = 0; nGroup < MOVIEDECODER_COLOURS / 8; ++nGroup) {
        // Each group spends a mask byte even when nothing in it changes, so a complete stream has
        // at least 32 bytes.
        const BYTE* pMask = cursor.Take(1);
        if (pMask == nullptr) {
            moviedecoder::NoteFault(report, "the palette changes end before their last group", TRUE);
            return report;
        }
        for (int nBit = 0; nBit < 8; ++nBit) {
            if ((*pMask & (1 << nBit)) == 0)
                continue;
            const BYTE* pColour = cursor.Take(3);
            if (pColour == nullptr) {
                moviedecoder::NoteFault(report, "the palette changes end inside a colour", TRUE);
                return report;
            }
            // Group 2, bit 3 is entry 19, at palette bytes 57 to 59.
            std::memcpy(state.aPalette + 3 * (8 * nGroup + nBit), pColour, 3);
        }
    }
    return report;
}
