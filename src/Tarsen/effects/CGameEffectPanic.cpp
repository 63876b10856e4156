/*
 * Puts the creature into the panic state, once for a permanent effect and again on each
 * application for a timed one.
 */
#include "Tarsen/effects/CGameEffectPanic.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectPanic::ApplyEffect(CGameSprite* pSprite)
{
    Feedback(pSprite, 14007);
    AddPortraitIcon(pSprite, 36);
    if (m_param2 == 1) {
        SetState(pSprite, 0x28); // stunned, unable to act
        Interrupt(pSprite);
    }
    pSprite->CheckSpecialDialog();
    // A permanent effect sets the state with the extra TRUE and is then done; a timed one stays in
    // force and passes no such flag.
    if (IsPermanent()) {
        SetState(pSprite, 0x4, TRUE);
        m_done = TRUE;
        m_statsChanged = TRUE;
    } else {
        SetState(pSprite, 0x4);
    }
    return 1;
}

void CGameEffectPanic::OnRemove(CGameSprite* pSprite)
{
    PlaySound(CResRef("EFF_E05"), pSprite);
}
