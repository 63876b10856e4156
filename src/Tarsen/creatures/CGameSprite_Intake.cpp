// What a creature takes in: a new current action, its target, an effect; and the state
// queries the AI asks of it. Update thread. Objects other than the creature are touched
// only under the object table's holds, retried while another thread has them.
#include "Tarsen/creatures/CGameSprite.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageSetAttackSequence.h"
#include "Tarsen/messages/CMessageSetCurrentActionId.h"
#include "Tarsen/messages/CMessageSetDisarming.h"
#include "Tarsen/messages/CMessageSetSequence.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CSpell.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Any one of these bits takes control away in IsControllable, whereas the berserk bit below does
// so only while m_bEnemySeen is set.
constexpr DWORD CGAMESPRITEINTAKE_UNCONTROLLABLE_STATES = 0x80 | 0x40 | 0x20 | 0x8 | 0x4;
constexpr DWORD CGAMESPRITEINTAKE_BERSERK = 0x2;
constexpr DWORD CGAMESPRITEINTAKE_ASLEEP = 0x1;
constexpr DWORD CGAMESPRITEINTAKE_HELPLESS = 0x100000;
constexpr DWORD CGAMESPRITEINTAKE_CONFUSED = 0x80000000;
constexpr DWORD CGAMESPRITEINTAKE_CHARMED = 0x2000;
constexpr BYTE CGAMESPRITEINTAKE_CONTROLLABLE_SIDE = 15;
constexpr SHORT CGAMESPRITEINTAKE_SELECT_WEAPON = 92;
constexpr SHORT CGAMESPRITEINTAKE_REMOVE_TRAPS = 28;
constexpr BYTE CGAMESPRITEINTAKE_CONTAINER_PANEL = 8;
constexpr SHORT CGAMESPRITEINTAKE_ORDER_JUST_GIVEN = 73;
constexpr BYTE CGAMESPRITEINTAKE_MARKER_PULSE = 15;
constexpr int CGAMESPRITEINTAKE_FEEDBACK_SLOWED = 14;
constexpr int CGAMESPRITEINTAKE_FEEDBACK_CANNOT_MOVE = 15;
constexpr WORD CGAMESPRITEINTAKE_OPCODE_NEVER_TAKEN = 150;

// The actions that leave a modal state running.
BOOL KeepsModalState(SHORT nId)
{
    // An id missing here makes SetCurrentAction end the modal state, so a new action that should
    // leave it running has to be added.
    static const SHORT s_anKept[] = {0,  10, 13, 18, 22,  23,  30,  33,  36,  63,  83,  84,  85,  89,
                                     90, 99, 183, 215, 233, 234, 236, 249, 252, 257, 273, 274, 293};
    for (SHORT n : s_anKept)
        if (n == nId)
            return TRUE;
    return FALSE;
}

BOOL IsAnnounced(SHORT nId)
{
    // Only these ids are sent to the peers as they are; SetCurrentAction reports a change to any
    // other id as 0.
    return nId == 8 || nId == 108 || nId == 137 || nId == 176 || nId == 198;
}

BOOL IsMoveAction(SHORT nId)
{
    // Used to decide whether a movement restriction is worth telling the player about; it does not
    // stop the action.
    return nId == 22 || nId == 23 || nId == 27 || nId == 89 || nId == 90 || nId == 215;
}

BOOL IsSpellAction(SHORT nId)
{
    return nId == 31 || nId == 95 || nId == 113 || nId == 114 || nId == 181 || nId == 191 || nId == 192;
}

// The classes whose spell lists an action may name.
BOOL IsCastingClass(BYTE nClass)
{
    return nClass == 2 || nClass == 3 || nClass == 4 || nClass == 7 || nClass == 8 || nClass == 10 || nClass == 11;
}

// The effects that still reach a creature behind its effect filter.
BOOL PassesEffectFilter(WORD nOpcode)
{
    return nOpcode == 58 || nOpcode == 146 || nOpcode == 148 || nOpcode == 402;
}

