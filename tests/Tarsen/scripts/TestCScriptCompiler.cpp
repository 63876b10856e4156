// The statement level: the mode table, blocks built from IF, THEN, RESPONSE and END, the two
// compile entry points and the error lines; the look-ups in the id lists; and every entry of the
// sample set's trigger, action, object and type-pattern lists compiled.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Tarsen/scripts/CScriptCompiler.h"
#include "fixtures/SampleOverrideNames.h"
#include "support/TestPaths.h"
#include "support/SampleData.h"
#include "support/ScriptCompilerLists.h"
#include "support/TestApplication.h"

// Mode 0 is outside a block, 1 is the condition after IF, 2 is the part after THEN, and -1 is an
// error state. A THEN outside mode 1 leads to -1, and none of the five kinds of line leads out of
// it again.
TEST(CScriptCompiler, ModeTableForEveryKeywordAndAPlainLine)
{
    CScriptCompilerLists lists;
    ASSERT_TRUE(lists.Ready());
    // The order of these lines is the order of the columns in anAfter and apszError, so the three
    // have to be changed together.
    const char* const s_apszLines[] = {"IF", "THEN", "RESPONSE#50", "END", "Kind5()"};
    struct Case {
        SHORT nMode;
        SHORT anAfter[5];
        const char* apszError[5]; // "" for none
    };
    // Most misplaced lines report an error and leave the mode as it was. RESPONSE in mode 0, for
    // example, stays in 0, so the lines after it can still be parsed.
    const Case aCases[] = {
        {0,
         {1, -1, 0, 0, 0},
         {"", "Misplaced THEN.", "Misplaced RESPONSE.", "Misplaced END.", "Statement out side of IF END."}},
        {1,
         {1, 2, 1, 1, 1},
         {"Can not nest IF statements. Check for missing END.", "", "Misplaced RESPONSE.", "Misplaced END.", ""}},
        {2, {2, -1, 2, 0, 2}, {"Can not nest IF statements. Check for missing END.", "Misplaced THEN.", "", "", ""}},
        {-1,
         {-1, -1, -1, -1, -1},
         {"Can not nest IF statements. Check for missing END.", "Misplaced THEN.", "Misplaced RESPONSE.",
          "Misplaced END.", "Unknown Mode"}},
    };
    for (const Case& c : aCases) {
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(testing::Message() << "mode " << c.nMode << ", " << s_apszLines[i]);
            // Every cell gets a fresh compiler, because a statement changes the mode and adds to
            // the error text.
            CScriptCompiler compiler;
            // The mode is set by hand with no IF or THEN before it, so the condition, response set
            // and response that those lines work on are supplied by hand as well.
            compiler.m_pCondition = new CScriptCondition;
            compiler.m_pResponseSet = new CScriptResponseSet;
            compiler.m_pResponse = new CScriptResponse;
            compiler.m_mode = c.nMode;
            // A line number that parsing a single statement would not arrive at by itself shows
            // that the message takes it from this member.
            compiler.m_nLineNumber = 7;
            EXPECT_EQ(compiler.ParseStatement(s_apszLines[i]), c.anAfter[i]);
            EXPECT_EQ(compiler.m_mode, c.anAfter[i]);
            const CString sExpected = *c.apszError[i] ? CString(c.apszError[i]) + " Line Number:7\n" : CString();
            EXPECT_STREQ(compiler.m_sErrorText, sExpected);
        }
    }
}

