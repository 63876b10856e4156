// The actions on other objects of the area: doors opened, closed, locked and revealed,
// containers locked, tiled objects switched, regions, spawn points and statics changed, and
// trigger 6 raised. Where an action changes the target itself it holds it exclusively for
// the change; every change reaches the other machines by a message whose run applies the
// same value. A door another machine controls is only asked to open or close.
#include "Include/TarsenGlobals.h"
#include "Tarsen/objects/CGameAIBase.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/areas/CGameSpawning.h"
#include "Tarsen/areas/CGameStatic.h"
#include "Tarsen/areas/CGameTiledObject.h"
#include "Tarsen/areas/CGameTrigger.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageDoorStatus.h"
#include "Tarsen/messages/CMessageSetLocked.h"
#include "Tarsen/messages/CMessageSetSpawnPointEnabled.h"
#include "Tarsen/messages/CMessageSetStaticFlag.h"
#include "Tarsen/messages/CMessageSetTriggerFlags.h"
#include "Tarsen/messages/CMessageSpawnPoint.h"
#include "Tarsen/messages/CMessageToggleDoor.h"
#include "Tarsen/messages/CMessageWakeScripts.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/objects/CGameObjectArray.h"

namespace {

constexpr SHORT REVEAL_HIGHLIGHT_TICKS = 400;

// The object held exclusively for a change, waiting while another thread holds it (either
// busy answer); FALSE when it is gone.
BOOL HoldExclusive(COrvGame& game, CGameObject* pObject)
{
    // Receives the object on success, but the callers keep working through the pointer they
    // already have.
    CGameObject* pHeld = nullptr;
    // Any answer but SUCCESS counts as not held, so a caller that gets FALSE must leave without
    // calling ReleaseExclusive.
    return game.GetObjectArray().GetDenyWaiting(pObject->GetId(), CGameObjectArray::THREAD_ASYNCH, &pHeld) ==
           CGameObjectArray::SUCCESS;
}

// Gives back one successful HoldExclusive, with the same id and thread index. Every path that
// follows a successful hold has to come through here once.
void ReleaseExclusive(COrvGame& game, CGameObject* pObject)
{
    game.GetObjectArray().FreeDeny(pObject->GetId(), CGameObjectArray::THREAD_ASYNCH, -1);
}

} // namespace

