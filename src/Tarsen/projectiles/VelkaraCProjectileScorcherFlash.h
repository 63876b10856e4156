// VelkaraCProjectileScorcherFlash.h — the scorcher's beam shown for 10 ticks;
// it hands its own effects to the target once, as it is fired, and nothing
// later. Fire and AIUpdate on the update thread, Render on the main thread.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileBAM.h"

constexpr BYTE VELKARACPROJECTILESCORCHERFLASH_LIFETIME = 10;

class VelkaraCProjectileScorcherFlash : public VelkaraCProjectileBAM {
public:
    VelkaraCProjectileScorcherFlash();
    ~VelkaraCProjectileScorcherFlash() override;

    // The base's launch, then the delivery.
    void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight, LONG nReserved) override;
    void AIUpdate() override;
    void Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface) override;

    BYTE itsBeamLifetime = VELKARACPROJECTILESCORCHERFLASH_LIFETIME;
    BYTE itsSegments = 0;
    LONG itsHeightDifference = 0;

private:
    BOOL* m_pbDeleted = nullptr; // set while Fire hands it to the base, which may delete it
};
