// CProjectileArrow.h — an arrow; an animated projectile that differs from its base only in what
// its constructor sets. The factory builds it for types 2, 5, 6.
#pragma once
#include "Tarsen/projectiles/CProjectileBAM.h"

class CProjectileArrow : public CProjectileBAM {
public:
    CProjectileArrow();
};
