/*
 * Strikes the carrier with damage that loses a die each period and, after the starting tick, sends
 * a burst to others. Both are made in the name of the source, which Fire holds from ShareSource to
 * FreeSource; a return added between them must free it too.
 */
#include "Tarsen/effects/CContagionEvent.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"

namespace {

constexpr DWORD CONTAGION_DAMAGE_KIND = 0x40000000;
constexpr LONG CONTAGION_DIE_SIDES = 6;
constexpr BYTE CONTAGION_POWER = 3;

} // namespace

CContagionEvent::CContagionEvent(LONG nStrength, LONG nRadius, LONG nPeriod, DWORD nStart, DWORD nEnd)
    : CPeriodicSpellBurstEvent(CResRef("EffMT1"), nRadius, nPeriod, nStart, nEnd), m_nStrength(nStrength)
{
}

void CContagionEvent::Fire(CGameSprite* pSprite, LONG nPeriods)
{
    CGameSprite* pSource = ShareSource();
    if (pSource == nullptr)
        return;
    // Strength 5 and period 100, started at 1000: at 1250 two whole periods have passed, leaving 3
    // dice. Below 1 only the damage stops, the burst goes on.
    const LONG nDice = m_nStrength - (LONG)((Now() - m_nStartTime) / m_nPeriod);
    if (nDice >= 1) {
        ITEM_EFFECT record;
        CGameEffect::ClearItemEffect(&record, CGAMEEFFECT_OPCODE_DAMAGE);
        record.dwFlags = CONTAGION_DAMAGE_KIND;
        record.numDice = nDice;
        record.diceSize = CONTAGION_DIE_SIDES;
        record.spellLevel = CONTAGION_POWER;
        record.durationType = 1;
        record.targetType = 2;
        CGameEffect* pEffect =
            CGameEffect::CreateFromItemEffect(&record, pSource->m_pos, pSource->GetId(), pSprite->m_pos);
        if (pEffect != nullptr)
            pEffect->m_parentResource = m_sName;
        Give(pSprite, pEffect, TRUE);
    }
    if (!IsStartTick()) {
        std::vector<CGameEffect*> aEffects;
        BuildSpellEffects(pSource, pSprite, m_spell, nPeriods, aEffects);
        FireBurst(pSource, pSprite, m_nRadius, m_leaveOut, TRUE, aEffects);
    }
    FreeSource();
}
