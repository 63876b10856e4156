// CursorArt.h — the pointer's art for tests: "CURSORS" of 48 one-frame sequences (sequence n
// a 16 x 16 block of colour n + 1), "CURSARW" of 8, "NOICON", and the tooltip scroll
// "TOOLTIP" (a 16 x 30 middle and 40 x 30 ends of three frames, each piece its own colour)
// with the test font as "TOOLFONT"; and a talk table with the Ctrl text and tooltip texts.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/ImageWriter.h"
#include "fixtures/TlkWriter.h"
#include "support/FontFixture.h"

constexpr int CURSORART_MIDDLE_WIDTH = 16;
constexpr int CURSORART_END_WIDTH = 40;
constexpr int CURSORART_HEIGHT = 30;
constexpr uint32_t CURSORART_MIDDLE_COLOR = 0x2040C0; // 0x00RRGGBB
constexpr uint32_t CURSORART_LEFT_COLOR = 0xC02020;
constexpr uint32_t CURSORART_RIGHT_COLOR = 0x20C020;

// Talk-table entries of the tests.
constexpr uint32_t CURSORART_THREE_WORDS = 1;
constexpr uint32_t CURSORART_LINE_FEED = 2;
constexpr uint32_t CURSORART_LONG = 3;
constexpr uint32_t CURSORART_PREFIX = 4;
constexpr uint32_t CURSORART_CTRL = 24638;

// A cell whose sequence s, frame f is a w x h block of palette index (s * nFrames + f) % 254
// + 1, centre top-left; entries take aColors in turn.
inline fixtures::Bytes CursorArtCell(int nSequences, const std::vector<int>& aFrames, const std::vector<int>& aWidths,
                                     int nHeight, const std::vector<uint32_t>& aColors)
{
    fixtures::BamLayout layout;
    layout.aPalette.assign(256, 0x000000);
    layout.aPalette[0] = 0x00FF00;
    for (int s = 0; s < nSequences; ++s) {
        std::vector<uint16_t> aCycle;
        int nFrames = aFrames[(size_t)s % aFrames.size()];
        for (int f = 0; f < nFrames; ++f) {
            int nIndex = (int)(layout.aFrames.size() % 254) + 1;
            layout.aPalette[(size_t)nIndex] = aColors[(size_t)s % aColors.size()];
            fixtures::BamFrame frame;
            frame.nWidth = aWidths[(size_t)s % aWidths.size()];
            frame.nHeight = nHeight;
            frame.aPixels.assign((size_t)frame.nWidth * nHeight, (uint8_t)nIndex);
            aCycle.push_back((uint16_t)layout.aFrames.size());
            layout.aFrames.push_back(frame);
        }
        layout.aCycles.push_back(aCycle);
    }
    return fixtures::WriteBam(layout);
}

struct CCursorArtFile {
    std::string sName;
    fixtures::Bytes data;
};

// The files, by override-folder name. nEndWidth sets both tooltip ends.
inline std::vector<CCursorArtFile> CursorArtFiles(int nEndWidth = CURSORART_END_WIDTH)
{
    std::vector<uint32_t> aCursorColors;
    for (int n = 0; n < 48; ++n)
        aCursorColors.push_back(0x010101u * (uint32_t)(n * 5 + 10));
    fixtures::FontFiles font = TestFontFiles();
    return {
        {"CURSORS.BAM", CursorArtCell(48, {1}, {16}, 16, aCursorColors)},
        {"CURSARW.BAM", CursorArtCell(8, {2}, {20}, 20, {0xFFFF00})},
        {"NOICON.BAM", CursorArtCell(1, {1}, {12}, 12, {0xFF00FF})},
        {"TOOLTIP.BAM", CursorArtCell(3, {1, 3, 3}, {CURSORART_MIDDLE_WIDTH, nEndWidth, nEndWidth}, CURSORART_HEIGHT,
                                      {CURSORART_MIDDLE_COLOR, CURSORART_LEFT_COLOR, CURSORART_RIGHT_COLOR})},
        {"TOOLFONT.BAM", font.bam},
        {"TOOLFONT.BAH", font.bah},
    };
}

// The talk table: the entries above, with the Ctrl text at 24638 when bCtrl.
inline fixtures::Bytes CursorArtTalkTable(bool bCtrl = true)
{
    std::string sTable = "text - 0 0 Nothing\n"
                         "text - 0 0 Open the door\n"
                         "text - 0 0 Ab\\nCd\n"
                         "text - 0 0 The quick brown fox jumps over the lazy dog and runs far away into the "
                         "deep dark woods\n"
                         "text - 0 0 Go: \n";
    if (bCtrl)
        sTable += "at 24638\ntext - 0 0 Ctrl+\n";
    std::vector<fixtures::TlkEntry> aEntries;
    std::string sError;
    EXPECT_TRUE(fixtures::ParseTlkTable(sTable, aEntries, &sError)) << sError;
    return fixtures::WriteTlkFile(aEntries);
}
