// AreaFiles.h — the resources a game loads its areas and its world map from, made for a test
// world: small open areas from their own files, and a world map that links two of them.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "fixtures/AreaWriter.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/MapWriter.h"
#include "fixtures/WorldMapWriter.h"
#include "support/TestWorld.h"

// AR0100 and AR0200 among the world's resources: their area files, a tile layout of 10 x 8
// tiles and an open search map of 40 x 40 cells.
inline void AddOpenAreaFiles(CTestWorld& world)
{
    fixtures::WedFile wed;
    wed.aOverlays.push_back({10, 8});
    fixtures::MapLayout map;
    map.grid = fixtures::OpenFieldGrid(40, 40);
    for (const std::string sName : {"AR0100", "AR0200"}) {
        EXPECT_TRUE(world.Resources().Add(sName + ".ARE", fixtures::WriteAreaFile(fixtures::AreaFile())));
        EXPECT_TRUE(world.Resources().Add(sName + ".WED", fixtures::WriteWedFile(wed)));
        EXPECT_TRUE(world.Resources().Add(sName + "SR.BMP", fixtures::WriteMap(map)));
    }
}

// An area file among the world's resources and its tile layout of nTilesX x nTilesY tiles,
// without a search map.
inline void AddAreaWithLayout(CTestWorld& world, const std::string& sName, int nTilesX, int nTilesY)
{
    fixtures::WedFile wed;
    wed.aOverlays.push_back({(uint16_t)nTilesX, (uint16_t)nTilesY});
    fixtures::AreaFile file;
    file.sWed = sName;
    ASSERT_TRUE(world.Resources().Add(sName + ".ARE", fixtures::WriteAreaFile(file)));
    ASSERT_TRUE(world.Resources().Add(sName + ".WED", fixtures::WriteWedFile(wed)));
}

// WORLDMAP.WMP among the world's resources, AR0100 and AR0200 linked on one map: its bytes.
inline fixtures::Bytes AddTwoAreaWorldMap(CTestWorld& world)
{
    fixtures::WorldMapDescription worldMapText;
    std::string sError;
    EXPECT_TRUE(fixtures::ParseWorldMap("map WMBACK0 640 480 WMICONS\narea AR0100 0x7 10 20\narea AR0200 0x7 30 40\n"
                                        "link AR0100 AR0200 1\n",
                                        worldMapText, &sError))
        << sError;
    const fixtures::Bytes worldMap = fixtures::WriteWorldMap(worldMapText);
    EXPECT_TRUE(world.Resources().Add("WORLDMAP.WMP", worldMap));
    return worldMap;
}
