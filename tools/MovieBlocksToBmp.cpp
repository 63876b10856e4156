// Decodes block-movie frames written from readable descriptions (the stream writer's, see
// fixtures/MovieStreamWriter.h) and writes each decoded frame as a BMP, so that a developer
// can look at what the decoder draws:
//   MovieBlocksToBmp <blocks wide> <blocks high> <output prefix> <frame description>...
// Each description is one frame: its palette changes are applied and shown, its opcode map
// and data decoded (8-bit or 16-bit as its depth says), its block-map words composed (through
// its change mask when it has one), and the frame is copied to a display surface that is
// written as <prefix>-<n>.bmp. The frame before is the second frame of the next. Faults of a
// frame are printed and the frame is written as far as it was drawn; the exit status is 1
// when any frame had one, 2 when a description or the arguments are wrong.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fixtures/ImageWriter.h"
#include "fixtures/MovieStreamWriter.h"
#include "sarnic/sound/MovieDecoder.h"

namespace {

MovieStream MovieToolStream(const fixtures::Bytes& bytes)
{
    return MovieStream{bytes.empty() ? nullptr : bytes.data(), (DWORD)bytes.size()};
}

bool MovieToolReport(const char* pszFile, const char* pszStep, const MovieDecodeReport& report)
{
    if (report.Clean())
        return true;
    std::fprintf(stderr, "%s: %s: %s (%u blocks left unchanged%s)\n", pszFile, pszStep,
                 report.pszReason ? report.pszReason : "fault", (unsigned)report.nRefused,
                 report.bStopped ? ", the rest of the frame not drawn" : "");
    return false;
}

// The display as a BMP: 8-bit frames with the display's colours (6-bit or 8-bit entries
// alike are written as given), 16-bit frames as 15-bit RGB.
fixtures::Bytes MovieToolBmp(const std::vector<BYTE>& display, int nWidth, int nHeight, int nDepth,
                             const BYTE* pColours)
{
    fixtures::BmpLayout layout;
    layout.bTopDown = true;
    layout.grid.nWidth = nWidth;
    layout.grid.nHeight = nHeight;
    if (nDepth == 8) {
        layout.nBitCount = 8;
        layout.grid.aPixels = display;
        for (int i = 0; i < 256; ++i)
            layout.aPalette.push_back((uint32_t)pColours[3 * i] << 16 | (uint32_t)pColours[3 * i + 1] << 8 |
                                      pColours[3 * i + 2]);
        return fixtures::WriteBmp(layout);
    }
    layout.nBitCount = 24;
    layout.grid.nChannels = 3;
    for (int i = 0; i < nWidth * nHeight; ++i) {
        const unsigned w = (unsigned)(display[(size_t)(2 * i)] | (display[(size_t)(2 * i + 1)] << 8));
        for (int nShift : {10, 5, 0})
            layout.grid.aPixels.push_back((uint8_t)(((w >> nShift) & 31) * 255 / 31));
    }
    return fixtures::WriteBmp(layout);
}

} // namespace

