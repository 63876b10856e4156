// The modal pulse: once in 100 of the creature's AI ticks, on the tick its object id gives
// it, a party member may notice secret doors near it, and its modal state acts: the song
// reaches those around, the search finds traps, the hiding is rolled again, the turning
// reaches undead. Other objects are reached under the object table's holds and changed
// only through queued messages. Update thread, the creature held by its caller.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>
#include <cstdint>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/areas/CGameTrigger.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddAction.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/messages/CMessageAddEffects.h"
#include "Tarsen/messages/CMessageAddTrigger.h"
#include "Tarsen/messages/CMessageContainerStatus.h"
#include "Tarsen/messages/CMessageDoorStatus.h"
#include "Tarsen/messages/CMessageSetTriggerFlags.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CSpell.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Serves twice: as the spacing of the pulses and as the length PulseSong gives its short effects,
// so the two stay in step when it is changed.
constexpr DWORD PULSE_PERIOD = 100;
constexpr SHORT PULSE_HIGHLIGHT = 400;
constexpr LONG PULSE_SONG_RANGE = 400;
constexpr DWORD PULSE_SILENCED = 0x1000;
constexpr WORD PULSE_SONG_SPELL_TYPE = 5;
constexpr int PULSE_FEEDBACK_SONG = 72;
constexpr int PULSE_FEEDBACK_SEARCH = 83;
constexpr DWORD PULSE_STRREF_SEARCH = 39303;
constexpr DWORD PULSE_SKILL_SEARCH = 12;
constexpr WORD PULSE_OPCODE_VISIBLE = 136;
constexpr WORD PULSE_OPCODE_COMMAND = 263;
constexpr WORD PULSE_OPCODE_DESTROY = 13;
constexpr WORD PULSE_OPCODE_TURNED = 141;
constexpr SHORT PULSE_TRIGGER_TRAP_FOUND = 84;
constexpr SHORT PULSE_TRIGGER_TURNED = 8;
constexpr SHORT PULSE_ACTION_RUN_AWAY = 184;
constexpr DWORD PULSE_AUTOPAUSE_TRAP = 0x80;
constexpr DWORD PULSE_TIMING_ABSOLUTE_END = 0x1000;
constexpr DWORD PULSE_REGION_NO_DETECTION = 0x100;
// A difficulty of exactly this value is refused before the skill is looked at.
constexpr WORD PULSE_TRAP_NEVER_FOUND = 100;
// The difficulty a door's 0 stands for: the hardest.
constexpr LONG PULSE_SECRET_DIFFICULTY = 100;

CMessageDispatcher& PulseDispatcher()
{
    return g_pTarsenSarnic->m_cMessageDispatcher;
}

// The object held exclusively (or shared), the holds retried while another thread has it;
// null when it cannot be had. Every hold taken is given back by the caller.
CGameObject* PulseHold(CGameObjectArray& objects, LONG nId, BOOL bExclusive)
{
    // Stays null unless the array answers SUCCESS. A null result means that there is no hold to
    // give back, so callers go straight on to the next id.
    CGameObject* pObject = nullptr;
    const BYTE nResult = bExclusive ? objects.GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject)
                                    : objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject);
    return nResult == CGameObjectArray::SUCCESS ? pObject : nullptr;
}

// bExclusive must be the value the hold was taken with, since the deny and the share holds are
// given back by different calls.
void PulseRelease(CGameObjectArray& objects, LONG nId, BOOL bExclusive)
{
    if (bExclusive)
        objects.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    else
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
}

// Builds one effect that names the creature as its source and starts from its position. The target
// point of -1, -1 names no place, as these effects go to an object. The caller passes the result
// to PulseSendEffect, which accepts a null.
CGameEffect* PulseEffect(WORD nOpcode, LONG nParam1, DWORD dwParam2, BYTE nTiming, DWORD nDuration,
                         const CGameSprite& source)
{
    ITEM_EFFECT record;
    // Clearing comes first: done after the assignments below it would wipe them.
    CGameEffect::ClearItemEffect(&record, nOpcode);
    record.effectAmount = nParam1;
    record.dwFlags = dwParam2;
    record.durationType = nTiming;
    record.duration = nDuration;
    return CGameEffect::CreateFromItemEffect(&record, source.m_pos, source.GetId(), POINT{-1, -1});
}

void PulseSendEffect(CGameEffect* pEffect, LONG nTarget, LONG nSource)
{
    if (pEffect != nullptr)
        PulseDispatcher().QueueMessage(new CMessageAddEffect(pEffect, nTarget, nSource), FALSE);
}

