// CProjectileDrop.h — an animated projectile that starts one view's height straight above its
// target and falls onto it by its speed each update, following the target while it walks.
// The factory builds it for type 189.
#pragma once
#include "Tarsen/projectiles/CProjectileBAM.h"

class CProjectileDrop : public CProjectileBAM {
public:
    explicit CProjectileDrop(const CResRef& animation) : CProjectileBAM(animation) {}

    // Needs a target it can reach at once (no retry): otherwise, or with a full table, it is
    // deleted unlaunched.
    void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight,
              LONG nReserved) override;
    // Arrives once its height is down to one step; a target that is gone or in another area
    // removes it undelivered.
    void AIUpdate() override;
};
