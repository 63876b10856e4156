// PointerCells.h — the pointer's art for the pointer tests of both modes: a solid square cell
// and the ten digits the pointer's number is drawn with.
#pragma once
#include <cstdint>
#include <vector>

#include "fixtures/ImageWriter.h"

// A square of nSide pixels of palette index 1 (white), index 0 (green) being transparent.
inline fixtures::Bytes PointerSolidCell(int nSide)
{
    fixtures::BamLayout layout;
    layout.aPalette.assign(256, 0xFFFFFF);
    layout.aPalette[0] = 0x00FF00;
    layout.aFrames.push_back({nSide, nSide, 0, 0, std::vector<uint8_t>((size_t)nSide * nSide, 1), true});
    layout.aCycles = {{0}};
    return fixtures::WriteBam(layout);
}

// One cycle of ten frames: digit d is 3 x 5 pixels of index d + 1, whose colour has red 10 (d + 1).
inline fixtures::Bytes PointerDigits()
{
    fixtures::BamLayout layout;
    layout.aPalette.assign(256, 0);
    layout.aPalette[0] = 0x00FF00;
    std::vector<uint16_t> aCycle;
    for (int d = 0; d < 10; ++d) {
        layout.aPalette[(size_t)d + 1] = (uint32_t)(10 * (d + 1)) << 16; // 0x00RRGGBB
        layout.aFrames.push_back({3, 5, 0, 0, std::vector<uint8_t>(15, (uint8_t)(d + 1)), true});
        aCycle.push_back((uint16_t)d);
    }
    layout.aCycles = {aCycle};
    return fixtures::WriteBam(layout);
}
