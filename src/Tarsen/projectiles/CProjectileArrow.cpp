#include "Tarsen/projectiles/CProjectileArrow.h"

CProjectileArrow::CProjectileArrow() : CProjectileBAM(CResRef("ARARROW"))
{
    m_pTravelCell->SequenceSet(0);
    SetColorRange(5, 27);
    SetColorRange(4, 23);
    SetColorRange(2, 46);
    m_bTint = TRUE;
    m_bGroundHeight = FALSE;
    m_bShadow = FALSE;
    m_nDirectionCount = 16;
    m_nSpeed = (SHORT)(m_nSpeed * 5);
    m_travelSound = CResRef();
}
