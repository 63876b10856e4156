/*
 * Leaves the whole work to MakeVisible and changes nothing else itself.
 */
#include "Tarsen/effects/CGameEffectDispelInvisible.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectDispelInvisible::ApplyEffect(CGameSprite* pSprite)
{
    MakeVisible(pSprite);
    return 1;
}
