// Compiled scripts read from their text, field by field, through the resource manager;
// damaged text ends with defaults instead of looping or reading past its end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/scripts/CScript.h"
#include "fixtures/ScriptWriter.h"
#include "support/OverrideApplication.h"
#include "support/ScriptFixture.h"
#include "support/ScriptedObject.h"
#include "support/TestWorld.h"

namespace {

// Three blocks: an OR group of two, a trigger with a named object in an area, an empty
// condition with two responses.
const char s_szThreeBlocks[] = R"(
block
trigger 16521 2 0 0 0 "" ""                 # OR(2)
object 0 0 0 0 0 0 0 0 0 0 0 0 0
trigger 16415 0 1 5 6 "GLOBAL" "door open"
object 0 0 0 0 0 0 0 0 0 0 0 0 0
trigger 32 4 0 0 0 "" ""
object 200 2 1 3 0 1 17 255 8 1 0 0 0 area 0 0 100 75 "Black Talon" 3 4
response 100
action 7 11 120 240 12 13 "TALK" "two"
object 0 0 0 0 0 0 0 0 0 0 0 0 0
object 30 0 0 0 0 0 0 0 13 0 0 0 0 "Hero" 0 0
block
trigger 16396 0 0 0 0 "" ""
object 2 0 0 0 0 0 0 0 0 0 0 0 0
response 40
action 3 0 0 0 0 0 "" ""
action 36 0 0 0 0 0 "" ""
block
response 1
action 1 0 0 0 0 0 "a" "b"
response 2
)";

// A text that fails to parse is recorded as a test failure, yet whatever was parsed is still
// returned, so the caller goes on. The check has to be an EXPECT: the fatal ASSERT form needs a
// function returning void.
fixtures::CompiledScript ScriptParse(const char* pszText)
{
    fixtures::CompiledScript script;
    std::string sError;
    EXPECT_TRUE(fixtures::ParseCompiledScript(pszText, script, &sError)) << sError;
    return script;
}

// The view covers the whole string, its length included, without copying it, so sText has to live
// until Read returns.
void ScriptReadText(CScript& script, const std::string& sText)
{
    script.Read(std::string_view(sText));
}

} // namespace

