// VelkaraCProjectileSoPain.h — Symbol of pain: creatures in list order while 150 hit points of budget last.
#pragma once
#include <vector>

#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileSoPain : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileSoPain();

    void ApplyToTargets(const std::vector<LONG>& aIds) override;
};
