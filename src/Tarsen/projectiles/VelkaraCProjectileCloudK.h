// VelkaraCProjectileCloudK.h — The area of a killing cloud that stays for a long while and hits
// whoever stands or walks in it.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileCloudK : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileCloudK();
};
