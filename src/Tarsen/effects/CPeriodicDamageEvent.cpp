/*
 * Turns the periods due into a single damage effect and hands it to the creature at once. Process
 * supplies the count, so a catch-up of 4 periods at 3 points makes one effect of 12, not four
 * effects.
 */
#include "Tarsen/effects/CPeriodicDamageEvent.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"

CPeriodicDamageEvent::CPeriodicDamageEvent(DWORD dwDamageKind, LONG nAmount, LONG nPeriod, DWORD nStart, DWORD nEnd)
    : CPeriodicEvent(nPeriod, nStart, nEnd), m_dwDamageKind(dwDamageKind), m_nAmount(nAmount)
{
}

void CPeriodicDamageEvent::Fire(CGameSprite* pSprite, LONG nPeriods)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, CGAMEEFFECT_OPCODE_DAMAGE);
    record.dwFlags = m_dwDamageKind;
    record.effectAmount = (LONG)((int64_t)nPeriods * m_nAmount);
    record.special = -1;
    CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, POINT{-1, -1}, m_nSourceId, POINT{-1, -1});
    if (pEffect == nullptr)
        return;
    // Marks the coming ApplyEffect as the effect's first; Update clears the mark afterwards.
    pEffect->m_firstApplication = 1;
    pEffect->m_special = -1;
    pEffect->m_parentResource = m_sName;
    Give(pSprite, pEffect, TRUE);
}
