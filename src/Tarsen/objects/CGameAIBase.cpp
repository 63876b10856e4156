// A scripted object owns its scripts, its queued actions, its pending triggers and its timers;
// the current action is a value of its own. Other objects are reached only by id through the
// object table from the update thread and released before returning, except the target that
// AcquireTarget hands to its caller. What another object or machine must see travels as a
// game message.
#include "Tarsen/objects/CGameAIBase.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/CGameObjectNameTable.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageQueueAction.h"
#include "Tarsen/messages/CMessageSetLastTriggerObject.h"
#include "Tarsen/messages/CMessageSetBaseReaction.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/scripts/CScript.h"
#include "Tarsen/scripts/CScriptTrigger.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/CResRef.h"

namespace {

// Both units are multiplied by the area's sight range: a range of 14 gives 448 for sight and 672
// for shouts.
constexpr SHORT CGAMEAIBASE_SIGHT_UNIT = 32;
constexpr SHORT CGAMEAIBASE_SHOUT_UNIT = 48;

constexpr BYTE X = CGAMEAIBASE_TERRAIN_BLOCKED;
constexpr BYTE P = CGAMEAIBASE_TERRAIN_PASSABLE;
// Codes 0, 10 and 13 block walking lines; 8, 12 and 14 block sight as well.
constexpr BYTE s_aTerrainTable[CGAMEAIBASE_TERRAIN_CODES] = {X, P, P, P, P, P, P, P, P, P, X, P, P, X, P, P};
constexpr BYTE s_aVisibleTerrainTable[CGAMEAIBASE_TERRAIN_CODES] = {X, P, P, P, P, P, P, P, X, P, X, P, X, X, X, P};

// Actions that survive ClearActions (1): those a creature must finish once begun.
constexpr SHORT s_aKeptOnClear[] = {31, 95, 113, 114, 160, 181, 191, 192};

// Triggers that set a remembered object, with its index.
struct CRememberedTrigger {
    SHORT nTriggerId;
    int nIndex;
};
// An id that is also in "SVTRIOBJ" sets index 7 besides its own: a 0x0006 listed there fills
// indexes 1 and 7.
constexpr CRememberedTrigger s_aRememberedTriggers[] = {{0x0003, 6}, {0x0006, 1}, {0x0007, 9}, {0x002F, 10}};
constexpr int CGAMEAIBASE_REMEMBERED_BY_LIST = 7; // any trigger of "SVTRIOBJ"

constexpr DWORD CGAMEAIBASE_STATE_UNTARGETABLE_FAR = 0x40000;
constexpr BYTE CGAMEAIBASE_RACE_HATED_CLASS = 0x80; // class mask bit of the hated-race test

BOOL KeptOnClear(SHORT nActionId)
{
    for (SHORT nKept : s_aKeptOnClear)
        if (nKept == nActionId)
            return TRUE;
    return FALSE;
}

BOOL InParty(COrvGame* pGame, LONG nId)
{
    return pGame != nullptr && nId != -1 && pGame->GetPartySlot(nId) != -1;
}

// A position in search-map cells.
POINT Cell(const POINT& pt)
{
    return {pt.x / CGAMEAREA_CELL_WIDTH, pt.y / CGAMEAREA_CELL_HEIGHT};
}

// The cell at a position of the table counted row by row; the default outside it.
LONG TableAtPosition(const C2daTable& table, LONG nPosition)
{
    const LONG nWidth = table.GetWidth();
    // The width test also keeps the division below from a zero divisor. In a table five wide,
    // position 7 is column 2 of row 1; position -1 takes the default.
    if (nPosition < 0 || nWidth <= 0 || nPosition >= nWidth * (LONG)table.GetHeight())
        return C2daTable::ToInt(table.GetDefault());
    return table.GetInt((int)(nPosition % nWidth), (int)(nPosition / nWidth));
}

} // namespace

COrvGame* CGameAIBase::Game()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

