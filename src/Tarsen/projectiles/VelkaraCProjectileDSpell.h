// VelkaraCProjectileDSpell.h — Death spell: a budget of levels from the caster's class levels picks
// the creatures it kills.
#pragma once
#include <vector>

#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileDSpell : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileDSpell();

    void ApplyToTargets(const std::vector<LONG>& aIds) override;
};
