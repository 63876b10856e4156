// The creature's action dispatch: the table (CGameSpriteActionTable) gives each id 0-322 an
// inline step, a handler or the scripted object's dispatch, and the target to look up first.
// A target found is held shared for the one step and released after it, whatever the step
// answered; a missing target is handed on as null, never an error. Changes that other
// objects or machines must see go out as game messages.
#include "Tarsen/creatures/CGameSprite.h"

#include "Tarsen/creatures/CGameSpriteActionTable.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"

namespace {

constexpr SHORT CGAMESPRITEACTION_MOVE = 23;
constexpr SHORT CGAMESPRITEACTION_FORMATION_MOVE = 88;
constexpr SHORT CGAMESPRITEACTION_GUARD = 27;
constexpr SHORT CGAMESPRITEACTION_WAIT_TICKS = 83;
constexpr SHORT CGAMESPRITEACTION_FACE = 84;
constexpr BYTE CGAMESPRITEACTION_GOOD_SIDE = 30;
constexpr DWORD CGAMESPRITEACTION_BASE_ATTACKED_GOOD = 1u << 20;

// Gives back a share by id, so the object itself is not touched. An id of -1 stands for no object
// held and does nothing.
void FreeShared(COrvGame* pGame, LONG nId)
{
    if (pGame != nullptr && nId != -1)
        pGame->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
}

BOOL IsMove(SHORT nId)
{
    return nId == CGAMESPRITEACTION_MOVE || nId == CGAMESPRITEACTION_FORMATION_MOVE;
}

} // namespace


// Runs one step of the current action and records its status in m_lastActionStatus on both ways
// out. The order matters: the action is settled first, then the target is looked up and marked,
// then the handler runs, and the share is given back last.
SHORT CGameSprite::ExecuteAction()
{
    // The next queued action must be in m_curAction before the table is read, since the entry is
    // looked up by its id.
    if (m_curAction.m_nActionId == ACTION_TAKE_NEXT) {
        CScriptAction next;
        GetNextAction(next);
        SetCurrentAction(next);
    }
    const CGameSpriteActionTable::Entry& entry = CGameSpriteActionTable::Get(m_curAction.m_nActionId);
    // Steps left to the base class return before a target is looked up, so there is no share to
    // release on this path.
    if (entry.nKind == CGameSpriteActionTable::KIND_BASE) {
        const SHORT nStatus = CGameAIBase::ExecuteAction();
        m_lastActionStatus = nStatus;
        return nStatus;
    }
    COrvGame* pGame = Game();
    CGameObject* pTarget = nullptr;
    switch (entry.nTarget) {
    case CGameSpriteActionTable::TARGET_CREATURE:
    case CGameSpriteActionTable::TARGET_CREATURE_MARKED:
        pTarget = AcquireTarget(m_curAction.m_object2, TYPE_SPRITE);
        break;
    case CGameSpriteActionTable::TARGET_SCRIPTED:
        pTarget = AcquireTarget(m_curAction.m_object2, TYPE_AIBASE);
        break;
    case CGameSpriteActionTable::TARGET_ATTACK:
        pTarget = AcquireTarget(m_curAction.m_object2, TYPE_SPRITE);
        // A party member whose named target is gone turns to its opponent type instead. Other
        // creatures go on with null.
        if (pTarget == nullptr && pGame != nullptr && pGame->GetPartySlot(m_id) != -1)
            pTarget = AcquireTarget(GetAIType().GetOpponentType(), TYPE_SPRITE);
        break;
    case CGameSpriteActionTable::TARGET_OPPONENT:
        pTarget = AcquireTarget(GetAIType().GetOpponentType(), TYPE_SPRITE);
        break;
    default:
        break;
    }
    // A creature that attacks one of the good side is marked for it, once.
    if (pTarget != nullptr && (entry.nTarget == CGameSpriteActionTable::TARGET_ATTACK ||
                               entry.nTarget == CGameSpriteActionTable::TARGET_CREATURE_MARKED)) {
        // The bit is tested before it is set, so later attack steps leave the flags alone. An
        // allegiance of 30 still counts as the good side, 31 does not.
        const DWORD dwFlags = m_baseStats.GetFlags();
        if ((dwFlags & CGAMESPRITEACTION_BASE_ATTACKED_GOOD) == 0 &&
            pTarget->GetAIType().m_nEnemyAlly <= CGAMESPRITEACTION_GOOD_SIDE)
            m_baseStats.SetFlags(dwFlags | CGAMESPRITEACTION_BASE_ATTACKED_GOOD);
    }
    // The id is read before the handler runs, so the release does not have to read the object
    // through pTarget afterwards.
    const LONG nTargetId = pTarget != nullptr ? pTarget->GetId() : -1;
    const SHORT nStatus = (this->*entry.pHandler)(pTarget);
    FreeShared(pGame, nTargetId);
    m_lastActionStatus = nStatus;
    return nStatus;
}

