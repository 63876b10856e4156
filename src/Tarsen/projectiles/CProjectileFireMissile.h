// CProjectileFireMissile.h — a spell's fire missile: blended, sixteen facings; an animated projectile that differs from its base only in what
// its constructor sets. The factory builds it for types 80, 105.
#pragma once
#include "Tarsen/projectiles/CProjectileBAM.h"

class CProjectileFireMissile : public CProjectileBAM {
public:
    explicit CProjectileFireMissile(const CResRef& animation);
};
