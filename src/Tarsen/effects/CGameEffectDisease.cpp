/*
 * Applies one disease to a creature, its kind chosen by param2. Each application sets the diseased
 * state, message and icon first, then lowers bonus stats, slows, blinds or adds a periodic event.
 * Start times are stored on the first application and reused by later ones. The spreading kind
 * works through the contagion kind: it gives the creature delayed copies of itself that run as
 * contagions later.
 */
#include "Tarsen/effects/CGameEffectDisease.h"

#include <algorithm>
#include <cstdint>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CContagionEvent.h"
#include "Tarsen/effects/CPeriodicDamageEvent.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameObject.h"

namespace {

constexpr DWORD DISEASE_STATE_DISEASED = 0x80000;
constexpr DWORD DISEASE_DAMAGE_KIND = 0x40000000;
constexpr DWORD DISEASE_CONTAGION_STATE = 46;
constexpr LONG DISEASE_CONTAGION_RADIUS = 100;
constexpr LONG DISEASE_CONTAGION_PERIOD = 105;
constexpr LONG DISEASE_SPREAD_STEP_SECONDS = 7;
std::atomic<BOOL> s_bDiseaseSpreadReported{FALSE};

// A negative amount raises the stat.
void DiseaseLower(SHORT& nStat, LONG nBy)
{
    nStat = (SHORT)(nStat - nBy);
}

} // namespace

LONG CGameEffectDisease::ApplyEffect(CGameSprite* pSprite)
{
    SetState(pSprite, DISEASE_STATE_DISEASED);
    Feedback(pSprite, 4389);
    AddPortraitIcon(pSprite, 7);
    CDerivedStats& bonus = pSprite->m_effectBonusStats;
    // An unknown kind keeps the state, message and icon set above and does nothing more.
    switch (m_param2) {
    case 1:
        AddDamageEvent(pSprite, 105, m_param1);
        break;
    case 2:
        AddDamageEvent(pSprite, 15, m_param1);
        break;
    case 3:
        // One point per period of param1 times 15, so a param1 of 4 gives a period of 60. The
        // product is made in 64 bits, so a large param1 stops at 0x7FFFFFFF instead of
        // overflowing, and a negative one becomes -1.
        AddDamageEvent(pSprite, (LONG)std::clamp<int64_t>((int64_t)m_param1 * 15, -1, 0x7FFFFFFF), 1);
        break;
    case 4:
        DiseaseLower(bonus.m_nSTR, m_param1);
        break;
    case 5:
        DiseaseLower(bonus.m_nDEX, m_param1);
        break;
    case 6:
        DiseaseLower(bonus.m_nCON, m_param1);
        break;
    case 7:
        DiseaseLower(bonus.m_nINT, m_param1);
        break;
    case 8:
        DiseaseLower(bonus.m_nWIS, m_param1);
        break;
    case 9:
        DiseaseLower(bonus.m_nCHR, m_param1);
        break;
    case 10:
        ApplySlow(pSprite);
        break;
    case 11:
        Contagion(pSprite);
        break;
    case 12:
        Spread(pSprite);
        break;
    case 13:
        DiseaseLower(bonus.m_nSTR, 2);
        DiseaseLower(bonus.m_nDEX, 2);
        DiseaseLower(bonus.m_nCHR, 2);
        ApplySlow(pSprite);
        break;
    case 14:
        Blind(pSprite);
        break;
    case 15:
        ApplySlow(pSprite);
        AddDamageEvent(pSprite, 15, 1);
        break;
    default:
        break;
    }
    return 1;
}

void CGameEffectDisease::AddDamageEvent(CGameSprite* pSprite, LONG nPeriod, LONG nAmount)
{
    // Later applications hand this same start time to the event they add, so the period does not
    // start over with each pass.
    if (m_firstApplication)
        m_special = (LONG)Now();
    // A permanent disease passes 0 as the event's end, since its duration field is no end time.
    AddPeriodicEvent(pSprite, new CPeriodicDamageEvent(DISEASE_DAMAGE_KIND, nAmount, nPeriod, (DWORD)m_special,
                                                       IsPermanent() ? 0 : m_duration));
}