CGameAIBase::CGameAIBase()
{
    m_objectType = TYPE_AIBASE;
    for (int i = 0; i < CGAMEAIBASE_REMEMBERED_OBJECTS; ++i)
        if (i != REMEMBERED_NEVER_SET)
            m_rememberedObjects[i] = CAIObjectType::NOONE;
    memset(m_scriptName, 0, sizeof(m_scriptName));
    // Random starts spread the idle objects' forced evaluations over the updates.
    m_idleEvaluations = (SHORT)(CrtRand() % IDLE_EVALUATIONS);
    m_random = CrtRand() % CRT_RAND_MAX;
    m_pendingTriggers.AddTail(new CScriptTrigger(TRIGGER_CREATED, 0));
}

CGameAIBase::~CGameAIBase()
{
    DestroyPendingTriggers();
    DestroyQueue();
    while (!m_timers.IsEmpty())
        delete static_cast<CGameAIBaseTimer*>(m_timers.RemoveHead());
    for (CScript*& pScript : m_scripts) {
        delete pScript;
        pScript = nullptr;
    }
}

BOOL CGameAIBase::EnterWithScript(const CResRef& script)
{
    // The script goes in before the table entry, so an object found through the table already has
    // it. On FALSE the caller deletes the object, and the destructor frees the script with it.
    SetScript(SCRIPT_LEVEL_LAST, new CScript(script));
    COrvGame* pGame = Game();
    return pGame != nullptr && pGame->GetObjectArray().Add(&m_id, this, -1) == CGameObjectArray::SUCCESS;
}

void CGameAIBase::DestroyQueue()
{
    while (!m_actionQueue.IsEmpty())
        delete static_cast<CScriptAction*>(m_actionQueue.RemoveHead());
}

void CGameAIBase::DestroyPendingTriggers()
{
    while (!m_pendingTriggers.IsEmpty())
        delete static_cast<CScriptTrigger*>(m_pendingTriggers.RemoveHead());
}

// Ends in one of three ways: the area's pass takes over the deletion and the object lives on for
// now; the id leaves the object table and the object is destroyed; or an object without an id is
// destroyed directly.
void CGameAIBase::RemoveFromArea()
{
    // Scripts of the area no longer find it by its name (an entry of another object stays).
    if (m_pArea != nullptr && m_id != -1)
        m_pArea->GetObjectNameTable()->Remove(GetScriptNameText(), TRUE, m_id);
    CGameObject::RemoveFromArea();
    COrvGame* pGame = Game();
    // Inside an area's pass the pass still holds the object: it goes when the pass ends.
    if (pGame != nullptr && m_id != -1 && pGame->DeferDelete(m_id))
        return;
    if (pGame != nullptr && m_id != -1) {
        // Waits while another thread shares the object; the update thread's own holds do not count.
        const BYTE nResult = pGame->GetObjectArray().DeleteWaiting(m_id, CGameObjectArray::THREAD_ASYNCH);
        SN_ASSERT(nResult == CGameObjectArray::SUCCESS, "rc == CGameObjectArray::SUCCESS");
    }
    delete this;
}

BOOL CGameAIBase::CompressTime(DWORD nDeltaTime)
{
    // Whole seconds only: at 15 ticks a second, 100 ticks take 6 seconds off the timers and the
    // last 10 ticks are dropped.
    AdvanceTimers((LONG)(nDeltaTime / CTimerWorld::TIMESCALE_MSEC_PER_SEC));
    return TRUE;
}

// Works on the waiting actions only; the current action is left alone. A queue of 7, 31 and 83
// cleared with bKeepSome = 1 keeps 31 and returns 1.
SHORT CGameAIBase::ClearActions(BOOL bKeepSome)
{
    POSITION pos = m_actionQueue.GetHeadPosition();
    while (pos != nullptr) {
        POSITION posThis = pos;
        // GetNext moves pos on before the entry is removed, so the walk never continues from a
        // freed node.
        CScriptAction* pAction = static_cast<CScriptAction*>(m_actionQueue.GetNext(pos));
        if (bKeepSome == 1 && KeptOnClear(pAction->m_nActionId))
            continue;
        m_actionQueue.RemoveAt(posThis);
        delete pAction;
    }
    if (m_actionQueue.IsEmpty()) {
        m_curResponseNum = -1;
        m_curResponseSetNum = -1;
        m_curScriptNum = -1;
        return -1;
    }
    return (SHORT)m_actionQueue.GetCount();
}

