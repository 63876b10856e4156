/*
 * Gives the wall its animation and hit interval, and holds the class's live count.
 */
#include "Tarsen/projectiles/VelkaraCProjectileFireWall.h"

constexpr LONG VELKARACPROJECTILEFIREWALL_SCANS_PER_HIT = 20;

LONG VelkaraCProjectileFireWall::s_nLiveWalls = 0;

VelkaraCProjectileFireWall::VelkaraCProjectileFireWall() : VelkaraCProjectileWall(CResRef("WoFireX"))
{
    itsSelector.itsScansPerHit = VELKARACPROJECTILEFIREWALL_SCANS_PER_HIT;
}

// Uncounts here because, once the base destructor runs, LiveCount() no longer resolves to this
// class's override.
VelkaraCProjectileFireWall::~VelkaraCProjectileFireWall()
{
    Uncount();
}
