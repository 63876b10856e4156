// VelkaraCProjectileFireWall.h — the fire wall: strikes a creature on entering
// its band and every 20 scans (100 ticks) while it stays. One stands at a time
// (VelkaraCProjectileWall). Update thread only.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileWall.h"

class VelkaraCProjectileFireWall : public VelkaraCProjectileWall {
public:
    VelkaraCProjectileFireWall();
    ~VelkaraCProjectileFireWall() override;

    // Live walls of this class; a loaded game starts from none.
    static LONG s_nLiveWalls;

protected:
    LONG& LiveCount() override { return s_nLiveWalls; }
    // Its count drops as it ends, before it leaves the area.
    void OnEnd() override { Uncount(); }
};
