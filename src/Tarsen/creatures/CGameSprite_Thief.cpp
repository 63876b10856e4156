// Stealth and thieving: the hiding roll against the nearest enemy's senses, the two
// class-bound modal actions, disarming traps, picking and forcing locks, picking pockets. Each object the
// actor works on hears of it through triggers and tells the peers its new state through
// queued messages; nothing here changes another machine's object directly. Update thread.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/areas/CGameTrigger.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddAction.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/messages/CMessageAddTrigger.h"
#include "Tarsen/messages/CMessageContainerStatus.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageDoorStatus.h"
#include "Tarsen/messages/CMessageForceScriptUpdate.h"
#include "Tarsen/messages/CMessageSetLocked.h"
#include "Tarsen/messages/CMessageSetSequence.h"
#include "Tarsen/messages/CMessageChangePartyGold.h"
#include "Tarsen/messages/CMessageTakeItemFromSlot.h"
#include "Tarsen/messages/CMessageToggleDoor.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/COrvButtonArray.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/Random.h"

namespace {

constexpr BYTE MODAL_SEARCHING = 2;
constexpr BYTE MODAL_HIDING = 3;
constexpr BYTE MODAL_TURNING = 4;
constexpr DWORD STATE_BLIND = 0x40000;
constexpr WORD OPCODE_INVISIBLE = 20;
constexpr WORD OPCODE_VISIBLE = 136;
// Added to the current game time when hiding succeeds, which gives the effect an absolute end
// time, not a countdown.
constexpr DWORD HIDE_TICKS = 300;
constexpr LONG HIDE_RETRY_DELAY = 90;
// Disarming, picking and forcing compare against this by equality, so exactly 100 is refused
// whatever the skill or roll, while 99 is still decided by the numbers.
constexpr int DIFFICULTY_IMPOSSIBLE = 100;

// Roll feedback kinds and the talk-table lines the rolls print.
constexpr int FEEDBACK_ROLL = 83;
constexpr int FEEDBACK_HIDE_FAILED = 13;
constexpr int FEEDBACK_HIDDEN = 17;
constexpr DWORD STRREF_CHANCE_PASSED = 39299;
constexpr DWORD STRREF_CHANCE_FAILED = 39300;
constexpr DWORD STRREF_HEARING_PASSED = 112;
constexpr DWORD STRREF_HEARING_FAILED = 39297;
constexpr DWORD STRREF_SIGHT_PASSED = 28379;
constexpr DWORD STRREF_SIGHT_FAILED = 39298;
constexpr DWORD STRREF_DISARM_PASSED = 39266;
constexpr DWORD STRREF_DISARM_FAILED = 39267;
constexpr DWORD STRREF_PICK_LOCK = 39301;
constexpr DWORD STRREF_FORCE_LOCK = 20460;

// Trigger ids the target objects hear.
constexpr SHORT TRIGGER_REGION_TRAP_SPRUNG = 76;
// Doors and containers hear this id when their trap springs; a region hears 76 instead.
// RemoveTraps makes the choice.
constexpr SHORT TRIGGER_TRAP_SPRUNG = 82;
constexpr SHORT TRIGGER_DISARMED = 86;
constexpr SHORT TRIGGER_UNLOCKED = 87;
constexpr SHORT TRIGGER_DISARM_FAILED = 95;
constexpr SHORT TRIGGER_PICK_FAILED = 96;
constexpr SHORT TRIGGER_POCKET_NOTICED = 93;

// Picking pockets.
constexpr DWORD STRREF_PICK_POCKET = 39302;
constexpr int FEEDBACK_NO_STEALING = 30;
constexpr int FEEDBACK_POCKET_HOSTILE = 31;
constexpr int FEEDBACK_POCKET_NOTICED = 32;
constexpr int FEEDBACK_POCKET_EMPTY = 33;
constexpr int FEEDBACK_POCKET_NO_ROOM = 34;
constexpr int FEEDBACK_POCKET_PICKED = 35;
constexpr SHORT ACTION_CREATE_GOLD = 82;
constexpr BYTE ITEM_OWN_FLAG_STOLEN = 0x2;  // in the item's own flags: it may not be stolen
constexpr DWORD ITEM_FLAG_MOVABLE = 0x4;    // in the item file's flags
constexpr BYTE ALLEGIANCE_PARTY = 2;

// Flags of the three kinds of trapped objects.
constexpr DWORD DOOR_OPEN = 0x1;
// The same bit means different things on different objects: 0x1 is open on a door but locked on a
// container, and 0x2 is locked on a door but a resetting trap on a region. The mask must therefore
// be picked together with the object's type.
constexpr DWORD DOOR_LOCKED = 0x2;
constexpr DWORD DOOR_TRAP_RESETS = 0x4;
constexpr DWORD DOOR_LOCK_BROKEN = 0x10;
constexpr DWORD CONTAINER_LOCKED = 0x1;
constexpr DWORD CONTAINER_TRAP_RESETS = 0x8;
constexpr DWORD REGION_TRAP_RESETS = 0x2;
constexpr DWORD REGION_NO_DISARM = 0x100;

CMessageDispatcher& Dispatcher()
{
    return g_pTarsenSarnic->m_cMessageDispatcher;
}

int D20()
{
    return CrtRand() % 20 + 1;
}

// Positions are divided into cells 16 wide and 12 high before they are subtracted, so cell borders
// count and not pixels: x 0 and x 15 are 0 cells apart, x 15 and x 16 are 1 apart. Callers compare
// the result with squared limits.
LONG CellDistanceSquared(const POINT& a, const POINT& b)
{
    const LONG dx = a.x / 16 - b.x / 16;
    const LONG dy = a.y / 12 - b.y / 12;
    return dx * dx + dy * dy;
}

// A race's value of a rule-table column, 0 for text that is not a number.
int RaceTableInt(COrvGame& game, CRuleTables::Table nTable, LPCSTR pszColumn, BYTE nRace)
{
    const C2daTable& table = game.m_cRuleTables.GetTable(nTable);
    return atoi(table.GetAt(CString(pszColumn), CString(CGameSprite::GetRaceName(nRace))).GetString());
}

} // namespace

