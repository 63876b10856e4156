/*
 * Each pass sets state 0x21, makes the creature lie down and interrupts it; a permanent sleep does
 * so once and is done.
 */
#include "Tarsen/effects/CGameEffectSleep.h"

#include "Tarsen/creatures/CGameSprite.h"

namespace {

constexpr WORD SLEEP_SEQUENCE_LYING = 17; // lying down

} // namespace

LONG CGameEffectSleep::ApplyEffect(CGameSprite* pSprite)
{
    if (IsPermanent()) {
        SetState(pSprite, 0x21, TRUE);
        m_done = TRUE;
    } else {
        SetState(pSprite, 0x21);
        if (m_param2 == 1)
            SetSpellState(pSprite, 36);
        AddPortraitIcon(pSprite, 14);
        if (m_firstApplication) {
            Feedback(pSprite, 14001);
            GiveWakeUp(pSprite);
        }
    }
    // Sequences 5, 9 and 17 are left alone, so a later pass does not restart the lying pose.
    if (pSprite->m_nSequence != 5 && pSprite->m_nSequence != 9 && pSprite->m_nSequence != SLEEP_SEQUENCE_LYING)
        pSprite->SetSequence(SLEEP_SEQUENCE_LYING);
    Interrupt(pSprite);
    return 1;
}
