// SpriteCell.h — the small sprite the cell suites draw, 4 x 3 with its centre at (1, 1):
//   0 2 2 0
//   3 1 4 3
//   0 0 2 0
// and its palette: index 0 green (transparent), 1 black (shadow), 2 red, 3 blue, 4 white,
// 5 dark (15, 15, 15), 6 (16, 0, 0), 7 (43, 43, 43), 8 (220, 220, 220), 9 (100, 50, 200); the
// rest grey 128.
#pragma once
#include <vector>

#include "fixtures/ImageWriter.h"
#include "platform/WinTypes.h"

inline fixtures::Palette SpritePalette()
{
    fixtures::Palette aPalette(256, 0x808080);
    aPalette[0] = 0x00FF00;
    aPalette[1] = 0x000000;
    aPalette[2] = 0xFF0000;
    aPalette[3] = 0x0000FF;
    aPalette[4] = 0xFFFFFF;
    aPalette[5] = 0x0F0F0F;
    aPalette[6] = 0x100000;
    aPalette[7] = 0x2B2B2B;
    aPalette[8] = 0xDCDCDC;
    aPalette[9] = 0x6432C8;
    return aPalette;
}

inline const std::vector<BYTE> SPRITE_PIXELS = {0, 2, 2, 0, 3, 1, 4, 3, 0, 0, 2, 0};
