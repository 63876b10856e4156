// VelkaraCProjectileChainLightning.h — a bolt that flies to its target like any
// of the game's projectiles and, on arrival, first sends a copy of itself on to
// the nearest enemy-side creature in sight that the chain has not struck, then
// delivers its own effects. The DAMAGE effects it carries say how far the chain
// goes (their caster-level byte is the number of creatures struck at most) and
// the first jump halves their dice. Update thread only.
#pragma once
#include <set>

#include "Tarsen/projectiles/VelkaraCProjectileBAM.h"

constexpr int VELKARACPROJECTILECHAINLIGHTNING_MAX_ATTEMPTS = 20;
constexpr LONG VELKARACPROJECTILECHAINLIGHTNING_RANGE = 32767;
constexpr BYTE VELKARACPROJECTILECHAINLIGHTNING_ALLEGIANCE = 255; // anything of allegiance 200 or more

class VelkaraCProjectileChainLightning : public VelkaraCProjectileBAM {
public:
    // The ids the chain has struck before this bolt; the factory's first bolt has
    // none.
    explicit VelkaraCProjectileChainLightning(const std::set<LONG>& aHitIds = {});

    // Jumps on, then hands its own effects to the target.
    void DeliverEffects() override;

    std::set<LONG> itsHitIds;

private:
    // The next creature to strike from the target, or -1 when the chain ends.
    LONG FindNext(CGameArea* pArea);
    // A new bolt from here to the creature with copies of the effects, unless a
    // DAMAGE effect's limit is reached.
    void JumpTo(LONG nNext);
};
