/*
 * Marks itself done without reading or changing the creature.
 */
#include "Tarsen/effects/CGameEffectKnock.h"

LONG CGameEffectKnock::ApplyEffect(CGameSprite*)
{
    m_done = TRUE;
    return 1;
}
