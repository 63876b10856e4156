#include "Tarsen/projectiles/CProjectileDart.h"

CProjectileDart::CProjectileDart() : CProjectileBAM(CResRef("DART"))
{
    m_pTravelCell->SequenceSet(0);
    m_bTint = TRUE;
    m_bGroundHeight = FALSE;
    m_bShadow = FALSE;
    m_nDirectionCount = 16;
    m_nSpeed = (SHORT)(m_nSpeed * 3);
    m_travelSound = CResRef();
}
