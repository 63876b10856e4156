// ScriptFixture.h — compiled scripts for the tests of evaluation and the per-tick AI, made
// by the fixtures' compiled-script writer from a readable block list and read as the game
// reads a script resource's text.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "Tarsen/scripts/CScript.h"
#include "fixtures/ScriptWriter.h"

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