// A trap is found when the skill reaches it and it is not one no search finds.
BOOL PulseTrapFound(int nSkill, WORD nDifficulty)
{
    // Skill 10 reaches difficulties up to 70, and 71 needs skill 11, which gives 77. Skill 15
    // gives 105, yet a difficulty of 100 is still refused by the first test.
    return nDifficulty != PULSE_TRAP_NEVER_FOUND && nSkill * 7 >= (int)nDifficulty;
}

} // namespace

// A searching creature gets a flat 100, and its class and race no longer count. Otherwise the
// class gives 5, 10 or 15 and the race adds 0, 5, 10 or 20, so the highest value without searching
// is 35. Class 2 with race 4, for example, gives 15 + 10 = 25.
int CGameSprite::GetSecretDoorSearchValue() const
{
    if (m_nModalState == 2)
        return 100;
    int nValue;
    switch (m_typeAI.m_nClass) {
    case 2:
    case 6:
    case 9:
        nValue = 15;
        break;
    case 1:
    case 3:
    case 4:
    case 5:
    case 7:
    case 8:
        nValue = 10;
        break;
    default:
        nValue = 5;
        break;
    }
    switch (m_typeAI.m_nRace) {
    case 2:
        return nValue + 20;
    case 4:
        return nValue + 10;
    case 5:
        return nValue + 5;
    default:
        return nValue;
    }
}

void CGameSprite::UpdateModalState()
{
    // Spreads the work over the period, so that creatures with different ids mostly act on
    // different ticks. Id 1234 pulses when the counter is 34, 134, 234 and so on. A negative id is
    // refused before the cast would turn it into a large number.
    if (m_id < 0 || m_updateCounter % PULSE_PERIOD != (DWORD)m_id % PULSE_PERIOD)
        return;
    // Counted before the checks below, so a pulse without an area still moves the count on which
    // state 3 relies.
    ++m_nModalPulseCount;
    COrvGame* pGame = Game();
    if (pGame == nullptr || m_pArea == nullptr)
        return;
    CGameObjectArray& objects = pGame->GetObjectArray();
    const LONG nHalfSight = GetVisualRange() / 2;
    std::vector<LONG> aNear;
    m_pArea->GetFrontObjectsInRange(m_pos, CAIObjectType::ANYONE, nHalfSight, GetVisibleTerrainTable(), aNear, FALSE,
                                    FALSE);

    if (pGame->GetPartySlot(m_id) != -1) {
        const int nValue = GetSecretDoorSearchValue();
        // One roll serves all the doors of this pulse. A high roll makes the test below harder,
        // which is why the luck goes in negated.
        const int nRoll = SnRandom(100, -m_derivedStats.m_nLuck);
        for (LONG nId : aNear) {
            // Exclusive, because the door's flags and its highlight may be written below.
            CGameObject* pObject = PulseHold(objects, nId, TRUE);
            if (pObject == nullptr)
                continue;
            CGameDoor* pDoor = pObject->GetObjectType() == TYPE_DOOR ? static_cast<CGameDoor*>(pObject) : nullptr;
            if (pDoor != nullptr && (pDoor->m_dwFlags & CGameDoor::FLAG_SECRET) != 0) {
                // 0 in the area file stands for the hardest door.
                const int64_t nDifficulty = pDoor->m_nSecretDetectionDifficulty != 0
                                                ? (int64_t)pDoor->m_nSecretDetectionDifficulty
                                                : PULSE_SECRET_DIFFICULTY;
                // A door already found is only lit again, with no sound and no message. For the
                // others a value of 25 against difficulty 50 succeeds on a roll of 76 or less,
                // since 50 + 76 - 101 = 25. The searching value of 100 meets the hardest door on
                // any roll up to 101.
                if ((pDoor->m_dwFlags & CGameDoor::FLAG_FOUND) != 0) {
                    pDoor->SetHighlightCountdown(PULSE_HIGHLIGHT);
                } else if (nValue >= nDifficulty + nRoll - 101) {
                    PlaySound(CResRef("ACT_09"));
                    pDoor->SetHighlightCountdown(PULSE_HIGHLIGHT);
                    // Set before the message is built from the door, so that the status handed
                    // over already includes the discovery.
                    pDoor->m_dwFlags |= CGameDoor::FLAG_FOUND;
                    PulseDispatcher().QueueMessage(new CMessageDoorStatus(*pDoor, nId, m_id), FALSE);
                }
            }
            // Outside the door test, as objects that are not doors were held too.
            PulseRelease(objects, nId, TRUE);
        }
    }

    // Runs after the secret doors and for creatures outside the party as well. States without a
    // case do nothing here.
    switch (m_nModalState) {
    case 1:
        PulseSong(*pGame);
        break;
    case 2:
        PulseSearch(*pGame);
        break;
    case 3:
        // Every third pulse, so 300 ticks apart. The count runs on whatever the state is, so the
        // first new roll comes one, two or three pulses after hiding began.
        if (m_nModalPulseCount % 3 == 0)
            Hide(nullptr);
        break;
    case 4:
        PulseTurnUndead(*pGame);
        break;
    default:
        break;
    }
}

