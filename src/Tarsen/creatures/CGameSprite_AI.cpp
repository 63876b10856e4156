// The creature's AI for one update tick. It decides whether the creature may think at all,
// applies what its condition forces on it (broken morale, berserk rage, confusion,
// helplessness, hostility to all), runs its script pass on its 16-tick slot (keyed on the
// object id, so passes spread evenly over the creatures) and steps its current action. Only
// the machine that controls the creature thinks for it; the others learn the results
// through game messages. Update thread, the creature held exclusively by its area's update.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>
#include <cmath>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddAction.h"
#include "Tarsen/messages/CMessageChangeArea.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageFacePoint.h"
#include "Tarsen/messages/CMessageSetAttackSequence.h"
#include "Tarsen/messages/CMessageSetSequence.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/Random.h"

namespace {

constexpr SHORT CGAMESPRITEAI_ATTACK = 3;
constexpr SHORT CGAMESPRITEAI_MOVE = 23;
constexpr SHORT CGAMESPRITEAI_PANIC = 24;
constexpr SHORT CGAMESPRITEAI_GUARD = 27;
constexpr SHORT CGAMESPRITEAI_RANDOM_WALK = 94;
constexpr SHORT CGAMESPRITEAI_ENDS_INSTANT_IN_SESSION = 110;
constexpr SHORT CGAMESPRITEAI_BERSERK = 124;
constexpr SHORT CGAMESPRITEAI_ATTACK_SIDE = 134;
constexpr SHORT CGAMESPRITEAI_KEEPS_HOSTILITY = 149;
constexpr SHORT CGAMESPRITEAI_RUN_AWAY = 184;
constexpr LONG CGAMESPRITEAI_FOREVER = 0x7FFFFFFF;

constexpr DWORD CGAMESPRITEAI_ASLEEP = 0x1;
constexpr DWORD CGAMESPRITEAI_BERSERK_STATE = 0x2;
constexpr DWORD CGAMESPRITEAI_PANIC_STATE = 0x4;
constexpr DWORD CGAMESPRITEAI_HELPLESS = 0x20;
constexpr DWORD CGAMESPRITEAI_HELD = 0xC0;
constexpr DWORD CGAMESPRITEAI_DEAD = 0x800;
constexpr DWORD CGAMESPRITEAI_CHARMED = 0x2000;
constexpr DWORD CGAMESPRITEAI_DISABLED = 0x100000;
constexpr DWORD CGAMESPRITEAI_CONFUSED = 0x80000000;
constexpr DWORD CGAMESPRITEAI_FLAGS_HOLD_SCRIPTS = 0x80000000; // bit 31 of the base flags

constexpr BYTE CGAMESPRITEAI_GOOD_SIDE = 30;
constexpr BYTE CGAMESPRITEAI_ENEMY_SIDE = 200;
constexpr BYTE CGAMESPRITEAI_CHARMED_SIDE = 254;
constexpr BYTE CGAMESPRITEAI_REMOTE_GOOD_SIDE = 253;
constexpr DWORD CGAMESPRITEAI_CUTSCENE = 0x142;
constexpr BYTE CGAMESPRITEAI_CUTSCENE_SCALE = 6;
constexpr BYTE CGAMESPRITEAI_FLYING_LIST = 2;

constexpr DWORD CGAMESPRITEAI_SCRIPT_SLOT = 16;
constexpr DWORD CGAMESPRITEAI_STATE_SLOT = 2048;
constexpr DWORD CGAMESPRITEAI_FATIGUE_SLOT = 2051;
constexpr DWORD CGAMESPRITEAI_SIGHT_SLOT = 100;
constexpr LONG CGAMESPRITEAI_IDLE_STEPS = 60;
constexpr SHORT CGAMESPRITEAI_ROUND_TICKS = 100;

constexpr int CGAMESPRITEAI_FEEDBACK_PANIC = 18;
constexpr int CGAMESPRITEAI_FEEDBACK_RUN = 19;
constexpr int CGAMESPRITEAI_FEEDBACK_BERSERK = 20;
constexpr int CGAMESPRITEAI_SOUND_MORALE = 1;

// Actions during which the creature does not keep turning towards an object.
BOOL EndsFacing(SHORT nId)
{
    return nId == 108 || nId == 176 || nId == 137 || nId == 8 || nId == 198 || nId == 207 || nId == 208;
}

CMessageDispatcher& AIDispatcher()
{
    return g_pTarsenSarnic->m_cMessageDispatcher;
}

BOOL AISessionOpen()
{
    return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen();
}

BOOL AIStatusEnded(SHORT nStatus)
{
    return nStatus == CGameAIBase::ACTION_STATUS_COMPLETED || nStatus == CGameAIBase::ACTION_STATUS_FAILED ||
           nStatus == CGameAIBase::ACTION_STATUS_ABORTED;
}

// The forced behaviour's action: the fields not named keep the empty action's values.
CScriptAction ForcedAction(SHORT nId, LONG n1 = 0, LONG n2 = 0)
{
    CScriptAction action;
    action.m_nActionId = nId;
    action.m_nParam1 = n1;
    action.m_nParam2 = n2;
    action.m_ptTarget = POINT{-1, -1};
    return action;
}

BOOL IsResting(WORD nSequence)
{
    return nSequence == CGameAnimationType::SEQ_DIE || nSequence == CGameAnimationType::SEQ_TWITCH ||
           nSequence == CGameAnimationType::SEQ_SLEEP;
}

} // namespace

