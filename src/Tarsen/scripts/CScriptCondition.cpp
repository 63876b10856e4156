#include "Tarsen/scripts/CScriptCondition.h"

#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/scripts/ScriptText.h"

CScriptCondition& CScriptCondition::operator=(const CScriptCondition& other)
{
    if (this != &other) {
        RemoveAll();
        Copy(other);
    }
    return *this;
}

CScriptCondition::~CScriptCondition()
{
    RemoveAll();
}

void CScriptCondition::Copy(const CScriptCondition& other)
{
    for (POSITION pos = other.m_triggerList.GetHeadPosition(); pos != nullptr;)
        AddCopy(*static_cast<CScriptTrigger*>(other.m_triggerList.GetNext(pos)));
}

void CScriptCondition::AddCopy(const CScriptTrigger& trigger)
{
    m_triggerList.AddTail(new CScriptTrigger(trigger));
}

void CScriptCondition::RemoveAll()
{
    while (!m_triggerList.IsEmpty())
        delete static_cast<CScriptTrigger*>(m_triggerList.RemoveHead());
}

void CScriptCondition::Read(std::string_view text)
{
    ScriptTextForEachSection(text, "TR\n", [this](std::string_view section) {
        CScriptTrigger* pTrigger = new CScriptTrigger(0, 0);
        pTrigger->Read(section);
        m_triggerList.AddTail(pTrigger);
    });
}

CScriptTrigger* CScriptCondition::GetTrigger(int nIndex) const
{
    POSITION pos = m_triggerList.FindIndex(nIndex);
    return pos != nullptr ? static_cast<CScriptTrigger*>(m_triggerList.GetAt(pos)) : nullptr;
}

BOOL CScriptCondition::Evaluate(const CPtrList& pendingTriggers, CGameAIBase* pActor)
{
    if (m_triggerList.IsEmpty())
        return TRUE;
    BOOL bResult = FALSE;
    LONG nGroupLeft = 0;
    POSITION pos = m_triggerList.GetHeadPosition();
    while (pos != nullptr) {
        CScriptTrigger* pTrigger = static_cast<CScriptTrigger*>(m_triggerList.GetNext(pos));
        if (nGroupLeft <= 0)
            bResult = FALSE;
        if (pTrigger->m_nTriggerId == CSCRIPTTRIGGER_OR) {
            nGroupLeft = pTrigger->m_nParam1;
        } else {
            --nGroupLeft;
            bResult = bResult || EvaluateTrigger(*pTrigger, pendingTriggers, pActor) != 0;
        }
        if (bResult) {
            // The rest of the group holds already.
            for (; nGroupLeft > 0; --nGroupLeft) {
                if (pos == nullptr)
                    return bResult;
                m_triggerList.GetNext(pos);
            }
            nGroupLeft = 0;
        } else if (nGroupLeft <= 0) {
            return FALSE;
        }
    }
    return bResult;
}

LONG CScriptCondition::EvaluateTrigger(CScriptTrigger& trigger, const CPtrList& pendingTriggers, CGameAIBase* pActor)
{
    const BOOL bNegate = (trigger.m_dwFlags & CSCRIPTTRIGGER_FLAG_NEGATE) != 0;
    if ((trigger.m_nTriggerId & CSCRIPTTRIGGER_STATUS_BIT) != 0) {
        const LONG nValue = pActor->EvaluateTrigger(trigger);
        return bNegate ? (nValue == 0 ? 1 : 0) : nValue;
    }
    for (POSITION pos = pendingTriggers.GetHeadPosition(); pos != nullptr;) {
        const CScriptTrigger* pEvent = static_cast<const CScriptTrigger*>(pendingTriggers.GetNext(pos));
        trigger.m_object.Resolve(pActor);
        BOOL bMatch = pEvent->Matches(trigger);
        if (bNegate)
            bMatch = !bMatch;
        if (!bMatch)
            continue;
        // An attack or a sighting names its object for the script's next actions; 0x40A8
        // is a status trigger and remembers its object where it is answered.
        const SHORT nId = trigger.m_nTriggerId;
        if (nId == 0x0002 || nId == 0x0003)
            pActor->SetRememberedObject12(pEvent->m_object);
        return TRUE;
    }
    return FALSE;
}