void CGameSprite::PulseSong(COrvGame& game)
{
    // The flag silences the song from whichever of the three state sources it comes. The modal
    // state is left alone, so the song goes on by itself at a later pulse once the flag or the
    // cutscene is gone.
    if (((m_derivedStateFlags | m_derivedStats.m_generalState | m_baseStats.GetStateFlags()) & PULSE_SILENCED) != 0 ||
        game.m_bCutscene)
        return;
    if (!IsTargetable(FALSE))
        PulseSendEffect(PulseEffect(PULSE_OPCODE_VISIBLE, 0, 0, 1, 0, *this), m_id, m_id);
    // The index and the song's name come with saved characters: one this game's list does not
    // hold ends the song rather than the program.
    const CResRefLookup& songs = game.m_songs;
    // The index is tested first, so the list is not asked for an entry past its end. The choice of
    // the report's text below repeats the same test.
    if (m_nCurrentSong >= songs.GetCount() || songs.GetResRef(m_nCurrentSong).IsEmpty()) {
        SnReport(__LINE__, __FILE__, m_nCurrentSong >= songs.GetCount() ? "Invalid Song Index." : "Empty song name.");
        // Leaving the state keeps the same report from being repeated at every later pulse.
        SetModalState(0, TRUE);
        return;
    }
    CSpell spell(songs.GetResRef(m_nCurrentSong));
    // Nothing is released when the demand fails. After it succeeds, each way out of the method has
    // to release the spell.
    if (!spell.Demand())
        return;
    // A spell of another type plays no song, but unlike a bad index it does not end the modal
    // state.
    if (spell.GetSpellType() != PULSE_SONG_SPELL_TYPE) {
        spell.Release();
        return;
    }
    DisplayRollFeedback(PULSE_FEEDBACK_SONG, 0, 0, 0, spell.GetNameRef(), 0, 0);
    std::vector<LONG> aTargets;
    m_pArea->GetFrontObjectsInRange(m_pos, CAIObjectType::ANYONE, PULSE_SONG_RANGE, GetTerrainTable(), aTargets, FALSE,
                                    FALSE);
    // Adds to the list the front search has begun, so the loop below handles both layers.
    m_pArea->GetBackObjectsInRange(m_pos, CAIObjectType::ANYONE, PULSE_SONG_RANGE, GetTerrainTable(), aTargets, FALSE,
                                   TRUE, FALSE);
    // The singer is taken out wherever the searches put it and then added once at the end. It
    // therefore gets its own song exactly once, even if neither search listed it.
    aTargets.erase(std::remove(aTargets.begin(), aTargets.end(), m_id), aTargets.end());
    aTargets.push_back(m_id);
    // Read once, so that the effects given to all the targets end on the same tick.
    const DWORD nNow = game.m_worldTime.m_gameTime;
    CGameObjectArray& objects = game.GetObjectArray();
    for (LONG nId : aTargets) {
        const BOOL bSelf = nId == m_id;
        // The singer is already held by the caller, so it is used directly. The release at the end
        // of the loop leaves it out for the same reason.
        CGameObject* pObject = bSelf ? this : PulseHold(objects, nId, FALSE);
        if (pObject == nullptr)
            continue;
        if (pObject->GetObjectType() == TYPE_SPRITE) {
            // One creature's effects of the pulse travel together.
            std::vector<CMessageAddEffect*> apBatch;
            // Asks for effect 0, 1, 2 and so on until the spell has no more. The size is tested
            // before the next effect is created, so when the message is full no effect is made
            // that would have no owner.
            for (int nEffect = 0; apBatch.size() < CMESSAGEADDEFFECTS_MAX; ++nEffect) {
                CSpellEffectRequest request;
                request.nEffect = nEffect;
                request.pCaster = this;
                // Made anew for each target, because the effect is altered below and then handed
                // to that target's message.
                CGameEffect* pEffect = spell.CreateAbilityEffect(request);
                if (pEffect == nullptr)
                    break;
                pEffect->m_sourceId = m_id;
                pEffect->m_sourceX = m_pos.x;
                pEffect->m_sourceY = m_pos.y;
                AdjustDamageForResistance(pEffect);
                // It lasts exactly until the next pulse, whatever the game speed.
                if (pEffect->GetTimingMode() == 0 && pEffect->m_duration == 7) {
                    // Only effects with timing 0 and a duration of 7 are changed; the others keep
                    // what the spell gave them. At game time 5000 such an effect is set to end at
                    // 5100, an absolute time and no longer a length.
                    pEffect->m_timing = PULSE_TIMING_ABSOLUTE_END;
                    pEffect->m_duration = nNow + PULSE_PERIOD;
                }
                apBatch.push_back(new CMessageAddEffect(pEffect, nId, m_id));
            }
            // A spell that yields no effects sends no empty message. The batch is moved into the
            // message, so it must not be used afterwards.
            if (!apBatch.empty())
                PulseDispatcher().QueueMessage(new CMessageAddEffects(std::move(apBatch), m_id, nId), FALSE);
        }
        if (!bSelf)
            PulseRelease(objects, nId, FALSE);
    }
    // Only after the last target, since the loop creates effects from the spell for each of them.
    spell.Release();
}

