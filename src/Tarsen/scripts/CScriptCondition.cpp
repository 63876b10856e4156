/*
 * Decides whether a run of triggers holds for an actor, by walking small steps that each point
 * into the vector owning the triggers. Since that vector can move its elements, every change to it
 * ends with the steps rebuilt or cleared. WalkSteps handles the order and the OR groups;
 * EvaluateStepOf asks the actor or searches the pending events. Evaluating can change state: it
 * may resolve a selector and set the actor's remembered object.
 */
#include "Tarsen/scripts/CScriptCondition.h"

#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/scripts/ScriptText.h"

namespace {

inline LONG EvaluateStepOf(const CScriptStep& step, const CPtrList& pendingTriggers, CGameAIBase* pActor)
{
    const BOOL bNegate = (step.nFlags & CSCRIPTSTEP_NEGATE) != 0;
    if ((step.nTriggerId & CSCRIPTTRIGGER_STATUS_BIT) != 0) {
        const LONG nValue = pActor->EvaluateTrigger(*step.pTrigger, step.nTriggerId, step.nParam1);
        return bNegate ? (nValue == 0 ? 1 : 0) : nValue;
    }
    // With nothing pending an event step fails even when negated, since the negation below applies
    // to one event, not to the whole search.
    if (pendingTriggers.IsEmpty())
        return FALSE;
    // Resolving is the same for every event of the list: the selector binds on its first
    // resolution, and matching changes nothing, so once is enough.
    if ((step.nFlags & CSCRIPTSTEP_RESOLVE) != 0)
        step.pTrigger->m_object.Resolve(pActor);
    for (POSITION pos = pendingTriggers.GetHeadPosition(); pos != nullptr;) {
        const CScriptTrigger* pEvent = static_cast<const CScriptTrigger*>(pendingTriggers.GetNext(pos));
        // The id and the value decide most events without the trigger's own record.
        BOOL bMatch = pEvent->m_nTriggerId == step.nTriggerId &&
                      (step.nParam1 == 0 || step.nParam1 == pEvent->m_nParam1) && pEvent->Matches(*step.pTrigger);
        // Each event is inverted on its own: with events A and B pending, a negated step for A
        // passes over A and holds on B.
        if (bNegate)
            bMatch = !bMatch;
        if (!bMatch)
            continue;
        // An attack or a sighting names its object for the script's next actions; 0x40A8
        // is a status trigger and remembers its object where it is answered.
        if (step.nTriggerId == 0x0002 || step.nTriggerId == 0x0003)
            pActor->SetRememberedObject12(pEvent->m_object);
        return TRUE;
    }
    return FALSE;
}

inline BOOL WalkSteps(const CScriptStep* pFirst, const CScriptStep* pEnd, const CPtrList& pendingTriggers,
                      CGameAIBase* pActor)
{
    // Without this an empty run would end with the FALSE that bResult starts as.
    if (pFirst == pEnd)
        return TRUE;
    BOOL bResult = FALSE;
    // Members still to come in the open group. At 0 or less no group is open; a plain step takes
    // it to -1.
    LONG nGroupLeft = 0;
    for (const CScriptStep* pStep = pFirst; pStep < pEnd; ++pStep) {
        if (nGroupLeft <= 0)
            bResult = FALSE;
        // OR has to be caught here: its id carries the status bit, so EvaluateStepOf would put it
        // to the actor as a question.
        if (pStep->nTriggerId == CSCRIPTTRIGGER_OR) {
            nGroupLeft = pStep->nParam1;
        } else {
            --nGroupLeft;
            bResult = bResult || EvaluateStepOf(*pStep, pendingTriggers, pActor) != 0;
        }
        if (bResult) {
            // The rest of the group holds already.
            if (nGroupLeft > 0) {
                // For OR(3) A B C D with B true, one member is left and two steps remain, so the
                // walk skips C and goes on with D. A group that reaches or overruns the end
                // returns here, before the pointer could pass pEnd.
                if (nGroupLeft >= pEnd - pStep - 1)
                    return bResult;
                pStep += nGroupLeft;
            }
            nGroupLeft = 0;
        } else if (nGroupLeft <= 0) {
            // Reached by a false step outside a group, by the last member of a group in which none
            // held, and by OR(0).
            return FALSE;
        }
    }
    return bResult;
}

} // namespace

