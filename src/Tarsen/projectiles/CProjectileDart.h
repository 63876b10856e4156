// CProjectileDart.h — a thrown dart; an animated projectile that differs from its base only in what
// its constructor sets. The factory builds it for types 32, 35, 36.
#pragma once
#include "Tarsen/projectiles/CProjectileBAM.h"

class CProjectileDart : public CProjectileBAM {
public:
    CProjectileDart();
};