BOOL IsNoneSelector(const CAIObjectType& t)
{
    // All nine fields must equal those of NOONE; a single difference makes it an ordinary
    // creature, which TakeEffect lets take effects.
    const CAIObjectType& n = CAIObjectType::NOONE;
    return t.m_nEnemyAlly == n.m_nEnemyAlly && t.m_nGeneral == n.m_nGeneral && t.m_nRace == n.m_nRace &&
           t.m_nSubRace == n.m_nSubRace && t.m_dwClassMask == n.m_dwClassMask && t.m_nSpecific == n.m_nSpecific &&
           t.m_nAlignment == n.m_nAlignment && t.m_nGender == n.m_nGender && t.m_nInstance == n.m_nInstance;
}

CMessageDispatcher& IntakeDispatcher()
{
    // Follows the application pointer without a test, so the application object must exist before
    // any caller queues a message.
    return g_pTarsenSarnic->m_cMessageDispatcher;
}

} // namespace

// Ends what the old action left behind, tells the peers, and only then stores the new action and
// prepares it. The empty action takes the first part too, which is how ClearAI and
// CancelDialogAction stop a creature.
void CGameSprite::SetCurrentAction(const CScriptAction& action)
{
    COrvGame* pGame = Game();
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    // Read before m_curAction is overwritten, because the trap and destination steps below compare
    // the old id with the new one.
    const SHORT nOld = m_curAction.m_nActionId;
    const SHORT nNew = action.m_nActionId;
    // The panel closes only when this creature is the one that opened the container; another
    // member's new action leaves it up.
    if (nNew != ACTION_NONE && pWorld != nullptr && pGame != nullptr &&
        pWorld->GetBottomPanelId() == CGAMESPRITEINTAKE_CONTAINER_PANEL && pGame->m_nContainerOpener == m_id)
        pWorld->CloseContainerPanel();
    // A new walk, also the retry of one that ended short, searches again even to the same point.
    m_ptLastPathRequest = POINT{-1, -1};
    m_bSwing = FALSE;
    // Zero for the empty action; a real one gets a fresh roll further down.
    m_nSwingDelay = 0;
    m_nActionCounter = 0;
    m_actionTicks = 0;
    m_nSpellPreparation = 0;
    // The counter runs on to its lapse; the spell of an unfinished cast is dropped.
    m_bHoldCastingCounter = FALSE;
    m_bCastingStarted = FALSE;
    // Deleted and cleared together, so that the next action does not free the same spell again.
    delete m_pCastingSpell;
    m_pCastingSpell = nullptr;
    m_interrupt = FALSE;
    m_bSwingThisRound = 0;
    m_bOffHandSwing = FALSE;
    m_nAttackCount = 0;
    m_aCastingWords[0] = 0;
    m_aCastingWords[1] = 0;
    m_nSelectionCount = 0;
    if (m_nModalState != 0 && !KeepsModalState(nNew)) {
        // Kept aside because the state is reset on the next line, while the button test still
        // needs to know which one ended.
        const BYTE nLeft = m_nModalState;
        SetModalState(0, TRUE);
        // Trap detection (2) and state 4 show their button pressed: the bar lets it go.
        COrvGame* pBarGame = Game();
        if ((nLeft == 2 || nLeft == 4) && pBarGame != nullptr && pBarGame->GetGroup()->GetLeader() == m_id) {
            pBarGame->m_cButtonArray.SetPressedType(CORVBUTTONARRAY_BUTTON_NONE);
            pBarGame->m_cButtonArray.RefreshState();
        }
    }
    // Skipped only when nothing follows nothing. The head of the queue goes along with the new
    // action.
    if (nOld != ACTION_NONE || nNew != ACTION_NONE)
        SetPlannedDestination(action, m_actionQueue.GetHeadPosition());
    // Action 92 leaves the saved pair alone, so the weapon noted by an earlier action is still on
    // record while 92 changes the selection.
    if (nNew != CGAMESPRITEINTAKE_SELECT_WEAPON) {
        m_savedWeaponSlot[0] = m_equipment.m_selectedWeapon;
        m_savedWeaponSlot[1] = (BYTE)m_equipment.m_selectedWeaponAbility;
    }
    // Every new remove-traps action says so again: a peer that missed the start learns it.
    if (nNew == CGAMESPRITEINTAKE_REMOVE_TRAPS)
        IntakeDispatcher().QueueMessage(new CMessageSetDisarming(1, m_id, m_id), FALSE);
    else if (nOld == CGAMESPRITEINTAKE_REMOVE_TRAPS && nNew != CGAMESPRITEINTAKE_REMOVE_TRAPS)
        IntakeDispatcher().QueueMessage(new CMessageSetDisarming(0, m_id, m_id), FALSE);
    // ResolveObjects and ResolveSpellClassAndLevel work on this copy, so both have to come after
    // it.
    m_curAction = action;
    m_bMoveNotice1Shown = FALSE;
    m_bMoveNotice2Shown = FALSE;
    // With 8 as the last announced id, a new 23 queues 0; with 0 as the last one, 23 queues
    // nothing.
    if (nNew != m_lastAnnouncedAction) {
        if (IsAnnounced(nNew))
            IntakeDispatcher().QueueMessage(new CMessageSetCurrentActionId(nNew, m_id, m_id), FALSE);
        else if (m_lastAnnouncedAction != 0)
            IntakeDispatcher().QueueMessage(new CMessageSetCurrentActionId(0, m_id, m_id), FALSE);
    }
    // A new action drops the old target. The reticle is turned back to an ellipse only if this
    // creature is selected and controllable, the same condition under which SetTarget put it
    // there.
    if (m_markedTargetId != -1) {
        if (pGame != nullptr && m_bSelected && IsControllable(FALSE)) {
            CGameObject* pMarked = nullptr;
            CGameObjectArray& objects = pGame->GetObjectArray();
            // Each successful share needs its FreeShare with the same id and thread, so the id is
            // cleared only after the block. Unlike in SetTarget, the ids are dropped even if the
            // hold fails.
            if (objects.GetShareWaiting(m_markedTargetId, CGameObjectArray::THREAD_ASYNCH, &pMarked) ==
                CGameObjectArray::SUCCESS) {
                if (pMarked->GetObjectType() == TYPE_SPRITE)
                    static_cast<CGameSprite*>(pMarked)->m_selectionMarker.SetShape(CMARKER_SHAPE_ELLIPSE);
                objects.FreeShare(m_markedTargetId, CGameObjectArray::THREAD_ASYNCH, -1);
            }
        }
        m_markedTargetId = -1;
        m_targetId = -1;
    }
    m_pendingSpell = CResRef();
    m_bPendingCast = FALSE;
    // The empty action stops here: it resolves no objects, rolls no delay and keeps both the
    // prepared projectile and the running sequence.
    if (nNew == ACTION_NONE)
        return;
    delete m_pPreparedProjectile;
    m_pPreparedProjectile = nullptr;
    // Actions listed in this table keep their object selectors unresolved. Without a game there is
    // no list, and the objects are resolved.
    const BOOL bNoDecode = pGame != nullptr &&
                           pGame->m_cRuleTables.GetIds(CRuleTables::IDS_NODECODE).FindById(nNew) != nullptr;
    if (!bNoDecode)
        m_curAction.ResolveObjects(this);
    // The combat statistics carry no speed factor, so the delay is the roll alone.
    m_nSwingDelay = (SHORT)SnRandom(8, 0);
    m_idleSteps = 0;
    // These four sequences play on, so a walk is not broken by a new order; anything else falls
    // back to the idle stance.
    if (m_nSequence != CGameAnimationType::SEQ_DIE && m_nSequence != CGameAnimationType::SEQ_TWITCH &&
        m_nSequence != CGameAnimationType::SEQ_WALK && m_nSequence != CGameAnimationType::SEQ_SLEEP)
        SetIdleSequence();
    if (m_nOrderCountdown > CGAMESPRITEINTAKE_ORDER_JUST_GIVEN)
        m_selectionMarker.m_nCountdownA = CGAMESPRITEINTAKE_MARKER_PULSE;
    if (IsMoveAction(nNew)) {
        // The restriction is only reported here: 2 as unable to move, 1 as slowed. The action
        // stays current either way.
        const SHORT nRestriction = m_derivedStats.m_aStats71[0];
        if (nRestriction == 2)
            DisplayRollFeedback(CGAMESPRITEINTAKE_FEEDBACK_CANNOT_MOVE, 0, 0, 0, 0, 0, 0);
        else if (nRestriction == 1)
            DisplayRollFeedback(CGAMESPRITEINTAKE_FEEDBACK_SLOWED, 0, 0, 0, 0, 0, 0);
    }
    if (IsSpellAction(nNew))
        ResolveSpellClassAndLevel();
}