SHORT CGameAIBase::RaiseTrigger6Action(CGameObject* pTarget)
{
    if (pTarget == nullptr)
        return ACTION_STATUS_FAILED;
    // The action's first parameter travels as the trigger's value, and the target's id says who
    // receives it.
    SendTrigger(TRIGGER_RAISED_6, m_curAction.m_nParam1, pTarget->GetId());
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameAIBase::OpenCloseDoorAction(CGameObject* pTarget)
{
    // dynamic_cast yields null both for a null target and for an object of another class, so the
    // one test below covers both. The other actions here rely on the same.
    CGameDoor* pDoor = dynamic_cast<CGameDoor*>(pTarget);
    COrvGame* pGame = Game();
    if (pDoor == nullptr || pGame == nullptr)
        return ACTION_STATUS_FAILED;
    // Any action id other than ACTION_OPEN_DOOR is treated as a request to close.
    const BOOL bOpen = m_curAction.m_nActionId == ACTION_OPEN_DOOR;
    // ToggleDoor is not told which state is wanted, so a door already in that state has to be left
    // alone here; toggling it would do the opposite of the request.
    if (pDoor->IsOpen() == bOpen)
        return ACTION_STATUS_COMPLETED;
    // The request needs no hold because the door is not touched here. The action completes once
    // the message is queued, without waiting for the door to move.
    if (!pDoor->IsLocallyControlled()) {
        QueueMessageOrDrop(new CMessageToggleDoor(bOpen ? 1 : 0, pDoor->GetId(), m_id));
        return ACTION_STATUS_COMPLETED;
    }
    if (!HoldExclusive(*pGame, pDoor))
        return ACTION_STATUS_FAILED;
    SendTrigger(bOpen ? TRIGGER_DOOR_OPENED : TRIGGER_DOOR_CLOSED, 0, pDoor->GetId());
    // The second argument is TRUE when the acting object is anything but a sprite.
    pDoor->ToggleDoor(GetAIType(), GetObjectType() != TYPE_SPRITE);
    ReleaseExclusive(*pGame, pDoor);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameAIBase::SetTiledObjectStateAction(CGameObject* pTarget)
{
    CGameTiledObject* pTiled = dynamic_cast<CGameTiledObject*>(pTarget);
    COrvGame* pGame = Game();
    if (pTiled == nullptr || pGame == nullptr)
        return ACTION_STATUS_FAILED;
    // Parameter 0 asks for the secondary state, any other value for the primary one.
    const BOOL bSecondary = m_curAction.m_nParam1 == 0;
    // Toggle takes no wanted state either, so it may run only when the two differ. With parameter
    // 0 and the flag already set, both sides are true and nothing happens.
    if (((pTiled->m_dwFlags & CGameTiledObject::FLAG_SECONDARY) != 0) == bSecondary)
        return ACTION_STATUS_COMPLETED;
    if (!HoldExclusive(*pGame, pTiled))
        return ACTION_STATUS_FAILED;
    pTiled->Toggle();
    ReleaseExclusive(*pGame, pTiled);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameAIBase::SetTriggerRegionActiveAction(CGameObject* pTarget)
{
    CGameTrigger* pRegion = dynamic_cast<CGameTrigger*>(pTarget);
    COrvGame* pGame = Game();
    if (pRegion == nullptr || pGame == nullptr)
        return ACTION_STATUS_FAILED;
    if (!HoldExclusive(*pGame, pRegion))
        return ACTION_STATUS_FAILED;
    // A non-zero parameter activates the region by clearing the inactive bit; 0 sets it. Repeating
    // the action leaves the flags as they are.
    if (m_curAction.m_nParam1 != 0)
        pRegion->m_dwFlags &= ~CGameTrigger::FLAG_INACTIVE;
    else
        pRegion->m_dwFlags |= CGameTrigger::FLAG_INACTIVE;
    // Sent even when the flags did not change. The message takes the trap fields along with the
    // flags, so they are passed with their present values.
    QueueMessageOrDrop(new CMessageSetTriggerFlags(pRegion->m_dwFlags, pRegion->m_nTrapped, pRegion->m_nTrapDetected,
                                                   pRegion->GetId(), m_id));
    ReleaseExclusive(*pGame, pRegion);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameAIBase::LockAction(CGameObject* pTarget)
{
    CGameDoor* pDoor = dynamic_cast<CGameDoor*>(pTarget);
    CGameContainer* pContainer = dynamic_cast<CGameContainer*>(pTarget);
    COrvGame* pGame = Game();
    // One successful cast is enough. Past the door branch below, this test is what guarantees that
    // pContainer is not null.
    if ((pDoor == nullptr && pContainer == nullptr) || pGame == nullptr)
        return ACTION_STATUS_FAILED;
    const BOOL bLock = m_curAction.m_nActionId == ACTION_LOCK;
    const LONG nTargetId = pTarget->GetId();
    // Queued before the lock state is looked at, so the target's scripts are woken even when it is
    // already locked or unlocked as asked.
    QueueMessageOrDrop(new CMessageWakeScripts(1, nTargetId, m_id));
    if (pDoor != nullptr) {
        if (pDoor->IsLocked() == bLock)
            return ACTION_STATUS_COMPLETED;
        if (!HoldExclusive(*pGame, pDoor))
            return ACTION_STATUS_FAILED;
        SendTrigger(TRIGGER_LOCK_CHANGED, 0, nTargetId);
        // Flipping the bit gives the wanted state only because the comparison above has ruled out
        // a door that already has it.
        pDoor->m_dwFlags ^= CGameDoor::FLAG_LOCKED;
        QueueMessageOrDrop(new CMessageSetLocked(pDoor->m_dwFlags, nTargetId, m_id));
        ReleaseExclusive(*pGame, pDoor);
        return ACTION_STATUS_COMPLETED;
    }
    const BOOL bLocked = (pContainer->m_dwFlags & CGameContainer::FLAG_LOCKED) != 0;
    if (bLocked == bLock)
        return ACTION_STATUS_COMPLETED;
    SendTrigger(TRIGGER_LOCK_CHANGED, 0, nTargetId);
    // The container's own flags are only read, which is why no hold is taken. The new flag word is
    // worked out for the message, with every bit but the lock bit kept, and the container shows
    // its old state until that message is run.
    QueueMessageOrDrop(new CMessageSetLocked(bLock ? pContainer->m_dwFlags | CGameContainer::FLAG_LOCKED
                                                      : pContainer->m_dwFlags & ~CGameContainer::FLAG_LOCKED,
                                                nTargetId, m_id));
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameAIBase::RevealDoorAction(CGameObject* pTarget)
{
    CGameDoor* pDoor = dynamic_cast<CGameDoor*>(pTarget);
    COrvGame* pGame = Game();
    // The hold is tried last, since it needs both pointers and a failure of the earlier tests must
    // not leave the door held.
    if (pDoor == nullptr || pGame == nullptr || !HoldExclusive(*pGame, pDoor))
        return ACTION_STATUS_FAILED;
    // A door that is not secret is left unchanged, and the action still completes.
    if ((pDoor->m_dwFlags & CGameDoor::FLAG_SECRET) != 0) {
        // The countdown starts afresh at each reveal, also for a door found earlier.
        pDoor->SetHighlightCountdown(REVEAL_HIGHLIGHT_TICKS);
        if ((pDoor->m_dwFlags & CGameDoor::FLAG_FOUND) == 0) {
            // Set before the message is built from the door, so that the status sent already
            // includes it. A door found before sends nothing.
            pDoor->m_dwFlags |= CGameDoor::FLAG_FOUND;
            QueueMessageOrDrop(new CMessageDoorStatus(*pDoor, pDoor->GetId(), m_id));
        }
    }
    ReleaseExclusive(*pGame, pDoor);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameAIBase::SpawnPointAction(CGameObject* pTarget)
{
    CGameSpawning* pSpawning = dynamic_cast<CGameSpawning*>(pTarget);
    if (pSpawning == nullptr)
        return ACTION_STATUS_FAILED;
    // The spawn point is only read here, so it is not held; each change is left to a message.
    const BOOL bEnabled = pSpawning->m_nEnabled != 0;
    switch (m_curAction.m_nActionId) {
    case ACTION_ENABLE_SPAWN_POINT:
        if (!bEnabled)
            QueueMessageOrDrop(new CMessageSetSpawnPointEnabled(1, pSpawning->GetId(), m_id));
        break;
    case ACTION_DISABLE_SPAWN_POINT:
        if (bEnabled)
            QueueMessageOrDrop(new CMessageSetSpawnPointEnabled(0, pSpawning->GetId(), m_id));
        break;
    // Every other action id asks for a spawn, which a disabled point ignores. The position sent is
    // that of the acting object, not of the spawn point.
    default:
        if (bEnabled)
            QueueMessageOrDrop(new CMessageSpawnPoint(m_pos.x, m_pos.y, pSpawning->GetId(), m_id));
        break;
    }
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameAIBase::StaticFlagAction(CGameObject* pTarget)
{
    CGameStatic* pStatic = dynamic_cast<CGameStatic*>(pTarget);
    if (pStatic == nullptr)
        return ACTION_STATUS_FAILED;
    const BOOL bFrozen = (pStatic->m_dwFlags & CGameStatic::FLAG_FROZEN) != 0;
    const BOOL bClear = m_curAction.m_nActionId == ACTION_CLEAR_STATIC_FLAG;
    // Equal values mean there is work to do: a frozen static to be cleared (TRUE, TRUE) sends 1,
    // and an unfrozen one to be set (FALSE, FALSE) sends 0. When they differ, the static is
    // already as asked.
    if (bFrozen == bClear)
        QueueMessageOrDrop(new CMessageSetStaticFlag(bClear ? 1 : 0, pStatic->GetId(), m_id));
    return ACTION_STATUS_COMPLETED;
}