BOOL CGameSprite::IsInstantAction(SHORT nActionId)
{
    if (nActionId == CGAMESPRITEAI_ENDS_INSTANT_IN_SESSION && AISessionOpen())
        return FALSE;
    COrvGame* pGame = Game();
    return pGame != nullptr && pGame->m_cRuleTables.GetIds(CRuleTables::IDS_INSTANT).FindById(nActionId) != nullptr;
}

void CGameSprite::ForceAction(const CScriptAction& action)
{
    ClearActions(FALSE);
    ClearPath();
    m_interrupt = TRUE;
    InsertAction(action);
}

void CGameSprite::InstallNextAction()
{
    CScriptAction next;
    GetNextAction(next);
    SetCurrentAction(next);
    m_interrupt = FALSE;
}

void CGameSprite::RunScriptPass()
{
    COrvGame* pGame = Game();
    if ((m_baseStats.GetStateFlags() & CGAMESPRITEAI_PANIC_STATE) != 0 || m_scriptsSuspended ||
        (pGame != nullptr && pGame->m_bCutscene) || !AllowsScripts() ||
        (m_baseStats.GetFlags() & CGAMESPRITEAI_FLAGS_HOLD_SCRIPTS) != 0)
        return;
    EvaluateScripts();
}

void CGameSprite::UpdateEnemySeen()
{
    if (!AllowsScripts()) {
        m_bEnemySeen = FALSE;
        return;
    }
    if (m_bSeesEnemyAlways) {
        m_bEnemySeen = TRUE;
        return;
    }
    if (m_updateCounter % CGAMESPRITEAI_SIGHT_SLOT != (DWORD)m_id % CGAMESPRITEAI_SIGHT_SLOT)
        return;
    if (m_listType != LIST_FRONT || m_pArea == nullptr) {
        m_bEnemySeen = FALSE;
        return;
    }
    m_bEnemySeen = m_pArea->GetNearestObject(m_id, GetAIType().GetOpponentType(), GetVisualRange(),
                                             GetVisibleTerrainTable(), TRUE, CanSeeInvisible()) != -1;
}

