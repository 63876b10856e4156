// The status triggers about the world: the clock, the scripted object's own
// counters, timers and flags, its area, the game's options, and the party
// walked member by member. A modulo by 0, and an average over an empty party,
// answer false.
#include "Tarsen/objects/CGameAIBase.h"

#include <algorithm>

#include "Tarsen/objects/CGameAIBaseTriggerSteps.h"
#include "Tarsen/scripts/CScriptTrigger.h"

using namespace TriggerSteps;

namespace {

// Answers script triggers by id with a LONG to be tested for non-zero, since some cases return
// masked bits instead of 1. EvaluateWorldTrigger first serves the ids that need only the game or
// the object's own state, then turns to a second switch for those that read m_pArea.
// EvaluatePartyTrigger goes through WalkParty, whose callback returns TRUE to end the walk early,
// which the caller sees as Walk::Stopped. Without a game both answer 0.
constexpr DWORD TRIGGERWORLD_TICKS_PER_HOUR = CTimerWorld::TIMESCALE_HOUR_SIZE;
// The four bounds split the clock without gap or overlap only while DAWN < DAY < DUSK < NIGHT
// holds. Neighbouring periods share a bound, so moving one changes two periods.
constexpr DWORD DAY_STARTS = 31500;
constexpr DWORD DUSK_STARTS = 94500;
constexpr DWORD NIGHT_STARTS = 99000;
constexpr DWORD DAWN_STARTS = 27000;
constexpr LONG GAME_MODE_CUTSCENE = 322;
constexpr WORD AREA_FLAG_40 = 0x40;
constexpr BYTE AREA_STATE_FLAG_2 = 0x2;
constexpr DWORD CLASS_MASK_ALL = 0xFFF;

// A period includes its start and excludes its end: 31500 is period 0 and no longer 3, and 94500
// is period 1.
LONG TimeOfDayHolds(DWORD nTime, LONG nPeriod)
{
    switch (nPeriod) {
    case 0:
        return nTime >= DAY_STARTS && nTime < DUSK_STARTS;
    case 1:
        return nTime >= DUSK_STARTS && nTime < NIGHT_STARTS;
    case 2:
        // This period runs across the clock's return to 0, so 100000 and 500 both belong to it;
        // joined with && it would match no time.
        return nTime >= NIGHT_STARTS || nTime < DAWN_STARTS;
    case 3:
        return nTime >= DAWN_STARTS && nTime < DAY_STARTS;
    default:
        return 0;
    }
}

// The party's average of a creature value (integer division); FALSE, with
// nothing to compare, for an empty party or a member that cannot be reached.
template <class F> BOOL PartyAverage(COrvGame* pGame, F fnValue, int64_t& nAverage)
{
    const LONG nMembers = PartyCount(pGame);
    if (nMembers == 0)
        return FALSE;
    int64_t nSum = 0;
    const Walk walk = WalkParty(pGame, Unreachable::EndFalse, TRUE, [&](CGameObject* pObject) -> BOOL {
        if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
            nSum += fnValue(*static_cast<CGameSprite*>(pObject));
        return FALSE;
    });
    if (walk == Walk::Failed)
        return FALSE;
    // The division truncates: levels 5, 6 and 6 sum to 17 and give 17 / 3 = 5. nAverage is written
    // only on this path, so callers must test the result before reading it.
    nAverage = nSum / nMembers;
    return TRUE;
}

// The level of a scripted object as the party averages compare it: a creature's
// character level, 0 for any other object.
int64_t ObjectLevel(CGameObject* pObject)
{
    return pObject->GetObjectType() == CGameObject::TYPE_SPRITE
               ? static_cast<CGameSprite*>(pObject)->m_derivedStats.GetCharacterLevel()
               : 0;
}

} // namespace

