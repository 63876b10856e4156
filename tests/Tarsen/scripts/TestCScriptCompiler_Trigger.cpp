// Trigger statements: each kind's arguments in the fields its evaluation reads, negation, and the
// statements that are refused or kept with defaults.
#include <gtest/gtest.h>

#include <cstring>

#include "Tarsen/scripts/CScriptCompiler.h"
#include "support/ScriptCompilerLists.h"

// Compiles trigger statements through CompileCondition and checks the triggers that end up in the
// condition. The table test runs one statement per compiler, and some faults leave no trigger at
// all while others keep one with default fields. The second test compiles three lines together, to
// show that negation and line counting stay with their own statement. The lists must be ready
// first, because trigger names, words and objects are resolved through them.
TEST(CScriptCompiler, TriggerArgumentsFillTheirFields)
{
    CScriptCompilerLists lists;
    ASSERT_TRUE(lists.Ready());
    struct Case {
        const char* pszStatement;
        // The Kind rows expect 0x4000 plus the kind number, so Kind19 is 0x4013.
        SHORT nId; // 0: none appended
        LONG anParams[3];
        const char* pszString1;
        const char* pszString2;
        BYTE nObjectEA;
        const char* pszErrors;
    };
    // A missing first name in Kind18 is reported but the trigger is kept, while a missing object
    // or number, as in Kind4() or Kind9([PC],), drops it. Blanks inside a quoted string are
    // removed, so "Some Text" arrives as SomeText.
    const Case aCases[] = {
        {"Kind4([ENEMY])", 0x4004, {}, "", "", 255, ""},
        {"Kind6(goodcutoff)", 0x4006, {30}, "", "", 0, ""},
        {"Kind9([PC],FEMALE)", 0x4009, {2}, "", "", 2, ""},
        {"Kind11(\"Some Text\")", 0x400B, {}, "SomeText", "", 0, ""},
        {"Kind12(\"file\",12)", 0x400C, {12}, "file", "", 0, ""},
        {"Kind13(\"Var\",\"GLOBAL\",1)", 0x400D, {1}, "GLOBALVar", "", 0, ""},
        {"Kind14(3,4)", 0x400E, {3, 4}, "", "", 0, ""},
        {"Kind15(\"name\",[ENEMY])", 0x400F, {}, "name", "", 255, ""},
        {"Kind18(,\"b\")", 0x4012, {}, "", "b", 0, "Must specify first name Line Number:1\n"},
        {"Kind19([PC],5,6)", 0x4013, {5, 6}, "", "", 2, ""},
        {"Kind22(\"n\",[ENEMY],7)", 0x4016, {7}, "n", "", 255, ""},
        {"Kind24(\"n\",[PC],1,2,female)", 0x4018, {1, 2, 2}, "n", "", 2, ""},
        {"Kind29([ENEMY],1,MALE,3)", 0x401D, {1, 1, 3}, "", "", 255, ""},
        {"Kind30(\"a\",\"b\",\"c\",\"d\",9)", 0x401E, {9}, "b:a", "d:c", 0, ""},
        {"Kind33(\"a\",\"b\",5,6)", 0x4021, {5, 6}, "b:a", "", 0, ""},
        // Without quotes a string loses its first character.
        {"Kind12(abc,1)", 0x400C, {1}, "bc", "", 0, ""},
        {"Cut(female)", 0x4031, {0}, "", "", 0, ""},
        {"Kind1([1.2])", 0x4001, {}, "", "", 0, "Parser Error: Unknown statement Line Number:1\n"},
        {"(x)", 0, {}, "", "", 0, "Invlaid trigger: No Opening bracket '(' Line Number:1\n"},
        {"Kind5", 0, {}, "", "", 0, "Invalid trigger: Nothing after opening bracket '(' Line Number:1\n"},
        {"Kind4()", 0, {}, "", "", 0, "Missing First Parameter Line Number:1\n"},
        {"Kind9([PC],)", 0, {}, "", "", 0, "Missing Second Parameter Line Number:1\n"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszStatement);
        CScriptCompiler compiler;
        compiler.CompileCondition(c.pszStatement);
        EXPECT_STREQ(WithoutCountWarning(compiler.m_sErrorText), c.pszErrors);
        // Stops the test on a wrong count, since GetTrigger(0) below relies on one trigger being
        // there.
        ASSERT_EQ(compiler.m_pCondition->GetCount(), c.nId != 0 ? 1 : 0);
        if (c.nId == 0)
            continue;
        const CScriptTrigger& trigger = *compiler.m_pCondition->GetTrigger(0);
        EXPECT_EQ(trigger.m_nTriggerId, c.nId);
        EXPECT_EQ(trigger.m_nParam1, c.anParams[0]);
        EXPECT_EQ(trigger.m_nParam2, c.anParams[1]);
        EXPECT_EQ(trigger.m_nParam3, c.anParams[2]);
        EXPECT_STREQ(trigger.m_sParam1, c.pszString1);
        EXPECT_STREQ(trigger.m_sParam2, c.pszString2);
        EXPECT_EQ(trigger.m_object.m_nEnemyAlly, c.nObjectEA);
        EXPECT_EQ(trigger.m_dwFlags, 0u);
    }
}

TEST(CScriptCompiler, NegationAndNestedObjectTexts)
{
    CScriptCompilerLists lists;
    ASSERT_TRUE(lists.Ready());
    CScriptCompiler compiler;
    compiler.CompileCondition("!Kind4(Outer(Inner(Myself)))\n!Nothing(1)\nKind6(1)");
    // The unknown name on the second line adds nothing. This differs from a response, which keeps
    // an unknown action with id -1.
    ASSERT_EQ(compiler.m_pCondition->GetCount(), 2);
    const CScriptTrigger& negated = *compiler.m_pCondition->GetTrigger(0);
    EXPECT_EQ(negated.m_dwFlags, CSCRIPTTRIGGER_FLAG_NEGATE);
    // Innermost first: Myself is 1, Inner 8, Outer 11, and the unused places are 0.
    const BYTE aChain[CAIOBJECTTYPE_CHAIN_LENGTH] = {1, 8, 11, 0, 0};
    EXPECT_EQ(0, memcmp(negated.m_object.m_aSpecialCase, aChain, sizeof(aChain)));
    // This trigger comes from the third line, so the marks on the two lines before it must not
    // carry over.
    EXPECT_EQ(compiler.m_pCondition->GetTrigger(1)->m_dwFlags, 0u);
    // The message names the trigger without its exclamation mark, and the refused statement still
    // counts as a line.
    EXPECT_STREQ(compiler.m_sErrorText, "Trigger:Nothing Not found.  Check for proper brackets. Line Number:2\n");
}
