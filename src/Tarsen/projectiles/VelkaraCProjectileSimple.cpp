/*
 * Sets only the look, speed and sound of a bolt, leaving flight and delivery to the base.
 */
#include "Tarsen/projectiles/VelkaraCProjectileSimple.h"

VelkaraCProjectileSimple::VelkaraCProjectileSimple(const CResRef& travel) : VelkaraCProjectileBAM(travel)
{
    itsRenderFlags.SetBlend(1);
    m_nSpeed = VELKARACPROJECTILEBAM_SPEED * 2;
    itsFollowTerrainFlag = 0;
    itsShadowFlag = 0;
    m_travelSound = CResRef("TRA_02");
}
