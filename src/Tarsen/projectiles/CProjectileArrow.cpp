/*
 * Builds the arrow: three recoloured palette ranges, then missile flight.
 */
#include "Tarsen/projectiles/CProjectileArrow.h"

CProjectileArrow::CProjectileArrow() : CProjectileBAM(CResRef("ARARROW"))
{
    m_pTravelCell->SequenceSet(0);
    SetColorRange(5, 27);
    SetColorRange(4, 23);
    SetColorRange(2, 46);
    FlyAsMissile(5);
}