LONG CGameAIBase::EvaluateWorldTrigger(const CScriptTrigger& trigger, SHORT nId, LONG nP1)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return 0;
    // Only the clock's triggers pay for reading the clock.
    const auto hour = [pGame] { return (LONG)(TimeOfDay(pGame) / TRIGGERWORLD_TICKS_PER_HOUR); };
    switch (nId) {
    case 0x401E:
        return hour() == nP1;
    case 0x4068:
        return hour() > nP1;
    case 0x4069:
        return hour() < nP1;
    case 0x401F:
        return TimeOfDayHolds(TimeOfDay(pGame), nP1);
    case 0x4027:
        if (nP1 == 0)
            return 0;
        // With nP1 15 and m_idleEvaluations 0 this holds at evaluations 0, 15 and 30; with
        // m_idleEvaluations 2 it also holds at 16 and 17. In 64 bits the remainder is defined even
        // for the lowest LONG and -1.
        return (int64_t)m_scriptEvaluations % nP1 <= m_idleEvaluations;
    case 0x402B:
        return m_actionQueue.IsEmpty() && m_curAction.m_nActionId == ACTION_NONE;
    case 0x4047:
    case 0x4048:
    case 0x4049:
        if (nP1 == 0)
            return 0;
        // Adding 1 turns the remainder into a roll from 1 to nP1: an m_random of 57 with nP1 20
        // gives 17 + 1 = 18. The number is only read here, so triggers evaluated before it changes
        // share one roll.
        return Compared((int64_t)m_random % nP1 + 1, trigger.m_nParam2, RowCompare(nId, 0x4047));
    case 0x404E:
        return pGame->m_nPartyGold == (DWORD)nP1;
    case 0x404F:
        return pGame->m_nPartyGold > (DWORD)nP1;
    case 0x4050:
        return pGame->m_nPartyGold < (DWORD)nP1;
    case 0x4097:
        // GetNext moves pos on as it returns the current entry, so the loop has no step of its
        // own. An empty list answers 0.
        for (POSITION pos = m_timers.GetHeadPosition(); pos != nullptr;)
            if (static_cast<CGameAIBaseTimer*>(m_timers.GetNext(pos))->m_nTimerId == nP1)
                return 1;
        return 0;
    case 0x40AB:
        return ComparedByMode(pGame->m_cOptions.m_nDifficultyLevel, nP1, trigger.m_nParam2);
    case 0x40AE:
        return pGame->m_cOptions.m_bNightmareMode;
    case 0x40E4:
        // Returns the shared bits themselves: flags 6 with nP1 4 give 4. One common bit is enough,
        // and an nP1 of 0 never holds.
        return (LONG)(m_scriptFlags & (DWORD)nP1);
    case 0x40EF:
        return pGame->m_nInteractionMode == (DWORD)GAME_MODE_CUTSCENE;
    default:
        break;
    }
    // The rest read the scripted object's area.
    CGameArea* pArea = m_pArea;
    if (pArea == nullptr)
        return 0;
    switch (nId) {
    case 0x407E:
        // As it stands: true when the names differ. Scripts may rely on it.
        return trigger.m_sParam1.CompareNoCase(pArea->m_resRef.FormatResRef());
    case 0x4083:
    case 0x4084:
    case 0x4085:
        return Compared(pArea->m_nCountdown, nP1, RowCompare(nId, 0x4083, Compare::Less));
    case 0x4086:
        return (LONG)((DWORD)nP1 & pArea->GetAreaType());
    case 0x40C7: {
        const BYTE a = pArea->m_header.m_nDifficultyLevel2;
        const BYTE b = pArea->m_header.m_nDifficultyLevel3;
        const BYTE c = pArea->m_header.m_nPartyLevel;
        // Two thresholds make three bands: with a = 5 and b = 10, a c of 4 answers to nP1 1, 7 to
        // nP1 2 and 10 to nP1 3. Any other nP1 is false.
        return (nP1 == 1 && c < a) || (nP1 == 2 && a <= c && c < b) || (nP1 == 3 && c >= b);
    }
    case 0x40D2:
        return (pArea->m_nStateFlags & AREA_STATE_FLAG_2) != 0;
    // Every id not listed above ends here, so a new area trigger needs its own case.
    default: // 0x40EE
        return pArea->GetAreaType() & AREA_FLAG_40;
    }
}

