/*
 * Registers through the inherited Enter, stops if that deleted it, and otherwise joins the area
 * before starting the travel sound.
 */
#include "Tarsen/projectiles/CProjectileSpellHitSound.h"

void CProjectileSpellHitSound::Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight,
                                    LONG)
{
    if (!Enter(pArea, nSourceId, nTargetId, x, y))
        return;
    AddToArea(pArea, POINT{x, y}, nHeight, LIST_FRONT);
    PlaySound(m_travelSound, m_bTravelLoop, FALSE);
}
