// The per-tick AI of a scripted object. Its script chance comes on one update in 16, when
// (update counter XOR id) AND 15 is 0; a busy object uses it only after an event, for five
// chances after that, or after 120 skipped ones. The levels 0 to 6 are evaluated in order
// into one response while each ends in the continue action. One action step runs per update,
// followed by the "Instant" actions, each only after the one before ended and at most 64 in
// all, so that no list of ids from data can hold the update thread.
#include "Tarsen/objects/CGameAIBase.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/scripts/CScript.h"
#include "Tarsen/scripts/CScriptResponse.h"
#include "platform/Random.h"

namespace {

// Actions with which level 0 alone keeps the object (orders the player gave).
constexpr SHORT CGAMEAIBASE_ACTION_LEVEL_0_ORDER_A = 27;
constexpr SHORT CGAMEAIBASE_ACTION_LEVEL_0_ORDER_B = 87;
constexpr SHORT CGAMEAIBASE_ACTION_LEVEL_0_ORDER_BY_PARAM = 23; // with its third parameter 1
// Ends an instant chain in a session.
constexpr SHORT CGAMEAIBASE_ACTION_ENDS_CHAIN_IN_SESSION = 110;

BOOL StatusEnded(SHORT nStatus)
{
    return nStatus == CGameAIBase::ACTION_STATUS_COMPLETED || nStatus == CGameAIBase::ACTION_STATUS_FAILED ||
           nStatus == CGameAIBase::ACTION_STATUS_ABORTED;
}

} // namespace

BOOL CGameAIBase::IsScriptChance() const
{
    return ((m_updateCounter ^ (DWORD)m_id) & (SCRIPT_RHYTHM - 1)) == 0;
}

void CGameAIBase::InstallNextIfIdle()
{
    if (m_curAction.m_nActionId != ACTION_NONE)
        return;
    CScriptAction next;
    GetNextAction(next);
    SetCurrentAction(next);
    m_interrupt = FALSE;
}

void CGameAIBase::RunActionChain(BOOL bFirstAnyway)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    const CIdsTable& instant = pGame->m_cRuleTables.GetIds(CRuleTables::IDS_INSTANT);
    const BOOL bSession = g_pTarsenSarnic->cNetwork.GetSessionOpen();
    for (int nStep = 0; nStep < CGAMEAIBASE_MAX_INSTANT_STEPS; ++nStep) {
        if (nStep > 0 || !bFirstAnyway) {
            const SHORT nId = m_curAction.m_nActionId;
            if (instant.FindById(nId) == nullptr)
                return;
            if (nId == CGAMEAIBASE_ACTION_ENDS_CHAIN_IN_SESSION && bSession)
                return;
            // An instant action that goes on is stepped again next update, not now.
            if (nStep > 0 && !StatusEnded(m_lastActionStatus))
                return;
        }
        ProcessCurrentAction();
    }
}

void CGameAIBase::UpdateScripts()
{
    if (!IsLocallyControlled())
        return;
    if (m_curAction.m_nActionId == ACTION_NONE) {
        if (!m_actionQueue.IsEmpty())
            InstallNextIfIdle();
        if (m_curAction.m_nActionId == ACTION_NONE)
            m_scriptsSuspended = FALSE;
    }
    m_random = CrtRand() % CRT_RAND_MAX;
    COrvGame* pGame = Game();
    const BOOL bClockRuns = pGame != nullptr && pGame->m_worldTime.m_active != 0;
    if (!bClockRuns && !m_forceEvaluation) {
        InstallNextIfIdle();
        RunActionChain(FALSE);
        return;
    }
    ++m_updateCounter;
    const BOOL bChance = IsScriptChance();
    if (bChance)
        AdvanceTimers(1);
    if (bChance || m_forceEvaluation || m_forceEvaluation2) {
        ++m_scriptEvaluations;
        m_forceEvaluation = FALSE;
        m_forceEvaluation2 = FALSE;
        if (m_curAction.m_nActionId != ACTION_NONE && m_pendingTriggers.IsEmpty() &&
            m_idleEvaluations < IDLE_EVALUATIONS && m_evaluationCooldown <= 0) {
            ++m_idleEvaluations;
        } else {
            if (!m_pendingTriggers.IsEmpty())
                m_evaluationCooldown = EVALUATION_COOLDOWN;
            EvaluateScripts();
            if (m_evaluationCooldown > 0)
                --m_evaluationCooldown;
            m_idleEvaluations = 0;
        }
    }
    InstallNextIfIdle();
    if (m_posVertList == nullptr)
        return;
    RunActionChain(TRUE);
}

