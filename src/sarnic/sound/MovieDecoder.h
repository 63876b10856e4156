// MovieDecoder.h — decoding routines of the engine's own block movies: audio deltas, 8 × 8
// block video in 8-bit palette pixels or 16-bit colour, block-map composition, copies of a
// decoded frame (whole or its changed blocks) to a linear display surface, and palette
// changes. The routines keep nothing between calls but the MovieDecoderState their caller
// owns; reading a movie file, timing and sound output are the caller's.
//
// Movie data comes from outside: every stream is passed with its size, every block read or
// written is checked against its buffer first, and a routine that meets a fault stops or
// leaves the block as it was and says so in its MovieDecodeReport, never reading or writing
// outside what it was given.
#pragma once
#include "platform/WinTypes.h"

constexpr int MOVIEDECODER_BLOCK = 8;            // pixels per block edge
constexpr int MOVIEDECODER_COLOURS = 256;
constexpr int MOVIEDECODER_PALETTE_BYTES = 768;  // 256 entries of red, green, blue
constexpr DWORD MOVIEDECODER_FORMAT_PLAIN = 4;   // display format: lines one source pitch apart
constexpr DWORD MOVIEDECODER_FORMAT_24_TO_32 = 3;

struct MovieDecoderState;

// Writes palette entries [nFirst, nFirst + nCount) of pPalette (256 × 3 bytes) to the display.
using MoviePaletteCallback = void (*)(MovieDecoderState& state, const BYTE* pPalette, int nFirst, int nCount);

// A byte range of one part of a frame.
struct MovieStream {
    const BYTE* pData = nullptr;
    DWORD nSize = 0;
};

// A linear display surface: frames are copied straight into it, one display line every
// nPitch bytes. pColours stands for the display's colour registers (256 × 3 bytes, may be
// null): the default palette callback writes it.
struct MovieDisplay {
    BYTE* pBase = nullptr;
    DWORD nPitch = 0;
    DWORD nBytes = 0;                 // of the surface at pBase; copies never pass it
    DWORD nSourceLineSkip = 0;        // with a format other than 4: bytes between source lines
    DWORD nFormat = MOVIEDECODER_FORMAT_PLAIN;
    BYTE* pColours = nullptr;
};

// One decoder's state. MovieSetUpState fills the geometry from checked sizes; the caller
// swaps the two frames between frames as its movie says.
struct MovieDecoderState {
    BYTE* pCurrent = nullptr;         // the frame that decoding writes
    BYTE* pSecond = nullptr;          // the other frame, read at the same offsets
    DWORD nFrameBytes = 0;            // of each frame buffer
    DWORD nPitch = 0;                 // bytes from one buffer line to the next
    DWORD nBlockRowStride = 0;        // from the first line of a block row to the next
    DWORD nBlockSpan = 0;             // from the first line of a block to its last
    DWORD nComposerLineStep = 0;      // between two lines of a block in block-map composition
    BYTE nLineScale = 1;              // 1 or 2: block row y starts on line 8 × y × scale
    BOOL bWideBlocks = FALSE;         // composition on blocks 16 bytes wide
    int32_t aRowOffsets[256] = {};    // (b as a signed byte) × pitch
    WORD aColourLow[MOVIEDECODER_COLOURS] = {};   // 16-bit colour: low[l] | high[h]
    WORD aColourHigh[MOVIEDECODER_COLOURS] = {};
    BYTE aPalette[MOVIEDECODER_PALETTE_BYTES] = {};
    WORD aTranslation[MOVIEDECODER_COLOURS] = {}; // 8-bit index to 16-bit display pixel
    MovieDisplay display;
    MoviePaletteCallback pfnPalette = nullptr;    // MovieSetPaletteRange after set-up
};

// What a routine did with outside data. A frame with faults is still as far drawn as it got.
struct MovieDecodeReport {
    BOOL bStopped = FALSE;            // a stream ran out or a skip ran past the frame: the rest is unchanged
    DWORD nRefused = 0;               // blocks left unchanged: source or destination outside its buffer, or an opcode not defined there
    const char* pszReason = nullptr;  // the first fault, for a log line; null when there was none
    BOOL Clean() const { return !bStopped && nRefused == 0; }
};

// Sets up a decoder over two frame buffers of nFrameBytes each, nPitch bytes a line and nLines
// lines, nWidthBytes of each line in use: the block strides follow from the pitch and line
// scale, the row offsets are built and the palette callback is MovieSetPaletteRange. FALSE,
// with the reason in *ppszReason when given, when a size is zero, the width passes the pitch,
// pitch × lines passes a buffer or the line scale is neither 1 nor 2; the state is then unchanged.
BOOL MovieSetUpState(MovieDecoderState& state, BYTE* pCurrent, BYTE* pSecond, DWORD nFrameBytes, DWORD nPitch,
                     DWORD nWidthBytes, DWORD nLines, BYTE nLineScale, const char** ppszReason);

