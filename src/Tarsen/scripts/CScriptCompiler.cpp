// The statement level of the compiler. A condition text starts in the trigger mode and a response
// text in the action mode; the keywords drive the mode from there, and every misplaced one is
// recorded and skipped, so one bad line never costs the rest of the text. The compiler owns what
// its fields point to and replaces it only here, in Reset and in the keyword handlers.
#include "Tarsen/scripts/CScriptCompiler.h"

#include <string_view>

#include "sarnic/core/SnText.h"
#include "Tarsen/scripts/ScriptText.h"

namespace {

const char s_szNotFound[] = " Not found.  Check for proper brackets.";

std::string_view View(const CString& s)
{
    return std::string_view(s.GetString(), (size_t)s.GetLength());
}

} // namespace

CScriptCompiler::CScriptCompiler() : m_pScript(new CScript)
{
    LoadIdLists();
}

CScriptCompiler::~CScriptCompiler()
{
    delete m_pScript;
    delete m_pResponseSet;
    delete m_pCondition;
    delete m_pResponse;
}

void CScriptCompiler::LoadIdLists()
{
    m_triggerList.SetResRef(CResRef("TRIGGER"), FALSE);
    m_actionList.SetResRef(CResRef("ACTION"), FALSE);
    m_objectList.SetResRef(CResRef("OBJECT"), FALSE);
    IndexNames(m_triggerList, m_triggerNames);
    IndexNames(m_actionList, m_actionNames);
    IndexNames(m_objectList, m_objectNames);
}

void CScriptCompiler::IndexNames(const CIdsTable& list, CNameIndex& index)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        const CIdsEntry* pEntry = list.GetEntry(i);
        const int nOpen = pEntry->m_sName.Find('(');
        CString sName = nOpen < 0 ? pEntry->m_sName : pEntry->m_sName.Left(nOpen);
        sName.Trim();
        sName.MakeUpper();
        index.emplace(sName, pEntry); // the first of a name wins, as in the list
    }
}

const CIdsEntry* CScriptCompiler::FindName(const CNameIndex& index, const CString& sName)
{
    CString sKey = sName;
    sKey.Trim();
    sKey.MakeUpper();
    const auto it = index.find(sKey);
    return it != index.end() ? it->second : nullptr;
}

void CScriptCompiler::Reset()
{
    m_sErrorText.Empty();
    m_mode = MODE_OUTSIDE;
    m_nLineNumber = 0;
    delete m_pScript;
    m_pScript = new CScript;
    delete m_pResponseSet;
    m_pResponseSet = nullptr;
    delete m_pCondition;
    m_pCondition = nullptr;
    delete m_pResponse;
    m_pResponse = nullptr;
}

void CScriptCompiler::CompileCondition(const CString& sText)
{
    Reset();
    m_pCondition = new CScriptCondition;
    m_mode = MODE_TRIGGERS;
    m_nLineNumber = 0;
    CompileLines(sText);
    // Only IF replaces the condition, and it creates the next one at once.
}

void CScriptCompiler::CompileResponse(const CString& sText)
{
    Reset();
    m_mode = MODE_ACTIONS;
    m_nLineNumber = 0;
    m_pResponse = new CScriptResponse;
    m_pResponse->m_weight = 100;
    CompileLines(sText);
    // END moves the response into a block; the caller still receives a response.
    if (m_pResponse == nullptr) {
        m_pResponse = new CScriptResponse;
        m_pResponse->m_weight = 100;
    }
}

void CScriptCompiler::CompileLines(const CString& sText)
{
    // Lines are taken by offsets: cutting each one off the front of the text would copy the rest
    // every time and make long texts quadratic.
    const std::string_view text = View(sText);
    size_t nAt = 0;
    while (nAt < text.size()) {
        const size_t nFeed = text.find('\n', nAt);
        const size_t nEnd = nFeed == std::string_view::npos ? text.size() : nFeed;
        const CString sLine(text.data() + nAt, (int)(nEnd - nAt));
        nAt = nFeed == std::string_view::npos ? text.size() : nFeed + 1;
        ++m_nLineNumber;
        ParseStatement(sLine);
    }
}

SHORT CScriptCompiler::ParseStatement(const CString& sRawLine)
{
    const CString sLine = ScriptTextStrip(sRawLine);
    if (sLine == "IF") {
        ParseIf();
    } else if (sLine == "THEN") {
        ParseThen();
    } else if (TextBeforeChar(sLine, '#') == "RESPONSE") {
        ParseResponseLine(sLine);
    } else if (sLine == "END") {
        ParseEnd();
    } else if (sLine.IsEmpty()) {
        // Empty and comment lines only count.
    } else if (m_mode == MODE_OUTSIDE) {
        ReportError("Statement out side of IF END.");
    } else if (m_mode == MODE_TRIGGERS) {
        ParseTrigger(sLine);
    } else if (m_mode == MODE_ACTIONS) {
        const CScriptAction action = ParseAction(sLine);
        // After THEN and before any RESPONSE no response exists yet: the action opens one with the
        // weight a response text has.
        if (m_pResponse == nullptr) {
            m_pResponse = new CScriptResponse;
            m_pResponse->m_weight = 100;
        }
        m_pResponse->AddAction(action);
    } else {
        ReportError("Unknown Mode");
        m_mode = MODE_ERROR;
    }
    return m_mode;
}