// Completes a spell action that came without a class or level, writing the class to the low byte
// of m_nParam2, the kit mask above it and the level to m_nParam3.
void CGameSprite::ResolveSpellClassAndLevel()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    // A spell name in the text parameter wins; the numeric id is translated only when the text is
    // empty.
    CResRef resRef(m_curAction.m_sParam1);
    if (m_curAction.m_sParam1.IsEmpty())
        SpellIdToResRef(m_curAction.m_nParam1, resRef);
    if (resRef == CResRef() || pGame->GetSpellListType(resRef) != 1)
        return;
    BYTE nClass = (BYTE)(m_curAction.m_nParam2 & 0xFF);
    // An action that already carries both a class and a level is taken as it stands.
    if (nClass != 0 && (m_curAction.m_nParam3 & 0xFF) != 0)
        return;
    // The second byte holds the kit: m_nParam2 of 0x0203 reads as class 3 and kit byte 2.
    const BYTE nKitByte = (BYTE)((m_curAction.m_nParam2 >> 8) & 0xFF);
    const BYTE nKitIndex = pGame->m_cRuleTables.GetKitIndex(nClass, nKitByte);
    CSpell spell(resRef);
    const BOOL bDemanded = spell.Demand();
    DWORD dwDomain = 0;
    DWORD nLevel = 0;
    if (!CheckSpellMemorized(resRef, nClass, dwDomain, nLevel)) {
        const WORD nType = bDemanded ? spell.GetSpellType() : 0;
        // For a spell not found memorized, the class follows from the spell's own type. Any other
        // type, or a spell that could not be loaded, gives class 0, which IsCastingClass refuses
        // below.
        nClass = nType == 1 ? 11 : nType == 2 ? 3 : 0;
        nLevel = bDemanded ? spell.GetLevel() : 0;
    }
    // Script and spell data name the class and level: a wrong one is reported and leaves
    // the action as it came.
    CString sReport;
    if (!IsCastingClass(nClass))
        sReport.Format("Error setting action for %s (%s): could not find spell (%s) in any spell casting class.",
                       GetName().GetString(), GetScriptNameText().GetString(), resRef.GetResRefBuffer().szName);
    else if (nLevel > 9)
        sReport = "Error setting action: Invalid spell level.";
    if (sReport.IsEmpty()) {
        // Kit mask 0x80 and class 3 are packed as 0x8003.
        m_curAction.m_nParam2 = (LONG)((pGame->m_cRuleTables.GetKitMask(nClass, nKitIndex) << 8) | nClass);
        m_curAction.m_nParam3 = (LONG)nLevel;
    } else {
        SnReport(__LINE__, __FILE__, sReport);
    }
    // Pairs with a successful Demand only, and comes after the last read of the spell's data.
    if (bDemanded)
        spell.Release();
}

