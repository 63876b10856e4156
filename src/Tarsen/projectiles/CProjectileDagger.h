// CProjectileDagger.h — a thrown dagger; an animated projectile that differs from its base only in what
// its constructor sets. The factory builds it for types 27, 30, 31.
#pragma once
#include "Tarsen/projectiles/CProjectileBAM.h"

class CProjectileDagger : public CProjectileBAM {
public:
    CProjectileDagger();
};
