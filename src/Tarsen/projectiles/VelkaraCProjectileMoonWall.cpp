/*
 * Sets up a wall that hits each target once at most and gives up its place in the count when
 * destroyed.
 */
#include "Tarsen/projectiles/VelkaraCProjectileMoonWall.h"

LONG VelkaraCProjectileMoonWall::s_nLiveWalls = 0;

VelkaraCProjectileMoonWall::VelkaraCProjectileMoonWall() : VelkaraCProjectileWall(CResRef("WoMoonX"))
{
    itsMirrorUpperFlag = 0;
    itsSelector.itsMaxHitsPerTarget = 1;
}

VelkaraCProjectileMoonWall::~VelkaraCProjectileMoonWall()
{
    // Done here because LiveCount would no longer reach this class's counter from the base
    // destructor.
    Uncount();
}
