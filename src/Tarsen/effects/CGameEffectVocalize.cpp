#include "Tarsen/effects/CGameEffectVocalize.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectVocalize::ApplyEffect(CGameSprite* pSprite)
{
    Feedback(pSprite, 14776);
    SetSpellState(pSprite, 157);
    AddPortraitIcon(pSprite, 139);
    return 1;
}