// Looks up the action's own target and keeps the selection markers in step with it. A non-null
// result is still held shared and the caller must release it; on null nothing is left to release.
CGameObject* CGameSprite::TrackActionTarget()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return nullptr;
    CGameObjectArray& objects = pGame->GetObjectArray();
    CAIObjectType selector(m_curAction.m_object2);
    CGameObject* pFound = selector.GetShareObject(this, FALSE);
    const BOOL bShowsMarkers = m_bSelected && IsControllable(FALSE);
    if (pFound != nullptr) {
        // The same object for every later step of the action.
        if (m_curAction.m_object2.m_nInstance == -1)
            m_curAction.m_object2.m_nInstance = pFound->GetId();
        // Markers are touched only when the target changes. The former target goes back to the
        // ellipse before the new one gets the reticle, and m_markedTargetId is updated even when
        // this creature shows no markers.
        if (pFound->GetId() != m_markedTargetId) {
            if (m_markedTargetId != -1) {
                CGameObject* pFormer = nullptr;
                // The former target's marker is changed under a deny lock, which is freed in the
                // same block. If the lock cannot be had, the marker is skipped and the new target
                // is still recorded.
                if (objects.GetDenyWaiting(m_markedTargetId, CGameObjectArray::THREAD_ASYNCH, &pFormer) ==
                    CGameObjectArray::SUCCESS) {
                    if (bShowsMarkers && pFormer->GetObjectType() == TYPE_SPRITE)
                        static_cast<CGameSprite*>(pFormer)->m_selectionMarker.SetShape(CMARKER_SHAPE_ELLIPSE);
                    objects.FreeDeny(m_markedTargetId, CGameObjectArray::THREAD_ASYNCH, -1);
                }
            }
            if (bShowsMarkers && pFound->GetObjectType() == TYPE_SPRITE)
                static_cast<CGameSprite*>(pFound)->m_selectionMarker.SetShape(CMARKER_SHAPE_RETICLE);
            m_markedTargetId = pFound->GetId();
        }
    } else if (m_markedTargetId != -1) {
        if (bShowsMarkers) {
            CGameObject* pFormer = nullptr;
            // Returning here leaves m_markedTargetId as it was, so a later call can try again to
            // restore the marker.
            if (objects.GetDenyWaiting(m_markedTargetId, CGameObjectArray::THREAD_ASYNCH, &pFormer) !=
                CGameObjectArray::SUCCESS)
                return nullptr;
            if (pFormer->GetObjectType() == TYPE_SPRITE)
                static_cast<CGameSprite*>(pFormer)->m_selectionMarker.SetShape(CMARKER_SHAPE_ELLIPSE);
            objects.FreeDeny(m_markedTargetId, CGameObjectArray::THREAD_ASYNCH, -1);
        }
        m_markedTargetId = -1;
        return nullptr;
    }
    // A creature that keeps this one's spells off is no target for it.
    if (pFound != nullptr && pFound->GetObjectType() == TYPE_SPRITE) {
        const CString sName = GetScriptNameText();
        for (const CAIObjectType& protection : static_cast<CGameSprite*>(pFound)->m_protections)
            if (!sName.IsEmpty() && protection.GetName().CompareNoCase(sName) == 0) {
                // The caller gets null and could not release the share, so it is given back here.
                FreeShared(pGame, pFound->GetId());
                return nullptr;
            }
    }
    return pFound;
}

// Works out where the creature will end up by reading ahead in the queue, which is not changed.
// The action passed in is taken as standing before posQueued; a move to A followed by a last move
// to B plans B.
void CGameSprite::SetPlannedDestination(const CScriptAction& action, POSITION posQueued)
{
    const CScriptAction* pAction = &action;
    POSITION pos = posQueued;
    for (;;) {
        const SHORT nId = pAction->m_nActionId;
        if (IsMove(nId)) {
            if (pos == nullptr) {
                m_plannedDestination = pAction->m_ptTarget;
                return;
            }
            const CScriptAction* pNext = static_cast<const CScriptAction*>(m_actionQueue.GetAt(pos));
            if (IsMove(pNext->m_nActionId)) {
                m_actionQueue.GetNext(pos);
                pAction = pNext;
                continue;
            }
            // The run of moves is broken by another kind of action. The move's point is then
            // planned only when there is no path; with one, the earlier plan stands.
            if (m_pPath == nullptr)
                m_plannedDestination = pAction->m_ptTarget;
            return;
        }
        if (nId == CGAMESPRITEACTION_GUARD) {
            m_plannedDestination = pAction->m_ptTarget;
            return;
        }
        // Waits and turns do not change the place, so the scan steps over them: wait, face, move
        // plans the move's point. With nothing queued after them, they fall through to the reset
        // below.
        if ((nId == CGAMESPRITEACTION_WAIT_TICKS || nId == CGAMESPRITEACTION_FACE) && pos != nullptr) {
            pAction = static_cast<const CScriptAction*>(m_actionQueue.GetNext(pos));
            continue;
        }
        // The point (-1, -1) marks that no destination is planned.
        m_plannedDestination = POINT{-1, -1};
        return;
    }
}


