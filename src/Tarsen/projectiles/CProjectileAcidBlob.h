// CProjectileAcidBlob.h — a spat blob of acid; an animated projectile that differs from its base only in what
// its constructor sets. The factory builds it for types 108, 192-194.
#pragma once
#include "Tarsen/projectiles/CProjectileBAM.h"

class CProjectileAcidBlob : public CProjectileBAM {
public:
    CProjectileAcidBlob();
};