// The lines are fed one by one, as a caller of ParseStatement would. Kind6 appears on both sides
// of THEN and resolves by mode: to a trigger in the condition and to an action in a response.
TEST(CScriptCompiler, BuildsABlockFromKeywordLines)
{
    CScriptCompilerLists lists;
    ASSERT_TRUE(lists.Ready());
    CScriptCompiler compiler;
    const char* const apszLines[] = {"IF",       "Kind6(2)",     "THEN",         "RESPONSE #40",
                                     "Kind6(1)", "RESPONSE #60", "Kind14(3, 4)", "END"};
    for (const char* pszLine : apszLines)
        compiler.ParseStatement(pszLine);
    EXPECT_STREQ(compiler.m_sErrorText, "");
    // END returns to mode 0, which is what allows the same compiler to take another IF further
    // down.
    EXPECT_EQ(compiler.m_mode, 0);
    ASSERT_EQ(compiler.m_pScript->GetCount(), 1);
    const CScriptBlock& block = *compiler.m_pScript->GetBlock(0);
    ASSERT_EQ(block.m_condition.GetCount(), 1);
    // As a trigger, Kind6 has the id 0x4006 from the trigger list, not the number of the action
    // with the same name.
    EXPECT_EQ(block.m_condition.GetTrigger(0)->m_nTriggerId, 0x4006);
    EXPECT_EQ(block.m_condition.GetTrigger(0)->m_nParam1, 2);
    ASSERT_EQ(block.m_responseSet.GetCount(), 2);
    // The set's total grows with each response added: 40 + 60.
    EXPECT_EQ(block.m_responseSet.m_weightTotal, 100);
    EXPECT_EQ(block.m_responseSet.GetResponse(0)->m_weight, 40);
    EXPECT_EQ(block.m_responseSet.GetResponse(1)->m_weight, 60);
    ASSERT_EQ(block.m_responseSet.GetResponse(0)->GetCount(), 1);
    // Actions go to the RESPONSE line above them. The second RESPONSE closes the first response
    // and END closes the last, so each one ends up with its own single action.
    EXPECT_EQ(block.m_responseSet.GetResponse(0)->GetAction(0)->m_nParam1, 1);
    ASSERT_EQ(block.m_responseSet.GetResponse(1)->GetCount(), 1);
    EXPECT_EQ(block.m_responseSet.GetResponse(1)->GetAction(0)->m_nParam2, 4);

    // END straight after THEN appends a block without responses.
    for (const char* pszLine : {"IF", "THEN", "END"})
        compiler.ParseStatement(pszLine);
    // The block is added to the same script, after the first one.
    ASSERT_EQ(compiler.m_pScript->GetCount(), 2);
    EXPECT_EQ(compiler.m_pScript->GetBlock(1)->m_condition.GetCount(), 0);
    EXPECT_EQ(compiler.m_pScript->GetBlock(1)->m_responseSet.GetCount(), 0);
}

