// CScriptCondition.h — the triggers of a block, in order; all must hold, OR(n) groups the n
// that follow it. An empty condition holds. It owns its triggers; copies are deep.
#pragma once
#include <string_view>

#include "platform/CPtrList.h"
#include "Tarsen/scripts/CScriptTrigger.h"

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

    int GetCount() const { return m_triggerList.GetCount(); }
    // The n-th trigger from 0, null past the end.
    CScriptTrigger* GetTrigger(int nIndex) const;

    CPtrList m_triggerList{10}; // of CScriptTrigger*, owned
};
