// VelkaraCProjectileBouncingBolt.h — a lightning bolt that flies straight from
// its caster for 60 ticks at a fixed velocity, reflects off the walls of the
// search map (as many wall hits as itsBounces allows, unlimited at 0 or less)
// and strikes every creature that comes within 50 pixels through its selector.
// Leaving the area removes it without arrival. Update thread only.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileBAM.h"
#include "Tarsen/projectiles/VelkaraCTargetSelector.h"

constexpr LONG VELKARACPROJECTILEBOUNCINGBOLT_LIFETIME = 60;
constexpr LONG VELKARACPROJECTILEBOUNCINGBOLT_RADIUS = 50;
constexpr DWORD VELKARACPROJECTILEBOUNCINGBOLT_BLIT = 0x8;

class VelkaraCProjectileBouncingBolt : public VelkaraCProjectileBAM {
public:
    VelkaraCProjectileBouncingBolt();

    // Launched from the caster's launch point toward (x, y), the caster its
    // source; it never has a target object, whatever nTargetId says. Deleted when
    // the caster cannot be had or the table is full.
    void Fire(CGameArea* pArea, LONG nLauncherId, LONG nTargetId, LONG x, LONG y, LONG nHeight,
              LONG nReserved) override;
    void AIUpdate() override;

    LONG itsBoltLifetime = VELKARACPROJECTILEBOUNCINGBOLT_LIFETIME;
    LONG itsBounces = -1;
    VelkaraCTargetSelector itsSelector;
};
