// LitArea.h — a loaded area whose light map has bands of known colours, a cell wide each pair:
// white at x 0, black at x 32, the reference blue-grey (100, 100, 200) at x 64, grey 112 at
// x 96 and grey 113 at x 128, on every row; sampled at a band's first pixel a point takes the
// band's colour unblended.
#pragma once
#include "support/LoadedArea.h"

constexpr LONG LITAREA_WHITE_X = 0;
constexpr LONG LITAREA_BLACK_X = 32;
constexpr LONG LITAREA_REFERENCE_X = 64;
constexpr LONG LITAREA_GREY_112_X = 96;
constexpr LONG LITAREA_GREY_113_X = 128;
constexpr LONG LITAREA_ROW_Y = 24;

struct CLitArea : CLoadedArea {
    CGameArea* LoadLit(WORD nAreaType = 0)
    {
        fixtures::MapLayout light;
        light.nBitCount = 24;
        const std::string sRow = "wwkkrrgghhhh";
        light.grid = {sRow, sRow, sRow, sRow, sRow};
        light.mapColours = {{'w', 0xFFFFFF}, {'k', 0x000000}, {'r', 0x6464C8}, {'g', 0x707070}, {'h', 0x717171}};
        Add("AR0100LM.BMP", fixtures::WriteMap(light));
        fixtures::AreaFile area;
        EXPECT_TRUE(fixtures::ParseAreaText("header wed=AR0100 type=" + std::to_string(nAreaType) + "\n", area));
        return Load(area);
    }
};
