// ScriptedObject.h — a scripted object for the tests of script evaluation and the per-tick
// AI: its status triggers answer from a table, and the actions a test names report the
// statuses it chooses; both are recorded in the order asked. Other ids go to the base.
// Also the ids a scripted object has queued.
#pragma once
#include <map>
#include <vector>

#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/scripts/CScriptTrigger.h"

// The ids of the object's queued actions, head first.
inline std::vector<SHORT> QueuedIds(const CGameAIBase& object)
{
    std::vector<SHORT> aIds;
    for (POSITION pos = object.GetActionQueue().GetHeadPosition(); pos != nullptr;)
        aIds.push_back(static_cast<CScriptAction*>(object.GetActionQueue().GetNext(pos))->m_nActionId);
    return aIds;
}

class CTestScriptedObject : public CGameAIBase {
public:
    using CGameAIBase::EvaluateTrigger;
    LONG EvaluateTrigger(const CScriptTrigger& /*trigger*/, SHORT nTriggerId, LONG /*nParam1*/) override
    {
        m_aAsked.push_back(nTriggerId);
        auto it = m_mapAnswers.find(nTriggerId);
        return it != m_mapAnswers.end() ? it->second : 0;
    }
    SHORT ExecuteAction() override
    {
        auto it = m_mapStatuses.find(m_curAction.m_nActionId);
        if (it == m_mapStatuses.end())
            return CGameAIBase::ExecuteAction();
        m_aExecuted.push_back(m_curAction.m_nActionId);
        m_lastActionStatus = it->second;
        return it->second;
    }

    // The status trigger's answer; 0 for ids not set.
    std::map<SHORT, LONG> m_mapAnswers;
    // The status an action id reports each step.
    std::map<SHORT, SHORT> m_mapStatuses;
    std::vector<SHORT> m_aAsked;    // status triggers asked
    std::vector<SHORT> m_aExecuted; // steps of the actions with a chosen status
};