void CScriptCompiler::ParseIf()
{
    if (m_mode != MODE_OUTSIDE) {
        ReportError("Can not nest IF statements. Check for missing END.");
        return;
    }
    delete m_pCondition;
    m_pCondition = new CScriptCondition;
    m_mode = MODE_TRIGGERS;
}

void CScriptCompiler::ParseThen()
{
    if (m_mode != MODE_TRIGGERS) {
        ReportError("Misplaced THEN.");
        m_mode = MODE_ERROR;
        return;
    }
    delete m_pResponseSet;
    m_pResponseSet = new CScriptResponseSet;
    m_mode = MODE_ACTIONS;
}

void CScriptCompiler::ParseResponseLine(const CString& sLine)
{
    if (m_mode != MODE_ACTIONS) {
        ReportError("Misplaced RESPONSE.");
        return;
    }
    const LONG nWeight = GetIdsValue(TextAfterChar(sLine, '#'), CString());
    if (m_pResponse != nullptr) {
        // In a response text there is no set: the actions so far are dropped.
        if (m_pResponseSet != nullptr)
            m_pResponseSet->AddCopy(*m_pResponse);
        delete m_pResponse;
    }
    m_pResponse = new CScriptResponse;
    m_pResponse->m_weight = (SHORT)(WORD)nWeight;
}

void CScriptCompiler::ParseEnd()
{
    if (m_mode != MODE_ACTIONS) {
        ReportError("Misplaced END.");
        return;
    }
    if (m_pResponseSet != nullptr && m_pCondition != nullptr) {
        if (m_pResponse != nullptr) {
            m_pResponseSet->AddCopy(*m_pResponse);
            delete m_pResponse;
            m_pResponse = nullptr;
        }
        m_pScript->AddBlockCopy(*m_pCondition, *m_pResponseSet);
    }
    m_mode = MODE_OUTSIDE;
}

void CScriptCompiler::ReportError(const CString& sMessage)
{
    CString sLineNumber;
    sLineNumber.Format("%d\n", (int)m_nLineNumber);
    m_sErrorText += sMessage;
    m_sErrorText += " Line Number:";
    m_sErrorText += sLineNumber;
}

SHORT CScriptCompiler::GetTriggerId(const CString& sName)
{
    const CIdsEntry* pEntry = FindName(m_triggerNames, sName);
    if (pEntry == nullptr) {
        ReportError("Trigger:" + sName + s_szNotFound);
        return -1;
    }
    return (SHORT)(WORD)pEntry->m_nId;
}

SHORT CScriptCompiler::GetActionId(const CString& sName)
{
    const CIdsEntry* pEntry = FindName(m_actionNames, sName);
    if (pEntry == nullptr) {
        ReportError("Action:" + sName + s_szNotFound);
        return -1;
    }
    return (SHORT)(WORD)pEntry->m_nId;
}

BYTE CScriptCompiler::GetObjectId(const CString& sName)
{
    const CIdsEntry* pEntry = FindName(m_objectNames, sName);
    if (pEntry == nullptr) {
        ReportError("Special Case:" + sName + s_szNotFound);
        return 255;
    }
    return (BYTE)pEntry->m_nId;
}

CString CScriptCompiler::GetSignature(const CIdsTable& list, const CString& sName) const
{
    const CIdsEntry* pEntry = &list == &m_triggerList  ? FindName(m_triggerNames, sName)
                              : &list == &m_actionList ? FindName(m_actionNames, sName)
                              : &list == &m_objectList ? FindName(m_objectNames, sName)
                                                       : list.FindByName(sName, FALSE);
    return pEntry != nullptr ? pEntry->m_sName : CString();
}

LONG CScriptCompiler::GetIdsValue(const CString& sText, const CString& sListName)
{
    if (!sListName.IsEmpty()) {
        // Keyed as the resource manager names it: the first eight characters, upper case.
        const CResRef resRef(sListName);
        CString sKey;
        resRef.GetResRefStr(sKey);
        auto it = m_idsLists.find(sKey);
        if (it == m_idsLists.end()) {
            CKeptList kept;
            kept.pList = std::make_unique<CIdsTable>(resRef);
            IndexNames(*kept.pList, kept.index);
            it = m_idsLists.emplace(sKey, std::move(kept)).first;
        }
        if (const CIdsEntry* pEntry = FindName(it->second.index, sText))
            return pEntry->m_nId;
    }
    return ScriptTextNumber(View(sText));
}