void CGameAIBase::InsertAction(const CScriptAction& action)
{
    m_actionQueue.AddHead(new CScriptAction(action));
}

void CGameAIBase::AddAction(const CScriptAction& action)
{
    m_actionQueue.AddTail(new CScriptAction(action));
}

void CGameAIBase::AddEffect(CGameEffect* pEffect, BYTE nList, BOOL bNoSave, BOOL bImmediateApply)
{
    delete pEffect;
}

void CGameAIBase::ClearAI(BOOL bFlag)
{
    ClearActions(FALSE);
    ClearTriggers();
    // SetCurrentAction is virtual and also resets the tick count and the interrupt flag; the plain
    // assignment after it leaves the current action empty whatever an override did.
    SetCurrentAction(CScriptAction());
    m_curAction = CScriptAction();
}

void CGameAIBase::SetCurrentAction(const CScriptAction& action)
{
    m_actionTicks = 0;
    m_interrupt = FALSE;
    m_curAction = action;
    if (m_curAction.m_nActionId == ACTION_NONE)
        return;
    COrvGame* pGame = Game();
    const BOOL bNoDecode = pGame != nullptr &&
                           pGame->m_cRuleTables.GetIds(CRuleTables::IDS_NODECODE).FindById(m_curAction.m_nActionId) !=
                               nullptr;
    if (!bNoDecode)
        m_curAction.ResolveObjects(this);
}

void CGameAIBase::SetScript(SHORT nLevel, CScript* pScript)
{
    // A level outside 0 to 6 is turned away without taking the script, which stays the caller's.
    if (nLevel < 0 || nLevel >= CGAMEAIBASE_SCRIPT_LEVELS)
        return;
    // Setting the same script again must not delete it; a null script empties the level.
    if (m_scripts[nLevel] != pScript)
        delete m_scripts[nLevel];
    m_scripts[nLevel] = pScript;
}

// Takes actions off the head until one is this object's own. From a queue of an empty action, an
// 83 for another actor and an own 7, it deletes the first, sends the second away and returns the
// 7.
void CGameAIBase::GetNextAction(CScriptAction& action)
{
    COrvGame* pGame = Game();
    while (!m_actionQueue.IsEmpty()) {
        CScriptAction* pHead = static_cast<CScriptAction*>(m_actionQueue.RemoveHead());
        if (pHead->m_nActionId == ACTION_NONE) {
            delete pHead;
            continue;
        }
        action = *pHead;
        delete pHead;
        const CAIObjectType& actor = action.m_actor;
        // An actor of plain ANYONE, with no name and no special-case function, stands for this
        // object itself; one nonzero function is enough to send the action down the other path.
        BOOL bChain = FALSE;
        for (BYTE nFunction : actor.m_aSpecialCase)
            bChain = bChain || nFunction != 0;
        if (actor == CAIObjectType::ANYONE && actor.m_sName.IsEmpty() && !bChain)
            return;
        // Another actor's action: handed to it where it is controlled, never run here.
        CAIObjectType resolved(actor);
        resolved.Resolve(this);
        CGameObject* pActor = resolved.GetShareObjectOfType(this, TYPE_AIBASE, FALSE);
        // An actor that cannot be found as a scripted object loses the action: it is already off
        // the queue, and the loop goes on.
        if (pActor != nullptr && pGame != nullptr) {
            const LONG nActorId = pActor->GetId();
            // The receiver then finds ANYONE as the actor and takes the action as its own; with
            // the old selector it would search for the actor again.
            action.m_actor = CAIObjectType::ANYONE;
            action.m_dwFlags |= CSCRIPTACTION_FLAG_FORWARDED;
            g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageQueueAction(action, nActorId, m_id),
                                                               FALSE);
            pGame->GetObjectArray().FreeShare(nActorId, CGameObjectArray::THREAD_ASYNCH, -1);
        }
    }
    // The output may still hold the last action handed away, so it is cleared to tell the caller
    // that nothing is left.
    action = CScriptAction();
}

