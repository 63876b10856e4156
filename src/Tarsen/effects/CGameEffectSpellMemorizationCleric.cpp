/*
 * Hands GiveSpellUses four class numbers; the count passed must match the array's length.
 */
#include "Tarsen/effects/CGameEffectSpellMemorizationCleric.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectSpellMemorizationCleric::ApplyEffect(CGameSprite* pSprite)
{
    static const BYTE s_aClasses[] = {3, 4, 7, 8};
    GiveSpellUses(pSprite, s_aClasses, 4);
    return 1;
}
