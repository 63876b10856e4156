// CScriptCondition.h — the triggers of a block, in order; all must hold, OR(n) groups the n
// that follow it. An empty condition holds. It owns its triggers; copies are deep.
#pragma once
#include <string_view>

#include "platform/CPtrList.h"
#include "Tarsen/scripts/CScriptTrigger.h"

class CGameAIBase;

class CScriptCondition {
public:
    CScriptCondition() = default;
    CScriptCondition(const CScriptCondition& other) { Copy(other); }
    CScriptCondition& operator=(const CScriptCondition& other);
    ~CScriptCondition();

    // Appends copies of every trigger of the other condition.
    void Copy(const CScriptCondition& other);
    void AddCopy(const CScriptTrigger& trigger);
    void RemoveAll();
    // Reads each trigger section of a condition's inner text, in order.
    void Read(std::string_view text);
    // Whether the condition holds for the acting object against its pending events (a list
    // of CScriptTrigger*): every trigger outside an OR(n) group, and one of each group's n.
    // Triggers after the first true one of a group are not evaluated. Update thread.
    BOOL Evaluate(const CPtrList& pendingTriggers, CGameAIBase* pActor);
    // The truth of one trigger: a status trigger asked of the object, an event trigger
    // matched against the pending events (its selector resolved in place). A matched 2 or 3
    // event's object becomes the actor's remembered object 12.
    static LONG EvaluateTrigger(CScriptTrigger& trigger, const CPtrList& pendingTriggers, CGameAIBase* pActor);

    int GetCount() const { return m_triggerList.GetCount(); }
    // The n-th trigger from 0, null past the end.
    CScriptTrigger* GetTrigger(int nIndex) const;

    CPtrList m_triggerList{10}; // of CScriptTrigger*, owned
};
