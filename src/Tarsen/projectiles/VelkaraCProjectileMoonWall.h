// VelkaraCProjectileMoonWall.h — the moon wall: strikes each creature in its
// band once. One stands at a time (VelkaraCProjectileWall). Update thread only.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileWall.h"

class VelkaraCProjectileMoonWall : public VelkaraCProjectileWall {
public:
    VelkaraCProjectileMoonWall();
    ~VelkaraCProjectileMoonWall() override;

    // Live walls of this class; a loaded game starts from none.
    static LONG s_nLiveWalls;

protected:
    LONG& LiveCount() override { return s_nLiveWalls; }
};