// The fixture text is turned into compiled text and read back. The numbers within an entry mostly
// differ from each other, so two swapped fields show up as wrong values and not as a lucky match.
TEST(CScript, ReadsBlocksTriggersResponsesAndActionsFieldByField)
{
    CScript script;
    ScriptReadText(script, fixtures::WriteCompiledScript(ScriptParse(s_szThreeBlocks)));
    // Counts are asserted before anything is fetched, because the pointers returned by GetBlock,
    // GetTrigger and GetResponse are dereferenced straight away.
    ASSERT_EQ(script.GetCount(), 3);

    const CScriptBlock& first = *script.GetBlock(0);
    ASSERT_EQ(first.m_condition.GetCount(), 3);
    const CScriptTrigger& orGroup = *first.m_condition.GetTrigger(0);
    EXPECT_EQ(orGroup.m_nTriggerId, CSCRIPTTRIGGER_OR);
    EXPECT_EQ(orGroup.m_nParam1, 2);
    const CScriptTrigger& variable = *first.m_condition.GetTrigger(1);
    EXPECT_EQ(variable.m_nTriggerId, 16415);
    // The second number of a trigger line is the first parameter and the third holds the flags, so
    // "16415 0 1 5 6" gives parameter 0, flags 1, then 5 and 6.
    EXPECT_EQ(variable.m_dwFlags, CSCRIPTTRIGGER_FLAG_NEGATE);
    EXPECT_EQ(variable.m_nParam2, 5);
    EXPECT_EQ(variable.m_nParam3, 6);
    EXPECT_STREQ(variable.m_sParam1, "GLOBAL");
    EXPECT_STREQ(variable.m_sParam2, "door open");
    // The object line lists enemy-ally, general, race, class, specific, gender, alignment and
    // subrace, then five special cases. Here that is 200 2 1 3 0 1 17 255, followed by 8 1 0 0 0.
    const CAIObjectType& object = first.m_condition.GetTrigger(2)->m_object;
    EXPECT_EQ(object.m_nEnemyAlly, 200);
    EXPECT_EQ(object.m_nGeneral, 2);
    EXPECT_EQ(object.m_nRace, 1);
    EXPECT_EQ(object.m_nClass, 3);
    EXPECT_EQ(object.m_nGender, 1);
    EXPECT_EQ(object.m_nAlignment, 17);
    EXPECT_EQ(object.m_nSubRace, 0); // 255 is stored as 0
    EXPECT_EQ(object.m_aSpecialCase[0], 8);
    EXPECT_EQ(object.m_aSpecialCase[1], 1);
    EXPECT_STREQ(object.m_sName, "Black Talon");
    EXPECT_EQ(object.m_nAVClass, 3);
    EXPECT_EQ(object.m_dwClassMask, 4u);
    // The compiled text gives this object no instance, so it must come out as -1.
    EXPECT_EQ(object.m_nInstance, -1);
    EXPECT_EQ(object.m_nAreaKind, CAIObjectType::AREA_RECT);

    ASSERT_EQ(first.m_responseSet.GetCount(), 1);
    // The total is the sum of the weights in the set: 100 for this single response, and 1 + 2 = 3
    // for the third block below.
    EXPECT_EQ(first.m_responseSet.m_weightTotal, 100);
    const CScriptResponse& response = *first.m_responseSet.GetResponse(0);
    EXPECT_EQ(response.m_weight, 100);
    // Reading leaves the response number unset at -1; evaluating a script fills it in, as the
    // evaluation test further down shows.
    EXPECT_EQ(response.m_responseNum, -1);
    ASSERT_EQ(response.GetCount(), 1);
    const CScriptAction& action = *response.GetAction(0);
    EXPECT_EQ(action.m_nActionId, 7);
    EXPECT_EQ(action.m_nParam1, 11);
    // The target point sits between the first and second integers of an action line: in "7 11 120
    // 240 12 13" the id is 7, the integers are 11, 12 and 13, and the point is 120, 240.
    EXPECT_EQ(action.m_ptTarget.x, 120);
    EXPECT_EQ(action.m_ptTarget.y, 240);
    EXPECT_EQ(action.m_nParam2, 12);
    EXPECT_EQ(action.m_nParam3, 13);
    EXPECT_STREQ(action.m_sParam1, "TALK");
    EXPECT_STREQ(action.m_sParam2, "two");
    // Two objects are written for the action. The first is all zeros and the second, with 30 and
    // "Hero", has to land in m_object2; m_object3 is given nothing and must equal a default
    // selector.
    EXPECT_EQ(action.m_object2.m_nEnemyAlly, 30);
    EXPECT_EQ(action.m_object2.m_aSpecialCase[0], 13);
    EXPECT_STREQ(action.m_object2.m_sName, "Hero");
    EXPECT_EQ(action.m_object3, CAIObjectType());
    EXPECT_EQ(action.m_dwFlags, 0u);

    const CScriptBlock& second = *script.GetBlock(1);
    EXPECT_EQ(second.m_condition.GetTrigger(0)->m_object.m_nEnemyAlly, 2);
    EXPECT_TRUE(second.m_responseSet.GetResponse(0)->ContainsAction(3));
    // The response holds actions 3 and 36 in that order, so both are contained but 36 alone counts
    // as the last.
    EXPECT_TRUE(second.m_responseSet.GetResponse(0)->LastActionIs(36));
    EXPECT_FALSE(second.m_responseSet.GetResponse(0)->LastActionIs(3));

    const CScriptBlock& third = *script.GetBlock(2);
    EXPECT_EQ(third.m_condition.GetCount(), 0);
    ASSERT_EQ(third.m_responseSet.GetCount(), 2);
    EXPECT_EQ(third.m_responseSet.m_weightTotal, 3);
    EXPECT_EQ(third.m_responseSet.GetResponse(1)->GetCount(), 0);
    // An empty response has no last action, and that must not be mistaken for an action with id 0.
    EXPECT_FALSE(third.m_responseSet.GetResponse(1)->LastActionIs(0));
}

