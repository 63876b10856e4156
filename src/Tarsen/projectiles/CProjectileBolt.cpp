/*
 * Shows sequence 0 of the BOLT animation and flies at five times its initial speed.
 */
#include "Tarsen/projectiles/CProjectileBolt.h"

CProjectileBolt::CProjectileBolt() : CProjectileBAM(CResRef("BOLT"))
{
    m_pTravelCell->SequenceSet(0);
    FlyAsMissile(5);
}
