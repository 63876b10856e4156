#include "Tarsen/projectiles/CProjectileAcidBlob.h"

CProjectileAcidBlob::CProjectileAcidBlob() : CProjectileBAM(CResRef("ACIDBLOB"))
{
    m_pTravelCell->SequenceSet(0);
    SetColorRange(0, 73);
    m_bTint = TRUE;
    m_bGroundHeight = FALSE;
    m_bShadow = FALSE;
    m_nDirectionCount = 16;
    m_travelSound = CResRef();
}
