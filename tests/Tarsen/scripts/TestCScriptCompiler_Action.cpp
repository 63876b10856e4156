// Action statements: each kind's arguments in the fields its handler reads, points, actions carried
// out by other objects, and the actions kept with only their id.
#include <gtest/gtest.h>

#include <string>

#include "Tarsen/scripts/CScriptCompiler.h"
#include "support/ScriptCompilerLists.h"

// Compiles action statements through CompileResponse and checks every field of the actions that
// result. The table test gives each statement a new compiler, then compares the error text, id,
// numbers, strings, point, objects and flags. The nesting test compiles three statements in one
// response, to show that two far too deep ones are cut off while the third still compiles. Both
// need the lists ready first, since names such as ENEMY or female become numbers through them.
TEST(CScriptCompiler, ActionArgumentsFillTheirFields)
{
    CScriptCompilerLists lists;
    ASSERT_TRUE(lists.Ready());
    // Members a row leaves as {} or "" are expected to be zero or empty, so a row also fails when
    // a handler writes to a field its kind doesn't use.
    struct Case {
        const char* pszStatement;
        SHORT nId;
        LONG anParams[3];
        const char* pszString1;
        const char* pszString2;
        POINT pt;
        BYTE anEA[3]; // actor, second and third object
        const char* pszErrors;
    };
    // 70000 keeps its low 16 bits: 70000 - 65536 = 4464. 99999999999 first stops at 2147483647,
    // whose low 16 bits are all ones, hence -1. Joined strings differ by kind: Kind13 puts the
    // scope before the name, Kind30 gives "b:a" and "d:c", but Kind39 keeps the order, "b:c".
    const Case aCases[] = {
        {"Kind1([100.200])", 1, {}, "", "", {100, 200}, {}, ""},
        {"Kind1([100.70000])", 1, {}, "", "", {100, 4464}, {}, ""},
        {"Kind1([-5.99999999999])", 1, {}, "", "", {-5, -1}, {}, ""}, // 32 bits saturate, then 16
        {"Kind1([100])", 1, {}, "", "", {0, 0}, {}, "Illegal Point.  Proper format: [X.Y] Line Number:1\n"},
        {"Kind1([100.25)", 1, {}, "", "", {100, 2}, {}, ""},
        {"Kind2([1.2],3)", 2, {3}, "", "", {1, 2}, {}, ""},
        {"Kind3([ENEMY],4,[PC])", 3, {4}, "", "", {}, {0, 255, 2}, ""},
        {"Kind4([PC])", 4, {}, "", "", {}, {0, 2}, ""},
        {"Kind6(female)", 6, {2}, "", "", {}, {}, ""},
        {"Kind7([PC],[5.6])", 7, {}, "", "", {5, 6}, {0, 2}, ""},
        {"Kind8([PC],[ENEMY])", 8, {}, "", "", {}, {0, 2, 255}, ""},
        {"Kind9([PC],-3)", 9, {-3}, "", "", {}, {0, 2}, ""},
        {"Kind11(\"text\")", 11, {}, "text", "", {}, {}, ""},
        {"Kind12(\"file\",5)", 12, {5}, "file", "", {}, {}, ""},
        {"Kind13(\"Var\",\"LOCALS\",2)", 13, {2}, "LOCALSVar", "", {}, {}, ""},
        {"Kind13(\"Var\",\"GLOBAL\",1)", 13, {1}, "GLOBALVar", "", {}, {}, ""},
        {"Kind14(7,8)", 14, {7, 8}, "", "", {}, {}, ""},
        {"Kind15(\"f\",[PC])", 15, {}, "f", "", {}, {0, 2}, ""},
        {"Kind16(\"f\",[1.2])", 16, {}, "f", "", {1, 2}, {}, ""},
        {"Kind17(\"f\",[1.2],3)", 17, {3}, "f", "", {1, 2}, {}, ""},
        {"Kind18(,\"b\")", 18, {}, "", "b", {}, {}, "Must specify first name Line Number:1\n"},
        {"Kind19([PC],1,2)", 19, {1, 2}, "", "", {}, {0, 2}, ""},
        {"Kind20(\"f\",1,2)", 20, {1, 2}, "f", "", {}, {}, ""},
        {"Kind21(\"f\",1,2,3)", 21, {1, 2, 3}, "f", "", {}, {}, ""},
        {"Kind22(\"f\",[PC],1)", 22, {1}, "f", "", {}, {0, 2}, ""},
        {"Kind23(\"f\",[PC],1,2)", 23, {1, 2}, "f", "", {}, {0, 2}, ""},
        {"Kind24(\"f\",[PC],1,2,3)", 24, {1, 2, 3}, "f", "", {}, {0, 2}, ""},
        {"Kind25(\"a\",\"b\",[1.2],3)", 25, {3}, "a", "b", {1, 2}, {}, ""},
        {"Kind27(\"f\",[PC],[1.2])", 27, {}, "f", "", {1, 2}, {0, 2}, ""},
        {"Kind28(1,2,3)", 28, {1, 2, 3}, "", "", {}, {}, ""},
        {"Kind29([PC],1,FEMALE,3)", 29, {1, 2, 3}, "", "", {}, {0, 2}, ""},
        {"Kind30(\"a\",\"b\",\"c\",\"d\",9)", 30, {9}, "b:a", "d:c", {}, {}, ""},
        {"Kind30(,\"b\",\"c\",\"d\",9)", 30, {}, "", "", {}, {}, "Must specify first string Line Number:1\n"},
        {"Kind30(\"a\",,\"c\",\"d\",9)", 30, {9}, ":a", "d:c", {}, {}, "Must specify second string Line Number:1\n"},
        {"Kind33(\"a\",\"b\",5,6)", 33, {5, 6}, "b:a", "", {}, {}, ""},
        {"Kind34(\"a\",\"b\",\"c\",\"d\",5,6)", 34, {5, 6}, "b:a", "d:c", {}, {}, ""},
        {"Kind35([PC],[ENEMY],1)", 35, {1}, "", "", {}, {0, 2, 255}, ""},
        {"Kind36([PC],[ENEMY],1,2)", 36, {1, 2}, "", "", {}, {0, 2, 255}, ""},
        {"Kind37([PC],\"a\")", 37, {}, "a", "", {}, {0, 2}, ""},
        {"Kind38([PC],\"a\",\"b\")", 38, {}, "a", "b", {}, {0, 2}, ""},
        {"Kind39([PC],\"a\",\"b\",\"c\")", 39, {}, "a", "b:c", {}, {0, 2}, ""},
        {"Kind40([PC],\"a\",\"b\",\"c\",1)", 40, {1}, "a", "b:c", {}, {0, 2}, ""},
        {"Kind41([PC],\"a\",\"b\",\"c\",1,2)", 41, {1, 2}, "a", "b:c", {}, {0, 2}, ""},
        {"Kind42([PC],\"a\",\"b\",\"c\",1,2,3)", 42, {1, 2, 3}, "a", "b:c", {}, {0, 2}, ""},
        {"Kind43([PC],[1.2],3)", 43, {3}, "", "", {1, 2}, {0, 2}, ""},
        {"Kind44([PC],[1.2],3,4)", 44, {3, 4}, "", "", {1, 2}, {0, 2}, ""},
        {"Kind12(file,5)", 12, {5}, "ile", "", {}, {}, ""},
        {"Kind10([PC],Kind9([ENEMY],4))", 9, {4}, "", "", {}, {2, 255}, ""},
        {"Kind10([ENEMY],Kind10([PC],Kind14(1,2)))", 14, {1, 2}, "", "", {}, {255}, ""},
        {"Kind10([PC])", 110, {}, "", "", {}, {}, "Too few Parameters Line Number:1\n"},
        {"Kind3([PC],4)", 3, {}, "", "", {}, {}, "Too few Parameters Line Number:1\n"},
        {"Kind26(\"a\",\"b\",[1.2])", 26, {}, "", "", {}, {}, "Unknown Action:Kind26 Line Number:1\n"},
        {"Fits(1)", 100, {}, "", "", {}, {}, "Unknown Action:Fits Line Number:1\n"},
        {"Nope(1)", -1, {}, "", "", {}, {}, "Action:Nope Not found.  Check for proper brackets. Line Number:1\n"},
        {"(1)", 0, {}, "", "", {}, {}, "Invalid action: No Opening bracket '(' Line Number:1\n"},
        {"Kind5", 5, {}, "", "", {}, {}, "Invalid action: Nothing after opening bracket '(' Line Number:1\n"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszStatement);
        CScriptCompiler compiler;
        compiler.CompileResponse(c.pszStatement);
        // The comma count has its own test, so its warning is taken out here and rows list just
        // the messages of the parsing itself.
        EXPECT_STREQ(WithoutCountWarning(compiler.m_sErrorText), c.pszErrors);
        // A statement that fails still leaves one action, such as id -1 for an unknown name. This
        // must be an ASSERT because the next line dereferences that action.
        ASSERT_EQ(compiler.m_pResponse->GetCount(), 1);
        const CScriptAction& action = *compiler.m_pResponse->GetAction(0);
        EXPECT_EQ(action.m_nActionId, c.nId);
        EXPECT_EQ(action.m_nParam1, c.anParams[0]);
        EXPECT_EQ(action.m_nParam2, c.anParams[1]);
        EXPECT_EQ(action.m_nParam3, c.anParams[2]);
        EXPECT_STREQ(action.m_sParam1, c.pszString1);
        EXPECT_STREQ(action.m_sParam2, c.pszString2);
        EXPECT_EQ(action.m_ptTarget.x, c.pt.x);
        EXPECT_EQ(action.m_ptTarget.y, c.pt.y);
        // Only the Kind10 rows expect an actor: the outer object becomes the actor of the nested
        // action, and with two wrappers the outermost wins, 255 over 2. Other kinds put their
        // first object in m_object2.
        EXPECT_EQ(action.m_actor.m_nEnemyAlly, c.anEA[0]);
        EXPECT_EQ(action.m_object2.m_nEnemyAlly, c.anEA[1]);
        EXPECT_EQ(action.m_object3.m_nEnemyAlly, c.anEA[2]);
        EXPECT_EQ(action.m_dwFlags, 0u);
    }
}