// Empties the queue and the triggers first, then runs the empty action through SetCurrentAction so
// that modal state, marks and peers are brought up to date as for any other change.
void CGameSprite::ClearAI(BOOL bSetIdle)
{
    ClearActions(FALSE);
    ClearTriggers();
    SetCurrentAction(CScriptAction());
    m_curAction = CScriptAction();
    if (!bSetIdle)
        return;
    const WORD nIdle = GetIdleSequence();
    const BYTE nListType = m_animation != nullptr ? m_animation->GetListType() : 0;
    // Nothing is queued when the creature already idles, or is dying, twitching or asleep.
    if (m_nSequence != nIdle && m_nSequence != CGameAnimationType::SEQ_DIE &&
        m_nSequence != CGameAnimationType::SEQ_TWITCH && m_nSequence != CGameAnimationType::SEQ_SLEEP && nListType != 2)
        IntakeDispatcher().QueueMessage(new CMessageSetAttackSequence((SHORT)nIdle, m_id, m_id), FALSE);
}

// Moves the reticle from the former target to the new one; null clears the target to -1, and
// naming the current target again changes nothing.
void CGameSprite::SetTarget(CGameObject* pTarget)
{
    const LONG nNewId = pTarget != nullptr ? pTarget->GetId() : -1;
    if (nNewId == m_markedTargetId)
        return;
    COrvGame* pGame = Game();
    const BOOL bShowsMarkers = m_bSelected && IsControllable(FALSE);
    if (m_markedTargetId != -1 && pGame != nullptr) {
        CGameObjectArray& objects = pGame->GetObjectArray();
        CGameObject* pFormer = nullptr;
        // If the former target cannot be held, both ids stay as they were, so mark and record
        // still agree and a later call can try again.
        if (objects.GetShareWaiting(m_markedTargetId, CGameObjectArray::THREAD_ASYNCH, &pFormer) !=
            CGameObjectArray::SUCCESS)
            return;
        if (bShowsMarkers && pFormer->GetObjectType() == TYPE_SPRITE)
            static_cast<CGameSprite*>(pFormer)->m_selectionMarker.SetShape(CMARKER_SHAPE_ELLIPSE);
        // Freed while m_markedTargetId still names the former target; replacing the id first would
        // release the wrong object.
        objects.FreeShare(m_markedTargetId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    // The new target is written to without a share being taken here, so the caller must hold it.
    if (pTarget != nullptr && bShowsMarkers && pTarget->GetObjectType() == TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pTarget);
        pSprite->m_selectionMarker.SetShape(CMARKER_SHAPE_RETICLE);
        if (m_actionTicks == 0 && m_nOrderCountdown > CGAMESPRITEINTAKE_ORDER_JUST_GIVEN)
            pSprite->m_selectionMarker.m_nCountdownA = CGAMESPRITEINTAKE_MARKER_PULSE;
    }
    m_markedTargetId = nNewId;
    m_targetId = nNewId;
}

void CGameSprite::AddEffect(CGameEffect* pEffect, BYTE nList, BOOL bNoSave, BOOL bImmediateApply)
{
    // bNoSave arrives as bForce, which keeps an effect even when CheckAdd turns it down. The
    // returned clock is dropped.
    TakeEffect(pEffect, nList, bNoSave, bImmediateApply);
}

// Takes ownership of pEffect: it ends up deleted or in one of the two lists, so the caller must
// not use it afterwards. Returns the world clock, or what RebuildAnimation returns when the clock
// stands at 0.
LONG CGameSprite::TakeEffect(CGameEffect* pEffect, BYTE nList, BOOL bForce, BOOL bApplyNow)
{
    COrvGame* pGame = Game();
    const LONG nClock = pGame != nullptr ? (LONG)pGame->m_worldTime.m_active : 0;
    if (pEffect == nullptr)
        return nClock;
    // These refusals come before the saving throws, and bForce does not lift them.
    const BOOL bRefused = pEffect->m_opcode == CGAMESPRITEINTAKE_OPCODE_NEVER_TAKEN ||
                          ((m_dwDerivedFlags & CGAMESPRITE_DERIVED_EFFECT_FILTER) != 0 &&
                           !PassesEffectFilter((WORD)pEffect->m_opcode)) ||
                          IsNoneSelector(GetAIType());
    if (bRefused) {
        delete pEffect;
        return nClock;
    }
    // Runs for forced effects as well; bForce only overrides its answer.
    const BOOL bPasses = pEffect->CheckAdd(this, &m_saveRolls[0], &m_saveRolls[1], &m_saveRolls[2], &m_saveRolls[3],
                                           &m_percentRoll);
    if (!bPasses && !bForce) {
        delete pEffect;
        return nClock;
    }
    m_bEffectsChanged = TRUE;
    if (bApplyNow) {
        // Readers during the update see the statistics from before it.
        m_derivedStatsSnapshot = m_derivedStats;
        pEffect->Update(this);
    }
    // An effect that finished in its first update is freed at once. One not applied now is listed
    // without looking at m_done.
    if (bApplyNow && pEffect->m_done) {
        delete pEffect;
    } else if (nList == 2 || pEffect->GetTimingMode() == CGAMEEFFECT_TIMING_WHILE_EQUIPPED) {
        m_equippedEffects.AddTail(pEffect);
    } else {
        m_aEffects.AddTail(pEffect);
    }
    // With the clock stopped nothing else would rebuild the statistics before the player
    // looks at them.
    if (bApplyNow && nClock == 0)
        return RebuildAnimation();
    return nClock;
}

void CGameSprite::CancelDialogAction()
{
    const SHORT nId = m_curAction.m_nActionId;
    // 139 is cancelled here too, although it is not among the announced ids.
    if (nId != 8 && nId != 137 && nId != 139 && nId != 198)
        return;
    SetCurrentAction(CScriptAction());
    IntakeDispatcher().QueueMessage(new CMessageSetSequence(m_id, m_id), FALSE);
}


// Each test is a veto, and control is granted only when none applies. bIgnoreOwner lifts the
// ownership test alone, which matters only in an open network session.
BOOL CGameSprite::IsControllable(BOOL bIgnoreOwner)
{
    COrvGame* pGame = Game();
    if (!bIgnoreOwner && g_pTarsenSarnic->cNetwork.GetSessionOpen() && !IsLocallyControlled())
        return FALSE;
    if ((m_derivedStateFlags & CGAMESPRITE_STATE_DEAD) != 0 || m_uncontrollableTimer > 0)
        return FALSE;
    const BYTE nSide = GetAIType().m_nEnemyAlly;
    if (nSide > CGAMESPRITEINTAKE_CONTROLLABLE_SIDE || m_bMoraleBroken)
        return FALSE;
    const DWORD dwState = m_derivedStateFlags;
    if ((dwState & CGAMESPRITEINTAKE_UNCONTROLLABLE_STATES) != 0 ||
        ((dwState & CGAMESPRITEINTAKE_BERSERK) != 0 && m_bEnemySeen))
        return FALSE;
    if (m_bHostileToAll || (dwState & (CGAMESPRITEINTAKE_ASLEEP | CGAMESPRITEINTAKE_HELPLESS | CGAMESPRITEINTAKE_CONFUSED)) != 0)
        return FALSE;
    // A charmed creature on side 2 is out of control, while one on side 5 or 7 still obeys.
    if ((dwState & CGAMESPRITEINTAKE_CHARMED) != 0 && nSide != 7 && nSide != 5)
        return FALSE;
    // During a time stop only the creature named by m_nTimeStopObjectId can be ordered.
    if (pGame != nullptr && pGame->m_bTimeStop && pGame->m_nTimeStopObjectId != m_id)
        return FALSE;
    return (m_dwDerivedFlags & CGAMESPRITE_DERIVED_HELPLESS) == 0;
}