CScriptCondition& CScriptCondition::operator=(const CScriptCondition& other)
{
    if (this != &other) {
        RemoveAll();
        Copy(other);
    }
    return *this;
}

void CScriptCondition::Copy(const CScriptCondition& other)
{
    m_triggers.insert(m_triggers.end(), other.m_triggers.begin(), other.m_triggers.end());
    RebuildSteps();
}

void CScriptCondition::AddCopy(const CScriptTrigger& trigger)
{
    m_triggers.push_back(trigger);
    RebuildSteps();
}

void CScriptCondition::RemoveAll()
{
    m_triggers.clear();
    m_steps.clear();
}

void CScriptCondition::Read(std::string_view text)
{
    ScriptTextForEachSection(text, "TR\n", [this](std::string_view section) {
        m_triggers.emplace_back(0, 0);
        m_triggers.back().Read(section);
    });
    // Once, after the last section: a growing vector may move its triggers, and step pointers
    // taken earlier would dangle.
    RebuildSteps();
}

CScriptTrigger* CScriptCondition::GetTrigger(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? &m_triggers[(size_t)nIndex] : nullptr;
}

CScriptStep CScriptCondition::MakeStep(CScriptTrigger& trigger)
{
    BYTE nFlags = 0;
    if ((trigger.m_dwFlags & CSCRIPTTRIGGER_FLAG_NEGATE) != 0)
        nFlags |= CSCRIPTSTEP_NEGATE;
    // Only resolving changes a selector, and it has nothing to do for one that needs none.
    if (trigger.m_object.NeedsResolution())
        nFlags |= CSCRIPTSTEP_RESOLVE;
    return {&trigger, trigger.m_nParam1, trigger.m_nTriggerId, nFlags};
}

void CScriptCondition::RebuildSteps()
{
    m_steps.clear();
    m_steps.reserve(m_triggers.size());
    for (CScriptTrigger& trigger : m_triggers)
        m_steps.push_back(MakeStep(trigger));
}

BOOL CScriptCondition::Evaluate(const CPtrList& pendingTriggers, CGameAIBase* pActor)
{
    return EvaluateSteps(m_steps.data(), m_steps.data() + m_steps.size(), pendingTriggers, pActor);
}

BOOL CScriptCondition::EvaluateSteps(const CScriptStep* pFirst, const CScriptStep* pEnd,
                                     const CPtrList& pendingTriggers, CGameAIBase* pActor)
{
    return WalkSteps(pFirst, pEnd, pendingTriggers, pActor);
}

size_t CScriptCondition::FirstHolding(const CScriptStep* pSteps, const size_t* pBlockEnds, size_t nBlock,
                                      size_t nBlocks, const CPtrList& pendingTriggers, CGameAIBase* pActor)
{
    // The ends are exclusive: with {2, 5} block 0 is steps 0 and 1, block 1 is steps 2 to 4. A
    // block without steps holds and ends the search.
    for (; nBlock < nBlocks; ++nBlock)
        if (WalkSteps(pSteps + (nBlock > 0 ? pBlockEnds[nBlock - 1] : 0), pSteps + pBlockEnds[nBlock], pendingTriggers,
                      pActor))
            break;
    return nBlock;
}

LONG CScriptCondition::EvaluateTrigger(CScriptTrigger& trigger, const CPtrList& pendingTriggers, CGameAIBase* pActor)
{
    // The step is made from the trigger's present fields, so a changed id, value or flag counts
    // here at once, unlike in the stored steps.
    return EvaluateStepOf(MakeStep(trigger), pendingTriggers, pActor);
}
