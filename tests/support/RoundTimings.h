// RoundTimings.h — the attack round's timing tables (RNDBASE1..5) for the combat tests: every
// row the same, idle but for swing k, which begins at 10 + 20 (k - 1) with its blow 5 ticks
// later, and the round's end at tick 99.
#pragma once
#include <cstdint>

#include "fixtures/ImageWriter.h"

inline fixtures::Bytes RoundTimingTable()
{
    fixtures::BmpLayout layout;
    layout.nBitCount = 8;
    layout.grid.nWidth = 101;
    layout.grid.nHeight = 11;
    layout.aPalette = fixtures::RampPalette();
    layout.grid.aPixels.assign(101 * 11, 0);
    for (int y = 0; y < 11; ++y) {
        uint8_t* pRow = &layout.grid.aPixels[(size_t)y * 101];
        for (int k = 1; k <= 5; ++k) {
            const int nStart = 10 + 20 * (k - 1);
            pRow[nStart] = (uint8_t)(9 + k);
            pRow[nStart + 1] = 6;
            pRow[nStart + 2] = 7;
            pRow[nStart + 5] = 9;
            pRow[nStart + 6] = 8;
        }
        pRow[99] = 15;
    }
    return fixtures::WriteBmp(layout);
}