LONG CGameAIBase::EvaluatePartyTrigger(CScriptTrigger& trigger)
{
    const SHORT nId = trigger.m_nTriggerId;
    const LONG nP1 = trigger.m_nParam1;
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return 0;
    switch (nId) {
    case 0x406A:
    case 0x406B:
    case 0x406C:
        return Compared(PartyCount(pGame), nP1, RowCompare(nId, 0x406A));
    case 0x40AA: {
        // Levels 7, 4 and 9 leave 4, so the trigger holds for nP1 4 and not for 5. A failed walk
        // has seen only part of the party, so its lowest level is not used.
        LONG nLowest = 255;
        const Walk walk = WalkParty(pGame, Unreachable::EndFalse, TRUE, [&](CGameObject* pObject) -> BOOL {
            if (pObject->GetObjectType() == TYPE_SPRITE)
                nLowest =
                    std::min<LONG>(nLowest, static_cast<CGameSprite*>(pObject)->m_derivedStats.GetCharacterLevel());
            return FALSE;
        });
        return walk != Walk::Failed && nLowest >= nP1;
    }
    case 0x40B8:
    case 0x40B9:
    case 0x40C0: {
        CAIObjectType& type = trigger.m_object;
        type.Resolve(this);
        CShare share(type.GetShareObjectOfType(this, TYPE_AIBASE, FALSE));
        if (!share)
            return 0;
        const int64_t nLevel = ObjectLevel(share.Get());
        int64_t nAverage = 0;
        const BOOL bAverage =
            nId == 0x40C0
                ? PartyAverage(
                      pGame,
                      [](CGameSprite& sprite) { return sprite.m_derivedStats.GetClassMaskLevel(CLASS_MASK_ALL); },
                      nAverage)
                : PartyAverage(
                      pGame, [](CGameSprite& sprite) { return (int)sprite.m_derivedStats.GetCharacterLevel(); },
                      nAverage);
        if (!bAverage)
            return 0;
        // The average is the left side: with an average of 5 and an object of level 4, 0x40B9
        // holds and 0x40C0 does not.
        return Compared(nAverage, nLevel,
                        nId == 0x40B8   ? Compare::Equal
                        : nId == 0x40B9 ? Compare::Greater
                                        : Compare::Less);
    }
    case 0x40C4: {
        int64_t nAverage = 0;
        if (!PartyAverage(
                pGame, [](CGameSprite& sprite) { return sprite.m_derivedStats.GetClassMaskLevel(CLASS_MASK_ALL); },
                nAverage))
            return 0;
        return ComparedByMode(nAverage, nP1, trigger.m_nParam2);
    }
    case 0x40D1: {
        // bAll starts as TRUE, so a walk that meets nobody would otherwise pass.
        if (PartyCount(pGame) == 0)
            return 0;
        BOOL bAll = TRUE;
        const Walk walk = WalkParty(pGame, Unreachable::EndFalse, FALSE, [&](CGameObject* pObject) -> BOOL {
            // A dead member does not hold the trigger back, wherever it lies. The walk has to stop
            // at the first member who is elsewhere, because going on would overwrite bAll with the
            // next member's answer.
            const BOOL bDead = pObject->GetObjectType() == TYPE_SPRITE && !IsLivingCreature(pObject);
            bAll = bDead || pObject->GetArea() == m_pArea;
            return !bAll;
        });
        return walk != Walk::Failed && bAll;
    }
    case 0x40D3:
        // One living member in this area is enough here, so unreachable members are skipped
        // instead of failing the trigger as they do in 0x40D1.
        return WalkParty(pGame, Unreachable::Skip, TRUE, [&](CGameObject* pObject) -> BOOL {
                   return IsLivingCreature(pObject) && pObject->GetArea() == m_pArea;
               }) == Walk::Stopped;
    default: // 0x40F7
        // A member that cannot be reached is passed over, as the identified-item
        // walk does.
        return WalkParty(pGame, Unreachable::Skip, FALSE, [](CGameObject* pObject) -> BOOL {
                   return pObject->GetObjectType() == TYPE_SPRITE &&
                          static_cast<CGameSprite*>(pObject)->m_storeState != 0;
               }) == Walk::Stopped;
    }
}
