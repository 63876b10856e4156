/*
 * Hands GiveSpellUses three class numbers; the count passed must match the array's length.
 */
#include "Tarsen/effects/CGameEffectSpellMemorizationMage.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectSpellMemorizationMage::ApplyEffect(CGameSprite* pSprite)
{
    static const BYTE s_aClasses[] = {2, 10, 11};
    GiveSpellUses(pSprite, s_aClasses, 3);
    return 1;
}
