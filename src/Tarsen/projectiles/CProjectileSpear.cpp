#include "Tarsen/projectiles/CProjectileSpear.h"

CProjectileSpear::CProjectileSpear() : CProjectileBAM(CResRef("SPEAR"))
{
    m_pTravelCell->SequenceSet(0);
    m_bTint = TRUE;
    m_bGroundHeight = FALSE;
    m_bShadow = FALSE;
    m_nDirectionCount = 16;
    m_nSpeed = (SHORT)(m_nSpeed * 2);
    m_travelSound = CResRef();
}
