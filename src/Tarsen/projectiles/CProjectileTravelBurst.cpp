/*
 * Shows the burst by firing a separate spell-hit projectile, chosen from the trail colour, at the
 * burst's target point.
 */
#include "Tarsen/projectiles/CProjectileTravelBurst.h"

CProjectileTravelBurst::CProjectileTravelBurst(const CResRef& animation) : CProjectileAreaBurst(animation) {}

// Several colours share a hit, so the result cannot be turned back into a colour: 1, 9 and 10 all
// give 196. Colour 0 and those above 12 give 0, which OnBurstVisual takes as no picture.
WORD CProjectileTravelBurst::SpellHitFor(WORD nTrailColor)
{
    switch (nTrailColor) {
    case 1:
    case 9:
    case 10: return 196;
    case 2: return 197;
    case 3:
    case 11: return 200;
    case 4: return 198;
    case 5: return 199;
    case 6: return 201;
    case 7:
    case 8: return 202;
    case 12: return 203;
    default: return 0;
    }
}

void CProjectileTravelBurst::OnBurstVisual()
{
    const WORD nType = SpellHitFor(m_nTrailColor);
    if (nType == 0 || m_pArea == nullptr)
        return;
    CProjectile* pHit = CreateProjectile(nType, nullptr, 0);
    pHit->Fire(m_pArea, m_sourceId, m_targetId, m_ptTarget.x, m_ptTarget.y, CPROJECTILETRAVELBURST_HIT_HEIGHT,
               m_nTrailColor);
}