// Compares one skill value with every trapped door, region and container within half the sight
// range. There is no roll, so a trap out of reach stays hidden until the skill rises.
void CGameSprite::PulseSearch(COrvGame& game)
{
    std::vector<LONG> aNear;
    const LONG nHalfSight = GetVisualRange() / 2;
    m_pArea->GetFrontObjectsInRange(m_pos, CAIObjectType::ANYONE, nHalfSight, GetVisibleTerrainTable(), aNear, FALSE,
                                    FALSE);
    m_pArea->GetBackObjectsInRange(m_pos, CAIObjectType::ANYONE, nHalfSight, GetVisibleTerrainTable(), aNear, FALSE,
                                   TRUE, FALSE);
    const int nSkill = m_derivedStats.m_aSkills[PULSE_SKILL_SEARCH];
    CGameObjectArray& objects = game.GetObjectArray();
    // The part common to all three kinds of object: the found object is sent a trigger that
    // carries the searcher's type, and the auto-pause event is raised.
    auto found = [&](LONG nId) {
        PulseDispatcher().QueueMessage(
            new CMessageAddTrigger(CScriptTrigger(PULSE_TRIGGER_TRAP_FOUND, m_typeAI, 0), nId, m_id), FALSE);
        AutoPauseEvent(PULSE_AUTOPAUSE_TRAP);
    };
    for (LONG nId : aNear) {
        // The search may list the searcher itself, which its caller already holds.
        if (nId == m_id)
            continue;
        CGameObject* pObject = PulseHold(objects, nId, FALSE);
        if (pObject == nullptr)
            continue;
        switch (pObject->GetObjectType()) {
        case TYPE_DOOR: {
            CGameDoor* pDoor = static_cast<CGameDoor*>(pObject);
            // A trap already detected is passed over, so later pulses do not announce it again.
            if (pDoor->m_nTrapped == 0 || pDoor->m_nTrapDetected != 0)
                break;
            // Shown before the test, so an unfound trap on a door gives this feedback at each
            // pulse. The difficulty appears as a fifth of the stored one: 60 is shown as 12.
            DisplayRollFeedback(PULSE_FEEDBACK_SEARCH, nSkill, pDoor->m_nTrapDetectionDifficulty / 5,
                                GetSkillBonus(PULSE_SKILL_SEARCH), PULSE_STRREF_SEARCH, 0, 0);
            // For a door the skill alone is not enough: its flags must also mark the trap as
            // detectable.
            if (PulseTrapFound(nSkill, pDoor->m_nTrapDetectionDifficulty) &&
                (pDoor->m_dwFlags & CGameDoor::FLAG_DETECTABLE_TRAP) != 0) {
                found(nId);
                // Set before the message is built from the door, as are the matching fields of
                // regions and containers below.
                pDoor->m_nTrapDetected = 1;
                pDoor->SetHighlightCountdown(PULSE_HIGHLIGHT);
                PulseDispatcher().QueueMessage(new CMessageDoorStatus(*pDoor, nId, m_id), FALSE);
            }
            break;
        }
        case TYPE_TRIGGER: {
            CGameTrigger* pRegion = static_cast<CGameTrigger*>(pObject);
            // The flag takes a region out of the search altogether, whatever the skill.
            if (pRegion->m_nTrapped == 0 || pRegion->m_nTrapDetected != 0 ||
                (pRegion->m_dwFlags & PULSE_REGION_NO_DETECTION) != 0)
                break;
            if (PulseTrapFound(nSkill, pRegion->m_nTrapDetectionDifficulty)) {
                found(nId);
                pRegion->m_nTrapDetected = 1;
                pRegion->SetHighlightCountdown(PULSE_HIGHLIGHT);
                PulseDispatcher().QueueMessage(new CMessageSetTriggerFlags(pRegion->m_dwFlags, pRegion->m_nTrapped,
                                                                           pRegion->m_nTrapDetected, nId, m_id),
                                               FALSE);
            }
            break;
        }
        case TYPE_CONTAINER: {
            CGameContainer* pContainer = static_cast<CGameContainer*>(pObject);
            if (pContainer->m_nTrapped == 0 || pContainer->m_nTrapDetected != 0)
                break;
            if (PulseTrapFound(nSkill, pContainer->m_nTrapDetectionDifficulty)) {
                found(nId);
                pContainer->m_nTrapDetected = 1;
                pContainer->m_nHighlightCountdown = PULSE_HIGHLIGHT;
                PulseDispatcher().QueueMessage(new CMessageContainerStatus(*pContainer, nId, m_id), FALSE);
            }
            break;
        }
        default:
            break;
        }
        // The breaks above leave only the switch, so each object held reaches this release,
        // including those of no interest.
        PulseRelease(objects, nId, FALSE);
    }
}

