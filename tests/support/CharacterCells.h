// CharacterCells.h — the cells of a four-layer character animation (type 0x5000: body
// "CHMB1", weapon "WQLSW", shield "WQLSH", helmet "WQLHL"), each frame a 64 x 96 figure
// run-length coded around an ellipse, for the drawing benchmarks.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/ImageWriter.h"

// A figure of 64 x 96 whose frames are run-length coded around an ellipse, 18 cycles.
inline fixtures::Bytes CharacterFigure(uint8_t nShade, const char* pszSignature)
{
    fixtures::BamLayout layout;
    layout.sSignature = pszSignature;
    layout.nTransparent = 0;
    layout.aPalette = fixtures::RampPalette();
    layout.aPalette[0] = 0x00FF00;
    fixtures::BamFrame frame{64, 96, 32, 90, {}, true};
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 64; ++x) {
            int dx = x - 32, dy = (y - 48) * 2 / 3;
            frame.aPixels.push_back(dx * dx + dy * dy < 28 * 28 ? (uint8_t)(nShade + (x + y) % 40) : 0);
        }
    layout.aFrames.push_back(frame);
    for (int c = 0; c < 18; ++c)
        layout.aCycles.push_back({0});
    return fixtures::WriteBam(layout);
}

// Every cell file of the four layers, BAM and BAH.
inline std::vector<std::pair<std::string, fixtures::Bytes>> CharacterCellFiles()
{
    std::vector<std::pair<std::string, fixtures::Bytes>> aFiles;
    const char* apszPrefix[4] = {"CHMB1", "WQLSW", "WQLSH", "WQLHL"};
    for (int n = 0; n < 4; ++n)
        for (const char* pszSuffix : {"G1", "CA", "A1", "A3", "A5", "G11", "G12", "G13", "G14", "G15", "G16", "G17",
                                      "G18", "G19"}) {
            const std::string sName = std::string(apszPrefix[n]) + pszSuffix;
            aFiles.emplace_back(sName + ".BAM", CharacterFigure((uint8_t)(100 + 40 * n), "BAM "));
            aFiles.emplace_back(sName + ".BAH", CharacterFigure((uint8_t)(100 + 40 * n), "BAH "));
        }
    return aFiles;
}