void CGameEffectDisease::Contagion(CGameSprite* pSprite)
{
    // One contagion at a time: a second one in the same pass ends itself.
    if (IsDeadState(pSprite) || HasSpellState(pSprite, DISEASE_CONTAGION_STATE)) {
        m_done = TRUE;
        return;
    }
    if (m_firstApplication) {
        m_special = (LONG)Now();
        DisplayStringFeedback(pSprite, 11501);
    }
    // Set after the check above, which reads the same state; set earlier, it would make this
    // contagion end itself.
    SetSpellState(pSprite, DISEASE_CONTAGION_STATE);
    if (pSprite->m_animation != nullptr)
        pSprite->SetColorRangeAll(2);
    CContagionEvent* pEvent = new CContagionEvent(m_param1, DISEASE_CONTAGION_RADIUS, DISEASE_CONTAGION_PERIOD,
                                                  (DWORD)m_special, IsPermanent() ? 0 : m_duration);
    pEvent->m_nSourceId = m_sourceId;
    pEvent->m_sName = m_parentResource;
    pSprite->m_periodicEvents.Add(pEvent);
}

// With a param1 of 3 the copies have strengths 3, 2 and 1 and delays of 7, 14 and 21 seconds. A
// param1 of 0 or less gives none.
void CGameEffectDisease::Spread(CGameSprite* pSprite)
{
    m_done = TRUE;
    if (IsDeadState(pSprite))
        return;
    LONG nCopies = m_param1;
    // Only the number of copies is capped, not their strength: a param1 of 250 gives 100 copies
    // with strengths 250 down to 151.
    if (nCopies > MAX_SPREAD) {
        ReportOnce(s_bDiseaseSpreadReported, "disease: a spreading of more than 100 makes 100");
        nCopies = MAX_SPREAD;
    }
    for (LONG i = 0; i < nCopies; ++i) {
        CGameEffect* pCopy = Copy();
        // Kind 11 makes the copy run as a contagion; left at 12 it would spread again.
        pCopy->SetParam2(11);
        pCopy->m_timing = CGAMEEFFECT_TIMING_DELAY_PERMANENT;
        pCopy->m_duration = (DWORD)(DISEASE_SPREAD_STEP_SECONDS * (i + 1));
        pCopy->m_initialDuration = pCopy->m_duration;
        pCopy->m_param1 = m_param1 - i;
        pCopy->m_flags |= CGAMEEFFECT_FLAG_IGNORES_RESISTANCE;
        pCopy->m_casterLevel = m_casterLevel;
        // The copy has to start fresh although this effect is already done: the contagion stores
        // its start time and shows its message only on a first application.
        pCopy->m_firstApplication = 1;
        pCopy->m_done = FALSE;
        Give(pSprite, pCopy);
    }
}

// The penalties, state and icon are applied on every pass, but the damage is sent once.
void CGameEffectDisease::Blind(CGameSprite* pSprite)
{
    CDerivedStats& bonus = pSprite->m_effectBonusStats;
    DiseaseLower(bonus.m_nSTR, 3);
    DiseaseLower(bonus.m_nDEX, 3);
    DisplayStringFeedback(pSprite, 14674);
    SetState(pSprite, 0x40000);
    AddPortraitIcon(pSprite, 8);
    CDerivedStats& stats = pSprite->m_derivedStats;
    stats.m_aArmorClassParts[0] = (SHORT)(stats.m_aArmorClassParts[0] - 4);
    stats.m_nBaseAttackBonus = (SHORT)(stats.m_nBaseAttackBonus - 4);
    // Past this point only on the first application, or on a later one whose strike is still
    // waiting.
    if (!m_firstApplication && !m_bStrikeWaiting)
        return;
    // The strike of the source: asked again next pass while another thread holds
    // it; a source gone for good ends the disease without it.
    CGameObject* pSource = nullptr;
    const SourceAnswer nAnswer = ShareSource(m_sourceId, &pSource);
    // Falls back to FALSE on any answer but busy, so a strike that was sent is not sent again.
    m_bStrikeWaiting = nAnswer == SOURCE_BUSY;
    if (m_bStrikeWaiting)
        return;
    if (nAnswer == SOURCE_GONE) {
        m_done = TRUE;
        return;
    }
    ITEM_EFFECT record;
    ClearItemEffect(&record, 12);
    record.targetType = 2;
    record.spellLevel = (BYTE)m_power;
    record.effectAmount = 3;
    record.dwFlags = 0x400000;
    record.durationType = (BYTE)CGAMEEFFECT_TIMING_PERMANENT;
    record.resistFlags = CGAMEEFFECT_FLAG_IGNORES_RESISTANCE;
    CGameEffect* pDamage = Build(record, pSource->m_pos, m_sourceId, pSprite->m_pos);
    // The source is needed only for its position in the record's build, so it is released before
    // the damage is sent and not touched afterwards.
    FreeSource(m_sourceId);
    Send(pSprite, pDamage);
}