// Actions and objects nest by separate routes, so each gets its own over-deep statement.
TEST(CScriptCompiler, DeepNestingReportsInsteadOfExhaustingTheStack)
{
    CScriptCompilerLists lists;
    ASSERT_TRUE(lists.Ready());
    const int nDepth = 5000; // far deeper than the stack would hold unbounded
    std::string sActions, sObject = "Myself";
    for (int i = 0; i < nDepth; ++i)
        sActions += "Kind10([PC],";
    // One closing bracket for each wrapper keeps the text balanced, so the depth is its only
    // fault.
    sActions += "Kind5()" + std::string(nDepth, ')');
    for (int i = 0; i < nDepth; ++i)
        sObject = "Inner(" + sObject;
    sObject += std::string(nDepth, ')');
    CScriptCompiler compiler;
    compiler.CompileResponse((sActions + "\nKind4(" + sObject + ")\nKind6(7)").c_str());
    EXPECT_EQ(compiler.m_pResponse->GetCount(), 3);
    // 110 is the id Kind10 keeps when no nested action replaces it, as in the Kind10([PC]) row.
    // Reaching the innermost Kind5 would have given 5.
    EXPECT_EQ(compiler.m_pResponse->GetAction(0)->m_nActionId,
              110); // stopped where the bound cut it
    // 255 marks a special case that wasn't resolved. Had the parser reached the innermost Myself,
    // the chain would start with 1.
    EXPECT_EQ(compiler.m_pResponse->GetAction(1)->m_object2.m_aSpecialCase[0], 255);
    EXPECT_EQ(compiler.m_pResponse->GetAction(2)->m_nParam1,
              7); // compilation went on
    // Find returns -1 when the text is absent. A search is used because other messages may stand
    // beside this one.
    EXPECT_NE(compiler.m_sErrorText.Find("Too many nested functions. Line Number:1\n"), -1);
    EXPECT_NE(compiler.m_sErrorText.Find("Too many nested functions. Line Number:2\n"), -1);
}
