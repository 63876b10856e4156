/*
 * Hands the creature to the inherited MakeVisible and returns 1.
 */
#include "Tarsen/effects/CGameEffectVisible.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectVisible::ApplyEffect(CGameSprite* pSprite)
{
    MakeVisible(pSprite);
    return 1;
}