void CGameAIBase::AdvanceTimers(LONG nSeconds)
{
    POSITION pos = m_timers.GetHeadPosition();
    while (pos != nullptr) {
        POSITION posThis = pos;
        CGameAIBaseTimer* pTimer = static_cast<CGameAIBaseTimer*>(m_timers.GetNext(pos));
        // In 64 bits: a jump of years must not wrap a timer that ran out back into the future.
        const int64_t nLeft = (int64_t)pTimer->m_nSecondsLeft - nSeconds;
        // A timer with 3 seconds left keeps 1 after 2 seconds and goes off when the next second
        // leaves 0. The upper clamp matters only for a negative nSeconds, which lengthens the
        // timers.
        if (nLeft >= 1) {
            pTimer->m_nSecondsLeft = (LONG)std::min<int64_t>(nLeft, INT32_MAX);
            continue;
        }
        m_pendingTriggers.AddTail(new CScriptTrigger(TRIGGER_TIMER_EXPIRED, pTimer->m_nTimerId));
        m_timers.RemoveAt(posThis);
        delete pTimer;
    }
}

// At most one timer has a given id: a running one gets the new time and keeps its place in the
// list. A time of 0 is accepted and goes off at the next AdvanceTimers.
void CGameAIBase::StartTimer(BYTE nTimerId, LONG nSeconds)
{
    for (POSITION pos = m_timers.GetHeadPosition(); pos != nullptr;) {
        CGameAIBaseTimer* pTimer = static_cast<CGameAIBaseTimer*>(m_timers.GetNext(pos));
        if (pTimer->m_nTimerId == nTimerId) {
            pTimer->m_nSecondsLeft = nSeconds;
            return;
        }
    }
    CGameAIBaseTimer* pTimer = new CGameAIBaseTimer;
    pTimer->m_nTimerId = nTimerId;
    pTimer->m_nSecondsLeft = nSeconds;
    m_timers.AddTail(pTimer);
}

void CGameAIBase::ClearTriggers()
{
    // Triggers about to be destroyed still leave their traces first, such as the last attacker.
    // Without a game they are only destroyed.
    ProcessPendingTriggers();
    DestroyPendingTriggers();
}

void CGameAIBase::AddTrigger(const CScriptTrigger& trigger)
{
    m_pendingTriggers.AddTail(new CScriptTrigger(trigger));
}

void CGameAIBase::Remember(int nIndex, const CAIObjectType& type, SHORT nTriggerId)
{
    // An unchanged selector sends nothing, so repeated attacks by one object do not repeat the
    // message. The index is not checked here and must be from 0 to 14.
    if (m_rememberedObjects[nIndex] == type)
        return;
    m_rememberedObjects[nIndex] = type;
    if (g_pTarsenSarnic == nullptr)
        return;
    // The machine that controls the object must remember the same one; the kind names the
    // index there, so a list trigger whose id chooses another index is sent as index 7's.
    const SHORT nKind = CMessageSetLastTriggerObject::IndexOfKind(nTriggerId) == nIndex ? nTriggerId : 0;
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageSetLastTriggerObject(type, nKind, m_id, m_id), FALSE);
}

