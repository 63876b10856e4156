// VelkaraCProjectilePortal.h — The portal of one area: it turns the portal statics a half turn and
// fires five effects at fixed points.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectilePortal : public VelkaraCProjectileArea {
public:
    VelkaraCProjectilePortal();

    void AIUpdate() override;
};