void CGameAIBase::EvaluateScripts()
{
    if (m_scriptsSuspended || m_lastActionStatus == ACTION_STATUS_RUNNING)
        return;
    ProcessPendingTriggers();
    COrvGame* pGame = Game();
    // Each level's response is kept here, not made anew on the heap for every pass.
    CScriptResponse level0;
    const BOOL bLevel0 = m_scripts[0] != nullptr;
    if (bLevel0)
        m_scripts[0]->Evaluate(m_pendingTriggers, this, level0);

    const SHORT nCurrent = m_curAction.m_nActionId;
    const BOOL bPartyOff = pGame != nullptr && !pGame->m_bPartyAI && pGame->GetPartySlot(m_id) != -1;
    if (bPartyOff || nCurrent == CGAMEAIBASE_ACTION_LEVEL_0_ORDER_A || nCurrent == CGAMEAIBASE_ACTION_LEVEL_0_ORDER_B ||
        (nCurrent == CGAMEAIBASE_ACTION_LEVEL_0_ORDER_BY_PARAM && m_curAction.m_nParam3 == 1)) {
        if (level0.GetCount() > 0) {
            level0.m_scriptNum = 0;
            ApplyResponse(&level0, TRUE, TRUE);
            DestroyPendingTriggers();
        }
        return;
    }

    CScriptResponse total;
    SHORT nLastLevel = 0;
    BOOL bGoOn = TRUE;
    if (bLevel0) {
        total.Append(level0);
        bGoOn = level0.GetCount() == 0 || level0.LastActionIs(ACTION_NOOP_36);
    }
    if (GetObjectType() == TYPE_SPRITE) {
        const CGameSprite* pSprite = static_cast<const CGameSprite*>(this);
        if ((pSprite->m_derivedStateFlags & CGAMESPRITE_STATE_SCRIPTS_LEVEL_0) != 0 &&
            pSprite->m_baseTypeAI.m_nEnemyAlly != pSprite->m_defaultTypeAI.m_nEnemyAlly)
            bGoOn = FALSE;
    }
    for (SHORT nLevel = 1; nLevel <= SCRIPT_LEVEL_LAST && bGoOn; ++nLevel) {
        CScript* pScript = m_scripts[nLevel];
        if (pScript == nullptr || pScript->GetCount() == 0)
            continue;
        CScriptResponse response;
        pScript->Evaluate(m_pendingTriggers, this, response);
        total.Append(response);
        nLastLevel = nLevel;
        bGoOn = response.GetCount() == 0 || response.LastActionIs(ACTION_NOOP_36);
    }
    // Without an action the events stay pending for the next pass.
    if (total.GetCount() == 0)
        return;
    total.m_scriptNum = nLastLevel;
    ApplyResponse(&total, TRUE, TRUE);
    DestroyPendingTriggers();
}

void CGameAIBase::ApplyResponse(const CScriptResponse* pResponse, BOOL bCheckSame, BOOL bClearFirst)
{
    // The response running stays when its block fires again, whichever response was picked.
    if (bCheckSame && m_curResponseSetNum >= 0 && m_curScriptNum >= 0 &&
        m_curResponseSetNum == pResponse->m_responseSetNum && m_curScriptNum == pResponse->m_scriptNum)
        return;
    if (bClearFirst)
        ClearActions(FALSE);
    m_curResponseNum = pResponse->m_responseNum;
    m_curResponseSetNum = pResponse->m_responseSetNum;
    m_curScriptNum = pResponse->m_scriptNum;
    m_interrupt = TRUE;
    for (int i = 0; i < pResponse->GetCount(); ++i)
        AddAction(*pResponse->GetAction(i));
}

void CGameAIBase::ProcessCurrentAction()
{
    const SHORT nStatus = ExecuteAction();
    CScriptAction next;
    if (StatusEnded(nStatus)) {
        GetNextAction(next);
        SetCurrentAction(next);
        if (m_curAction.m_nActionId == ACTION_NONE) {
            m_curResponseNum = -1;
            m_curResponseSetNum = -1;
            m_curScriptNum = -1;
        }
    } else if (nStatus == ACTION_STATUS_PREEMPTIBLE && m_interrupt) {
        ++m_actionTicks;
        GetNextAction(next);
        SetCurrentAction(next);
    } else {
        ++m_actionTicks;
    }
}