// Takes in each trigger once and leaves it in the list, marked, so that the scripts can still be
// matched against it; ClearTriggers is one way it goes.
void CGameAIBase::ProcessPendingTriggers()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    // True for four ticks in a row, such as 3,600 to 3,603, so several passes can queue this
    // message; each carries the same value, 11.
    if ((pGame->m_worldTime.m_gameTime / 4) % REACTION_WINDOW == 0)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageSetBaseReaction(REACTION_BASE + 1, m_id, m_id), FALSE);
    const CIdsTable& rememberedByList = pGame->m_cRuleTables.GetIds(CRuleTables::IDS_SVTRIOBJ);
    for (POSITION pos = m_pendingTriggers.GetHeadPosition(); pos != nullptr;) {
        CScriptTrigger* pTrigger = static_cast<CScriptTrigger*>(m_pendingTriggers.GetNext(pos));
        if ((pTrigger->m_dwFlags & CSCRIPTTRIGGER_FLAG_PROCESSED) != 0)
            continue;
        pTrigger->m_dwFlags |= CSCRIPTTRIGGER_FLAG_PROCESSED;
        const SHORT nId = pTrigger->m_nTriggerId;
        // An attack within the party still sets the last value and raises the pause event; only
        // remembering the attacker is left out.
        if (nId == TRIGGER_ATTACKED_BY) {
            m_lastTriggerValue = pTrigger->m_nParam1;
            AutoPauseEvent(2);
            // Party members fighting each other are no one's last attacker.
            if (!(InParty(pGame, m_id) && InParty(pGame, pTrigger->m_object.m_nInstance)))
                Remember(REMEMBERED_LAST_ATTACKER, pTrigger->m_object, nId);
        } else if (nId == TRIGGER_HIT_BY) {
            m_lastTriggerValue = pTrigger->m_nParam1;
            AutoPauseEvent(4);
            Remember(5, pTrigger->m_object, nId);
        }
        // These tests run after the two cases above, not instead of them, so one trigger can set
        // several indexes: a 0x0002 that is also in the list can set 0 and 7.
        for (const CRememberedTrigger& remembered : s_aRememberedTriggers)
            if (remembered.nTriggerId == nId)
                Remember(remembered.nIndex, pTrigger->m_object, nId);
        if (rememberedByList.FindById(nId) != nullptr)
            Remember(CGAMEAIBASE_REMEMBERED_BY_LIST, pTrigger->m_object, nId);
    }
}

// Resolves the selector inside the trigger itself, so the caller passes a copy it can spare. A
// creature put into pSprite stays shared until the caller frees it; with a null pSprite nothing is
// held.
LONG CGameAIBase::ResolveTriggerSprite(CScriptTrigger& trigger, CGameSprite*& pSprite)
{
    pSprite = nullptr;
    trigger.m_object.Resolve(this);
    CGameObject* pObject = trigger.m_object.GetShareObjectOfType(this, TYPE_SPRITE, FALSE);
    if (pObject == nullptr)
        return 0;
    if (pObject->GetAIType() == CAIObjectType::INACTIVE) {
        Game()->GetObjectArray().FreeShare(pObject->GetId(), CGameObjectArray::THREAD_ASYNCH, -1);
        return 0;
    }
    pSprite = static_cast<CGameSprite*>(pObject);
    return 0;
}

// Both must be in the same area. Hidden creatures stay unseen even with bCountInactive, which lets
// only inactive ones through. The line of sight is traced last, once the simpler tests have
// passed.
BOOL CGameAIBase::CanSee(CGameObject* pObject, BOOL bCountInactive)
{
    if (pObject == nullptr || m_pArea == nullptr || pObject->GetArea() != m_pArea)
        return FALSE;
    BOOL bControllable = FALSE;
    if (pObject->GetObjectType() == TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        if (pSprite->m_bHidden != 0)
            return FALSE;
        if (!bCountInactive && !pSprite->IsActive())
            return FALSE;
        bControllable = pSprite->IsControllable(FALSE);
    }
    const POINT cellOther = Cell(pObject->m_pos);
    const POINT cellOwn = Cell(m_pos);
    const int64_t dx = cellOther.x - cellOwn.x;
    const int64_t dy = cellOther.y - cellOwn.y;
    const int64_t nRange = GetVisualRange();
    if (dx * dx + dy * dy > nRange * nRange)
        return FALSE;
    return m_pArea->CheckLineOfSight(pObject->m_pos, m_pos, GetTerrainTable(), bControllable);
}

