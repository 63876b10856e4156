// CProjectileSpear.h — a thrown spear; an animated projectile that differs from its base only in what
// its constructor sets. The factory builds it for types 56, 59, 60.
#pragma once
#include "Tarsen/projectiles/CProjectileBAM.h"

class CProjectileSpear : public CProjectileBAM {
public:
    CProjectileSpear();
};
