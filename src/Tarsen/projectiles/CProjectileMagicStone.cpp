/*
 * Sets up a tinted stone without a shadow, flying at five times the speed its base starts with.
 */
#include "Tarsen/projectiles/CProjectileMagicStone.h"

CProjectileMagicStone::CProjectileMagicStone() : CProjectileBAM(CResRef("MAGICSTN"))
{
    m_pTravelCell->SequenceSet(0);
    SetColorRange(0, 27);
    m_bTint = TRUE;
    m_bGroundHeight = FALSE;
    m_bShadow = FALSE;
    m_nDirectionCount = 1;
    m_nSpeed = (SHORT)(m_nSpeed * 5);
    m_travelSound = CResRef();
}