CGameObject* CGameAIBase::AcquireTarget(const CAIObjectType& selector, BYTE nType)
{
    COrvGame* pGame = Game();
    CAIObjectType target(selector);
    CGameObject* pObject = pGame != nullptr ? target.GetShareObject(this, FALSE) : nullptr;
    auto drop = [&]() {
        pGame->GetObjectArray().FreeShare(pObject->GetId(), CGameObjectArray::THREAD_ASYNCH, -1);
        pObject = nullptr;
    };
    if (pObject != nullptr && pObject->GetObjectType() == TYPE_SPRITE) {
        for (const CAIObjectType& protection : static_cast<CGameSprite*>(pObject)->m_protections)
            if (GetAIType().Matches(protection, FALSE, FALSE)) {
                // The loop must end right after the drop: the creature whose list is being walked
                // is no longer held.
                drop();
                break;
            }
    }
    SetTarget(pObject);
    if (pObject == nullptr)
        return nullptr;
    const BYTE nObjectType = pObject->GetObjectType();
    // Type 0 takes any object, TYPE_AIBASE any whose type has that bit, and a higher value only
    // its exact type.
    if ((nType > TYPE_AIBASE && nType != nObjectType) || (nType == TYPE_AIBASE && (nObjectType & TYPE_AIBASE) == 0)) {
        drop();
        SetTarget(nullptr);
        return nullptr;
    }
    if (GetObjectType() == TYPE_SPRITE && nObjectType == TYPE_SPRITE && !InParty(pGame, m_id)) {
        CGameSprite* pSelf = static_cast<CGameSprite*>(this);
        if ((pSelf->m_derivedStateFlags & CGAMEAIBASE_STATE_UNTARGETABLE_FAR) != 0) {
            const POINT cellOther = Cell(pObject->m_pos);
            const POINT cellOwn = Cell(m_pos);
            // The longer of the two axis distances counts. With a personal space of 3 the limit is
            // 3 / 2 + 4 = 5 cells, so a target 3 across and 6 down is dropped; party members skip
            // this test.
            const LONG nDistance = std::max(std::abs(cellOther.x - cellOwn.x), std::abs(cellOther.y - cellOwn.y));
            if (nDistance > pSelf->GetPersonalSpace() / 2 + 4) {
                drop();
                SetTarget(nullptr);
                return nullptr;
            }
        }
    }
    SetTarget(pObject);
    return pObject;
}

void CGameAIBase::SpellIdToResRef(LONG nSpellId, CResRef& resRef)
{
    if (nSpellId == 0)
        nSpellId = m_curSpellId;
    if (nSpellId == 0) {
        resRef = "";
        return;
    }
    static const char* const s_apszClassCodes[] = {"PR", "WI", "IN"};
    // Only the fourth digit from the right picks the code: 2345 and 12345 both give SPWI345, while
    // 5012 gives MARW012. A negative id yields no digit from 1 to 3 here and takes MARW too.
    const LONG nThousands = (nSpellId / 1000) % 10;
    const char* pszPrefix = nThousands >= 1 && nThousands <= 3 ? s_apszClassCodes[nThousands - 1] : nullptr;
    char szName[16];
    // Negative ids give their digits too: the name stays eight characters at most.
    const unsigned nDigits = (unsigned)(std::abs((int64_t)nSpellId) % 1000);
    if (pszPrefix != nullptr)
        snprintf(szName, sizeof(szName), "SP%s%03u", pszPrefix, nDigits);
    else
        snprintf(szName, sizeof(szName), "MARW%03u", nDigits);
    resRef = szName;
}

