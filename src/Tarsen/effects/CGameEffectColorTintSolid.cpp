/*
 * Leaves the whole tint to the shared range routine, called with 0.
 */
#include "Tarsen/effects/CGameEffectColorTintSolid.h"

LONG CGameEffectColorTintSolid::ApplyEffect(CGameSprite* pSprite)
{
    return ApplySolidColorByRange(pSprite, 0);
}
