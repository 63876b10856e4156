#include "Tarsen/projectiles/CProjectileBolt.h"

CProjectileBolt::CProjectileBolt() : CProjectileBAM(CResRef("BOLT"))
{
    m_pTravelCell->SequenceSet(0);
    m_bTint = TRUE;
    m_bGroundHeight = FALSE;
    m_bShadow = FALSE;
    m_nDirectionCount = 16;
    m_nSpeed = (SHORT)(m_nSpeed * 5);
    m_travelSound = CResRef();
}
