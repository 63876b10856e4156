// The world map: a written file read and written again keeps every record's bytes, damaged
// files are refused, routes follow reachable areas with the design's tie rule, areas are found
// through AREALOAD, and area names pick their map.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CWorldMap.h"
#include "fixtures/WorldMapWriter.h"
#include "support/TestWorld.h"

namespace {

// Map 0: A reaches D through B (cheap, not reachable) or C (dear); F is visible but not
// reachable; E holds links in all four groups. Map 1: two routes of equal cost from S to T.
const char* const WORLD_MAP_TEXT = R"(
map WMBACK0 640 480 WMICONS
area AR0100 0x7 10 20 Town of A
area AR0200 0x3 30 40
area AR0300 0x7 50 60
area AR0400 0x7 70 80
area AR0500 0x5 90 100
area AR0600 0x3 110 120
link AR0100 AR0200 1 entrance North encounter AR9901 chance 30
link AR0200 AR0400 1
link AR0100 AR0300 5 arrival 4
link AR0300 AR0400 5
link AR0400 AR0500 2
link AR0500 AR0600 1 group 1
link AR0500 AR0400 1 group 2
link AR0500 AR0300 1 group 3
link AR0500 AR0100 1 group 4
map WMBACK1 320 200 WMICONS
area AR4100 0x7 1 1
area AR4200 0x7 2 2
area AR4300 0x7 3 3
area AR4400 0x7 4 4
link AR4100 AR4200 1
link AR4100 AR4300 1
link AR4200 AR4400 1
link AR4300 AR4400 1
)";

enum : DWORD { A, B, C, D, E, F };
enum : DWORD { S, X, Y, T };

fixtures::Bytes WorldMapBytes(const std::string& sFault = "")
{
    fixtures::WorldMapDescription description;
    std::string sError;
    EXPECT_TRUE(fixtures::ParseWorldMap(WORLD_MAP_TEXT, description, &sError)) << sError;
    description.sFault = sFault;
    return fixtures::WriteWorldMap(description);
}

uint32_t U32(const std::vector<BYTE>& a, size_t n)
{
    return a[n] | (a[n + 1] << 8) | (a[n + 2] << 16) | ((uint32_t)a[n + 3] << 24);
}

// AREALOAD gives each name the world-map area in its second column; AR0201 shares AR0200's.
struct CWorldMapWorld {
    CWorldMapWorld()
    {
        CRuleTableSet rules = world.Rules();
        for (const char* pszArea : {"AR0100", "AR0200", "AR0300", "AR0400", "AR0500", "AR0600"})
            rules.Row("AREALOAD", pszArea, {"LOAD", pszArea});
        rules.Row("AREALOAD", "AR0201", {"LOAD", "AR0200"});
        world.UseRules(rules);
        const fixtures::Bytes data = WorldMapBytes();
        EXPECT_TRUE(map.Unmarshal(data.data(), (DWORD)data.size(), CResRef("WORLDMAP")));
    }
    CTestWorld world;
    CWorldMap map;
};

} // namespace

TEST(CWorldMap, WritesBackEveryRecordWithItsOffsetsRecomputed)
{
    const fixtures::Bytes original = WorldMapBytes();
    CWorldMap map;
    ASSERT_TRUE(map.Unmarshal(original.data(), (DWORD)original.size(), CResRef("WORLDMAP")));
    const std::vector<BYTE> written = map.Marshal();
    ASSERT_EQ(written.size(), original.size());
    EXPECT_EQ(std::memcmp(written.data(), original.data(), 16), 0);
    // Areas of both maps first, then the links: the second map's records move.
    const uint32_t nFirstLinks = 16 + 2 * 184 + 240 * 10;
    EXPECT_EQ(U32(written, 16 + 36), 16u + 2 * 184);
    EXPECT_EQ(U32(written, 16 + 40), nFirstLinks);
    EXPECT_EQ(U32(written, 16 + 184 + 36), 16u + 2 * 184 + 240 * 6);
    EXPECT_EQ(U32(written, 16 + 184 + 40), nFirstLinks + 216 * 9);
    for (uint32_t m = 0; m < 2; ++m) {
        SCOPED_TRACE(m);
        const size_t nEntry = 16 + 184 * m;
        for (size_t n = 0; n < 184; ++n)
            if (n < 36 || n >= 44)
                ASSERT_EQ(written[nEntry + n], original[nEntry + n]) << "map entry byte " << n;
        const uint32_t nAreas = U32(original, nEntry + 32), nLinks = U32(original, nEntry + 44);
        ASSERT_EQ(std::memcmp(&written[U32(written, nEntry + 36)], &original[U32(original, nEntry + 36)], 240 * nAreas), 0);
        ASSERT_EQ(std::memcmp(&written[U32(written, nEntry + 40)], &original[U32(original, nEntry + 40)], 216 * nLinks), 0);
    }
    // Read again, the image is the same.
    CWorldMap again;
    ASSERT_TRUE(again.Unmarshal(written.data(), (DWORD)written.size(), CResRef("WORLDMAP")));
    EXPECT_EQ(again.Marshal(), written);
    EXPECT_STREQ(again.GetArea(0, A).m_szTitle, "Town of A");
    EXPECT_STREQ(again.GetLink(0, 0).m_szEntrance, "North");
    EXPECT_EQ(again.GetLink(0, 0).m_nEncounterChance, 30u);
}

