// VelkaraCProjectileColoured.h — the magic missile's bolt: the engine's
// animated projectile on "MMissiT" at twice its speed, in its own colours or
// (colour 1) with range 0 in the game's colour 33.
#pragma once
#include "Tarsen/projectiles/CProjectileBAM.h"

constexpr BYTE VELKARACPROJECTILECOLOURED_COLOUR = 33;

class VelkaraCProjectileColoured : public CProjectileBAM {
public:
    // A colour other than 0 or 1 is a caller's error: it fails the assertion.
    explicit VelkaraCProjectileColoured(BYTE nColour);
};