// The hider's chance: 5 x (base - light x lightMod x base / 10000 + 10), base the average of
// its two stealth skills. Light and modifier are percentages.
static int HideChance(int nSkillSight, int nSkillHearing, int nLight, int nLightMod)
{
    // Multiplying before dividing keeps the light term from vanishing in integer division. With
    // both skills 40, light 50 and modifier 100 the term is 50 x 100 x 40 / 10000 = 20, and the
    // chance is 5 x (40 - 20 + 10) = 150, above the highest roll that Hide tests.
    const int nBase = CRuleTables::GetAverage(nSkillSight, nSkillHearing);
    return 5 * (nBase - nLight * nLightMod * nBase / 10000 + 10);
}

// The trigger is built from the actor's own AI type and goes through the queue, so the target does
// not react inside the caller.
void CGameSprite::SendTriggerTo(LONG nTargetId, SHORT nTriggerId)
{
    Dispatcher().QueueMessage(new CMessageAddTrigger(CScriptTrigger(nTriggerId, m_typeAI, 0), nTargetId, m_id), FALSE);
}

// Queues an effect from the actor on itself, with nothing set beyond the opcode and the timing.
// Hide builds its own record because it also needs an amount and an end time. If no effect can be
// created, nothing is queued.
void CGameSprite::QueueSelfEffect(WORD nOpcode, BYTE nTiming)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, nOpcode);
    record.durationType = nTiming;
    CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, m_pos, m_id, POINT{-1, -1});
    if (pEffect != nullptr)
        Dispatcher().QueueMessage(new CMessageAddEffect(pEffect, m_id, m_id), FALSE);
}

// Compares ids, so it holds only while this sprite fills the selected one of the six party slots.
// A missing game or world screen counts as not selected.
BOOL CGameSprite::IsSelectedCharacter()
{
    COrvGame* pGame = Game();
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (pGame == nullptr || pWorld == nullptr)
        return FALSE;
    const LONG nSlot = pWorld->GetSelectedCharacter();
    return nSlot >= 0 && nSlot < 6 && pGame->m_aCharacterIds[nSlot] == m_id;
}

