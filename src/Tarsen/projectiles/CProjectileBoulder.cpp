/*
 * Shows sequence 0 of BOULDER; the speed ratio is passed as 3 over 2, so 20 would become 30.
 */
#include "Tarsen/projectiles/CProjectileBoulder.h"

CProjectileBoulder::CProjectileBoulder() : CProjectileBAM(CResRef("BOULDER"))
{
    m_pTravelCell->SequenceSet(0);
    FlyAsMissile(3, 2);
}
