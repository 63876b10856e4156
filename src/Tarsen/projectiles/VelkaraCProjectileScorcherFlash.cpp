#include "Tarsen/projectiles/VelkaraCProjectileScorcherFlash.h"

#include "Tarsen/projectiles/VelkaraBeam.h"

VelkaraCProjectileScorcherFlash::VelkaraCProjectileScorcherFlash() : VelkaraCProjectileBAM(CResRef("AScorcT"))
{
    itsNumDirections = 16;
    itsShadowFlag = 0;
    itsFollowTerrainFlag = 1;
    m_bUseSourceHeight = 1;
    m_travelSound = CResRef("TRA_M04");
    SIZE size{0, 0};
    m_nSpeed = itsVidCell->GetFrameSize(0, 0, size, FALSE) ? (SHORT)(size.cy * 3 / 4) : 0;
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
    if (bDeleted)
        return;
    m_pbDeleted = nullptr;
    DeliverEffects();
}

void VelkaraCProjectileScorcherFlash::AIUpdate()
{
    if (itsBeamLifetime == 0) {
        RemoveSelf();
        return;
    }
    --itsBeamLifetime;
    if (itsVidCell != nullptr)
        itsVidCell->FrameAdvance();
    if (!VelkaraBeamFollow(*this, itsHeightDifference))
        return;
    if (!VelkaraBeamMeasure(*this, itsSegments))
        itsBeamLifetime = 0;
    m_sound.SetPosition(m_pos.x, m_pos.y, m_posZ);
}

void VelkaraCProjectileScorcherFlash::Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface)
{
    VelkaraBeamDraw(*this, pArea, itsSegments, itsHeightDifference);
}
