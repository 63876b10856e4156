// CScriptCondition.h — the triggers of a block, in order; all must hold, OR(n) groups the n
// that follow it. An empty condition holds. It holds its triggers side by side, and beside
// them a step for each: what an evaluation reads of a trigger before it needs the whole
// trigger, so that the many conditions that fail do so in a few bytes. Copies are deep.
#pragma once
#include <string_view>
#include <vector>

#include "platform/CPtrList.h"
#include "Tarsen/scripts/CScriptTrigger.h"

class CGameAIBase;

constexpr BYTE CSCRIPTSTEP_NEGATE = 0x1;  // the trigger's negate flag
constexpr BYTE CSCRIPTSTEP_RESOLVE = 0x2; // its selector has a name or a chain to resolve

// One trigger as evaluation walks it. The trigger stays where its condition holds it.
struct CScriptStep {
    CScriptTrigger* pTrigger;
    LONG nParam1;
    SHORT nTriggerId;
    BYTE nFlags;
};

class CScriptCondition {
public:
    CScriptCondition() = default;
    CScriptCondition(const CScriptCondition& other) { Copy(other); }
    CScriptCondition& operator=(const CScriptCondition& other);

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
    // The same for the steps of a condition, [pFirst, pEnd).
    static BOOL EvaluateSteps(const CScriptStep* pFirst, const CScriptStep* pEnd, const CPtrList& pendingTriggers,
                              CGameAIBase* pActor);
    // The first of the blocks [nBlock, nBlocks) whose steps hold, nBlocks when none does.
    // Block b's steps are pSteps[pBlockEnds[b - 1]] up to pSteps[pBlockEnds[b]], from the
    // first step for block 0: a script's blocks are tested in one loop over one run.
    static size_t FirstHolding(const CScriptStep* pSteps, const size_t* pBlockEnds, size_t nBlock, size_t nBlocks,
                               const CPtrList& pendingTriggers, CGameAIBase* pActor);
    // The truth of one trigger: a status trigger asked of the object, an event trigger
    // matched against the pending events (its selector resolved in place). A matched 2 or 3
    // event's object becomes the actor's remembered object 12.
    static LONG EvaluateTrigger(CScriptTrigger& trigger, const CPtrList& pendingTriggers, CGameAIBase* pActor);

    int GetCount() const { return (int)m_triggers.size(); }
    // The n-th trigger from 0, null past the end; valid until the next trigger is added. Its
    // step keeps its id, first value and flags and whether its selector needs resolving:
    // only its other fields may be changed through the pointer.
    CScriptTrigger* GetTrigger(int nIndex) const;
    // A step for each trigger, in order; valid until the next trigger is added.
    const std::vector<CScriptStep>& GetSteps() const { return m_steps; }

private:
    static CScriptStep MakeStep(CScriptTrigger& trigger);
    // Points a step at every trigger again, after the triggers may have moved.
    void RebuildSteps();

    // Mutable: GetTrigger lends a trigger of a const condition for changes to its other fields.
    mutable std::vector<CScriptTrigger> m_triggers;
    std::vector<CScriptStep> m_steps;
};