// One roll is drawn and the nearest enemy in visual range is looked up. With no enemy, or one that
// can neither hear nor see, the light-adjusted chance decides; otherwise the same roll must beat
// each sense the enemy has. Success and failure both complete the action; the outcome is left in
// m_bHiding and the modal state.
SHORT CGameSprite::Hide(CGameObject*)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return ACTION_STATUS_COMPLETED;
    // Scales the die to the skills' range in steps of 5, giving 5 to 100. The feedback calls
    // divide by 5 again to show die-sized numbers.
    const int nRoll = 5 * D20();
    const int nStealthSight = (signed char)m_derivedStats.GetStat(90);
    const int nStealthHearing = (signed char)m_derivedStats.GetStat(27);
    BOOL bPassed = FALSE;
    BOOL bRolled = FALSE;
    // A die of 20 gives 100 and fails outright, however good the skills are. Neither that case nor
    // m_bNoHiding sets bRolled, which the failure path below reads.
    if (nRoll != 100 && m_bNoHiding == 0) {
        bRolled = TRUE;
        const int nLightMod = RaceTableInt(*pGame, CRuleTables::TABLE_CRELIGHT, "LIGHTMOD", m_typeAI.m_nRace);
        const int nChance = HideChance(nStealthSight, nStealthHearing, GetLightLevel(), nLightMod);
        // Shared by the two cases without a working observer. The comparison is strict: a chance
        // of 50 beats a roll of 45 and loses to 50.
        auto chanceTest = [&]() {
            const BOOL bPass = nChance > nRoll;
            DisplayRollFeedback(FEEDBACK_ROLL, nChance / 5, nRoll / 5, GetSkillBonus(6),
                                bPass ? STRREF_CHANCE_PASSED : STRREF_CHANCE_FAILED, 0, 0);
            return bPass;
        };
        // -1 stands for no enemy. It also stays when the actor has no area, so that case falls to
        // the plain chance test.
        LONG nEnemy = -1;
        if (m_pArea != nullptr)
            nEnemy = m_pArea->GetNearestObject(m_id, m_typeAI.GetOpponentType(), GetVisualRange(), m_terrainTable,
                                               TRUE, TRUE, FALSE, FALSE, FALSE);
        CGameObject* pObserver = nullptr;
        if (nEnemy == -1) {
            bPassed = chanceTest();
        } else if (pGame->GetObjectArray().GetShareWaiting(nEnemy, CGameObjectArray::THREAD_ASYNCH, &pObserver) !=
                       CGameObjectArray::SUCCESS ||
                   pObserver->GetObjectType() != TYPE_SPRITE) {
            // An observer that cannot be had is no observer: the checks are skipped.
            bPassed = TRUE;
            if (pObserver != nullptr)
                pGame->GetObjectArray().FreeShare(nEnemy, CGameObjectArray::THREAD_ASYNCH, -1);
        } else {
            CGameSprite* pWatcher = static_cast<CGameSprite*>(pObserver);
            const BYTE nRace = pWatcher->m_typeAI.m_nRace;
            // One ability figure serves both senses: the observer's modifier from statistic 39
            // plus its hearing bonus is added to the hearing and the sight threshold alike.
            const int nAbility =
                pGame->m_cRuleTables.GetAbilityModifier((int)pWatcher->m_derivedStats.GetStat(39)) +
                pWatcher->m_nHearingBonus;
            const BOOL bHears = pWatcher->m_bCannotHear == 0;
            const BOOL bSees = (pWatcher->m_derivedStats.m_generalState & STATE_BLIND) == 0;
            bPassed = TRUE;
            if (bHears) {
                // With QUIETMOD 1 and nAbility 2, nK is 15; at a roll of 50 a hearing skill of 65
                // fails and 66 passes. The floor at 0 keeps a dull observer from pulling the
                // threshold below the roll itself.
                const int nK = std::max(0, 5 * (RaceTableInt(*pGame, CRuleTables::TABLE_CREHIDEM, "QUIETMOD", nRace) +
                                                nAbility));
                const BOOL bPass = nStealthHearing > nK + nRoll;
                DisplayRollFeedback(FEEDBACK_ROLL, nStealthHearing / 5, nK / 5, nRoll / 5,
                                    bPass ? STRREF_HEARING_PASSED : STRREF_HEARING_FAILED, 0, 0);
                bPassed = bPassed && bPass;
            }
            if (bSees) {
                const int nL = std::max(0, 5 * (RaceTableInt(*pGame, CRuleTables::TABLE_CREHIDEM, "HIDEMOD", nRace) +
                                                nAbility));
                const BOOL bPass = nStealthSight > nL + nRoll;
                DisplayRollFeedback(FEEDBACK_ROLL, nChance / 5, nL / 5, nRoll / 5,
                                    bPass ? STRREF_SIGHT_PASSED : STRREF_SIGHT_FAILED, 0, 0);
                // Both senses are combined with AND, so an actor who is quiet enough but seen is
                // still found out.
                bPassed = bPassed && bPass;
            }
            if (!bHears && !bSees)
                bPassed = chanceTest();
            // Gives back the share taken on the observer. It has to come after the last read
            // through pWatcher.
            pGame->GetObjectArray().FreeShare(nEnemy, CGameObjectArray::THREAD_ASYNCH, -1);
        }
    }
    if (bPassed) {
        // The sound marks the change into hiding; a repeated success while already hidden stays
        // silent.
        if (m_bHiding == 0)
            PlaySound(CResRef("ACT_07"));
        DisplayRollFeedback(FEEDBACK_HIDDEN, 0, 0, 0, 0, 0, 0);
        ITEM_EFFECT record;
        CGameEffect::ClearItemEffect(&record, OPCODE_INVISIBLE);
        record.effectAmount = 1;
        record.dwFlags = 0;
        // Timing word 4096 (timing 0, high bits 0x10): the duration is an absolute end time.
        record.durationType = 0;
        record.resistFlags = 0x10;
        // At game time 10000 the effect ends at 10300. Each further success queues a new one with
        // a later end.
        record.duration = pGame->m_worldTime.m_gameTime + HIDE_TICKS;
        CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, m_pos, m_id, POINT{-1, -1});
        if (pEffect != nullptr)
            Dispatcher().QueueMessage(new CMessageAddEffect(pEffect, m_id, m_id), FALSE);
        m_bHiding = 1;
        m_nModalState = MODAL_HIDING;
        return ACTION_STATUS_COMPLETED;
    }
    m_bHiding = 0;
    // Only a real roll clears the modal state directly here; the outright failures leave that to
    // the SetModalState call below.
    if (bRolled)
        m_nModalState = 0;
    DisplayRollFeedback(FEEDBACK_HIDE_FAILED, 0, 0, 0, 0, 0, 0);
    m_nHideRetryDelay = HIDE_RETRY_DELAY;
    pGame->m_cButtonArray.m_nPressedType = CORVBUTTONARRAY_BUTTON_NONE;
    SetModalState(0, TRUE);
    // The button bar belongs to the selected character, so a failure by another sprite must not
    // disturb it. A bar that is in a choosing state is left as it is.
    if (IsSelectedCharacter()) {
        if (!COrvButtonArray::IsChoosingState(pGame->m_cButtonArray.m_nState))
            pGame->m_cButtonArray.PopState();
    }
    return ACTION_STATUS_COMPLETED;
}

