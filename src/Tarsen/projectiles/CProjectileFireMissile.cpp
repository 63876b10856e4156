/*
 * Sets up a blended missile with one recoloured range, flying at three times the speed its base
 * starts with.
 */
#include "Tarsen/projectiles/CProjectileFireMissile.h"

CProjectileFireMissile::CProjectileFireMissile(const CResRef& animation) : CProjectileBAM(animation)
{
    m_pTravelCell->SequenceSet(0);
    SetColorRange(0, 67);
    m_bTint = FALSE;
    m_bGroundHeight = FALSE;
    m_bBlend = TRUE;
    m_nBlendMarginX = 15;
    m_nBlendMarginY = 11;
    m_bShadow = FALSE;
    m_nDirectionCount = 16;
    m_nSpeed = (SHORT)(m_nSpeed * 3);
    m_travelSound = CResRef();
}
