// Signatures sorted into kinds by their type letters, the parameters taken apart, and the comma
// count checked against each kind's declared count.
#include <gtest/gtest.h>

#include "Tarsen/scripts/CScriptCompiler.h"
#include "support/ScriptCompilerLists.h"

// Checks how a signature becomes a kind and a parameter count, how its parameters are cut out of
// the text, and how that count is used on real statements. The first two tests call static
// functions on bare strings and need no lists. The third compiles whole statements, so it needs
// the lists and reads its result from the compiler's error text.
TEST(CScriptCompiler, ClassifiesSignaturesByTheirTypeLetters)
{
    struct Case {
        const char* pszSignature;
        // -1 means that no kind fits. A signature without parameters, or even without brackets, is
        // kind 5.
        int nKind;
        int nCount;
    };
    // Each kind from its natural form, then the forms the test order decides.
    const Case aCases[] = {
        {"A(P:p*)", 1, 1},
        {"A(P:p*,I:i*)", 2, 2},
        {"A(O:o*,I:i*,O:o*)", 3, 3},
        {"A(O:o*)", 4, 1},
        {"A()", 5, 0},
        {"A(I:i*)", 6, 1},
        {"A(O:o*,P:p*)", 7, 2},
        {"A(O:o*,O:o*)", 8, 2},
        {"A(O:o*,I:i*)", 9, 2},
        {"A(O:o*,A:a*)", 10, -1},
        {"A(S:s*)", 11, 1},
        {"A(S:s*,I:i*)", 12, 2},
        {"A(S:s*,S:s*,I:i*)", 13, 3},
        {"A(I:i*,I:i*)", 14, 2},
        {"A(S:s*,O:o*)", 15, 2},
        {"A(S:s*,P:p*)", 16, 2},
        {"A(S:s*,P:p*,I:i*)", 17, 3},
        {"A(S:s*,S:s*)", 18, 2},
        {"A(O:o*,I:i*,I:i*)", 19, 3},
        {"A(S:s*,I:i*,I:i*)", 20, 3},
        {"A(S:s*,I:i*,I:i*,I:i*)", 21, 4},
        {"A(S:s*,O:o*,I:i*)", 22, 3},
        {"A(S:s*,O:o*,I:i*,I:i*)", 23, 4},
        {"A(S:s*,O:o*,I:i*,I:i*,I:i*)", 24, 5},
        {"A(S:s*,S:s*,P:p*,I:i*)", 25, 4},
        {"A(S:s*,S:s*,P:p*)", 26, 3},
        {"A(S:s*,O:o*,P:p*)", 27, 3},
        {"A(I:i*,I:i*,I:i*)", 28, 3},
        {"A(O:o*,I:i*,I:i*,I:i*)", 29, 4},
        {"A(S:s*,S:s*,S:s*,S:s*,I:i*)", 30, 5},
        {"A(S:s*,S:s*,S:s*,S:s*)", 31, 4},
        {"A(S:s*,S:s*,S:s*)", 32, 3},
        {"A(S:s*,S:s*,I:i*,I:i*)", 33, 4},
        {"A(S:s*,S:s*,S:s*,S:s*,I:i*,I:i*)", 34, 6},
        {"A(O:o*,O:o*,I:i*)", 35, 3},
        {"A(O:o*,O:o*,I:i*,I:i*)", 36, 4},
        {"A(O:o*,S:s*)", 37, 2},
        {"A(O:o*,S:s*,S:s*)", 38, 3},
        {"A(O:o*,S:s*,S:s*,S:s*)", 39, 4},
        {"A(O:o*,S:s*,S:s*,S:s*,I:i*)", 40, 5},
        {"A(O:o*,S:s*,S:s*,S:s*,I:i*,I:i*)", 41, 6},
        {"A(O:o*,S:s*,S:s*,S:s*,I:i*,I:i*,I:i*)", 42, 7},
        {"A(O:o*,P:p*,I:i*)", 43, 3},
        {"A(O:o*,P:p*,I:i*,I:i*)", 44, 4},
        // The procedure goes on from a failed test with the letter it read last.
        {"A(O:o*,P:p*,I:i*,I:i*,I:i*)", 29, 4},
        {"A(O:o*,O:o*,A:a*)", 10, -1},
        {"A(S:s*,S:s*,I:i*,S:s*,I:i*)", 30, 5},
        {"A(I:i*,S:s*,I:i*)", 28, 3},
        {"A(I:i*,S:s*)", -1, 0},
        {"A(A:a*)", -1, 0},
        {"A(X:x*)", -1, 0},
        {"A(:x*)", -1, 0},
        {"A(O:o*,S:s*,I:i*)", -1, 0},
        {"Name", 5, 0},
        {"A( I : spaced * )", 6, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszSignature);
        // No row expects 99, so a call that returns without writing the count fails, including for
        // signatures that fit no kind.
        int nCount = 99;
        EXPECT_EQ(CScriptCompiler::ClassifySignature(c.pszSignature, nCount), c.nKind);
        EXPECT_EQ(nCount, c.nCount);
    }
}