// Either class is enough. The class test comes first, so a refused actor keeps its present modal
// state and its queued actions. On success the mode is set, the queue is emptied and, for the
// selected character, the button bar is refreshed.
SHORT CGameSprite::StartClassModal(BYTE nClassA, BYTE nClassB, BYTE nModalState)
{
    if (!m_typeAI.IsClassValid(nClassA) && !m_typeAI.IsClassValid(nClassB))
        return ACTION_STATUS_FAILED;
    SetModalState(nModalState, TRUE);
    ClearActions(FALSE);
    COrvGame* pGame = Game();
    if (pGame != nullptr && IsSelectedCharacter()) {
        pGame->m_nInteractionMode = 0;
        pGame->m_cButtonArray.RefreshState();
    }
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::StartSearching(CGameObject*)
{
    return StartClassModal(9, 6, MODAL_SEARCHING);
}

SHORT CGameSprite::StartTurningUndead(CGameObject*)
{
    return StartClassModal(3, 7, MODAL_TURNING);
}

// Shared first step of disarming, picking and forcing. COMPLETED means the actor is close enough
// and the caller may go on; the callers hand any other status straight back. FAILED covers a null
// target and a wrong type; regions are accepted only when bRegions is set. nLimit is a squared
// distance in cells.
SHORT CGameSprite::ApproachTrapOrLock(CGameObject* pTarget, BOOL bRegions, LONG nLimit)
{
    if (pTarget == nullptr)
        return ACTION_STATUS_FAILED;
    const BYTE nType = pTarget->GetObjectType();
    if (nType != CGameObject::TYPE_DOOR && nType != CGameObject::TYPE_CONTAINER &&
        !(bRegions && nType == CGameObject::TYPE_TRIGGER))
        return ACTION_STATUS_FAILED;
    // Queued before the distance is tested, so the target gets it on each call, also while the
    // actor is still walking.
    Dispatcher().QueueMessage(new CMessageForceScriptUpdate(1, pTarget->GetId(), m_id), FALSE);
    POINT ptTarget{0, 0};
    POINT ptActor{0, 0};
    pTarget->GetPos(ptTarget);
    GetPos(ptActor);
    // A door is reached at whichever of its use points is nearest the actor, so distance and walk
    // are both measured to that point and not to the door's own position.
    if (nType == CGameObject::TYPE_DOOR)
        ptTarget = static_cast<CGameDoor*>(pTarget)->GetNearestUsePoint(ptActor);
    if (CellDistanceSquared(ptActor, ptTarget) <= nLimit)
        return ACTION_STATUS_COMPLETED;
    // The destination is stored in the current action as well, so the action carries the point
    // actually walked to, which for a door is the use point.
    m_curAction.m_ptTarget = ptTarget;
    return MoveToPointForAction(ptTarget, FALSE);
}

// Rolls a d20 plus the disarm bonus against a DC taken from the trap. The three object types keep
// their trap fields in different places, so pointers and masks are gathered first and the rules
// below run once for all of them.
SHORT CGameSprite::RemoveTraps(CGameObject* pTarget)
{
    // A client's copy of the actor stands where the host saw it a moment ago: it may reach
    // from twice as far.
    const BOOL bClient = g_pTarsenSarnic->cNetwork.GetSessionOpen() && !g_pTarsenSarnic->cNetwork.GetSessionHosting();
    // The limit is a squared cell distance: 16 lets the actor work from four cells away, 32 from
    // about 5.6.
    const SHORT nApproach = ApproachTrapOrLock(pTarget, TRUE, bClient ? 32 : 16);
    if (nApproach != ACTION_STATUS_COMPLETED)
        return nApproach;
    if (m_pPath != nullptr)
        Dispatcher().QueueMessage(new CMessageSetSequence(m_id, m_id), FALSE);
    const int nRoll = D20();
    const int nTotal = nRoll + m_nTrapDisarmBonus;
    // Used for the feedback lines alone. The skill is already part of m_nTrapDisarmBonus as they
    // show it, so they print the bonus split into the rest and the skill.
    const int nSkill = GetSkillBonus(5);
    const LONG nTargetId = pTarget->GetId();
    WORD* pTrapped = nullptr;
    int nDifficulty = 0;
    DWORD dwResets = 0;
    DWORD* pFlags = nullptr;
    const BYTE nType = pTarget->GetObjectType();
    if (nType == TYPE_DOOR) {
        CGameDoor* pDoor = static_cast<CGameDoor*>(pTarget);
        pTrapped = &pDoor->m_nTrapped;
        nDifficulty = pDoor->m_nTrapDetectionDifficulty;
        pFlags = &pDoor->m_dwFlags;
        dwResets = DOOR_TRAP_RESETS;
    } else if (nType == TYPE_CONTAINER) {
        CGameContainer* pContainer = static_cast<CGameContainer*>(pTarget);
        pTrapped = &pContainer->m_nTrapped;
        nDifficulty = pContainer->m_nTrapDetectionDifficulty;
        pFlags = &pContainer->m_dwFlags;
        dwResets = CONTAINER_TRAP_RESETS;
    } else {
        CGameTrigger* pRegion = static_cast<CGameTrigger*>(pTarget);
        if ((pRegion->m_dwFlags & REGION_NO_DISARM) != 0)
            return ACTION_STATUS_COMPLETED;
        pTrapped = &pRegion->m_nTrapped;
        nDifficulty = pRegion->m_nTrapRemovalDifficulty;
        pFlags = &pRegion->m_dwFlags;
        dwResets = REGION_TRAP_RESETS;
    }
    if (*pTrapped == 0)
        return ACTION_STATUS_COMPLETED;
    // Difficulty 28 gives 28 / 7 + 10 = 14, and the total must exceed it: 14 fails, 15 disarms.
    const int nDC = nDifficulty / 7 + 10;
    // Sends the status of a door or container. A region has no branch here; on success its state
    // goes through SetTrapState instead.
    auto sendStatus = [&]() {
        if (nType == TYPE_DOOR)
            Dispatcher().QueueMessage(new CMessageDoorStatus(*static_cast<CGameDoor*>(pTarget), nTargetId, nTargetId),
                                      FALSE);
        else if (nType == TYPE_CONTAINER)
            Dispatcher().QueueMessage(
                new CMessageContainerStatus(*static_cast<CGameContainer*>(pTarget), nTargetId, nTargetId), FALSE);
    };
    if (nTotal > nDC && nDifficulty != DIFFICULTY_IMPOSSIBLE) {
        SendTriggerTo(nTargetId, TRIGGER_DISARMED);
        *pTrapped = 0;
        if (nType == TYPE_DOOR) {
            static_cast<CGameDoor*>(pTarget)->m_nHighlightCountdown = 0;
        } else if (nType == TYPE_CONTAINER) {
            static_cast<CGameContainer*>(pTarget)->m_nHighlightCountdown = 0;
            static_cast<CGameContainer*>(pTarget)->m_nTrapDetected = 0;
        } else {
            static_cast<CGameTrigger*>(pTarget)->SetTrapState(*pFlags, 0, static_cast<CGameTrigger*>(pTarget)->m_nTrapDetected);
        }
        DisplayRollFeedback(FEEDBACK_ROLL, nRoll, m_nTrapDisarmBonus - nSkill, nSkill, STRREF_DISARM_PASSED, nDC, 0);
        DisplayRollFeedback(10, 0, 0, 0, 0, 0, 0);
        sendStatus();
        return ACTION_STATUS_COMPLETED;
    }
    DisplayRollFeedback(FEEDBACK_ROLL, nRoll, m_nTrapDisarmBonus - nSkill, nSkill, STRREF_DISARM_FAILED, nDC, 0);
    // The margin is taken from the raw difficulty, not from nDC. At difficulty 28 totals of 3 to
    // 14 fail without harm and 2 or less springs the trap; at difficulty 50, where nDC is 17, any
    // failing total springs it.
    if (nDifficulty - nTotal > 25) {
        SendTriggerTo(nTargetId, nType == TYPE_TRIGGER ? TRIGGER_REGION_TRAP_SPRUNG : TRIGGER_TRAP_SPRUNG);
        // A trap whose resets bit is set stays armed after it goes off; the others are spent by
        // this one springing.
        const BOOL bOff = (*pFlags & dwResets) == 0;
        if (bOff)
            *pTrapped = 0;
        SendTriggerTo(nTargetId, TRIGGER_DISARM_FAILED);
        DisplayRollFeedback(39, 0, 0, 0, 0, 0, 0);
        if (bOff)
            sendStatus();
    }
    return ACTION_STATUS_COMPLETED;
}

// No die is rolled: seven times statistic 26 is held against the lock's difficulty, so a repeated
// try with the same skill gives the same answer.
SHORT CGameSprite::PickLock(CGameObject* pTarget)
{
    const SHORT nApproach = ApproachTrapOrLock(pTarget, FALSE, 16);
    if (nApproach != ACTION_STATUS_COMPLETED)
        return nApproach;
    // Done before the lock is even looked at, so an actor who cannot be targeted gives itself away
    // also at a door that turns out to be unlocked.
    if (!IsTargetable(FALSE))
        QueueSelfEffect(OPCODE_VISIBLE, 1);
    // Signed and floored at 0: a negative skill never opens a lock.
    const int nSkill = std::max(0, 7 * (int)m_derivedStats.GetStat(26));
    const LONG nTargetId = pTarget->GetId();
    DWORD* pFlags;
    DWORD dwLocked;
    int nDifficulty;
    if (pTarget->GetObjectType() == TYPE_DOOR) {
        CGameDoor* pDoor = static_cast<CGameDoor*>(pTarget);
        pFlags = &pDoor->m_dwFlags;
        dwLocked = DOOR_LOCKED;
        // The door keeps its difficulty unsigned. Without the clamp, a value above 0x7FFFFFFF
        // would turn negative as an int and the lock would open to anyone.
        nDifficulty = (int)std::min<DWORD>(pDoor->m_nLockDifficulty, 0x7FFFFFFF);
    } else {
        CGameContainer* pContainer = static_cast<CGameContainer*>(pTarget);
        pFlags = &pContainer->m_dwFlags;
        dwLocked = CONTAINER_LOCKED;
        nDifficulty = pContainer->m_nLockDifficulty;
    }
    if ((*pFlags & dwLocked) == 0)
        return ACTION_STATUS_COMPLETED;
    DisplayRollFeedback(FEEDBACK_ROLL, nSkill, nDifficulty, GetSkillBonus(10), STRREF_PICK_LOCK, 0, 0);
    // Equality is enough to open: a statistic of 3 gives skill 21, which opens difficulty 21 but
    // not 22.
    if (nDifficulty == DIFFICULTY_IMPOSSIBLE || nSkill < nDifficulty) {
        SendTriggerTo(nTargetId, TRIGGER_PICK_FAILED);
        DisplayRollFeedback(nDifficulty == DIFFICULTY_IMPOSSIBLE ? 49 : 9, 0, 0, 0, 0, 0, 0);
        PlaySound(CResRef("AMB_D21"));
        return ACTION_STATUS_COMPLETED;
    }
    SendTriggerTo(nTargetId, TRIGGER_UNLOCKED);
    *pFlags &= ~dwLocked;
    // Sends the whole flag word, so it has to follow the clearing of the locked bit.
    Dispatcher().QueueMessage(new CMessageSetLocked(*pFlags, nTargetId, m_id), FALSE);
    DisplayRollFeedback(8, 0, 0, 0, 0, 0, 0);
    PlaySound(CResRef("AMB_D21D"));
    return ACTION_STATUS_COMPLETED;
}

// A strength test in place of skill: d20 plus the modifier of statistic 36 against a DC from the
// lock. The limit of 9 brings the actor to within three cells, nearer than picking needs.
SHORT CGameSprite::ForceLock(CGameObject* pTarget)
{
    const SHORT nApproach = ApproachTrapOrLock(pTarget, FALSE, 9);
    if (nApproach != ACTION_STATUS_COMPLETED)
        return nApproach;
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return ACTION_STATUS_COMPLETED;
    const int nRoll = D20();
    const int nModifier = pGame->m_cRuleTables.GetAbilityModifier((int)m_derivedStats.GetStat(36));
    const LONG nTargetId = pTarget->GetId();
    if (pTarget->GetObjectType() == TYPE_DOOR) {
        CGameDoor* pDoor = static_cast<CGameDoor*>(pTarget);
        const DWORD nDifficulty = pDoor->m_nLockDifficulty;
        // The division is done unsigned, and even the largest DWORD divided by 6 fits an int, so
        // no clamp is needed here. Difficulty 60 gives 60 / 6 + 9 = 19, so a total of 20 is
        // needed.
        const int nDC = (int)(nDifficulty / 6 + 9);
        if (!pDoor->IsLocked()) {
            DisplayRollFeedback(24, 0, 0, 0, 0, 0, 0);
        } else if (nRoll + nModifier > nDC && nDifficulty != DIFFICULTY_IMPOSSIBLE) {
            SendTriggerTo(nTargetId, TRIGGER_UNLOCKED);
            // Clears locked and sets broken in one write, so the message queued below carries both
            // changes.
            pDoor->m_dwFlags = (pDoor->m_dwFlags & ~DOOR_LOCKED) | DOOR_LOCK_BROKEN;
            DisplayRollFeedback(24, 0, 0, 0, 0, 0, 0);
            Dispatcher().QueueMessage(new CMessageSetLocked(pDoor->m_dwFlags, nTargetId, m_id), FALSE);
            // A forced door also swings open, but one that already stands open must not be
            // toggled, as that would shut it. In an open session a door controlled elsewhere is
            // asked by message; otherwise it is toggled at once.
            if ((pDoor->m_dwFlags & DOOR_OPEN) == 0) {
                if (g_pTarsenSarnic->cNetwork.GetSessionOpen() && !pDoor->IsLocallyControlled())
                    Dispatcher().QueueMessage(new CMessageToggleDoor(1, nTargetId, m_id), FALSE);
                else
                    pDoor->ToggleDoor(m_typeAI, FALSE);
            }
        } else {
            DisplayRollFeedback(25, 0, 0, 0, 0, 0, 0);
        }
        if (nDifficulty != DIFFICULTY_IMPOSSIBLE)
            DisplayRollFeedback(FEEDBACK_ROLL, nRoll, nModifier, nDC, STRREF_FORCE_LOCK, 0, 0);
        return ACTION_STATUS_COMPLETED;
    }
    CGameContainer* pContainer = static_cast<CGameContainer*>(pTarget);
    const int nDifficulty = pContainer->m_nLockDifficulty;
    const int nDC = nDifficulty / 6 + 9;
    if ((pContainer->m_dwFlags & CONTAINER_LOCKED) == 0) {
        DisplayRollFeedback(26, 0, 0, 0, 0, 0, 0);
    } else if (nRoll + nModifier <= nDC || nDifficulty == DIFFICULTY_IMPOSSIBLE) {
        SendTriggerTo(nTargetId, TRIGGER_PICK_FAILED);
        DisplayRollFeedback(27, 0, 0, 0, 0, 0, 0);
    } else {
        DisplayRollFeedback(26, 0, 0, 0, 0, 0, 0);
        SendTriggerTo(nTargetId, TRIGGER_UNLOCKED);
        // The message carries the flag word with the locked bit already removed; the container's
        // own word is not written here.
        Dispatcher().QueueMessage(new CMessageSetLocked(pContainer->m_dwFlags & ~CONTAINER_LOCKED, nTargetId, m_id),
                                  FALSE);
    }
    if (nDifficulty != DIFFICULTY_IMPOSSIBLE)
        DisplayRollFeedback(FEEDBACK_ROLL, nRoll, nModifier, nDC, STRREF_FORCE_LOCK, 0, 0);
    return ACTION_STATUS_COMPLETED;
}

// The slots a pocket may be picked from: none worn at the body (1-6), no fist, no weapon in
// hand or its launcher, no weapon set, no ammunition, and none of the three quick slots a
// party member uses (15-17) or that another creature's pack keeps in reach (21-23).
static BOOL IsPocketSlot(CGameSprite& target, int nSlot)
{
    using Slots = CGameSpriteEquipment;
    const int nSelected = target.m_equipment.m_selectedWeapon;
    if ((nSlot >= 1 && nSlot <= 6) || nSlot == Slots::SLOT_FIST || nSlot == nSelected || (nSlot >= 43 && nSlot <= 50) ||
        (nSlot >= 11 && nSlot <= 14))
        return FALSE;
    // When the selected item is fired from a launcher held in another slot, that launcher is in
    // use too and is kept out of reach.
    if (nSlot == target.FindLauncherSlot(nSelected, target.m_equipment.m_selectedWeaponAbility))
        return FALSE;
    if (target.m_typeAI.m_nEnemyAlly == ALLEGIANCE_PARTY)
        return nSlot < 15 || nSlot > 17;
    return nSlot < 21 || nSlot > 23;
}

// The first slot from a random start, stepping up from an even start and down from an odd
// one, that holds an item that may be stolen; -1 when the scan comes round again.
static int ChoosePocketSlot(CGameSprite& target)
{
    // Any slot can be the start, and the parity of that same number sets the direction, so no
    // second random draw is needed.
    const int nStart = CrtRand() % CGAMESPRITEEQUIPMENT_SLOTS;
    const int nStep = nStart % 2 == 0 ? 1 : -1;
    int nSlot = nStart;
    // The test sits at the end because nSlot equals nStart on entry. The start slot is examined
    // once and the loop stops on coming back to it.
    do {
        CItem* pItem = target.m_equipment.m_items[nSlot];
        // Two different flag sets are consulted: m_flags belongs to this one item, GetItemFlags to
        // its item file. The null test must stay first.
        if (pItem != nullptr && IsPocketSlot(target, nSlot) && (pItem->m_flags & ITEM_OWN_FLAG_STOLEN) == 0 &&
            (pItem->GetItemFlags() & ITEM_FLAG_MOVABLE) != 0)
            return nSlot;
        // Adding the slot count before the remainder keeps a downward step from going negative:
        // from slot 0 it wraps to the last slot.
        nSlot = (nSlot + nStep + CGAMESPRITEEQUIPMENT_SLOTS) % CGAMESPRITEEQUIPMENT_SLOTS;
    } while (nSlot != nStart);
    return -1;
}

// Cheap refusals come first, then the approach, then one notice roll, and only then the choice
// between gold and an item. The item scan runs before that choice, so a target with nothing
// eligible yields no gold either.
SHORT CGameSprite::PickPocket(CGameObject* pObject)
{
    COrvGame* pGame = Game();
    if (pObject == nullptr || pObject->GetObjectType() != TYPE_SPRITE || pGame == nullptr)
        return ACTION_STATUS_FAILED;
    CGameSprite& target = *static_cast<CGameSprite*>(pObject);
    if (m_bNoStealing != 0) {
        DisplayRollFeedback(FEEDBACK_NO_STEALING, 0, 0, 0, 0, 0, 0);
        return ACTION_STATUS_FAILED;
    }
    if (target.m_typeAI.Matches(m_typeAI.GetOpponentType(), FALSE, FALSE)) {
        DisplayRollFeedback(FEEDBACK_POCKET_HOSTILE, 0, 0, 0, 0, 0, 0);
        return ACTION_STATUS_FAILED;
    }
    // The larger of the two axis distances, so a diagonal cell counts as one.
    const LONG nCells = std::max(std::abs(m_pos.x / 16 - target.m_pos.x / 16), std::abs(m_pos.y / 12 - target.m_pos.y / 12));
    const BOOL bInSight = m_pArea != nullptr && m_pArea->CheckLineOfSight(m_pos, target.m_pos, m_terrainTable, FALSE);
    // Squared cells against 5: two cells (4) are near enough, three (9) are not. A blocked line of
    // sight also sends the thief walking.
    if (nCells * nCells >= 5 || !bInSight) {
        const SHORT nWalk = MoveToObjectForAction(&target);
        // Arriving is not the theft, so a finished walk is reported as preemptible and not as
        // completed.
        return nWalk == ACTION_STATUS_COMPLETED ? ACTION_STATUS_PREEMPTIBLE : nWalk;
    }
    if (target.m_storeState != 0) {
        DisplayRollFeedback(FEEDBACK_POCKET_NOTICED, 0, 0, 0, 0, 0, 0);
        return ACTION_STATUS_COMPLETED;
    }
    // Queued before the notice roll, so the thief becomes visible whether or not the attempt
    // succeeds.
    if (!IsTargetable(FALSE))
        QueueSelfEffect(OPCODE_VISIBLE, 1);
    const int nModifier = pGame->m_cRuleTables.GetAbilityModifier((int)target.m_derivedStats.GetStat(39));
    // The floor at 0 means a dull target adds nothing but never lowers the die, so a natural 20
    // always reaches the automatic notice below.
    const int nNotice = D20() + std::max(0, nModifier + (int)target.m_nHearingBonus);
    const int nSkill = (int)m_derivedStats.GetStat(29) + 10;
    DisplayRollFeedback(FEEDBACK_ROLL, nSkill, nNotice, nModifier, STRREF_PICK_POCKET, 0, 0);
    // With statistic 29 at 6, nSkill is 16: a notice of 16 slips by and 17 catches the thief. From
    // 20 up the target notices however high the skill.
    if (nNotice >= 20 || nNotice > nSkill || target.m_bPickpocketProof != 0) {
        SendTriggerTo(target.GetId(), TRIGGER_POCKET_NOTICED);
        DisplayRollFeedback(FEEDBACK_POCKET_NOTICED, 0, 0, 0, 0, 0, 0);
        return ACTION_STATUS_COMPLETED;
    }
    const int nSlot = ChoosePocketSlot(target);
    if (nSlot == -1) {
        DisplayRollFeedback(FEEDBACK_POCKET_EMPTY, 0, 0, 0, 0, 0, 0);
        return ACTION_STATUS_COMPLETED;
    }
    const BOOL bThiefInParty = pGame->GetPartySlot(m_id) != -1;
    // One attempt in three takes 1 to 5 gold in place of the item.
    if (CrtRand() % 3 == 0) {
        const LONG nGold = CrtRand() % 5 + 1;
        if (pGame->GetPartySlot(target.GetId()) == -1) {
            Dispatcher().QueueMessage(new CMessageChangePartyGold(1, 1, nGold, m_id, m_id), FALSE);
        } else if ((DWORD)nGold < pGame->m_nPartyGold) {
            // A stranger robs the party: the gold leaves the party and turns up on the thief.
            Dispatcher().QueueMessage(new CMessageChangePartyGold(1, 1, -nGold, m_id, m_id), FALSE);
            CScriptAction action;
            action.m_nActionId = ACTION_CREATE_GOLD;
            action.m_sParam1 = "MISC07";
            action.m_nParam1 = nGold;
            Dispatcher().QueueMessage(new CMessageAddAction(action, m_id, m_id), FALSE);
        }
        DisplayRollFeedback(FEEDBACK_POCKET_PICKED, 0, 0, 0, 0, 0, 0);
        return ACTION_STATUS_COMPLETED;
    }
    // A thief in the party may fill slots 18 to 41, any other creature 15 to 42. The first empty
    // one is taken.
    const int nFirst = bThiefInParty ? 18 : 15;
    const int nLast = bThiefInParty ? 41 : 42;
    int nFree = -1;
    for (int n = nFirst; n <= nLast && nFree == -1; ++n)
        if (m_equipment.m_items[n] == nullptr)
            nFree = n;
    if (nFree == -1) {
        DisplayRollFeedback(FEEDBACK_POCKET_NO_ROOM, 0, 0, 0, 0, 0, 0);
        return ACTION_STATUS_FAILED;
    }
    // The thief gets a copy because the original stays in the target's slot until the queued
    // message is handled; sharing the pointer would leave one item with two holders.
    m_equipment.m_items[nFree] = new CItem(*target.m_equipment.m_items[nSlot]);
    Dispatcher().QueueMessage(new CMessageTakeItemFromSlot(nSlot, target.GetId(), m_id), FALSE);
    DisplayRollFeedback(FEEDBACK_POCKET_PICKED, 0, 0, 0, 0, 0, 0);
    return ACTION_STATUS_COMPLETED;
}
