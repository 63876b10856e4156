/*
 * Builds the axe as a missile, without recolouring any palette range.
 */
#include "Tarsen/projectiles/CProjectileAxe.h"

CProjectileAxe::CProjectileAxe() : CProjectileBAM(CResRef("AXE"))
{
    m_pTravelCell->SequenceSet(0);
    FlyAsMissile(2);
}
