/*
 * Fills a condition and a response set from one block's text, or copies both.
 */
#include "Tarsen/scripts/CScriptBlock.h"

#include "Tarsen/scripts/ScriptText.h"

CScriptBlock::CScriptBlock(const CScriptCondition& condition, const CScriptResponseSet& responseSet)
    : m_condition(condition), m_responseSet(responseSet)
{
}

void CScriptBlock::Read(std::string_view text)
{
    std::string_view source = text;
    std::string_view section;
    ScriptTextNextSection(source, "CO\n", section);
    m_condition.Read(section);
    // The search restarts from the whole text, so either section may come first.
    source = text;
    ScriptTextNextSection(source, "RS\n", section);
    m_responseSet.Read(section);
}
