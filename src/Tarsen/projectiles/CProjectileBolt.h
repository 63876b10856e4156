// CProjectileBolt.h — a crossbow bolt; an animated projectile that differs from its base only in what
// its constructor sets. The factory builds it for types 12, 15, 16.
#pragma once
#include "Tarsen/projectiles/CProjectileBAM.h"

class CProjectileBolt : public CProjectileBAM {
public:
    CProjectileBolt();
};
