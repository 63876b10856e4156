#include "Tarsen/scripts/CScriptResponseSet.h"

#include "Tarsen/scripts/ScriptText.h"

CScriptResponseSet& CScriptResponseSet::operator=(const CScriptResponseSet& other)
{
    if (this != &other) {
        RemoveAll();
        Copy(other);
    }
    return *this;
}

CScriptResponseSet::~CScriptResponseSet()
{
    RemoveAll();
}

void CScriptResponseSet::AddCopy(const CScriptResponse& response)
{
    m_responseList.AddTail(new CScriptResponse(response));
    // 32-bit and wrapping: a script of tens of thousands of responses must not overflow.
    m_weightTotal = (LONG)((DWORD)m_weightTotal + (DWORD)(LONG)response.m_weight);
}

void CScriptResponseSet::Copy(const CScriptResponseSet& other)
{
    for (POSITION pos = other.m_responseList.GetHeadPosition(); pos != nullptr;)
        m_responseList.AddTail(new CScriptResponse(*static_cast<CScriptResponse*>(other.m_responseList.GetNext(pos))));
    m_weightTotal = other.m_weightTotal;
}

void CScriptResponseSet::RemoveAll()
{
    while (!m_responseList.IsEmpty())
        delete static_cast<CScriptResponse*>(m_responseList.RemoveHead());
    m_weightTotal = 0;
}

void CScriptResponseSet::Read(std::string_view text)
{
    ScriptTextForEachSection(text, "RE\n", [this](std::string_view section) {
        CScriptResponse response;
        response.Read(section);
        AddCopy(response);
    });
}

CScriptResponse* CScriptResponseSet::GetResponse(int nIndex) const
{
    POSITION pos = m_responseList.FindIndex(nIndex);
    return pos != nullptr ? static_cast<CScriptResponse*>(m_responseList.GetAt(pos)) : nullptr;
}
