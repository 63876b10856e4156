// VelkaraCProjectileWeb.h — The area of a web that stays for a long while and hits whoever walks in.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileWeb : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileWeb();
};
