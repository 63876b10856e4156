#include "Tarsen/projectiles/CProjectileDagger.h"

CProjectileDagger::CProjectileDagger() : CProjectileBAM(CResRef("DAGGER"))
{
    m_pTravelCell->SequenceSet(0);
    SetColorRange(5, 27);
    SetColorRange(4, 30);
    m_bTint = TRUE;
    m_bGroundHeight = FALSE;
    m_bShadow = FALSE;
    m_nDirectionCount = 16;
    m_nSpeed = (SHORT)(m_nSpeed * 2);
    m_travelSound = CResRef();
}
