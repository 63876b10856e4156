// ScriptFixture.h — compiled scripts for the tests of evaluation and the per-tick AI, made
// by the fixtures' compiled-script writer from a readable block list and read as the game
// reads a script resource's text.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "Tarsen/scripts/CScript.h"
#include "fixtures/ScriptWriter.h"

// A block description: a condition of the triggers given (empty objects), then one response
// of weight 100 with the actions, parameters 0.
inline std::string ScriptBlock(const std::vector<short>& aTriggers, const std::vector<short>& aActions)
{
    std::string s = "block\n";
    for (short nTrigger : aTriggers)
        s += "trigger " + std::to_string(nTrigger) + " 0 0 0 0 \"\" \"\"\nobject 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
    s += "response 100\n";
    for (short nAction : aActions)
        s += "action " + std::to_string(nAction) + " 0 0 0 0 0 \"\" \"\"\n";
    return s;
}

// A new script the caller owns (or hands to SetScript).
inline CScript* MakeScript(const std::string& sDescription)
{
    fixtures::CompiledScript script;
    std::string sError;
    EXPECT_TRUE(fixtures::ParseCompiledScript(sDescription, script, &sError)) << sError;
    const std::string sText = fixtures::WriteCompiledScript(script);
    CScript* pScript = new CScript;
    pScript->Read(std::string_view(sText));
    return pScript;
}
