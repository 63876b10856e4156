// VelkaraCProjectileCasterAura.h — An aura that follows its caster and hits each creature that comes
// near once in its life.
#pragma once
#include <set>

#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileCasterAura : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileCasterAura();

    void AIUpdate() override;

    std::set<LONG> itsHitIds;
    LONG itsTicks = 0;
};
