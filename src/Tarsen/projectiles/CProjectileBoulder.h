// CProjectileBoulder.h — a thrown boulder: three halves of the base speed; an animated projectile that differs from its base only in what
// its constructor sets. The factory builds it for types 375.
#pragma once
#include "Tarsen/projectiles/CProjectileBAM.h"

class CProjectileBoulder : public CProjectileBAM {
public:
    CProjectileBoulder();
};
