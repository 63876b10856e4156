/*
 * Sets the state, visual bit and icon together; a creature already blurred is left unchanged.
 */
#include "Tarsen/effects/CGameEffectBlur.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectBlur::ApplyEffect(CGameSprite* pSprite)
{
    if (HasState(pSprite, 0x20000000))
        return 1;
    SetState(pSprite, 0x20000000);
    SetVisualBit(pSprite, 24);
    AddPortraitIcon(pSprite, 109);
    return 1;
}