// GetArgument cuts one parameter from between the brackets at the commas and trims it;
// GetParamType and GetParamList then split such a parameter into its letter and its list name.
TEST(CScriptCompiler, TakesParametersApart)
{
    // The parameters differ on purpose: one without a list, one with a list name after the star,
    // and one with a blank before it, which is trimmed, and a blank inside, which stays.
    const CString sSignature = "Test(O:Object*,I:Count*GENDER, S:Two words*)";
    EXPECT_STREQ(CScriptCompiler::GetArgument(sSignature, 1), "O:Object*");
    EXPECT_STREQ(CScriptCompiler::GetArgument(sSignature, 0),
                 "O:Object*"); // 1-based, at least once
    EXPECT_STREQ(CScriptCompiler::GetArgument(sSignature, 2), "I:Count*GENDER");
    EXPECT_STREQ(CScriptCompiler::GetArgument(sSignature, 3), "S:Two words*");
    // An index past the last parameter gives an empty string, as do missing or empty brackets, so
    // callers can't tell these cases apart by the result.
    EXPECT_STREQ(CScriptCompiler::GetArgument(sSignature, 4), "");
    EXPECT_STREQ(CScriptCompiler::GetArgument("NoBrackets", 1), "");
    EXPECT_STREQ(CScriptCompiler::GetArgument("Empty()", 1), "");
    EXPECT_STREQ(CScriptCompiler::GetArgument("Blank( \t )", 1), "");
    EXPECT_STREQ(CScriptCompiler::GetArgument("Spaced( I:A ,I:B ) \r\n", 2), "I:B");
    EXPECT_STREQ(CScriptCompiler::GetParamType(" I :Count*GENDER"), "I");
    // Without a colon there is nothing to cut at, and the whole text comes back as the type.
    EXPECT_STREQ(CScriptCompiler::GetParamType("Letter"), "Letter");
    // The list name is whatever follows the star; without a star it is empty.
    EXPECT_STREQ(CScriptCompiler::GetParamList("I:Count*GENDER"), "GENDER");
    EXPECT_STREQ(CScriptCompiler::GetParamList("I:Count"), "");
    // The id-list reader cuts a signature at its first blank: the list goes with the cut.
    int nCount = 0;
    // The type letter comes before the cut, so the kind is still found without a star or closing
    // bracket. The effect of the lost list shows in the trigger row Cut(female), where the word
    // yields 0 instead of 2.
    EXPECT_EQ(CScriptCompiler::ClassifySignature("Cut(I:Two", nCount), 6);
    EXPECT_STREQ(CScriptCompiler::GetParamList(CScriptCompiler::GetArgument("Cut(I:Two", 1)), "");
}

// The check compares the commas in the statement with one less than the declared count: Kind14
// declares 2 and expects one comma, so (1,2,3) with two is too many. Kind5 declares none and
// expects no comma, which is why Kind5(1) passes.
TEST(CScriptCompiler, CountCheckWarnsWithTheStatement)
{
    CScriptCompilerLists lists;
    ASSERT_TRUE(lists.Ready());
    struct Case {
        const char* pszName;
        const char* pszText;
        // TRUE compiles the text as a condition, FALSE as a response. The Kind10 row needs a
        // response, since its second argument is an action.
        BOOL bCondition;
        const char* pszErrors;
    };
    const Case aCases[] = {
        {"three arguments for two", "Kind14(1,2,3)", TRUE,
         "Warning: Too many parameters:Kind14(1,2,3) Line Number:1\n"},
        {"one argument for three", "Kind19(Myself)", TRUE,
         "Warning: Too few parameters:Kind19(Myself) Line Number:1\nMissing "
         "First Parameter Line Number:1\n"},
        {"one argument without comma for none", "Kind5(1)", TRUE, ""},
        {"a comma for none", "Kind5(1,2)", TRUE, "Warning: Too many parameters:Kind5(1,2) Line Number:1\n"},
        {"commas in quotes count", "Kind11(\"a,b\")", TRUE,
         "Warning: Too many parameters:Kind11(\"a,b\") Line Number:1\n"},
        {"the negation is not part of it", "!Kind14(1,2,3)", TRUE,
         "Warning: Too many parameters:Kind14(1,2,3) Line Number:1\n"},
        {"an unfit kind counts as none", "Fits(1,2)", TRUE,
         "Warning: Too many parameters:Fits(1,2) Line Number:1\nParser Error: "
         "Unknown statement Line Number:1\n"},
        {"kind 10 is not counted", "Kind10(Myself,Kind5())", FALSE, ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CScriptCompiler compiler;
        if (c.bCondition)
            compiler.CompileCondition(c.pszText);
        else
            compiler.CompileResponse(c.pszText);
        // The full text is compared, warning included. The warning comes first and doesn't stop
        // the compilation: Kind19(Myself) goes on to report its missing parameter as well.
        EXPECT_STREQ(compiler.m_sErrorText, c.pszErrors);
    }
}