int main(int nArgs, char** ppArgs)
{
    if (nArgs < 5) {
        std::fprintf(stderr, "usage: MovieBlocksToBmp <blocks wide> <blocks high> <output prefix> <frame description>...\n");
        return 2;
    }
    const int nBlocksX = std::atoi(ppArgs[1]);
    const int nBlocksY = std::atoi(ppArgs[2]);
    if (nBlocksX < 1 || nBlocksY < 1 || nBlocksX > 512 || nBlocksY > 512) {
        std::fprintf(stderr, "MovieBlocksToBmp: the frame is 1 to 512 blocks each way\n");
        return 2;
    }
    int nDepth = 0;
    std::vector<BYTE> current, second, display;
    BYTE aColours[MOVIEDECODER_PALETTE_BYTES] = {};
    MovieDecoderState state;
    bool bFaults = false;
    for (int nFrame = 0; nFrame + 4 < nArgs; ++nFrame) {
        const char* pszFile = ppArgs[nFrame + 4];
        std::string sText, sError;
        fixtures::MovieStreams streams;
        if (!fixtures::ReadTextFile(pszFile, sText) || !fixtures::WriteMovieStreams(sText, streams, &sError)) {
            std::fprintf(stderr, "%s: %s\n", pszFile, sError.empty() ? "cannot be read" : sError.c_str());
            return 2;
        }
        if (nDepth == 0) {
            nDepth = streams.nDepth;
            const DWORD nPitch = (DWORD)(nBlocksX * 8 * (nDepth / 8));
            const DWORD nLines = (DWORD)(nBlocksY * 8);
            current.assign((size_t)nPitch * nLines, 0);
            second = current;
            display = current;
            const char* pszReason = nullptr;
            if (!MovieSetUpState(state, current.data(), second.data(), (DWORD)current.size(), nPitch, nPitch, nLines, 1,
                                 &pszReason)) {
                std::fprintf(stderr, "MovieBlocksToBmp: %s\n", pszReason);
                return 2;
            }
            state.display = MovieDisplay{display.data(), nPitch, (DWORD)display.size(), 0, MOVIEDECODER_FORMAT_PLAIN,
                                         aColours};
            // 16-bit colours are 15-bit RGB words; bit 15 is the stream's flag.
            for (int i = 0; i < 256; ++i) {
                state.aColourLow[i] = (WORD)i;
                state.aColourHigh[i] = (WORD)((i & 0x7F) << 8);
            }
        } else if (streams.nDepth != nDepth) {
            std::fprintf(stderr, "%s: every frame has the first frame's depth, %d\n", pszFile, nDepth);
            return 2;
        }
        if (!streams.palette.empty()) {
            bFaults |= !MovieToolReport(pszFile, "palette", MovieApplyPaletteChanges(state, MovieToolStream(streams.palette)));
            state.pfnPalette(state, state.aPalette, 0, MOVIEDECODER_COLOURS);
        }
        if (!streams.map.empty()) {
            const MovieStream map = MovieToolStream(streams.map), data = MovieToolStream(streams.data);
            const MovieDecodeReport report = nDepth == 16
                                                 ? MovieDecodeBlocks16(state, map, data, 0, 0, nBlocksX, nBlocksY)
                                                 : MovieDecodeBlocks(state, map, data, 0, 0, nBlocksX, nBlocksY);
            bFaults |= !MovieToolReport(pszFile, "blocks", report);
        }
        if (!streams.words.empty()) {
            state.bWideBlocks = nDepth == 16 ? TRUE : FALSE;
            const fixtures::Bytes composer = streams.ComposerStream();
            const MovieDecodeReport report =
                streams.mask.empty()
                    ? MovieComposeBlocks(state, MovieToolStream(composer), 0, 0, nBlocksX, nBlocksY)
                    : MovieComposeBlocksMasked(state, MovieToolStream(streams.mask), MovieToolStream(streams.words),
                                               MovieToolStream(streams.raw), 0, 0, nBlocksX, nBlocksY);
            bFaults |= !MovieToolReport(pszFile, "block map", report);
        }
        bFaults |= !MovieToolReport(pszFile, "display",
                                    MovieShowRect(state, state.pCurrent, state.nFrameBytes, state.nPitch, 0, 0,
                                                  state.nPitch, (DWORD)(nBlocksY * 8), 0, 0, 0));
        char szName[32];
        std::snprintf(szName, sizeof(szName), "-%03d.bmp", nFrame);
        const std::string sOut = std::string(ppArgs[3]) + szName;
        if (!fixtures::WriteFile(sOut, MovieToolBmp(display, nBlocksX * 8, nBlocksY * 8, nDepth, aColours))) {
            std::fprintf(stderr, "MovieBlocksToBmp: %s cannot be written\n", sOut.c_str());
            return 2;
        }
        std::printf("%s\n", sOut.c_str());
        // The frame just drawn is the one the next frame copies from and keeps.
        std::memcpy(second.data(), current.data(), current.size());
    }
    return bFaults ? 1 : 0;
}
