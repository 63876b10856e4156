/*
 * Builds actions from orders or from compiled text. Read takes the fields strictly in the order of
 * the text, moving one view forward, and ResolveObjects later fixes the selectors for an actor.
 */
#include "Tarsen/scripts/CScriptAction.h"

#include "Tarsen/scripts/ScriptText.h"

CScriptAction::CScriptAction(SHORT nActionId, const POINT& ptTarget, LONG nParam1, LONG nParam2)
    : m_nActionId(nActionId), m_nParam1(nParam1), m_nParam2(nParam2), m_ptTarget(ptTarget)
{
}

CScriptAction::CScriptAction(SHORT nActionId, const CAIObjectType& object, const CString& sResRef, LONG nValue,
                             LONG nPacked)
    : m_nActionId(nActionId), m_object2(object), m_nParam1(nValue), m_nParam2(nPacked), m_sParam1(sResRef),
      m_ptTarget{-1, -1}
{
}

CScriptAction::CScriptAction(SHORT nActionId, const CString& sResRef, const POINT& ptTarget, LONG nValue, LONG nPacked)
    : m_nActionId(nActionId), m_nParam1(nValue), m_nParam2(nPacked), m_sParam1(sResRef), m_ptTarget(ptTarget)
{
}

void CScriptAction::Read(std::string_view text)
{
    // The cut to 16 bits keeps the sign pattern: 65535 becomes -1.
    m_nActionId = (SHORT)(WORD)ScriptTextNumber(ScriptTextViewBefore(text, "OB\n"));
    std::string_view rest = text;
    std::string_view object;
    CAIObjectType* apObjects[] = {&m_actor, &m_object2, &m_object3};
    for (CAIObjectType* pObject : apObjects) {
        ScriptTextNextSection(rest, "OB\n", object);
        pObject->Read(object);
    }
    LONG nValue = 0;
    // The point sits between the first two parameters: "5 100 200 7 0" gives m_nParam1 5, the
    // point (100, 200), m_nParam2 7 and m_nParam3 0.
    LONG* apnFields[] = {&m_nParam1, &m_ptTarget.x, &m_ptTarget.y, &m_nParam2, &m_nParam3};
    for (LONG* pnField : apnFields) {
        // A failed scan ends the loop before the assignment, so the remaining fields keep their
        // values.
        if (!ScriptTextScanNumber(rest, nValue))
            break;
        *pnField = nValue;
    }
    std::string_view quoted;
    if (ScriptTextScanQuoted(rest, quoted)) {
        m_sParam1 = CString(quoted.data(), (int)quoted.size());
        if (ScriptTextScanQuoted(rest, quoted))
            m_sParam2 = CString(quoted.data(), (int)quoted.size());
    }
}

void CScriptAction::ResolveObjects(CGameAIBase* pActor)
{
    m_actor.Resolve(pActor);
    m_object2.Resolve(pActor);
    m_object3.Resolve(pActor);
}
