#include "Tarsen/projectiles/CProjectileAxe.h"

CProjectileAxe::CProjectileAxe() : CProjectileBAM(CResRef("AXE"))
{
    m_pTravelCell->SequenceSet(0);
    m_bTint = TRUE;
    m_bGroundHeight = FALSE;
    m_bShadow = FALSE;
    m_nDirectionCount = 16;
    m_nSpeed = (SHORT)(m_nSpeed * 2);
    m_travelSound = CResRef();
}
