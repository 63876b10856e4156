/*
 * Sets state 0x1000 on both paths; a permanent silence first sets it with the extra TRUE argument
 * and finishes. Removal plays a sound.
 */
#include "Tarsen/effects/CGameEffectSilence.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectSilence::ApplyEffect(CGameSprite* pSprite)
{
    Feedback(pSprite, 14676);
    AddPortraitIcon(pSprite, 34);
    if (IsPermanent()) {
        SetState(pSprite, 0x1000, TRUE);
        m_done = TRUE;
    }
    SetState(pSprite, 0x1000);
    return 1;
}

void CGameEffectSilence::OnRemove(CGameSprite* pSprite)
{
    PlaySound(CResRef("EFF_E05"), pSprite);
}
