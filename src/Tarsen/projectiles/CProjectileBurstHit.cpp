/*
 * Sets up an animated projectile with colour, sixteen facings and a flight limit, though
 * m_bVisible hides it.
 */
#include "Tarsen/projectiles/CProjectileBurstHit.h"

CProjectileBurstHit::CProjectileBurstHit() : CProjectileBAM(CResRef("SPFIREBL"))
{
    m_pTravelCell->SequenceSet(0);
    SetColorRange(0, 67);
    m_bVisible = FALSE;
    m_nDirectionCount = 16;
    m_bFlightTimeLimit = 1;
    m_nSpeed = CPROJECTILEBAM_SPEED;
}
