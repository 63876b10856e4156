// GateDoor.h — the door of the door suites as an area file holds it: closed box (100, 200)-
// (140, 260) and open box (60, 200)-(100, 250); open it blocks cell (4, 20), closed cells
// (7, 20) and (8, 20); use points (90, 270) and (150, 270). The open outline is the box's
// upper-right half: a suite that draws the outline gives the whole box.
#pragma once
#include <algorithm>
#include <cstdint>

#include "fixtures/AreaWriter.h"

inline fixtures::AreaObject GateDoor(uint32_t dwFlags)
{
    fixtures::AreaObject o;
    o.kind = fixtures::AreaObjectKind::Door;
    o.sName = "Gate";
    o.sResource = "DOOR01";
    o.dwFlags = dwFlags;
    o.bPointLists = true;
    o.aPointLists[0] = {{60, 200}, {100, 200}, {100, 250}};
    o.aPointLists[1] = {{100, 200}, {140, 200}, {140, 260}, {100, 260}};
    o.aPointLists[2] = {{4, 20}};
    o.aPointLists[3] = {{7, 20}, {8, 20}};
    o.door.bWritten = true;
    const uint16_t aOpen[4] = {60, 200, 100, 250}, aClosed[4] = {100, 200, 140, 260};
    std::copy(aOpen, aOpen + 4, o.door.aOpenBox);
    std::copy(aClosed, aClosed + 4, o.door.aClosedBox);
    o.door.aUsePoints[0] = {90, 270};
    o.door.aUsePoints[1] = {150, 270};
    return o;
}
