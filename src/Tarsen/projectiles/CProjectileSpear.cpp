/*
 * Chooses the animation and its sequence, then leaves the flight to CProjectileBAM.
 */
#include "Tarsen/projectiles/CProjectileSpear.h"

CProjectileSpear::CProjectileSpear() : CProjectileBAM(CResRef("SPEAR"))
{
    m_pTravelCell->SequenceSet(0);
    FlyAsMissile(2);
}