BYTE CGameAIBase::GetReaction(CGameSprite* pCreature)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || pCreature == nullptr)
        return m_reactionBase;
    const LONG nCharisma = pCreature->m_derivedStats.m_nCHR;
    LONG nReputation = pCreature->m_derivedStats.m_nReputation;
    // A creature on the party's side is judged by the game's reputation divided by 10: 125 counts
    // as 12 and reads table position 11.
    if (pCreature->GetAIType().m_nEnemyAlly == 2)
        nReputation = pGame->m_nReputation / 10;
    const LONG nCharismaAdjustment = TableAtPosition(pGame->m_cRuleTables.GetTable(CRuleTables::TABLE_RMODCHR),
                                                     nCharisma - 1);
    const LONG nReputationAdjustment = TableAtPosition(pGame->m_cRuleTables.GetTable(CRuleTables::TABLE_RMODREP),
                                                       nReputation - 1);
    // Adjustments can be negative: as DWORDs they wrap, and the sum still comes out right, 10 +
    // (-3) giving 7.
    BYTE nReaction = (BYTE)((DWORD)m_reactionBase + (DWORD)nCharismaAdjustment + (DWORD)nReputationAdjustment);
    // The floor at 0 keeps the byte from wrapping: a 10 becomes 6, and a 3 becomes 0 instead of
    // 255.
    if (GetObjectType() == TYPE_SPRITE &&
        (pCreature->GetAIType().m_dwClassMask & CGAMEAIBASE_RACE_HATED_CLASS) != 0 &&
        pGame->m_cRuleTables.IsRaceInCreatureList(pCreature->GetAIType(), static_cast<CGameSprite*>(this)->m_baseStats))
        nReaction = nReaction < 4 ? 0 : (BYTE)(nReaction - 4);
    return nReaction;
}

SHORT CGameAIBase::GetVisualRange()
{
    // The product must fit 16 signed bits: the area's sight range may reach 1,023 here and 682 in
    // GetShoutRange.
    return m_pArea != nullptr ? (SHORT)(m_pArea->m_nSightRange * CGAMEAIBASE_SIGHT_UNIT) : 0;
}

SHORT CGameAIBase::GetShoutRange()
{
    return m_pArea != nullptr ? (SHORT)(m_pArea->m_nSightRange * CGAMEAIBASE_SHOUT_UNIT) : 0;
}

const BYTE* CGameAIBase::GetTerrainTable()
{
    return s_aTerrainTable;
}

const BYTE* CGameAIBase::GetVisibleTerrainTable()
{
    return s_aVisibleTerrainTable;
}

CString CGameAIBase::GetScriptNameText() const
{
    // A name of 32 characters fills the array with no terminator, so the length search stops at
    // the array's end.
    return CString(m_scriptName, (int)strnlen(m_scriptName, sizeof(m_scriptName)));
}

BOOL WriteLockedObjectDump(const CString& sMessage, const CLockedObjectDump& dump)
{
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (pWorld == nullptr)
        return FALSE;
    auto line = [&](const CString& sText) { pWorld->DisplayTextDefault(CString(), sText, -1, FALSE); };
    auto yesNo = [](BOOL b) { return b ? "TRUE" : "FALSE"; };
    CString sText;
    sText.Format("DEBUG DUMP: %s", dump.pszKind);
    line(sText);
    line(sMessage);
    // The precision of 8 cuts a resource name to at most eight characters, here and in the key and
    // trap script lines.
    sText.Format("Current Area: %.*s", 8, dump.area.FormatResRef().GetString());
    line(sText);
    sText.Format("Current Position: x=%d y=%d", (int)dump.pos.x, (int)dump.pos.y);
    line(sText);
    if (!dump.sKindLine.IsEmpty())
        line(dump.sKindLine);
    sText.Format("Locked: %s\n", yesNo(dump.bLocked));
    line(sText);
    sText.Format("Lock Difficulty: %d%%\n", (int)dump.nLockDifficulty);
    line(sText);
    sText.Format("Key Type: %.*s", 8, dump.key.FormatResRef().GetString());
    line(sText);
    sText.Format("Trapped: %s", yesNo(dump.bTrapped));
    line(sText);
    sText.Format("Trap Detected: %s", yesNo(dump.bTrapDetected));
    line(sText);
    sText.Format("Reset Trap: %s", yesNo(dump.bResetTrap));
    line(sText);
    sText.Format("Trap Detection Difficulty: %d%%", (int)dump.nTrapDetection);
    line(sText);
    sText.Format("Trap Removal Difficulty: %d%%", (int)dump.nTrapRemoval);
    line(sText);
    sText.Format("Trap Script: %.*s", 8, dump.trapScript.FormatResRef().GetString());
    line(sText);
    sText.Format("Trap Launching Point: x=%d y=%d", (int)dump.trapLaunch.x, (int)dump.trapLaunch.y);
    line(sText);
    return TRUE;
}
