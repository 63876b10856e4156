// FontFixture.h — a bitmap font of solid glyphs whose sizes are easy to add up: every
// printable character 10 pixels wide, the blank 5, height 12 with the baseline 9 rows down,
// metric heights 12 and 9 (or 12 and nSecondHeight); in Shift-JIS the pair 0x82 0xA0 is one glyph 17 pixels wide.
// Glyph pixels are intensity 255, so drawn pixels take the colour table's last entry.
// RampFontLayout: two glyphs whose pixels all differ, for drawings compared pixel for pixel.
#pragma once
#include <string>

#include "fixtures/FontWriter.h"

inline fixtures::BamFrame SolidGlyph(int nWidth, int nHeight, int nAscent, uint8_t nIntensity = 255)
{
    fixtures::BamFrame frame;
    frame.nWidth = nWidth;
    frame.nHeight = nHeight;
    frame.nCenterX = 0;
    frame.nCenterY = nAscent;
    frame.aPixels.assign((size_t)nWidth * nHeight, nIntensity);
    return frame;
}

inline fixtures::FontFiles TestFontFiles(int nSecondHeight = 9)
{
    fixtures::FontLayout layout;
    layout.nHeight = 12;
    layout.nSecondHeight = nSecondHeight;
    for (int b = 33; b < 127; ++b)
        layout.mapGlyphs[b] = SolidGlyph(10, 12, 9);
    layout.mapGlyphs[' '] = SolidGlyph(5, 12, 9, 0);
    layout.mapGlyphs[0x82] = SolidGlyph(5, 12, 9);
    layout.mapGlyphs[0xA0] = SolidGlyph(7, 12, 9);
    layout.mapGlyphs[(0x82 << 8) | 0xA0] = SolidGlyph(17, 12, 9);
    return fixtures::WriteFont(layout);
}

// Glyphs "A" and "B", 9 x 12 with the baseline 9 rows down (the font height) in lines of 14,
// whose pixels run through the grey ramp (index i is the colour (i, i, i)), every fifth one
// transparent: a drawing that loses or moves a pixel shows it.
inline fixtures::FontLayout RampFontLayout()
{
    fixtures::FontLayout layout;
    layout.nHeight = 9;
    layout.nSecondHeight = 14;
    for (int b : {'A', 'B'}) {
        fixtures::BamFrame glyph = SolidGlyph(9, 12, 9);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 9; ++x)
                glyph.aPixels[(size_t)y * 9 + x] = (x + y) % 5 == 0 ? 0 : (uint8_t)(1 + (x * 23 + y * 7 + b) % 255);
        layout.mapGlyphs[b] = glyph;
    }
    return layout;
}