void CGameSprite::PrepareMoveAction(const CScriptAction& action, POSITION posNext)
{
    if (m_currentSearchRequest == nullptr)
        SetPlannedDestination(action, posNext);
    const SHORT nId = action.m_nActionId;
    if (nId != CGAMESPRITEAI_MOVE && nId != CGAMESPRITEAI_GUARD)
        return;
    COrvGame* pGame = Game();
    if (m_markedTargetId != -1 && pGame != nullptr && m_bSelected && IsControllable(FALSE)) {
        CGameObjectArray& objects = pGame->GetObjectArray();
        CGameObject* pMarked = nullptr;
        if (objects.GetDenyWaiting(m_markedTargetId, CGameObjectArray::THREAD_ASYNCH, &pMarked) !=
            CGameObjectArray::SUCCESS)
            return;
        if (pMarked->GetObjectType() == TYPE_SPRITE)
            static_cast<CGameSprite*>(pMarked)->m_selectionMarker.SetShape(CMARKER_SHAPE_ELLIPSE);
        objects.FreeDeny(m_markedTargetId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    m_markedTargetId = -1;
}

void CGameSprite::RunActionStep(BOOL bIdleFallback)
{
    // Moves between the area's lists asked for while it stood in none are tried again.
    if (m_nPendingFrontMoves > 0) {
        --m_nPendingFrontMoves;
        MoveToFrontList();
    }
    if (m_nPendingBackMoves > 0) {
        --m_nPendingBackMoves;
        MoveToBackList();
    }
    // The casting and attack rounds count their ticks here.
    if (m_nCastingCounter >= 0 && ++m_nCastingCounter >= CGAMESPRITEAI_ROUND_TICKS && !m_bHoldCastingCounter)
        m_nCastingCounter = -1;
    AdvanceRoundClock();
    // A dead or sleeping creature takes only instant actions.
    if ((m_derivedStateFlags & (CGAMESPRITEAI_DEAD | CGAMESPRITEAI_ASLEEP)) != 0 &&
        !IsInstantAction(m_curAction.m_nActionId))
        return;
    // Its selectors name it, whatever data they came from.
    m_typeAI.m_nInstance = m_id;
    m_baseTypeAI.m_nInstance = m_id;
    m_defaultTypeAI.m_nInstance = m_id;
    // A member the player controls that acts is no idle party.
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (pWorld != nullptr && m_curAction.m_nActionId != ACTION_NONE && IsControllable(FALSE)) {
        pWorld->m_nPartyIdleTicks = 0;
        pWorld->m_bPartyIdle = FALSE;
    }
    // A cast checks its concentration at most once a step, against this step's damage.
    const SHORT nStatus = ExecuteAction();
    m_nDamageThisTick = 0;
    m_bConcentrationRolled = 0;
    m_bConcentrationFailed = 0;
    if (m_curAction.m_nActionId != CGAMESPRITEAI_ATTACK)
        m_lastActionId = m_curAction.m_nActionId;
    if (AIStatusEnded(nStatus)) {
        // A finished action makes way for the next; with none, no script response is running.
        InstallNextAction();
        if (m_curAction.m_nActionId == ACTION_NONE) {
            m_curResponseNum = -1;
            m_curResponseSetNum = -1;
            m_curScriptNum = -1;
        }
    } else {
        // An interruptible action gives way to what was queued meanwhile.
        ++m_actionTicks;
        if (nStatus == ACTION_STATUS_PREEMPTIBLE && m_interrupt &&
            (m_baseStats.GetFlags() & CGAMESPRITEAI_FLAGS_HOLD_SCRIPTS) == 0) {
            if (m_pPath != nullptr)
                AIDispatcher().QueueMessage(new CMessageSetSequence(m_id, m_id), FALSE);
            InstallNextAction();
        }
    }
    // A creature idle for long shows its idle sequence again, or its walk while it moves.
    if (!bIdleFallback || m_idleSteps <= CGAMESPRITEAI_IDLE_STEPS || IsResting(m_nSequence) ||
        m_nSequence == CGameAnimationType::SEQ_DAMAGE)
        return;
    const BYTE nListType = m_animation != nullptr ? m_animation->GetListType() : 0;
    if (m_pPath == nullptr && nListType != CGAMESPRITEAI_FLYING_LIST) {
        const WORD nIdle = GetIdleSequence();
        if (m_nSequence != nIdle)
            AIDispatcher().QueueMessage(new CMessageSetAttackSequence((SHORT)nIdle, m_id, m_id), FALSE);
    } else if (m_nSequence != CGameAnimationType::SEQ_WALK) {
        AIDispatcher().QueueMessage(new CMessageSetAttackSequence(CGameAnimationType::SEQ_WALK, m_id, m_id), FALSE);
    }
}

namespace {

// The walking velocity towards the path's next point at the move scale, 10 fractional bits.
void SetCutsceneVelocity(CGameSprite& sprite, BYTE nScale)
{
    if (sprite.m_pPath == nullptr)
        return;
    const int64_t dx = (int64_t)sprite.m_nextWaypoint.x - sprite.m_pos.x;
    const int64_t dy = ((int64_t)sprite.m_nextWaypoint.y - sprite.m_pos.y) * 4 / 3;
    const int64_t d = std::llround(std::sqrt((double)(dx * dx + dy * dy)));
    if (d == 0) {
        sprite.m_walkStep = POINT{0, 0};
        return;
    }
    sprite.m_walkStep.x = (LONG)((dx << 10) * nScale / d);
    sprite.m_walkStep.y = (LONG)((dy << 10) * nScale / d);
}

} // namespace

void CGameSprite::UpdateScripts()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    const BOOL bSession = AISessionOpen();
    const BOOL bLocal = IsLocallyControlled();
    const DWORD nId = (DWORD)m_id;
    // A hosted cutscene never waits on the pause.
    if (!pGame->m_worldTime.m_active && bSession && g_pTarsenSarnic->cNetwork.GetSessionHosting() &&
        pGame->m_bCutscene)
        pGame->m_worldTime.StartTime();
    // Another machine's creature sees nothing here, and is no ally of this machine's player.
    if (bSession && !bLocal) {
        if (m_pArea != nullptr && m_pArea->m_visibility.IsViewer(m_id))
            m_pArea->m_visibility.RemoveViewer(m_viewerPosition, m_id);
        if (m_typeAI.m_nEnemyAlly <= CGAMESPRITEAI_GOOD_SIDE) {
            m_typeAI.m_nEnemyAlly = CGAMESPRITEAI_REMOTE_GOOD_SIDE;
            m_baseTypeAI.m_nEnemyAlly = CGAMESPRITEAI_REMOTE_GOOD_SIDE;
            m_defaultTypeAI.m_nEnemyAlly = CGAMESPRITEAI_REMOTE_GOOD_SIDE;
        }
    }
    // A player's order holds the scripts while it counts down; the effect cool-down runs.
    if (m_nOrderCountdown > 0)
        m_baseStats.SetFlags(m_baseStats.GetFlags() & ~CGAMESPRITEAI_FLAGS_HOLD_SCRIPTS);
    if (m_nEffectCooldown > 0)
        --m_nEffectCooldown;
    // Everyone walks at one speed in a cutscene.
    if (m_animation != nullptr) {
        if (pGame->m_nInteractionMode == CGAMESPRITEAI_CUTSCENE) {
            if (!m_bMoveScaleSaved) {
                m_savedMoveScale = m_animation->GetMoveScale();
                m_bMoveScaleSaved = TRUE;
                m_animation->SetMoveScale(CGAMESPRITEAI_CUTSCENE_SCALE);
                if (m_savedMoveScale != CGAMESPRITEAI_CUTSCENE_SCALE)
                    SetCutsceneVelocity(*this, CGAMESPRITEAI_CUTSCENE_SCALE);
            }
        } else if (m_bMoveScaleSaved) {
            m_bMoveScaleSaved = FALSE;
            m_animation->SetMoveScale(m_savedMoveScale);
            m_bEffectsChanged = TRUE;
            if (m_savedMoveScale != CGAMESPRITEAI_CUTSCENE_SCALE)
                SetCutsceneVelocity(*this, m_savedMoveScale);
        }
    }
    // This tick's random draw, read by the scripts.
    m_random = CrtRand() % CRT_RAND_MAX;
    const BOOL bDead = (m_derivedStateFlags & CGAMESPRITEAI_DEAD) != 0;
    // A dead creature lies still.
    if (bDead && !IsResting(m_nSequence))
        SetSequence(CGameAnimationType::SEQ_TWITCH);
    // A dead creature in no area still runs its instant actions.
    if (bDead && m_pArea == nullptr) {
        for (int nStep = 0; nStep < CGAMEAIBASE_MAX_INSTANT_STEPS && IsInstantAction(m_curAction.m_nActionId); ++nStep) {
            RunActionStep(FALSE);
            if (!AIStatusEnded(m_lastActionStatus))
                break;
        }
        return;
    }
    const BYTE nAnimationList = m_animation != nullptr ? m_animation->GetListType() : 0;
    // A sequence held for the debug keys stays until the creature walks a path again; a walk
    // that has no path left ends in the idle sequence.
    if (m_pPath != nullptr)
        m_bHoldSequence = 0;
    if (m_pPath == nullptr && m_nSequence == CGameAnimationType::SEQ_WALK && nAnimationList != CGAMESPRITEAI_FLYING_LIST &&
        !m_bHoldSequence)
        SetIdleSequence();
    // A member taken out of control is no longer selected.
    if (m_bSelected && !IsControllable(FALSE)) {
        Unselect();
        pGame->m_cButtonArray.RefreshState();
    }
    // Its AI runs on the machine that controls it.
    if (bSession && !bLocal)
        return;
    // Facing a target stops once an action or an attack ends it.
    const CScriptTrigger* pFirstTrigger =
        m_pendingTriggers.IsEmpty() ? nullptr : static_cast<const CScriptTrigger*>(m_pendingTriggers.GetHead());
    if (EndsFacing(m_curAction.m_nActionId) || EndsFacing(m_lastAnnouncedAction) || !AllowsScripts() ||
        (pFirstTrigger != nullptr &&
         (pFirstTrigger->m_nTriggerId == TRIGGER_ATTACKED_BY || pFirstTrigger->m_nTriggerId == TRIGGER_HIT_BY)))
        m_faceCountdown = 0;
    // An enemy does not stand guard.
    if (m_typeAI.m_nEnemyAlly >= CGAMESPRITEAI_ENEMY_SIDE && m_curAction.m_nActionId == CGAMESPRITEAI_GUARD) {
        ClearActions(FALSE);
        AIDispatcher().QueueMessage(new CMessageSetSequence(m_id, m_id), FALSE);
        AIDispatcher().QueueMessage(new CMessageAddAction(CScriptAction(), m_id, m_id), FALSE);
    }
    // With nothing to do, the next queued action starts; with none, the scripts run free.
    if (m_curAction.m_nActionId == ACTION_NONE) {
        if (!m_actionQueue.IsEmpty())
            InstallNextAction();
        if (m_curAction.m_nActionId == ACTION_NONE) {
            m_scriptsSuspended = FALSE;
            m_idleDelay = 0;
        }
    }
    // The state goes out now and then even unchanged: a peer that missed a change catches up.
    const BOOL bMember = pGame->GetPartySlot(m_id) != -1;
    if (!bSession || bLocal) {
        if ((bMember && m_updateCounter % CGAMESPRITEAI_SCRIPT_SLOT == nId % CGAMESPRITEAI_SCRIPT_SLOT) ||
            m_updateCounter % CGAMESPRITEAI_STATE_SLOT == nId % CGAMESPRITEAI_STATE_SLOT) {
            if (bMember && m_nSequence != CGameAnimationType::SEQ_WALK)
                JumpToPoint(m_pos);
            AIDispatcher().QueueMessage(new CMessageChangeArea(this, m_id, m_id), FALSE);
        }
        if (bMember && m_updateCounter % CGAMESPRITEAI_FATIGUE_SLOT == nId % CGAMESPRITEAI_FATIGUE_SLOT)
            UpdateFatigue();
    }
    const BOOL bRunning = pGame->m_worldTime.m_active != 0;
    // The time out of control runs down while the game runs.
    if (bRunning && m_uncontrollableTimer > 0)
        --m_uncontrollableTimer;
    // Paused: orders are prepared, and only instant actions run.
    if (!bRunning) {
        if (m_interrupt && m_nOrderCountdown > 0 && !m_actionQueue.IsEmpty()) {
            POSITION pos = m_actionQueue.GetHeadPosition();
            const CScriptAction* pFirst = static_cast<const CScriptAction*>(m_actionQueue.GetNext(pos));
            PrepareMoveAction(*pFirst, pos);
        } else {
            PrepareMoveAction(m_curAction, m_actionQueue.GetHeadPosition());
        }
        if (m_curAction.m_nActionId == ACTION_NONE)
            InstallNextAction();
        if (m_interrupt && (m_baseStats.GetFlags() & CGAMESPRITEAI_FLAGS_HOLD_SCRIPTS) == 0)
            InstallNextAction();
        if (IsInstantAction(m_curAction.m_nActionId))
            RunActionStep(FALSE);
        return;
    }
    // The tick is counted, and the order and idle counts run down.
    ++m_updateCounter;
    // Both stop at 0: counted below it they would wrap after 32,768 ticks and hold the
    // scripts for as long again.
    if (m_nOrderCountdown > 0)
        --m_nOrderCountdown;
    if (m_idleDelay > 0)
        --m_idleDelay;
    const BOOL bSlot = ((m_updateCounter ^ nId) & (CGAMESPRITEAI_SCRIPT_SLOT - 1)) == 0;
    BOOL bFacingHold = FALSE;
    // A creature whose morale breaks panics, runs away or goes berserk; one whose morale holds recovers.
    if (!bDead && !CheckMorale()) {
        if (!m_bMoraleBroken) {
            m_bMoraleBroken = TRUE;
            if (bLocal)
                m_bSendChangeArea = TRUE;
            PlaySoundSetString(CGAMESPRITEAI_SOUND_MORALE, TRUE, FALSE, FALSE);
            const LONG r = CrtRand() % 100;
            if (r < 10) {
                DisplayRollFeedback(CGAMESPRITEAI_FEEDBACK_PANIC, 0, 0, 0, 0, 0, 0);
                ForceAction(ForcedAction(CGAMESPRITEAI_PANIC, 0, -1));
                m_baseStats.SetStateFlags(m_baseStats.GetStateFlags() | CGAMESPRITEAI_PANIC_STATE);
            } else if (r < 90) {
                DisplayRollFeedback(CGAMESPRITEAI_FEEDBACK_RUN, 0, 0, 0, 0, 0, 0);
                ForceAction(ForcedAction(CGAMESPRITEAI_RUN_AWAY, CGAMESPRITEAI_FOREVER));
            } else {
                DisplayRollFeedback(CGAMESPRITEAI_FEEDBACK_BERSERK, 0, 0, 0, 0, 0, 0);
                m_bEnemySeen = TRUE;
                ForceAction(ForcedAction(CGAMESPRITEAI_BERSERK, CGAMESPRITEAI_FOREVER));
            }
        }
    } else {
        auto recoverMorale = [&]() {
            if (!m_bMoraleBroken)
                return;
            m_bMoraleBroken = FALSE;
            if (bLocal)
                m_bSendChangeArea = TRUE;
            ClearActions(FALSE);
            AIDispatcher().QueueMessage(new CMessageSetSequence(m_id, m_id), FALSE);
            InstallNextAction();
            m_baseStats.SetStateFlags(m_baseStats.GetStateFlags() & ~CGAMESPRITEAI_PANIC_STATE);
            m_derivedStateFlags &= ~CGAMESPRITEAI_PANIC_STATE;
        };
        // Turning towards an object holds it still.
        if (m_faceCountdown > 0 && m_typeAI.m_nEnemyAlly < CGAMESPRITEAI_ENEMY_SIDE &&
            (m_derivedStateFlags & CGAMESPRITEAI_ASLEEP) == 0 && m_bStopToFace != 0) {
            bFacingHold = TRUE;
            recoverMorale();
            --m_faceCountdown;
            const WORD nIdle = GetIdleSequence();
            if (m_nSequence != nIdle && !IsResting(m_nSequence))
                AIDispatcher().QueueMessage(new CMessageSetAttackSequence((SHORT)nIdle, m_id, m_id), FALSE);
            CGameObjectArray& objects = pGame->GetObjectArray();
            CGameObject* pFaced = nullptr;
            if (objects.GetShareWaiting(m_faceTarget, CGameObjectArray::THREAD_ASYNCH, &pFaced) ==
                CGameObjectArray::SUCCESS) {
                const POINT ptFaced = pFaced->m_pos;
                objects.FreeShare(m_faceTarget, CGameObjectArray::THREAD_ASYNCH, -1);
                if (GetDirectionToPoint(ptFaced) != m_nDirection && m_nSequence != CGameAnimationType::SEQ_SLEEP)
                    AIDispatcher().QueueMessage(new CMessageFacePoint(ptFaced.x, ptFaced.y, m_id, m_id), FALSE);
            }
            if (m_pPath != nullptr)
                AIDispatcher().QueueMessage(new CMessageSetSequence(m_id, m_id), FALSE);
        } else {
            // A living creature recovers its morale.
            if (!bDead)
                recoverMorale();
            // The creature's timers advance.
            if (bSlot)
                AdvanceTimers(1);
            // A sleeping creature shows its sleep.
            if ((m_derivedStateFlags & CGAMESPRITEAI_ASLEEP) != 0 && !IsResting(m_nSequence))
                AIDispatcher().QueueMessage(
                    new CMessageSetAttackSequence(CGameAnimationType::SEQ_SLEEP, m_id, m_id), FALSE);
            // A forced state (panic, confusion, berserk) takes the tick, else the normal one.
            if (!UpdateForcedState(bSlot))
                UpdateNormalTick(bSlot, bDead);
        }
    }
    // Without an animation or a place, or while facing, nothing more happens this tick.
    if (RebuildAnimation() == 0 || m_posVertList == nullptr || bFacingHold)
        return;
    // What may act: alive, under no compulsion, not held, not stopped by another's time stop.
    const BOOL bMayAct = !bDead && !IsUnderCompulsion() && m_nImmobility == 0 &&
                         (m_derivedStateFlags & CGAMESPRITEAI_HELD) == 0 &&
                         (!pGame->m_bTimeStop || pGame->m_nTimeStopObjectId == m_id);
    if (bDead && !IsInstantAction(m_curAction.m_nActionId)) {
        InstallNextAction();
        return;
    }
    // An instant action that goes on is stepped again next tick; the chain is bounded, since
    // the instant list is data.
    int nStep = 0;
    if (bMayAct) {
        RunActionStep(TRUE);
        ++nStep;
    }
    for (; nStep < CGAMEAIBASE_MAX_INSTANT_STEPS && IsInstantAction(m_curAction.m_nActionId); ++nStep) {
        if (nStep > 0 && !AIStatusEnded(m_lastActionStatus))
            break;
        RunActionStep(bMayAct);
    }
}

BOOL CGameSprite::UpdateForcedState(BOOL bSlot)
{
    if (!AllowsScripts())
        return FALSE;
    const DWORD dwState = m_derivedStateFlags;
    const SHORT nCurrent = m_curAction.m_nActionId;
    const BYTE nSide = m_typeAI.m_nEnemyAlly;
    auto forceEmpty = [&]() {
        if (nCurrent != ACTION_NONE)
            ForceAction(CScriptAction());
    };
    if ((dwState & CGAMESPRITEAI_HELPLESS) != 0 || (m_dwDerivedFlags & CGAMESPRITE_DERIVED_HELPLESS) != 0) {
        forceEmpty();
    } else if ((dwState & CGAMESPRITEAI_BERSERK_STATE) != 0 && m_bEnemySeen) {
        UpdateEnemySeen();
        if (nCurrent != CGAMESPRITEAI_ATTACK && nCurrent != CGAMESPRITEAI_BERSERK)
            ForceAction(ForcedAction(CGAMESPRITEAI_BERSERK, CGAMESPRITEAI_FOREVER));
    } else if ((dwState & CGAMESPRITEAI_DISABLED) != 0) {
        forceEmpty();
    } else if ((dwState & CGAMESPRITEAI_CONFUSED) != 0) {
        if (m_updateCounter % CGAMESPRITEAI_SIGHT_SLOT == (DWORD)m_id % CGAMESPRITEAI_SIGHT_SLOT) {
            const LONG r = CrtRand() % 10;
            if (r < 3) {
                ForceAction(ForcedAction(CGAMESPRITEAI_RUN_AWAY, CGAMESPRITEAI_FOREVER));
            } else if (r < 6) {
                ForceAction(CScriptAction());
            } else {
                CScriptAction walk = ForcedAction(CGAMESPRITEAI_RANDOM_WALK);
                walk.m_object2 = CAIObjectType::ANYONE;
                ForceAction(walk);
            }
        }
    } else if (m_bHostileToAll && nCurrent != CGAMESPRITEAI_KEEPS_HOSTILITY) {
        const BYTE nTargetSide = m_curAction.m_object2.m_nEnemyAlly;
        const BOOL bAttacksSide = nCurrent == CGAMESPRITEAI_ATTACK_SIDE;
        BYTE nAgainst = 0;
        if (nSide >= CGAMESPRITEAI_ENEMY_SIDE && !(bAttacksSide && nTargetSide <= CGAMESPRITEAI_GOOD_SIDE))
            nAgainst = CGAMESPRITEAI_GOOD_SIDE;
        else if (nSide <= CGAMESPRITEAI_GOOD_SIDE && !(bAttacksSide && nTargetSide >= CGAMESPRITEAI_ENEMY_SIDE))
            nAgainst = CGAMESPRITEAI_ENEMY_SIDE;
        if (nAgainst != 0) {
            CScriptAction attack = ForcedAction(CGAMESPRITEAI_ATTACK_SIDE, 45, -1);
            attack.m_object2 = CAIObjectType::ANYONE;
            attack.m_object2.m_nEnemyAlly = nAgainst;
            ForceAction(attack);
        }
    } else if ((dwState & CGAMESPRITEAI_CHARMED) != 0 && m_defaultTypeAI.m_nEnemyAlly <= CGAMESPRITEAI_GOOD_SIDE &&
               nSide == CGAMESPRITEAI_CHARMED_SIDE) {
        forceEmpty();
    } else {
        return FALSE;
    }
    m_bForcedLastTick = TRUE;
    ProcessPendingTriggers();
    return TRUE;
}

void CGameSprite::UpdateNormalTick(BOOL bSlot, BOOL bDead)
{
    // The first tick after a forced state drops what the state left.
    if (m_bForcedLastTick) {
        m_bForcedLastTick = FALSE;
        if (m_curAction.m_nActionId != ACTION_NONE)
            ForceAction(CScriptAction());
        ProcessPendingTriggers();
        return;
    }
    UpdateEnemySeen();
    UpdateModalState();
    // A player's order holds the scripts, and the events meanwhile are lost.
    if (m_nOrderCountdown > 0 || m_idleDelay > 0)
        ClearTriggers();
    // The scripts run when no order or idle wait holds them, a dead one's at most once.
    if (bSlot && m_nOrderCountdown <= 0 && m_idleDelay <= 0 && (m_scriptHoldBits & 0x7) == 0 &&
        (!bDead || m_bScriptPassDone)) {
        ++m_scriptEvaluations;
        m_bScriptPassDone = TRUE;
        if (m_curAction.m_nActionId != ACTION_NONE && m_pendingTriggers.IsEmpty() &&
            m_idleEvaluations < IDLE_EVALUATIONS && m_evaluationCooldown <= 0 && !IsOnVisibleScreen()) {
            ++m_idleEvaluations;
        } else {
            if (bDead)
                m_bScriptPassDone = FALSE;
            if (!m_pendingTriggers.IsEmpty())
                m_evaluationCooldown = EVALUATION_COOLDOWN;
            RunScriptPass();
            if (m_evaluationCooldown > 0)
                --m_evaluationCooldown;
            m_idleEvaluations = 0;
        }
        m_nOrderCountdown = 0;
        m_idleDelay = 0;
    }
    if (m_curAction.m_nActionId == ACTION_NONE && !m_actionQueue.IsEmpty())
        InstallNextAction();
}

BOOL CGameSprite::IsOnVisibleScreen() const
{
    if (m_pArea == nullptr)
        return FALSE;
    // The viewport's rectangle moved by the view position, in world pixels.
    const COrvanith& viewport = m_pArea->m_cViewport;
    const RECT& rView = viewport.GetViewportRect();
    LONG xView = 0, yView = 0;
    viewport.GetViewPosition(xView, yView);
    const LONG x = m_pos.x - xView, y = m_pos.y - yView;
    return x >= 0 && x < rView.right - rView.left && y >= 0 && y < rView.bottom - rView.top;
}
