// CProjectileMagicStone.h — a sling stone: one facing; an animated projectile that differs from its base only in what
// its constructor sets. The factory builds it for types 17, 20, 21, 41.
#pragma once
#include "Tarsen/projectiles/CProjectileBAM.h"

class CProjectileMagicStone : public CProjectileBAM {
public:
    CProjectileMagicStone();
};
