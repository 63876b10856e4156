// The action dispatcher of every scripted object: the current action's id picks a case that
// runs one tick and answers a status; the status is always kept as the last one. A case
// that takes a target releases it after its handler, whatever the status; a missing target
// is a status, never an error. Ids without a case fail and change nothing.
#include "Tarsen/objects/CGameAIBase.h"

#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"

// Runs one tick of an object's current action and answers its status. A take-next action is first
// replaced by the one GetNextAction delivers, then a switch on the id calls a handler, which reads
// its parameters from m_curAction. Actions aimed at another object go through RunOnTarget, which
// takes a share of the target, calls the handler and gives the share back. Ids without a case here
// go on to ExecuteActionsII, which writes the status through a reference. The cases leave by
// break, not return, so that the one assignment to m_lastActionStatus at the end is reached.
SHORT CGameAIBase::ExecuteAction()
{
    // This start value is the answer for an id nobody knows: ExecuteActionsII leaves nStatus alone
    // when it finds no case, so FAILED comes out without a further test.
    SHORT nStatus = ACTION_STATUS_FAILED;
    // The exchange has to come before the switch, so that the fetched action runs in this same
    // tick. It is done once: if the fetched action is again a take-next, the switch finds it among
    // the cases that complete without doing anything.
    if (m_curAction.m_nActionId == ACTION_TAKE_NEXT) {
        CScriptAction next;
        GetNextAction(next);
        SetCurrentAction(next);
    }
    switch (m_curAction.m_nActionId) {
    case ACTION_NONE:
        nStatus = ACTION_STATUS_IDLE;
        break;
    case ACTION_NOOP_1:
        // Only creatures carry it out.
        nStatus = ACTION_STATUS_FAILED;
        break;
    case ACTION_SET_VARIABLE:
    case ACTION_SET_VARIABLE_RANDOM:
        nStatus = SetVariableAction();
        break;
    case ACTION_ADD_TO_VARIABLE:
        nStatus = AddToVariableAction();
        break;
    case ACTION_SET_TIMER_VARIABLE:
    case ACTION_SET_TIMER_VARIABLE_RANDOM:
    case ACTION_SET_TIMER_VARIABLE_ONCE:
        nStatus = SetTimerVariableAction();
        break;
    case ACTION_SET_ONCE_AND_ADD:
        nStatus = SetOnceAndAddAction();
        break;
    case ACTION_VARIABLE_BIT_OPERATION:
        nStatus = VariableBitOperationAction();
        break;
    case ACTION_VARIABLES_BIT_OPERATION:
        nStatus = VariablesBitOperationAction();
        break;
    case ACTION_WAIT_SECONDS:
    case ACTION_WAIT_SECONDS_2:
        nStatus = WaitSecondsAction();
        break;
    case ACTION_WAIT_TICKS:
    case ACTION_WAIT_RANDOM_TICKS:
        nStatus = WaitTicksAction();
        break;
    case ACTION_START_TIMER:
    case ACTION_START_TIMER_RANDOM:
        nStatus = StartTimerAction();
        break;
    // Script and order actions, creature creation, sounds and the area objects.
    case ACTION_SET_RUNNING_LEVEL_SCRIPT:
        // The level goes into the stored action itself, because SetScriptAction takes no
        // arguments. Whatever number the script gave in m_nParam1 is overwritten with the level
        // now running.
        m_curAction.m_nParam1 = m_curScriptNum;
        nStatus = SetScriptAction();
        break;
    case ACTION_SET_SCRIPT:
        nStatus = SetScriptAction();
        break;
    case ACTION_SEND_NUMBER_TRIGGER:
        nStatus = RunOnTarget(TYPE_NONE, &CGameAIBase::SendNumberTriggerAction);
        break;
    case ACTION_SHOUT:
    case ACTION_SHOUT_TO_AREA:
        nStatus = ShoutAction();
        break;
    case ACTION_RUN_SCENE_SCRIPT:
        nStatus = RunSceneScriptAction();
        break;
    case ACTION_CLEAR_TARGET_ACTIONS:
        nStatus = RunOnTarget(TYPE_NONE, &CGameAIBase::ClearTargetActionsAction);
        break;
    case ACTION_IDLE_AREA_OBJECTS:
        nStatus = IdleAreaObjectsAction();
        break;
    case ACTION_CREATE_CREATURE:
    case ACTION_CREATE_CREATURE_EXACT:
        nStatus = CreateCreatureAction();
        break;
    case ACTION_CREATE_CREATURE_AT_OBJECT:
        nStatus = RunOnTarget(TYPE_AIBASE, &CGameAIBase::CreateCreatureAtObjectAction);
        break;
    case ACTION_PLAY_SOUND:
        // The sound comes from this object's own position with FALSE; the next case passes the
        // action's point with TRUE. The handler gets the place as plain coordinates, so both cases
        // can share it.
        nStatus = PlaySoundAction(m_pos.x, m_pos.y, FALSE);
        break;
    case ACTION_PLAY_SOUND_AT_POINT:
        nStatus = PlaySoundAction(m_curAction.m_ptTarget.x, m_curAction.m_ptTarget.y, TRUE);
        break;
    case ACTION_ADD_PARTY_EXPERIENCE_FROM_VARIABLE:
        nStatus = AddPartyExperienceFromVariableAction();
        break;
    case ACTION_RAISE_TRIGGER_6:
        nStatus = RunOnTarget(TYPE_AIBASE, &CGameAIBase::RaiseTrigger6Action);
        break;
    case ACTION_OPEN_DOOR:
    case ACTION_CLOSE_DOOR:
        nStatus = RunOnTarget(TYPE_DOOR, &CGameAIBase::OpenCloseDoorAction);
        break;
    case ACTION_SET_TILED_OBJECT_STATE:
        nStatus = RunOnTarget(TYPE_TILED, &CGameAIBase::SetTiledObjectStateAction);
        break;
    case ACTION_SET_TRIGGER_REGION_ACTIVE:
        nStatus = RunOnTarget(TYPE_TRIGGER, &CGameAIBase::SetTriggerRegionActiveAction);
        break;
    case ACTION_LOCK:
    case ACTION_UNLOCK:
        nStatus = RunOnTarget(TYPE_AIBASE, &CGameAIBase::LockAction);
        break;
    case ACTION_REVEAL_DOOR:
        nStatus = RunOnTarget(TYPE_DOOR, &CGameAIBase::RevealDoorAction);
        break;
    case ACTION_ENABLE_SPAWN_POINT:
    case ACTION_DISABLE_SPAWN_POINT:
    case ACTION_FIRE_SPAWN_POINT:
        nStatus = RunOnTarget(TYPE_SPAWNING, &CGameAIBase::SpawnPointAction);
        break;
    case ACTION_CLEAR_STATIC_FLAG:
    case ACTION_SET_STATIC_FLAG:
        nStatus = RunOnTarget(TYPE_STATIC, &CGameAIBase::StaticFlagAction);
        break;
    case ACTION_MOVE_VIEW_TO_POINT:
    case ACTION_MOVE_VIEW_TO_POINT_AND_WAIT:
        nStatus = MoveViewToPointAction();
        break;
    case ACTION_MOVE_VIEW_TO_OBJECT:
        nStatus = RunOnTarget(TYPE_NONE, &CGameAIBase::MoveViewToObjectAction);
        break;
    case ACTION_SCROLL_VIEW_TO_POINT:
        nStatus = ScrollViewAction();
        break;
    case ACTION_LEFT_CLICK_POINT:
        nStatus = LeftClickPointAction();
        break;
    case ACTION_LEFT_CLICK_OBJECT:
        nStatus = RunOnTarget(TYPE_NONE, &CGameAIBase::LeftClickObjectAction);
        break;
    case ACTION_RIGHT_CLICK_POINT:
        nStatus = RightClickPointAction();
        break;
    case ACTION_RIGHT_CLICK_OBJECT:
        nStatus = RunOnTarget(TYPE_NONE, &CGameAIBase::RightClickObjectAction);
        break;
    case ACTION_DOUBLE_CLICK_POINT:
        nStatus = DoubleClickPointAction();
        break;
    case ACTION_DOUBLE_CLICK_OBJECT:
        nStatus = RunOnTarget(TYPE_NONE, &CGameAIBase::DoubleClickObjectAction);
        break;
    case ACTION_RIGHT_DOUBLE_CLICK_POINT:
        nStatus = RightDoubleClickPointAction();
        break;
    case ACTION_RIGHT_DOUBLE_CLICK_OBJECT:
        nStatus = RunOnTarget(TYPE_NONE, &CGameAIBase::RightDoubleClickObjectAction);
        break;
    // These ids complete at once, so a script moves past them. Without their own case they would
    // reach the default and end as FAILED.
    case ACTION_NOOP_36:
    case ACTION_TAKE_NEXT:
    case ACTION_NOOP_234:
    case ACTION_NOOP_246:
        nStatus = ACTION_STATUS_COMPLETED;
        break;
    // The BOOL that ExecuteActionsII returns is not read here; only the status it may have written
    // counts.
    default:
        // Spells, items and gold, game flow and the dispatcher's own actions.
        ExecuteActionsII(nStatus);
        break;
    }
    m_lastActionStatus = nStatus;
    return nStatus;
}

// Resolves m_object2 of the current action to a held object of the asked type and runs the handler
// on it. The handler is called even when no target was found, so a handler passed here must accept
// null and choose the status for that case itself.
SHORT CGameAIBase::RunOnTarget(BYTE nType, SHORT (CGameAIBase::*pHandler)(CGameObject*))
{
    CGameObject* pTarget = AcquireTarget(m_curAction.m_object2, nType);
    // The id is read before the handler runs, so the release below needs only the number and not
    // the pointer. The value -1 marks that there is no share to give back.
    const LONG nTargetId = pTarget != nullptr ? pTarget->GetId() : -1;
    const SHORT nStatus = (this->*pHandler)(pTarget);
    if (nTargetId != -1)
        Game()->GetObjectArray().FreeShare(nTargetId, CGameObjectArray::THREAD_ASYNCH, -1);
    return nStatus;
}
