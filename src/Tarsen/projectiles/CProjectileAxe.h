// CProjectileAxe.h — a thrown axe; an animated projectile that differs from its base only in what
// its constructor sets. The factory builds it for types 7, 10, 11.
#pragma once
#include "Tarsen/projectiles/CProjectileBAM.h"

class CProjectileAxe : public CProjectileBAM {
public:
    CProjectileAxe();
};
