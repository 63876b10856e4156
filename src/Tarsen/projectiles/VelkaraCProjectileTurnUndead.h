// VelkaraCProjectileTurnUndead.h — Turn undead: a turning roll and damage dice decide which undead in
// range are turned or destroyed.
#pragma once
#include <vector>

#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileTurnUndead : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileTurnUndead();

    void ApplyToTargets(const std::vector<LONG>& aIds) override;
    // The highest level the creature turns with a fresh roll.
    static LONG MaxLevel(CGameSprite* pSource);
};
