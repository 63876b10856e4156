/*
 * Leaves the whole pass to the shared ApplySolidColorByRange, called with 2.
 */
#include "Tarsen/effects/CGameEffectColorLightSolid.h"

LONG CGameEffectColorLightSolid::ApplyEffect(CGameSprite* pSprite)
{
    return ApplySolidColorByRange(pSprite, 2);
}