TEST(CWorldMap, RefusesDamagedFiles)
{
    struct Case {
        const char* pszFault;
        bool bRead;
    };
    const Case aCases[] = {
        {"short", false},          {"zero-maps", false},     {"area-past-end", false},
        {"link-group-past-end", false}, {"size-overflow", false}, {"bad-destination", true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszFault);
        const fixtures::Bytes data = WorldMapBytes(c.pszFault);
        ASSERT_FALSE(data.empty());
        CWorldMap map;
        EXPECT_EQ(map.Unmarshal(data.data(), (DWORD)data.size(), CResRef("WORLDMAP")) == TRUE, c.bRead);
        EXPECT_EQ(map.GetMapCount(), c.bRead ? 2u : 0u);
    }
    CWorldMap map;
    EXPECT_FALSE(map.Unmarshal(nullptr, 0, CResRef("WORLDMAP")));
}

TEST(CWorldMap, NeverFollowsALinkOutsideItsMap)
{
    const fixtures::Bytes data = WorldMapBytes("bad-destination");
    CWorldMap map;
    ASSERT_TRUE(map.Unmarshal(data.data(), (DWORD)data.size(), CResRef("WORLDMAP")));
    // Link 0 (A to B) leads past the areas now: A keeps only its link to C.
    EXPECT_EQ(map.GetAreaLinks(0, A), std::vector<DWORD>{1});
    auto pRoute = map.FindRoute(0, A, D);
    ASSERT_NE(pRoute, nullptr);
    EXPECT_EQ(pRoute->size(), 2u);
}

TEST(CWorldMap, ListsLinkGroupsInTheirSearchOrder)
{
    CWorldMapWorld w;
    // E's links: group 1 (to F), 2 (to D), 3 (to C), 4 (to A), listed 1, 3, 2, 4.
    std::vector<DWORD> aTo;
    for (DWORD nLink : w.map.GetAreaLinks(0, E))
        aTo.push_back(w.map.GetLink(0, nLink).m_nDestArea);
    EXPECT_EQ(aTo, (std::vector<DWORD>{F, C, D, A}));
    EXPECT_EQ(w.map.FindLinkToArea(0, E, C), w.map.GetAreaLinks(0, E)[1]);
    EXPECT_EQ(w.map.FindLinkToArea(0, E, B), CWORLDMAP_NO_INDEX);
    EXPECT_EQ(w.map.FindAreaOfLink(0, w.map.GetAreaLinks(0, E)[3]), E);
}

TEST(CWorldMap, FindsRoutesOverReachableAreas)
{
    CWorldMapWorld w;
    struct Case {
        const char* pszName;
        DWORD nMap, nFrom, nTo;
        bool bRoute;
        std::vector<std::pair<DWORD, DWORD>> aSteps; // (from, to) of each link
    };
    const Case aCases[] = {
        {"to itself", 0, A, A, true, {}},
        {"the cheap way passes an area that is not reachable", 0, A, D, true, {{A, C}, {C, D}}},
        {"a destination that is not reachable", 0, A, F, false, {}},
        {"equal costs: the later inserted area is expanded first", 1, S, T, true, {{S, Y}, {Y, T}}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        auto pRoute = w.map.FindRoute(c.nMap, c.nFrom, c.nTo);
        ASSERT_EQ(pRoute != nullptr, c.bRoute);
        if (!c.bRoute)
            continue;
        std::vector<std::pair<DWORD, DWORD>> aSteps;
        for (DWORD nLink : *pRoute)
            aSteps.emplace_back(w.map.FindAreaOfLink(c.nMap, nLink), w.map.GetLink(c.nMap, nLink).m_nDestArea);
        EXPECT_EQ(aSteps, c.aSteps);
    }
}

TEST(CWorldMap, FindsAreasThroughTheirLoadRow)
{
    CWorldMapWorld w;
    struct Case {
        const char* pszName;
        bool bFound;
        DWORD nArea;
    };
    const Case aCases[] = {
        {"AR0100", true, A},
        {"AR0201", true, B}, // shares AR0200's place
        {"AR4100", false, 0}, // an area of the map, but not in AREALOAD
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        DWORD nArea = 99;
        EXPECT_EQ(w.map.FindArea(0, CResRef(c.pszName), nArea) == TRUE, c.bFound);
        if (c.bFound)
            EXPECT_EQ(nArea, c.nArea);
    }
}

TEST(CWorldMap, SwitchingOffClearsOnlyItsOwnFlag)
{
    CWorldMapWorld w;
    w.map.SetAreaVisible(0, CResRef("AR0200"), FALSE);
    EXPECT_EQ(w.map.GetArea(0, B).m_dwFlags, CWORLDMAPAREA_FLAGS_VISIBLE);
    w.map.SetAreaReachable(0, CResRef("AR0100"), FALSE);
    EXPECT_EQ(w.map.GetArea(0, A).m_dwFlags, CWORLDMAPAREA_FLAGS_VISIBLE | CWORLDMAPAREA_FLAGS_REVEALED);
    w.map.SetAreaReachable(0, CResRef("AR0600"), TRUE);
    EXPECT_EQ(w.map.GetArea(0, F).m_dwFlags, 0x7u);
    w.map.SetAreaVisible(0, CResRef("AR0500"), TRUE);
    EXPECT_EQ(w.map.GetArea(0, E).m_dwFlags, 0x7u);
    w.map.SetAreaVisible(0, CResRef("AR7777"), TRUE); // unknown: nothing changes
}

TEST(CWorldMap, PicksTheMapByTheAreaNumber)
{
    const std::pair<const char*, DWORD> aCases[] = {
        {"AR3999", 0}, {"AR4000", 1}, {"AR5999", 1}, {"AR6000", 2}, {"AR1", 0},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(CWorldMap::GetMapForArea(CResRef(c.first)), c.second);
    }
}
