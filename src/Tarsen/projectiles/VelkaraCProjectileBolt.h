// VelkaraCProjectileBolt.h — a bolt that flies from its caster toward a point
// itsRange pixels away along the aimed line (or homes on a target creature),
// two steps a tick, striking the creatures near its path through its selector;
// it stops at the first wall, at the area's edge, when its selector is done, or
// near its point. Update thread only.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileBAM.h"
#include "Tarsen/projectiles/VelkaraCTargetSelector.h"

constexpr LONG VELKARACPROJECTILEBOLT_RANGE = 400;
constexpr LONG VELKARACPROJECTILEBOLT_RADIUS = 50;

class VelkaraCProjectileBolt : public VelkaraCProjectileBAM {
public:
    explicit VelkaraCProjectileBolt(const CResRef& travel);
    // The bolt of a bolt type (40, 302, 313, 378) with its row's settings; null
    // for another.
    static VelkaraCProjectileBolt* CreateForType(WORD nProjectileType);
    // The fan's bolt: "LightnT", 300 pixels.
    static VelkaraCProjectileBolt* CreateForFan();

    // Aims itsRange from the source along the line to (x, y), then flies as the
    // base.
    void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight, LONG nReserved) override;
    void AIUpdate() override;

    LONG itsRange = VELKARACPROJECTILEBOLT_RANGE;
    VelkaraCTargetSelector itsSelector;
};
