/*
 * Prepares the dagger's animation and colours, then sets it flying as a missile.
 */
#include "Tarsen/projectiles/CProjectileDagger.h"

CProjectileDagger::CProjectileDagger() : CProjectileBAM(CResRef("DAGGER"))
{
    m_pTravelCell->SequenceSet(0);
    SetColorRange(5, 27);
    SetColorRange(4, 30);
    FlyAsMissile(2);
}
