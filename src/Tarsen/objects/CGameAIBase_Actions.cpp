// The action dispatcher of every scripted object: the current action's id picks a case that
// runs one tick and answers a status; the status is always kept as the last one. A case
// that takes a target releases it after its handler, whatever the status; a missing target
// is a status, never an error. Ids without a case fail and change nothing.
#include "Tarsen/objects/CGameAIBase.h"

SHORT CGameAIBase::ExecuteAction()
{
    SHORT nStatus = ACTION_STATUS_FAILED;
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
    case ACTION_NOOP_36:
    case ACTION_TAKE_NEXT:
    case ACTION_NOOP_234:
    case ACTION_NOOP_246:
        nStatus = ACTION_STATUS_COMPLETED;
        break;
    default:
        break;
    }
    m_lastActionStatus = nStatus;
    return nStatus;
}
