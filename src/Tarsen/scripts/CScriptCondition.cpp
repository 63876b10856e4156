#include "Tarsen/scripts/CScriptCondition.h"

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