TEST(CScript, ObjectAreasFromTheTextForm)
{
    // nKind decides what gets compared: rWant for a rectangle, ptCentre and nRadius for a circle,
    // and neither when there is no area.
    struct Case { const char* pszName; const char* pszArea; DWORD nKind; RECT rWant; POINT ptCentre; LONG nRadius; };
    // In these rows y comes out at four thirds of the number in the text while x is unchanged: 30
    // becomes 40 and 75 becomes 100. Reversed rectangle corners are put in order, and numbers
    // missing from the brackets count as -1, so "[10.30]" reads like "[10.30.-1.-1]".
    const Case aCases[] = {
        {"circle", "[10.30.-1.-1]", CAIObjectType::AREA_CIRCLE, {}, {10, 40}, -1},
        {"rectangle", "[0.0.100.75]", CAIObjectType::AREA_RECT, {0, 0, 100, 100}, {}, 0},
        {"rectangle normalised", "[100.75.0.0]", CAIObjectType::AREA_RECT, {0, 0, 100, 100}, {}, 0},
        {"none", "[-1.5.5.-1]", CAIObjectType::AREA_NONE, {}, {}, 0},
        {"numbers cut short", "[10.30]", CAIObjectType::AREA_CIRCLE, {}, {10, 40}, -1},
        {"no brackets", "", CAIObjectType::AREA_NONE, {}, {}, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CAIObjectType type;
        type.SetPointArea({1, 1}); // reading replaces an area the selector had
        // Thirteen zeros come before the area, then an empty name and two closing numbers, so the
        // area is the one part that differs between rows.
        const std::string sText = std::string("0 0 0 0 0 0 0 0 0 0 0 0 0 ") + c.pszArea + " \"\" 0 0\n";
        type.Read(sText);
        EXPECT_EQ(type.m_nAreaKind, c.nKind);
        if (c.nKind == CAIObjectType::AREA_RECT) {
            EXPECT_EQ(type.m_rArea.left, c.rWant.left);
            EXPECT_EQ(type.m_rArea.top, c.rWant.top);
            EXPECT_EQ(type.m_rArea.right, c.rWant.right);
            EXPECT_EQ(type.m_rArea.bottom, c.rWant.bottom);
        } else if (c.nKind == CAIObjectType::AREA_CIRCLE) {
            EXPECT_EQ(type.m_ptCentre.x, c.ptCentre.x);
            EXPECT_EQ(type.m_ptCentre.y, c.ptCentre.y);
            EXPECT_EQ(type.m_nRadius, c.nRadius);
        }
    }
}

// The three reads work on the same object and their order matters, since each one checks what
// survives from the read before it.
TEST(CScript, NamesAndNumbersOfAnObject)
{
    CAIObjectType type(0, 0, 0, 0, 0, 0, 0, 0, 42, nullptr, "Old Name");
    type.Read("1 2 3 4 5 6 7 8 9 10 11 12 13 \"\" 9 1024\n");
    EXPECT_STREQ(type.m_sName, "Old Name"); // an empty name keeps the old one
    EXPECT_EQ(type.m_nInstance, -1);
    EXPECT_EQ(type.m_nAVClass, 9);
    EXPECT_EQ(type.m_dwClassMask, 1024u);
    // Eight type numbers come first, so the thirteenth number is the last of the five special
    // cases, at index 4.
    EXPECT_EQ(type.m_aSpecialCase[4], 13);
    type.Read("300 0 0 0 0 0 0 0 0 0 0 0 0 \"Two  Words\"\n");
    // 300 is 256 + 44, so 44 is stored.
    EXPECT_EQ(type.m_nEnemyAlly, 300 & 0xFF); // kept to 8 bits
    EXPECT_STREQ(type.m_sName, "Two  Words");
    EXPECT_EQ(type.m_nAVClass, 9); // numbers the text lacks keep their values
    // A scan that stops early keeps what it had not reached.
    type.Read("5 6 x");
    EXPECT_EQ(type.m_nEnemyAlly, 5);
    EXPECT_EQ(type.m_nGeneral, 6);
    // The first read set the race to 3 and the second to 0. Finding 0 here shows that the scan
    // stopped at "x" without touching the field or resetting the object.
    EXPECT_EQ(type.m_nRace, 0); // from the read before
}

TEST(CScript, TriggerHeadsAndResponseWeights)
{
    CScriptTrigger trigger(0, 0);
    trigger.Read("82059 1 0 0 0 \"\" \"\" OB\n0 0 0 0 0 0 0 0 0 0 0 0 0 \"\" 0 0\nOB\n");
    // 82059 is 65536 + 16523, and the part above 16 bits is dropped.
    EXPECT_EQ(trigger.m_nTriggerId, 16523); // the low 16 bits
    EXPECT_EQ(trigger.m_nParam1, 1);
    CScriptTrigger partial(5, 9);
    // The head holds just an id. It replaces the 5 from the constructor, while the parameter keeps
    // its 9.
    partial.Read("7 OB\nOB\n");
    EXPECT_EQ(partial.m_nTriggerId, 7);
    EXPECT_EQ(partial.m_nParam1, 9); // not in the head: the constructor's value

    struct Case { const char* pszName; const char* pszText; SHORT nWeight; };
    // The weight is the number in front of the first AC marker. Without a marker the result
    // depends on the length of the text: "100" gives 0 but "5" gives 5. The weight is kept to 16
    // bits, so 65537 becomes 1.
    const Case aCases[] = {
        {"before the first action", "60AC\n1OB\nOB\nOB\nOB\nOB\nOB\n0 0 0 0 0\"\" \"\"AC\n", 60},
        {"no action, three characters", "100", 0},
        {"no action, shorter than the marker", "5", 5},
        {"nothing", "", 0},
        {"past 16 bits", "65537AC\nAC\n", 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CScriptResponse response;
        response.Read(c.pszText);
        EXPECT_EQ(response.m_weight, c.nWeight);
    }
}

// Each kind of damage is put into an otherwise good script, and the block count has to stay at 3:
// one broken spot must not cost the blocks around it. That the test finishes at all shows that the
// reader reaches an end.
TEST(CScript, DamagedTextEndsWithDefaults)
{
    const fixtures::CompiledScript script = ScriptParse(s_szThreeBlocks);
    {
        SCOPED_TRACE("marker left open");
        CScript read;
        ScriptReadText(read, fixtures::WriteCompiledScript(script, fixtures::ScriptFault::MarkerLeftOpen));
        // The open block is read once, then the list ends.
        ASSERT_EQ(read.GetCount(), 3);
        // The third block still has both of its responses, although the text around it is not
        // closed properly.
        EXPECT_EQ(read.GetBlock(2)->m_responseSet.GetCount(), 2);
    }
    {
        SCOPED_TRACE("quote left open");
        CScript read;
        ScriptReadText(read, fixtures::WriteCompiledScript(script, fixtures::ScriptFault::QuoteLeftOpen));
        ASSERT_EQ(read.GetCount(), 3);
        const CScriptAction& action = *read.GetBlock(2)->m_responseSet.GetResponse(0)->GetAction(0);
        // The string before the damage is kept. The second was written as "b" and comes back
        // empty.
        EXPECT_STREQ(action.m_sParam1, "a");
        EXPECT_STREQ(action.m_sParam2, ""); // no closing quote: no text
    }
    {
        SCOPED_TRACE("number past 32 bits");
        CScript read;
        ScriptReadText(read, fixtures::WriteCompiledScript(script, fixtures::ScriptFault::NumberPast32Bits));
        ASSERT_EQ(read.GetCount(), 3);
        EXPECT_EQ(read.GetBlock(0)->m_condition.GetTrigger(0)->m_nParam1, 2147483647); // saturated
    }
    struct Case { const char* pszName; const char* pszText; int nBlocks; };
    // A list normally ends where its opening marker is repeated. A block counts as soon as its CR
    // marker has been seen inside an SC section, even if the text stops right after it, whereas CR
    // without SC gives no block.
    const Case aCases[] = {
        {"no script marker", "CR\nCO\nCO\nRS\nRS\nCR\n", 0},
        {"script marker once", "SC\nCR\nCO\nCO\nRS\nRE\n1RE\nRS\nCR\n", 1},
        {"block marker once", "SC\nCR\nCO\nTR\n", 1},
        {"trigger marker once", "SC\nCR\nCO\nTR\n1 OB\n", 1},
        {"empty", "", 0},
        {"markers only", "SC\nSC\n", 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CScript read;
        ScriptReadText(read, c.pszText);
        EXPECT_EQ(read.GetCount(), c.nBlocks);
    }
}

// The original is changed after copying, and the copy has to keep the values it had at that
// moment.
TEST(CScript, CopiesAreDeep)
{
    CScript script;
    ScriptReadText(script, fixtures::WriteCompiledScript(ScriptParse(s_szThreeBlocks)));
    const CScriptBlock& block = *script.GetBlock(0);
    CScript copy;
    copy.AddBlockCopy(block.m_condition, block.m_responseSet);
    // The block reference is const, but GetTrigger and GetResponse hand out pointers to entries
    // that can be changed, so the original can still be edited through it.
    block.m_condition.GetTrigger(1)->m_sParam1 = "changed";
    block.m_responseSet.GetResponse(0)->GetAction(0)->m_nParam1 = -5;
    EXPECT_STREQ(copy.GetBlock(0)->m_condition.GetTrigger(1)->m_sParam1, "GLOBAL");
    EXPECT_EQ(copy.GetBlock(0)->m_responseSet.GetResponse(0)->GetAction(0)->m_nParam1, 11);
    EXPECT_EQ(copy.GetBlock(0)->m_responseSet.m_weightTotal, 100);

    // Assignment takes only the weight of the four numbers; Append fills the unset ones.
    CScriptResponse target;
    target.m_responseNum = 4;
    CScriptResponse source(*block.m_responseSet.GetResponse(0));
    source.m_responseNum = 1;
    source.m_responseSetNum = 2;
    // Of the numbers the target keeps its own: its response number stays 4, not 1, and its set
    // number stays -1, not 2. The action list is taken over as well.
    target = source;
    EXPECT_EQ(target.m_weight, 100);
    EXPECT_EQ(target.m_responseNum, 4);
    EXPECT_EQ(target.m_responseSetNum, -1);
    target.Append(source);
    // One action came with the assignment and one with Append, making two.
    EXPECT_EQ(target.GetCount(), 2);
    EXPECT_EQ(target.m_responseNum, 4);
    // This was still -1, so Append takes the 2 from the source; the response number was already 4
    // and is left alone.
    EXPECT_EQ(target.m_responseSetNum, 2);
}

TEST(CScript, LoadsTheCompiledTypeFirstThenTheOther)
{
    COverrideApplication folder;
    // One text has two blocks and the other has one, so the block count tells which of the two
    // files was loaded.
    const std::string sBoth = fixtures::WriteCompiledScript(ScriptParse("block\nresponse 1\nblock\nresponse 2\n"));
    const std::string sOther = fixtures::WriteCompiledScript(ScriptParse("block\nresponse 3\n"));
    ASSERT_TRUE(folder.Add("BOTH.BCS", fixtures::Bytes(sBoth.begin(), sBoth.end())));
    ASSERT_TRUE(folder.Add("BOTH.BS", fixtures::Bytes(sOther.begin(), sOther.end())));
    ASSERT_TRUE(folder.Add("ONLYBS.BS", fixtures::Bytes(sOther.begin(), sOther.end())));
    ASSERT_TRUE(folder.Load());
    struct Case { const char* pszName; const char* pszScript; BOOL bBSOnly; int nBlocks; };
    const Case aCases[] = {
        {"compiled type first", "BOTH", FALSE, 2},
        {"the other only when asked", "BOTH", TRUE, 1},
        {"the other when the first is missing", "ONLYBS", FALSE, 1},
        {"missing", "NOSUCH", FALSE, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CScript script;
        // With two blocks already in the script, the count of 0 in the missing row shows that a
        // failed load empties it too.
        ScriptReadText(script, sBoth); // loading empties the script first
        script.Load(c.pszScript, c.bBSOnly);
        EXPECT_EQ(script.GetCount(), c.nBlocks);
        // The name is kept even when no resource of that name exists.
        EXPECT_EQ(script.m_resRef, CResRef(c.pszScript));
    }
    // The constructor loads by itself, finds the upper-case file from a lower-case name, and takes
    // the compiled type, as the two blocks show.
    CScript constructed(CResRef("both"));
    EXPECT_EQ(constructed.GetCount(), 2);
}

namespace {

// A block of an always-true or never-true condition (status trigger 0x4001, which the kit
// object answers with 0) with one response of the actions.
std::string EvaluationBlock(bool bHolds, const std::vector<SHORT>& aActions)
{
    // A condition without triggers holds, so the true case needs none.
    return bHolds ? ScriptBlock({}, aActions) : ScriptBlock({0x4001}, aActions);
}

std::vector<SHORT> ScriptActionIds(const CScriptResponse& response)
{
    std::vector<SHORT> aIds;
    for (int i = 0; i < response.GetCount(); ++i)
        aIds.push_back(response.GetAction(i)->m_nActionId);
    return aIds;
}

} // namespace

// Of the four blocks the first fails, the second ends in action 36 and lets evaluation go on, and
// the third ends it, so 65 from the fourth must not appear. Actions listed in SCRINST run during
// evaluation instead of joining the response.
TEST(CScript, EvaluationContinuesPastBlocksEndingInTheContinueAction)
{
    CTestWorld world;
    CRuleTableSet rules = world.Rules();
    rules.Ids("SCRINST", {{30, "SetVariable"}, {109, "AddToVariable"}});
    world.UseRules(rules);
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nId = world.Place(new CTestScriptedObject, pArea, {100, 100}, CAIObjectType::INACTIVE);
    CTestScriptedObject* pActor = world.Get<CTestScriptedObject>(nId);
    // The instant actions report completion at once. The actor records what it executes in
    // m_aExecuted, which is compared below.
    pActor->m_mapStatuses[30] = CGameAIBase::ACTION_STATUS_COMPLETED;
    pActor->m_mapStatuses[109] = CGameAIBase::ACTION_STATUS_COMPLETED;
    // Running 30 and 109 needs the actor's current action for a while. Giving it a recognisable
    // one first, id 63 with parameter 5, lets the test see that it is put back.
    CScriptAction current;
    current.m_nActionId = 63;
    current.m_nParam1 = 5;
    pActor->SetCurrentAction(current);

    std::unique_ptr<CScript> pScript(MakeScript(EvaluationBlock(false, {83}) + EvaluationBlock(true, {30, 63, 109, 36}) +
                                                EvaluationBlock(true, {64}) + EvaluationBlock(true, {65})));
    CPtrList pending;
    // Evaluate returns a response that the caller has to delete, hence the unique_ptr around each
    // call.
    std::unique_ptr<CScriptResponse> pResponse(pScript->Evaluate(pending, pActor));
    // The instant actions ran at once and in order; the rest of both blocks is the response.
    EXPECT_EQ(pActor->m_aExecuted, (std::vector<SHORT>{30, 109}));
    // Action 36 stays in the response like an ordinary action, between 63 from its own block and
    // 64 from the next.
    EXPECT_EQ(ScriptActionIds(*pResponse), (std::vector<SHORT>{63, 36, 64}));
    // Blocks and responses are numbered from 1, and the numbers are those of the block that ended
    // evaluation: the third one and its first response.
    EXPECT_EQ(pResponse->m_responseSetNum, 3);
    EXPECT_EQ(pResponse->m_responseNum, 1);
    EXPECT_EQ(pResponse->m_weight, 100);
    // The acting object's own action is back.
    EXPECT_EQ(pActor->GetCurrentAction().m_nActionId, 63);
    EXPECT_EQ(pActor->GetCurrentAction().m_nParam1, 5);

    // No block holding gives an empty response, not none.
    std::unique_ptr<CScript> pNone(MakeScript(EvaluationBlock(false, {83}) + EvaluationBlock(false, {64})));
    std::unique_ptr<CScriptResponse> pEmpty(pNone->Evaluate(pending, pActor));
    ASSERT_NE(pEmpty, nullptr);
    EXPECT_EQ(pEmpty->GetCount(), 0);
    EXPECT_EQ(pEmpty->m_responseNum, -1);
    EXPECT_EQ(pEmpty->m_responseSetNum, -1);
    EXPECT_EQ(pEmpty->m_scriptNum, -1);

    // A block that holds without a response ends evaluation as one without actions.
    std::unique_ptr<CScript> pBare(MakeScript("block\n" + EvaluationBlock(true, {64})));
    std::unique_ptr<CScriptResponse> pBareResponse(pBare->Evaluate(pending, pActor));
    EXPECT_EQ(pBareResponse->GetCount(), 0);
    EXPECT_EQ(pBareResponse->m_responseSetNum, 1);
    world.ExpectNoHolds();
}
