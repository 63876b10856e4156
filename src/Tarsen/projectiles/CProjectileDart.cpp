/*
 * Starts the dart's animation at sequence 0 as a missile.
 */
#include "Tarsen/projectiles/CProjectileDart.h"

CProjectileDart::CProjectileDart() : CProjectileBAM(CResRef("DART"))
{
    m_pTravelCell->SequenceSet(0);
    FlyAsMissile(3);
}
