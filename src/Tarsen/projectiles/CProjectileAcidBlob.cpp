/*
 * Builds the acid blob: one recoloured palette range, then missile flight.
 */
#include "Tarsen/projectiles/CProjectileAcidBlob.h"

CProjectileAcidBlob::CProjectileAcidBlob() : CProjectileBAM(CResRef("ACIDBLOB"))
{
    m_pTravelCell->SequenceSet(0);
    SetColorRange(0, 73);
    FlyAsMissile(1);
}
