// Hands arbitrary bytes to the world map as a WMP resource's data, writes it back (what was
// accepted reads back and writes the same bytes again: a save keeps the map as it was) and
// walks every area's links and the routes between its visible areas.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Tarsen/game/CWorldMap.h"

namespace {

// Routes cost the square of the areas each: a bounded corner keeps a run fast.
constexpr DWORD ROUTE_AREAS = 48;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CWorldMap map;
    if (!map.Unmarshal(pData, (DWORD)nSize, CResRef("WORLDMAP")))
        return 0;
    const std::vector<BYTE> aWritten = map.Marshal();
    CWorldMap again;
    if (!again.Unmarshal(aWritten.data(), (DWORD)aWritten.size(), CResRef("WORLDMAP")) || again.Marshal() != aWritten)
        abort();
    volatile size_t nSum = aWritten.size();
    for (DWORD nMap = 0; nMap < map.GetMapCount(); ++nMap) {
        const DWORD nAreas = map.GetAreaCount(nMap);
        for (DWORD nArea = 0; nArea < nAreas; ++nArea)
            nSum = nSum + map.GetAreaLinks(nMap, nArea).size();
        const DWORD nRouted = nAreas < ROUTE_AREAS ? nAreas : ROUTE_AREAS;
        for (DWORD nFrom = 0; nFrom < nRouted; ++nFrom)
            for (DWORD nTo = 0; nTo < nRouted; ++nTo)
                if ((map.GetArea(nMap, nFrom).m_dwFlags & map.GetArea(nMap, nTo).m_dwFlags &
                     CWORLDMAPAREA_FLAGS_VISIBLE) != 0)
                    if (auto pRoute = map.FindRoute(nMap, nFrom, nTo))
                        nSum = nSum + pRoute->size();
    }
    return 0;
}
