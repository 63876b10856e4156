/*
 * Shows the scorcher's beam briefly and delivers the carried effects once, at launch. Fire runs
 * the base's launch and delivers only if the object survived it, which the destructor reports
 * through a flag on Fire's stack. Later updates just tick and measure the beam, leaving the
 * segment count and height difference that Render draws from.
 */
#include "Tarsen/projectiles/VelkaraCProjectileScorcherFlash.h"

#include "Tarsen/projectiles/VelkaraBeam.h"

VelkaraCProjectileScorcherFlash::VelkaraCProjectileScorcherFlash() : VelkaraCProjectileBAM(CResRef("AScorcT"))
{
    VelkaraBeamLook(*this);
}

VelkaraCProjectileScorcherFlash::~VelkaraCProjectileScorcherFlash()
{
    if (m_pbDeleted != nullptr)
        *m_pbDeleted = TRUE;
}

void VelkaraCProjectileScorcherFlash::Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y,
                                           LONG nHeight, LONG nReserved)
{
    BOOL bDeleted = FALSE;
    m_pbDeleted = &bDeleted;
    VelkaraCProjectileBAM::Fire(pArea, nSourceId, nTargetId, x, y, nHeight, nReserved);
    // The object is gone, so not even the pointer may be reset; only the local flag can still be
    // read.
    if (bDeleted)
        return;
    // Reset before Fire returns, or the destructor would later write through a pointer to a dead
    // local.
    m_pbDeleted = nullptr;
    DeliverEffects();
}

void VelkaraCProjectileScorcherFlash::AIUpdate()
{
    if (!VelkaraBeamTick(*this, itsBeamLifetime, itsHeightDifference))
        return;
    if (!VelkaraBeamMeasure(*this, itsSegments))
        itsBeamLifetime = 0;
    m_sound.SetPosition(m_pos.x, m_pos.y, m_posZ);
}

void VelkaraCProjectileScorcherFlash::Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface)
{
    VelkaraBeamDraw(*this, pArea, itsSegments, itsHeightDifference);
}