// Audio: each byte c adds delta[c] modulo 65536 to the predictor, which is the next sample.
// Returns the last predictor for the next call. Stereo predictors and bytes alternate left,
// right; the packed predictor holds left in its low 16 bits and right in its high 16.
WORD MovieDecodeAudioMono(WORD* pOut, const BYTE* pIn, DWORD nCount, WORD nPrevious);
DWORD MovieDecodeAudioStereo(WORD* pOut, const BYTE* pIn, DWORD nPairs, DWORD nPrevious);
WORD MovieAudioDelta(BYTE c);

// A motion offset in pixels right and lines down of the destination block.
struct MovieMotion {
    int x;
    int y;
};
MovieMotion MovieNearMotion(BYTE b);
MovieMotion MovieShortMotion(BYTE b);

void MovieBuildRowOffsets(MovieDecoderState& state);

// Block video over block columns [nBlockX, nBlockX + nWidth) and rows [nBlockY, nBlockY + nHeight)
// of the current frame: one map byte per pair of blocks (low 4 bits the left block's opcode),
// each opcode's bytes from the data stream. The half-height form draws 4 lines a block; the
// 16-bit form's data begins with the offset of its vector stream.
MovieDecodeReport MovieDecodeBlocks(MovieDecoderState& state, MovieStream map, MovieStream data, int nBlockX,
                                    int nBlockY, int nWidth, int nHeight);
MovieDecodeReport MovieDecodeBlocksHalf(MovieDecoderState& state, MovieStream map, MovieStream data, int nBlockX,
                                        int nBlockY, int nWidth, int nHeight);
MovieDecodeReport MovieDecodeBlocks16(MovieDecoderState& state, MovieStream map, MovieStream data, int nBlockX,
                                      int nBlockY, int nWidth, int nHeight);

// Block-map composition: one 16-bit word per block (per unit of line scale), then raw blocks.
// 0 takes the next raw block, 1..0x7FFF copies from the current frame at pixel offset
// v - 0x4000, 0x8000..0xFFFF from the second frame at v - 0xC000. The plain forms pass to the
// wide ones when wide blocks are set; the masked forms use a map word only where the change
// mask marks the block, and take their raw blocks from data.
MovieDecodeReport MovieComposeBlocks(MovieDecoderState& state, MovieStream map, int nBlockX, int nBlockY,
                                     int nWidth, int nHeight);
MovieDecodeReport MovieComposeBlocksWide(MovieDecoderState& state, MovieStream map, int nBlockX, int nBlockY,
                                         int nWidth, int nHeight);
MovieDecodeReport MovieComposeBlocksMasked(MovieDecoderState& state, MovieStream mask, MovieStream map,
                                           MovieStream data, int nBlockX, int nBlockY, int nWidth, int nHeight);
MovieDecodeReport MovieComposeBlocksWideMasked(MovieDecoderState& state, MovieStream mask, MovieStream map,
                                               MovieStream data, int nBlockX, int nBlockY, int nWidth, int nHeight);

// Copies nHeight lines of nWidth bytes from (source x bytes, source y lines) of the source to
// the display at (display x + source x, display y + source y). Non-zero field flags show the
// source's two side-by-side fields interleaved: source line y goes to display line
// display y + 2 × y + (flags & 1), and a source x at or past half the source pitch moves half a
// source pitch left. A rectangle that does not lie inside the source or the display is refused whole.
MovieDecodeReport MovieShowRect(MovieDecoderState& state, const BYTE* pSource, DWORD nSourceBytes,
                                DWORD nSourcePitch, DWORD nSourceX, DWORD nSourceY, DWORD nWidth, DWORD nHeight,
                                DWORD nDisplayX, DWORD nDisplayY, DWORD nFieldFlags);
// The same with each 8-bit source pixel written as its 16-bit translation; display x counts pixels.
MovieDecodeReport MovieShowRectTranslated(MovieDecoderState& state, const BYTE* pSource, DWORD nSourceBytes,
                                          DWORD nSourcePitch, DWORD nSourceX, DWORD nSourceY, DWORD nWidth,
                                          DWORD nHeight, DWORD nDisplayX, DWORD nDisplayY, DWORD nFieldFlags);
// Copies the blocks the change mask marks (one bit a block, row by row) of the current
// (nFrame 0) or second frame, runs of marked blocks as strips 8 lines high, once per unit of
// line scale; frame byte (x, line) goes to display (display x + x, display y + line) with the
// display x rounded down to a multiple of 4.
MovieDecodeReport MovieShowChangedBlocks(MovieDecoderState& state, int nFrame, int nBlockX, int nBlockY, int nWidth,
                                         int nHeight, MovieStream mask, DWORD nDisplayX, DWORD nDisplayY);
MovieDecodeReport MovieShowChangedBlocksWide(MovieDecoderState& state, int nFrame, int nBlockX, int nBlockY,
                                             int nWidth, int nHeight, MovieStream mask, DWORD nDisplayX,
                                             DWORD nDisplayY);

// The default palette callback: entries from nFirst (nothing when 256 or more), cut so that
// first + count stays within 256, into the display's colours.
void MovieSetPaletteRange(MovieDecoderState& state, const BYTE* pPalette, int nFirst, int nCount);
// 32 groups of 8 entries: a mask byte per group, then red, green, blue for each set bit
// (bit 0 first). Stops at the end of the data and says so.
MovieDecodeReport MovieApplyPaletteChanges(MovieDecoderState& state, MovieStream changes);
