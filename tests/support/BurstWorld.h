// BurstWorld.h — a world for the bursts of area projectiles: area AR0001 of 60 x 60 search
// cells (960 x 720 pixels) whose cells at x >= 40 or y >= 45 are wall, seen everywhere, and
// the burst cells written as BAMs: "LONGA" one cycle of three frames, "LONGB" two cycles of
// one frame, and the fireball's own "FirebaX", "FirebaR", "FirebaA", "FirebaT".
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "fixtures/ImageWriter.h"
#include "fixtures/MapWriter.h"
#include "support/TestWorld.h"

namespace burstworld {

constexpr int WALL_COLUMN = 40; // search cells
constexpr int WALL_ROW = 45;

inline fixtures::Bytes Cell(int nCycles, int nFrames)
{
    fixtures::BamLayout layout;
    layout.aPalette = fixtures::RampPalette();
    layout.nTransparent = 0;
    for (int c = 0; c < nCycles; ++c) {
        std::vector<uint16_t> aCycle;
        for (int f = 0; f < nFrames; ++f) {
            fixtures::BamFrame frame;
            frame.nWidth = 8;
            frame.nHeight = 8;
            frame.nCenterX = 4;
            frame.nCenterY = 4;
            frame.aPixels.assign(64, (uint8_t)(10 + f));
            aCycle.push_back((uint16_t)layout.aFrames.size());
            layout.aFrames.push_back(frame);
        }
        layout.aCycles.push_back(aCycle);
    }
    return fixtures::WriteBam(layout);
}

inline fixtures::MapGrid WalledRoom()
{
    fixtures::MapGrid grid = fixtures::OpenFieldGrid(60, 60);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (x >= WALL_COLUMN || y >= WALL_ROW)
                grid[(size_t)y][(size_t)x] = '0';
    return grid;
}

} // namespace burstworld

struct CBurstWorld {
    // fnResources adds further resources before the folder is read.
    explicit CBurstWorld(const std::function<void(COverrideApplication&)>& fnResources = nullptr)
    {
        if (fnResources)
            fnResources(world.Resources());
        for (const char* pszName : {"LONGA", "FIREBAX", "FIREBAT"})
            EXPECT_TRUE(world.Resources().Add(std::string(pszName) + ".BAM", burstworld::Cell(1, 3)));
        for (const char* pszName : {"LONGB", "FIREBAR", "FIREBAA"})
            EXPECT_TRUE(world.Resources().Add(std::string(pszName) + ".BAM", burstworld::Cell(2, 1)));
        EXPECT_TRUE(world.Resources().Load());
        pArea = world.AddArea("AR0001", 960, 720);
        EXPECT_TRUE(world.AddSearchMap(pArea, burstworld::WalledRoom()));
        world.Reveal(pArea);
    }
    BOOL IsWall(const POINT& pt) const
    {
        return pt.x / 16 >= burstworld::WALL_COLUMN || pt.y / 12 >= burstworld::WALL_ROW;
    }
    CTestWorld world;
    CGameArea* pArea = nullptr;
};
