/*
 * Fills a trigger from its script section and tests a pending event against a script trigger.
 * Reading takes the numbers first, then the strings, then the object selector, each from its own
 * part of the text.
 */
#include "Tarsen/scripts/CScriptTrigger.h"

#include "Tarsen/scripts/ScriptText.h"

CScriptTrigger::CScriptTrigger(SHORT nTriggerId, LONG nValue) : m_nTriggerId(nTriggerId), m_nParam1(nValue) {}

CScriptTrigger::CScriptTrigger(SHORT nTriggerId, const CAIObjectType& object, LONG nValue)
    : m_nTriggerId(nTriggerId), m_nParam1(nValue), m_object(object)
{
}

void CScriptTrigger::Read(std::string_view text)
{
    std::string_view head = ScriptTextViewBefore(text, "OB\n");
    LONG nValue = 0;
    // The scans nest because the fields are positional: "2 7" sets the id and the first parameter,
    // and the fields after them keep their values.
    if (ScriptTextScanNumber(head, nValue)) {
        m_nTriggerId = (SHORT)(WORD)nValue;
        if (ScriptTextScanNumber(head, nValue)) {
            m_nParam1 = nValue;
            if (ScriptTextScanNumber(head, nValue)) {
                m_dwFlags = (DWORD)nValue;
                if (ScriptTextScanNumber(head, nValue)) {
                    m_nParam2 = nValue;
                    if (ScriptTextScanNumber(head, nValue))
                        m_nParam3 = nValue;
                }
            }
        }
    }
    // A quote left open ends the strings: it gives no text, not the rest of the section.
    std::string_view working = text;
    std::string_view quoted;
    if (ScriptTextScanQuoted(working, quoted)) {
        m_sParam1 = CString(quoted.data(), (int)quoted.size());
        if (ScriptTextScanQuoted(working, quoted))
            m_sParam2 = CString(quoted.data(), (int)quoted.size());
    }
    std::string_view object;
    // Searched behind the quoted strings, so marker text inside them is not taken for the object.
    // Without a marker the selector reads an empty view.
    ScriptTextNextSection(working, "OB\n", object);
    m_object.Read(object);
}

BOOL CScriptTrigger::Matches(const CScriptTrigger& trigger) const
{
    // The test is one-sided: a trigger value of 0 accepts an event carrying 5, but a trigger value
    // of 5 refuses an event carrying 0.
    return m_nTriggerId == trigger.m_nTriggerId && (trigger.m_nParam1 == 0 || trigger.m_nParam1 == m_nParam1) &&
           m_object.Matches(trigger.m_object, FALSE, FALSE);
}
