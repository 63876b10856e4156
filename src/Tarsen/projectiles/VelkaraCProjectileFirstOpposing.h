// VelkaraCProjectileFirstOpposing.h — A strike at the first creature of the caster's opposing side
// within 450 pixels of it, once.
#pragma once
#include <vector>

#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileFirstOpposing : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileFirstOpposing();

    // Placed at the source's launch point at once; no flight.
    void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight,
              LONG nReserved) override;
    // Scans, hits and goes on its first tick.
    void AIUpdate() override;
    // As the base, without the line of sight.
    std::vector<LONG> CollectTargets() override;
    // The first creature of the caster's opposing side.
    void ApplyToTargets(const std::vector<LONG>& aIds) override;

protected:
    // The strike among the creatures whose class mask shares a bit with dwMask; a target that
    // cannot be held stops it, nothing being hit.
    void ApplyToClassMask(const std::vector<LONG>& aIds, DWORD dwMask);
};
