/*
 * Sets spell state 38, its feedback line and portrait icon 83 when applied, and plays a sound on
 * removal.
 */
#include "Tarsen/effects/CGameEffectDeafness.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectDeafness::ApplyEffect(CGameSprite* pSprite)
{
    SetSpellState(pSprite, 38);
    Feedback(pSprite, 14073);
    AddPortraitIcon(pSprite, 83);
    return 1;
}

void CGameEffectDeafness::OnRemove(CGameSprite* pSprite)
{
    PlaySound(CResRef("EFF_E05"), pSprite);
}
