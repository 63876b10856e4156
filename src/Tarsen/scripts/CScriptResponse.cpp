/*
 * Keeps a response's weight, origin numbers and ordered actions, and fills them from script text
 * or from another response. The list holds bare pointers, so whatever enters it is first cloned by
 * AddAction, and RemoveAll is the one place that deletes. Copying, assigning, appending and
 * reading all go through that pair.
 */
#include "Tarsen/scripts/CScriptResponse.h"

#include "Tarsen/scripts/ScriptText.h"

CScriptResponse::CScriptResponse(const CScriptResponse& other)
    : m_weight(other.m_weight), m_responseNum(other.m_responseNum), m_responseSetNum(other.m_responseSetNum),
      m_scriptNum(other.m_scriptNum)
{
    for (POSITION pos = other.m_actionList.GetHeadPosition(); pos != nullptr;)
        AddAction(*static_cast<CScriptAction*>(other.m_actionList.GetNext(pos)));
}

CScriptResponse& CScriptResponse::operator=(const CScriptResponse& other)
{
    // RemoveAll would delete the very actions that are about to be copied.
    if (this == &other)
        return *this;
    RemoveAll();
    m_weight = other.m_weight;
    for (POSITION pos = other.m_actionList.GetHeadPosition(); pos != nullptr;)
        AddAction(*static_cast<CScriptAction*>(other.m_actionList.GetNext(pos)));
    return *this;
}

CScriptResponse::~CScriptResponse()
{
    RemoveAll();
}

void CScriptResponse::AddAction(const CScriptAction& action)
{
    m_actionList.AddTail(new CScriptAction(action));
}

void CScriptResponse::Append(const CScriptResponse& other)
{
    // Walking the list while adding to its tail would never reach the end, so a self-append works
    // from a snapshot.
    if (this == &other) {
        const CScriptResponse copy(other);
        Append(copy);
        return;
    }
    for (POSITION pos = other.m_actionList.GetHeadPosition(); pos != nullptr;)
        AddAction(*static_cast<CScriptAction*>(other.m_actionList.GetNext(pos)));
    SHORT* apnOwn[] = {&m_weight, &m_responseNum, &m_responseSetNum, &m_scriptNum};
    const SHORT anOther[] = {other.m_weight, other.m_responseNum, other.m_responseSetNum, other.m_scriptNum};
    // Both arrays keep the same order. With an own weight of -1 and number 2, another's 50 and 3
    // give 50 and 2.
    for (int i = 0; i < 4; ++i)
        if (*apnOwn[i] == -1)
            *apnOwn[i] = anOther[i];
}

BOOL CScriptResponse::ContainsAction(SHORT nActionId) const
{
    for (POSITION pos = m_actionList.GetHeadPosition(); pos != nullptr;)
        if (static_cast<CScriptAction*>(m_actionList.GetNext(pos))->HasId(nActionId))
            return TRUE;
    return FALSE;
}

BOOL CScriptResponse::LastActionIs(SHORT nActionId) const
{
    return !m_actionList.IsEmpty() && static_cast<CScriptAction*>(m_actionList.GetTail())->HasId(nActionId);
}

void CScriptResponse::RemoveAll()
{
    while (!m_actionList.IsEmpty())
        delete static_cast<CScriptAction*>(m_actionList.RemoveHead());
}

void CScriptResponse::Read(std::string_view text)
{
    // "100AC\n" gives 100. A text of three or more characters without the marker gives an empty
    // view and so weight 0, and 70000 is cut to 4464.
    m_weight = (SHORT)(WORD)ScriptTextNumber(ScriptTextViewBefore(text, "AC\n"));
    // One action record reset before each section: what a section lacks is the default.
    CScriptAction action;
    ScriptTextForEachSection(text, "AC\n", [this, &action](std::string_view section) {
        action = CScriptAction();
        action.Read(section);
        // AddAction stores a clone, so the shared record can be reset for the next section.
        // Actions already in the list stay.
        AddAction(action);
    });
}

CScriptAction* CScriptResponse::GetAction(int nIndex) const
{
    POSITION pos = m_actionList.FindIndex(nIndex);
    return pos != nullptr ? static_cast<CScriptAction*>(m_actionList.GetAt(pos)) : nullptr;
}
