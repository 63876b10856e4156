/*
 * Marks the creature poisoned and, depending on the kind in param2, hands the damage to a periodic
 * event or sends constitution changes. The damaging kinds differ only in period and amount, apart
 * from kind 6, which also holds the creature. Kind 8 has no periodic event: it acts on the first
 * application and once more on removal.
 */
#include "Tarsen/effects/CGameEffectPoison.h"

#include <algorithm>
#include <cstdint>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CPeriodicDamageEvent.h"

namespace {

constexpr DWORD POISON_STATE_POISONED = 0x4000;
constexpr DWORD POISON_DAMAGE_KIND = 0x200000;

// param1 seconds as ticks, without wrapping; 0 or less stays a period the event
// refuses.
LONG PoisonPeriodOfSeconds(LONG nSeconds)
{
    // The product is taken in 64 bits: 4 seconds give 60 ticks, 200000000 seconds would give
    // 3000000000 and are held at 0x7FFFFFFF, and -5 becomes -1.
    return (LONG)std::clamp<int64_t>((int64_t)nSeconds * 15, -1, 0x7FFFFFFF);
}

} // namespace

LONG CGameEffectPoison::ApplyEffect(CGameSprite* pSprite)
{
    SetState(pSprite, POISON_STATE_POISONED);
    Feedback(pSprite, m_param2 == 8 ? 37696 : 14662);
    AddPortraitIcon(pSprite, 6);
    // The start time is kept from the first application, so events built on later passes count
    // from the same moment. Kind 8 must keep the m_special it came with, since OnRemove adds it to
    // param1.
    if (m_firstApplication && m_param2 != 8)
        m_special = (LONG)Now();
    LONG nPeriod = 0;
    LONG nAmount = m_param1;
    switch (m_param2) {
    case 2:
        nPeriod = 15;
        break;
    case 3:
        // Here param1 is the interval and not the damage: a value of 4 means 1 point every 60
        // ticks.
        nPeriod = PoisonPeriodOfSeconds(m_param1);
        nAmount = 1;
        break;
    case 4:
    case 6:
        // At 15 ticks a second this is 7 seconds; the 735 of kind 5 is 49 seconds.
        nPeriod = 105;
        break;
    case 5:
        nPeriod = 735;
        break;
    case 7:
        nPeriod = m_param3;
        break;
    case 8:
        // Without this check the constitution loss would be sent again on each pass.
        if (m_firstApplication)
            SendConstitution(pSprite, m_param1, 0);
        return 1;
    default:
        // Another kind marks the creature poisoned without an event of its own.
        return 1;
    }
    if (m_param2 == 6) {
        Feedback(pSprite, 14102);
        Interrupt(pSprite);
        AddPortraitIcon(pSprite, 13);
        SetSpellState(pSprite, 7);
        SetState(pSprite, 0x20);
    }
    // A period of 0 or less from the data is reported by the event and builds
    // nothing.
    AddPeriodicEvent(pSprite, new CPeriodicDamageEvent(POISON_DAMAGE_KIND, nAmount, nPeriod, (DWORD)m_special,
                                                       IsPermanent() ? 0 : m_duration));
    return 1;
}

void CGameEffectPoison::OnRemove(CGameSprite* pSprite)
{
    // With m_special 0 this sends the same amount as at the start; with m_special -1 and param1 -2
    // it sends -3.
    if (m_param2 == 8)
        SendConstitution(pSprite, m_special + m_param1, 4);
}

void CGameEffectPoison::SendConstitution(CGameSprite* pSprite, LONG nAmount, DWORD nSaveType)
{
    ITEM_EFFECT record;
    ClearItemEffect(&record, 10);
    record.targetType = 2;
    record.spellLevel = 10;
    record.effectAmount = nAmount;
    record.durationType = (BYTE)CGAMEEFFECT_TIMING_LIMITED;
    record.duration = 70;
    record.savingThrow = nSaveType;
    CGameEffect* pEffect = Build(record, pSprite->m_pos, pSprite->GetId(), pSprite->m_pos);
    if (pEffect == nullptr)
        return;
    pEffect->m_flags &= ~CGAMEEFFECT_FLAG_DISPELLABLE;
    Send(pSprite, pEffect);
}
