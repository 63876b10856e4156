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
    if (pSprite->m_nSequence != 5 && pSprite->m_nSequence != 9 && pSprite->m_nSequence != SLEEP_SEQUENCE_LYING)
        pSprite->SetSequence(SLEEP_SEQUENCE_LYING);
    Interrupt(pSprite);
    return 1;
}

void CGameEffectSleep::GiveWakeUp(CGameSprite* pSprite)
{
    ITEM_EFFECT record;
    ClearItemEffect(&record, 138);
    record.dwFlags = 1;
    record.durationType = (BYTE)CGAMEEFFECT_TIMING_DELAY_PERMANENT;
    const DWORD nNow = Now();
    record.duration = m_duration > nNow ? (m_duration - nNow) / TICKS_PER_SECOND : 0;
    CGameEffect* pWake = Build(record, pSprite->m_pos, pSprite->GetId(), pSprite->m_pos);
    if (pWake == nullptr)
        return;
    pWake->m_casterLevel = m_casterLevel;
    Give(pSprite, pWake);
}