void CGameSprite::PulseTurnUndead(COrvGame& game)
{
    CAIObjectType undead;
    undead.m_nEnemyAlly = 255;
    undead.m_nGeneral = 4;
    std::vector<LONG> aUndead;
    m_pArea->GetFrontObjectsInRange(m_pos, undead, GetVisualRange() / 2, GetVisibleTerrainTable(), aUndead, FALSE,
                                    FALSE);
    // Two draws of 0 to 3 plus 2 give 2 to 8 tries, with 5 the likeliest. A try is also used up by
    // an entry that is skipped or cannot be held.
    const int nTries = CrtRand() % 4 + CrtRand() % 4 + 2;
    const LONG nLevel = m_derivedStats.GetStat(55);
    const BYTE nAlignment = m_typeAI.m_nAlignment;
    // These alignments take command of the undead they beat clearly, while all others destroy
    // them.
    const BOOL bEvil = nAlignment == 0x13 || nAlignment == 0x23 || nAlignment == 0x33;
    CGameObjectArray& objects = game.GetObjectArray();
    BOOL bAny = FALSE;
    for (int i = 0; i < nTries && i < (int)aUndead.size(); ++i) {
        const LONG nId = aUndead[(size_t)i];
        if (nId == m_id)
            continue;
        CGameObject* pObject = PulseHold(objects, nId, FALSE);
        if (pObject == nullptr)
            continue;
        if (pObject->GetObjectType() == TYPE_SPRITE) {
            const CGameSprite* pTarget = static_cast<CGameSprite*>(pObject);
            // Drawn anew for each target: 0 to 3 on top of the target's own stat.
            const LONG nRoll = CrtRand() % 4 + pTarget->m_derivedStats.GetStat(95);
            // A lead of 5 over the roll wins outright, and a smaller lead or a tie only turns the
            // target. With level 12 against a stat of 6 the rolls are 6 to 9: 6 and 7 win
            // outright, 8 and 9 turn. Level 5 would achieve nothing against the same target.
            if (nLevel >= nRoll + 5) {
                PulseSendEffect(bEvil ? PulseEffect(PULSE_OPCODE_COMMAND, 0, 4, 0, 60, *this)
                                      : PulseEffect(PULSE_OPCODE_DESTROY, 0, 8, 0, 0, *this),
                                nId, m_id);
                bAny = TRUE;
            } else if (nLevel >= nRoll) {
                PulseSendEffect(PulseEffect(PULSE_OPCODE_TURNED, 0, 0, 0, 0, *this), nId, m_id);
                PulseDispatcher().QueueMessage(
                    new CMessageAddTrigger(CScriptTrigger(PULSE_TRIGGER_TURNED, m_typeAI, 0), nId, m_id), FALSE);
                // The effect alone does not move the target, so it is also given an action to run
                // from the turner's type.
                CScriptAction flee;
                flee.m_nActionId = PULSE_ACTION_RUN_AWAY;
                flee.m_object2 = m_typeAI;
                // Flee counts its steps against this parameter, so level 7 gives 700 steps of
                // running.
                flee.m_nParam1 = nLevel * 100;
                PulseDispatcher().QueueMessage(new CMessageAddAction(flee, nId, m_id), FALSE);
                bAny = TRUE;
            }
        }
        PulseRelease(objects, nId, FALSE);
    }
    // One sound for the pulse, however many undead were affected.
    if (bAny)
        PlaySound(CResRef("ACT_06"));
}