// The two entry points start in the middle of a block: a condition text is read as if IF had come
// before it, a response text as if THEN had, with a weight of 100 until a RESPONSE line says
// otherwise. That is why IF counts as nested in the first and THEN as misplaced in the second.
TEST(CScriptCompiler, CompilesConditionAndResponseTexts)
{
    CScriptCompilerLists lists;
    ASSERT_TRUE(lists.Ready());
    struct Case {
        const char* pszName;
        const char* pszText;
        BOOL bCondition;
        int nEntries;  // triggers or actions
        SHORT nWeight; // responses only
        const char* pszErrors;
    };
    const Case aCases[] = {
        {"empty condition", "", TRUE, 0, 0, ""},
        {"empty lines of a response", "\n\r\n  \n", FALSE, 0, 100, ""},
        {"a trailing comment", "Kind6(3) // sets three\r\nKind5()", FALSE, 2, 100, ""},
        {"a lone IF in a condition", "IF", TRUE, 0, 0,
         "Can not nest IF statements. Check for missing END. Line Number:1\n"},
        {"lower-case if is a trigger", "if", TRUE, 0, 0,
         "Trigger:if Not found.  Check for proper brackets. Line Number:1\n"},
        {"END counts its line", "Kind5()\n\nEND", TRUE, 1, 0, "Misplaced END. Line Number:3\n"},
        {"RESPONSE drops the actions so far", "Kind5()\nRESPONSE#70000\nKind6(1)", FALSE, 1, 4464, ""},
        {"a weight that is no number", "RESPONSE#x", FALSE, 0, 0, ""},
        {"a bare RESPONSE", "RESPONSE", FALSE, 0, 0, ""},
        {"THEN in a response text", "THEN\nKind5()", FALSE, 0, 100,
         "Misplaced THEN. Line Number:1\nUnknown Mode Line Number:2\n"},
        {"an unknown action is kept", "Nope(1)", FALSE, 1, 100,
         "Action:Nope Not found.  Check for proper brackets. Line Number:1\n"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CScriptCompiler compiler;
        // Text from an earlier compile must be gone afterwards; otherwise it would come in front
        // of the expected errors.
        compiler.m_sErrorText = "left from before\n";
        if (c.bCondition) {
            compiler.CompileCondition(c.pszText);
            ASSERT_NE(compiler.m_pCondition, nullptr);
            EXPECT_EQ(compiler.m_pCondition->GetCount(), c.nEntries);
        } else {
            compiler.CompileResponse(c.pszText);
            ASSERT_NE(compiler.m_pResponse, nullptr);
            EXPECT_EQ(compiler.m_pResponse->GetCount(), c.nEntries);
            EXPECT_EQ(compiler.m_pResponse->m_weight, c.nWeight);
        }
        EXPECT_STREQ(compiler.m_sErrorText, c.pszErrors);
    }
}

// The text passes through modes 2, 0, 1, 2 and back to 0, so no response is open when it ends. The
// caller must still find one in m_pResponse: a new one with no actions and the starting weight of
// 100, without the earlier Kind5.
TEST(CScriptCompiler, AResponseTextEndingInABlockStillGivesAResponse)
{
    CScriptCompilerLists lists;
    ASSERT_TRUE(lists.Ready());
    CScriptCompiler compiler;
    compiler.CompileResponse("Kind5()\nEND\nIF\nKind5()\nTHEN\nEND");
    ASSERT_NE(compiler.m_pResponse, nullptr);
    EXPECT_EQ(compiler.m_pResponse->GetCount(), 0);
    EXPECT_EQ(compiler.m_pResponse->m_weight, 100);
    // Two END lines were read, but the script holds one block.
    EXPECT_EQ(compiler.m_pScript->GetCount(), 1);
    // The next compile starts afresh.
    compiler.CompileCondition("Kind5()");
    EXPECT_EQ(compiler.m_pScript->GetCount(), 0);
    EXPECT_EQ(compiler.m_pCondition->GetCount(), 1);
    EXPECT_STREQ(compiler.m_sErrorText, "");
}

// Trigger, action and object names share the same rule on case but not the same answer for an
// unknown name: -1 for triggers and actions, 255 for objects. A caller has to test for the right
// one.
TEST(CScriptCompiler, LooksNamesUpWithoutRegardToCase)
{
    CScriptCompilerLists lists;
    ASSERT_TRUE(lists.Ready());
    CScriptCompiler compiler;
    EXPECT_EQ(compiler.GetTriggerId("kind5"), 0x4005);
    EXPECT_EQ(compiler.GetActionId("KIND44"), 44);
    EXPECT_EQ(compiler.GetObjectId("myself"), 1);
    // The signature comes back in the spelling of the list, not in that of the request.
    EXPECT_STREQ(compiler.GetSignature(compiler.m_actionList, "kind9"), "Kind9(O:Object*,I:Value*)");
    // A missing signature gives an empty string and leaves the error text alone, unlike the id
    // look-ups below, which each add a line.
    EXPECT_STREQ(compiler.GetSignature(compiler.m_actionList, "Nothing"), "");
    EXPECT_STREQ(compiler.m_sErrorText, "");
    EXPECT_EQ(compiler.GetTriggerId("Nothing"), -1);
    EXPECT_EQ(compiler.GetActionId("Nothing"), -1);
    EXPECT_EQ(compiler.GetObjectId("Nothing"), 255);
    // Errors pile up in the order of the calls. The line number is 0 because no text has been
    // parsed yet.
    EXPECT_STREQ(compiler.m_sErrorText, "Trigger:Nothing Not found.  Check for proper brackets. Line Number:0\n"
                                        "Action:Nothing Not found.  Check for proper brackets. Line Number:0\n"
                                        "Special Case:Nothing Not found.  Check for proper brackets. Line "
                                        "Number:0\n");
}

// A name is tried in the given list first, and anything not found there is read as a decimal
// number.
TEST(CScriptCompiler, ReadsIntegersByNameOrAsDecimalIn32Bits)
{
    CScriptCompilerLists lists;
    ASSERT_TRUE(lists.Ready());
    CScriptCompiler compiler;
    struct Case {
        const char* pszText;
        const char* pszList;
        LONG nValue;
    };
    // Decimal reading stops at the first character that does not fit, so "-7x" gives -7 and "0x10"
    // gives 0. A text without digits also gives 0, which a caller cannot tell from a real 0.
    // Values past 32 bits stop at the nearest limit, and a list that does not exist is no obstacle
    // to reading "3".
    const Case aCases[] = {
        {"female", "GENDER", 2},
        {"FEMALE", "", 0},
        {"12", "GENDER", 12},
        {"-7x", "", -7},
        {"0x10", "", 0},
        {"Nobody", "GENDER", 0},
        {"99999999999", "", INT32_MAX},
        {"-99999999999", "", INT32_MIN},
        {"3", "NOSUCH", 3},
        {"MALE", "gender", 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << c.pszText << " in " << c.pszList);
        EXPECT_EQ(compiler.GetIdsValue(c.pszText, c.pszList), c.nValue);
    }
}

namespace {

// For triggers and actions sText is a whole signature such as "Kind9(O:Object*,I:Value*)"; for the
// other lists it is a plain name.
struct CListEntry {
    LONG nId;
    std::string sText;
};

// The entries of one of the sample set's id lists, read from its source text.
std::vector<CListEntry> SampleList(const char* pszList)
{
    // The expected ids come straight from the source text and not through the compiler's own list
    // reader, so an error in that reader cannot hide itself. A file that cannot be opened gives an
    // empty result.
    std::vector<CListEntry> aEntries;
    std::ifstream in(std::string(VKR2_SOURCE_DIR) + "/tools/sample/override/" + fixtures::SampleListSource(pszList) + ".IDS");
    std::string sLine;
    std::getline(in, sLine); // the signature line
    while (std::getline(in, sLine)) {
        std::istringstream fields(sLine);
        std::string sNumber, sText;
        // Fields are split at white space, so the text ends at the first blank, and lines with
        // fewer than two fields are skipped. Base 0 lets a number be written either way: 0x4005
        // and 16389 are the same id.
        if (fields >> sNumber >> sText)
            aEntries.push_back({(LONG)std::stol(sNumber, nullptr, 0), sText});
    }
    return aEntries;
}

// One parameter of a signature, written as type, colon, label, star and list. "I:Value*" has type
// I, label Value and no list; a name after the star says which id list the argument is looked up
// in.
struct CParameter {
    std::string sType, sLabel, sList;
};

std::vector<CParameter> Parameters(const std::string& sSignature)
{
    std::vector<CParameter> aParameters;
    const size_t nOpen = sSignature.find('(');
    // This takes what lies between the brackets and relies on the closing one being the last
    // character. "Kind9(O:Object*,I:Value*)" has 25 characters with the bracket at 5, which leaves
    // 25 - 5 - 2 = 18. For "Kind5()" nothing is left and the result is empty.
    std::istringstream inside(sSignature.substr(nOpen + 1, sSignature.size() - nOpen - 2));
    std::string sParameter;
    while (std::getline(inside, sParameter, ',')) {
        // In "I:Value*" the colon is at 1 and the star at 7, so the label is the 7 - 1 - 1 = 5
        // characters from index 2. Both marks have to be present for these offsets to work.
        const size_t nColon = sParameter.find(':'), nStar = sParameter.find('*');
        aParameters.push_back({sParameter.substr(0, nColon), sParameter.substr(nColon + 1, nStar - nColon - 1),
                               sParameter.substr(nStar + 1)});
    }
    return aParameters;
}

// One entry's call with distinct arguments, and where each argument must arrive.
struct CGeneratedCall {
    std::string sStatement;
    std::vector<BYTE> aObjectEA;       // objects in order: their EA
    std::vector<LONG> aIntegers;       // first, second, third integer
    std::vector<std::string> aStrings; // first, second string
    // A call without a point parameter leaves this at 0, 0, which is also what the compiled action
    // must then hold.
    POINT pt{0, 0};
};

// Handlers that read a variable as "scope:name"; the others read the scope directly before the
// name.
bool ReadsScopeColonName(LONG nId, bool bTrigger)
{
    // Actions and triggers are numbered separately, so each has its own list. An id missing here
    // makes Generate expect the scope and name joined without a colon.
    const LONG anActions[] = {243, 247, 248, 306, 307};
    const LONG anTriggers[] = {0x40A5, 0x40A6};
    return bTrigger ? std::find(std::begin(anTriggers), std::end(anTriggers), nId) != std::end(anTriggers)
                    : std::find(std::begin(anActions), std::end(anActions), nId) != std::end(anActions);
}

// Handlers that read a variable's name and scope from two strings of their own.
bool ReadsScopeApart(LONG nId, bool bTrigger)
{
    // For these ids Generate leaves both strings as they are, in the order of the parameters,
    // instead of joining them.
    const LONG anActions[] = {141, 165};
    const LONG anTriggers[] = {0x403F, 0x4040, 0x4041, 0x40E3};
    return bTrigger ? std::find(std::begin(anTriggers), std::end(anTriggers), nId) != std::end(anTriggers)
                    : std::find(std::begin(anActions), std::end(anActions), nId) != std::end(anActions);
}

// Builds the statement and its expected result side by side from the signature. Each argument is
// derived from its position n, counted from 1, so a value that lands in the wrong slot differs
// from the one expected there.
CGeneratedCall Generate(const CListEntry& entry, bool bTrigger)
{
    CGeneratedCall call;
    const std::vector<CParameter> aParameters = Parameters(entry.sText);
    call.sStatement = entry.sText.substr(0, entry.sText.find('(')) + "(";
    std::string sPendingName; // a variable's name waiting for its scope
    for (size_t i = 0; i < aParameters.size(); ++i) {
        const CParameter& p = aParameters[i];
        const int n = (int)i + 1;
        std::string sArgument;
        if (p.sType == "O") {
            // The object is written as a type pattern with one number, which is its enemy-ally
            // value: the first parameter gives "[41]" and 41.
            call.aObjectEA.push_back((BYTE)(40 + n));
            sArgument = "[" + std::to_string(40 + n) + "]";
        } else if (p.sType == "P") {
            call.pt = {100 + n, 200 + n};
            sArgument = "[" + std::to_string(100 + n) + "." + std::to_string(200 + n) + "]";
        } else if (p.sType == "I" && !p.sList.empty()) {
            // An integer with a list is written as a name from that list and expected as the
            // name's id. The position picks the entry, wrapping round in short lists.
            const std::vector<CListEntry> aNames = SampleList(p.sList.c_str());
            EXPECT_FALSE(aNames.empty()) << p.sList;
            // An empty list has already been reported above; falling back on the entry itself
            // avoids a division by zero in the index.
            const CListEntry& named = aNames.empty() ? entry : aNames[(size_t)n % aNames.size()];
            call.aIntegers.push_back(named.nId);
            sArgument = named.sText;
        } else if (p.sType == "I") {
            call.aIntegers.push_back(1000 + n);
            sArgument = std::to_string(1000 + n);
        } else if (p.sType == "S") {
            const std::string sValue = "Str" + std::to_string(n);
            sArgument = "\"" + sValue + "\"";
            // A variable takes two parameters, a label ending in Name directly followed by one
            // containing Scope, but the compiled form has one string for both. The name is
            // therefore held back until its scope comes along.
            if (!ReadsScopeApart(entry.nId, bTrigger) && p.sLabel.size() >= 4 &&
                p.sLabel.compare(p.sLabel.size() - 4, 4, "Name") == 0 && i + 1 < aParameters.size() &&
                aParameters[i + 1].sLabel.find("Scope") != std::string::npos) {
                sPendingName = sValue;
            } else if (p.sLabel.find("Scope") != std::string::npos && !sPendingName.empty()) {
                // The scope goes in front although the name came first in the call: with "Str1" as
                // the name and "Str2" as the scope the result is "Str2Str1", or "Str2:Str1" for
                // handlers that want the colon.
                call.aStrings.push_back(sValue + (ReadsScopeColonName(entry.nId, bTrigger) ? ":" : "") + sPendingName);
                sPendingName.clear();
            } else {
                call.aStrings.push_back(sValue);
            }
        } else {
            // A type letter this function does not know fails the test, so a new kind of parameter
            // in the lists cannot go unnoticed.
            ADD_FAILURE() << "type " << p.sType << " in " << entry.sText;
        }
        call.sStatement += (i == 0 ? "" : ",") + sArgument;
    }
    call.sStatement += ")";
    return call;
}

// Holds an application with the sample data in its folder for as long as the object lives. A
// constructor cannot return a failure, so tests ask Ready before they go on.
class CSampleLists {
public:
    CSampleLists()
    {
        const std::string sFolder = m_app.Folder().Path().string();
        // The order matters: the data has to exist before its override folder is added and its key
        // table is loaded. The first step that fails skips the rest and leaves Ready false.
        m_bReady = MakeSampleDataIn(sFolder) &&
                   m_app.App().cDimm.AddToDirectoryList((sFolder + "/override/").c_str(), TRUE) &&
                   m_app.App().cDimm.LoadKeyTable((sFolder + "/Sarnic.key").c_str());
    }
    bool Ready() const { return m_bReady; }

private:
    CTestApplication m_app;
    bool m_bReady = false;
};

} // namespace

TEST(CScriptCompiler, EveryEntryOfTheSampleListsCompiles)
{
    CSampleLists sample;
    ASSERT_TRUE(sample.Ready());
    // One compiler serves all the entries. Each compile clears the errors and results of the one
    // before, so the loops need no clean-up of their own between calls.
    CScriptCompiler compiler;

    // The trace carries the generated statement, so a failure names the call that caused it.
    for (const CListEntry& entry : SampleList("ACTION")) {
        const CGeneratedCall call = Generate(entry, false);
        SCOPED_TRACE(call.sStatement);
        compiler.CompileResponse(call.sStatement.c_str());
        EXPECT_STREQ(compiler.m_sErrorText, "");
        ASSERT_EQ(compiler.m_pResponse->GetCount(), 1);
        const CScriptAction& action = *compiler.m_pResponse->GetAction(0);
        EXPECT_EQ(action.m_nActionId, entry.nId);
        // The objects of a call fill m_object2 and then m_object3.
        const CAIObjectType* apObjects[] = {&action.m_object2, &action.m_object3};
        // Slots for which the call has no argument are checked as well and must be 0, so an
        // argument stored twice or in the wrong place is noticed.
        for (size_t i = 0; i < 2; ++i)
            EXPECT_EQ(apObjects[i]->m_nEnemyAlly, i < call.aObjectEA.size() ? call.aObjectEA[i] : 0) << "object " << i;
        const LONG anIntegers[] = {action.m_nParam1, action.m_nParam2, action.m_nParam3};
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(anIntegers[i], i < call.aIntegers.size() ? call.aIntegers[i] : 0) << "integer " << i;
        EXPECT_STREQ(action.m_sParam1, call.aStrings.size() > 0 ? call.aStrings[0].c_str() : "");
        EXPECT_STREQ(action.m_sParam2, call.aStrings.size() > 1 ? call.aStrings[1].c_str() : "");
        EXPECT_EQ(action.m_ptTarget.x, call.pt.x);
        EXPECT_EQ(action.m_ptTarget.y, call.pt.y);
    }

    for (const CListEntry& entry : SampleList("TRIGGER")) {
        const CGeneratedCall call = Generate(entry, true);
        SCOPED_TRACE(call.sStatement);
        compiler.CompileCondition(call.sStatement.c_str());
        EXPECT_STREQ(compiler.m_sErrorText, "");
        ASSERT_EQ(compiler.m_pCondition->GetCount(), 1);
        const CScriptTrigger& trigger = *compiler.m_pCondition->GetTrigger(0);
        // The list id is cut to the 16 bits in which a trigger keeps it.
        EXPECT_EQ(trigger.m_nTriggerId, (SHORT)entry.nId);
        // A trigger has room for a single object, so a signature with two could not be compiled
        // without losing one.
        ASSERT_LE(call.aObjectEA.size(), 1u);
        EXPECT_EQ(trigger.m_object.m_nEnemyAlly, call.aObjectEA.empty() ? 0 : call.aObjectEA[0]);
        const LONG anIntegers[] = {trigger.m_nParam1, trigger.m_nParam2, trigger.m_nParam3};
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(anIntegers[i], i < call.aIntegers.size() ? call.aIntegers[i] : 0) << "integer " << i;
        EXPECT_STREQ(trigger.m_sParam1, call.aStrings.size() > 0 ? call.aStrings[0].c_str() : "");
        EXPECT_STREQ(trigger.m_sParam2, call.aStrings.size() > 1 ? call.aStrings[1].c_str() : "");
    }

    for (const CListEntry& entry : SampleList("OBJECT")) {
        SCOPED_TRACE(entry.sText);
        // ParseObject is called directly here, without a compile entry point to clear the state
        // first, so Reset has to do it.
        compiler.Reset();
        EXPECT_EQ(compiler.ParseObject(entry.sText.c_str()).m_aSpecialCase[0], entry.nId);
        const CAIObjectType function = compiler.ParseObject((entry.sText + "(Myself)").c_str());
        // Nested object functions are stored from the inside out: Myself, with id 1, comes first
        // and the function applied to it second.
        EXPECT_EQ(function.m_aSpecialCase[0], 1);
        EXPECT_EQ(function.m_aSpecialCase[1], entry.nId);
        EXPECT_STREQ(compiler.m_sErrorText, "");
    }

    // Every name of the type-pattern lists, in its own field.
    const char* const apszTypeLists[] = {"EA",       "GENERAL", "RACE",  "SUBRACE", "CLASS",
                                         "SPECIFIC", "GENDER",  "ALIGN", "AVCLASS", "CLASSMSK"};
    // The position in apszTypeLists is also the position in the pattern. Subrace is fourth here,
    // between race and class, while the compiled text form has it after alignment.
    for (int nField = 0; nField < 10; ++nField) {
        for (const CListEntry& entry : SampleList(apszTypeLists[nField])) {
            SCOPED_TRACE(testing::Message() << apszTypeLists[nField] << " " << entry.sText);
            std::string sPattern = "[";
            // Zeros fill the fields in front of the one under test, so a RACE name is parsed from
            // "[0.0.NAME]". The fields after it are left out, which a pattern allows.
            for (int i = 0; i < nField; ++i)
                sPattern += "0.";
            compiler.Reset();
            const CAIObjectType object = compiler.ParseObject((sPattern + entry.sText + "]").c_str());
            // The members are listed in the order of apszTypeLists, so that nField picks the
            // member belonging to the list.
            const DWORD anFields[] = {object.m_nEnemyAlly, object.m_nGeneral,   object.m_nRace,   object.m_nSubRace,
                                      object.m_nClass,     object.m_nSpecific,  object.m_nGender, object.m_nAlignment,
                                      object.m_nAVClass,   object.m_dwClassMask};
            // A name's id is expected cut to its low 8 bits, in the wider class mask too: an id of
            // 256 would have to arrive as 0.
            EXPECT_EQ(anFields[nField], (DWORD)(BYTE)entry.nId);
            EXPECT_STREQ(compiler.m_sErrorText, "");
        }
    }
}
