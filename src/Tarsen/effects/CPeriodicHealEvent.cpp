/*
 * Heals a hurt creature with one effect worth all the periods due, so 5 periods at 2 points give a
 * single heal of 10. At full hit points it makes nothing, and those periods aren't saved for later
 * because Process has already counted them.
 */
#include "Tarsen/effects/CPeriodicHealEvent.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"

namespace {

constexpr WORD PERIODICHEAL_OPCODE_HEAL = 17;

} // namespace

CPeriodicHealEvent::CPeriodicHealEvent(LONG nAmount, LONG nPeriod, DWORD nStart, DWORD nEnd)
    : CPeriodicEvent(nPeriod, nStart, nEnd), m_nAmount(nAmount)
{
}

void CPeriodicHealEvent::Fire(CGameSprite* pSprite, LONG nPeriods)
{
    if (pSprite->m_nHitPoints >= pSprite->m_derivedStats.m_nMaxHitPoints)
        return;
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, PERIODICHEAL_OPCODE_HEAL);
    record.effectAmount = (LONG)((int64_t)nPeriods * m_nAmount);
    CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, POINT{-1, -1}, m_nSourceId, POINT{-1, -1});
    // Only the name needs this check, as Give accepts null.
    if (pEffect != nullptr)
        pEffect->m_parentResource = m_sName;
    Give(pSprite, pEffect, TRUE);
}
