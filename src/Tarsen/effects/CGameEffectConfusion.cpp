/*
 * Shows the line and icon, then sets the state bit; a permanent effect writes it to the base word,
 * clears the actions and ends, while a timed one repeats each pass.
 */
#include "Tarsen/effects/CGameEffectConfusion.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectConfusion::ApplyEffect(CGameSprite* pSprite)
{
    Feedback(pSprite, 14782);
    AddPortraitIcon(pSprite, 3);
    pSprite->CheckSpecialDialog();
    if (IsPermanent()) {
        SetState(pSprite, 0x80000000, TRUE);
        pSprite->ClearActions(FALSE);
        m_done = TRUE;
        return 1;
    }
    SetState(pSprite, 0x80000000);
    return 1;
}

void CGameEffectConfusion::OnRemove(CGameSprite* pSprite)
{
    PlaySound(CResRef("EFF_E05"), pSprite);
}
