/*
 * Turns short text descriptions into dialogue files and checks the tree that CGameDialog builds
 * from them. A file reaches the dialogue either from memory through Parse or by resource name
 * through Load, for which it is added to the world before the world loads. Most checks share one
 * description, s_szTree, and compare trigger and action ids as whole lists. The rest cover what a
 * second load keeps or replaces, and that a damaged file leaves no states behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/scripts/CGameDialog.h"
#include "support/DialogFixture.h"

namespace {

// The trigger ids of a condition, in order.
std::vector<SHORT> TriggerIds(const CScriptCondition& condition)
{
    std::vector<SHORT> aIds;
    for (int i = 0; i < condition.GetCount(); ++i)
        aIds.push_back(condition.GetTrigger(i)->m_nTriggerId);
    return aIds;
}

// Duplicates stay in, so one comparison checks both the number and the order of the actions.
std::vector<SHORT> ActionIds(const CScriptResponse& response)
{
    std::vector<SHORT> aIds;
    for (int i = 0; i < response.GetCount(); ++i)
        aIds.push_back(response.GetAction(i)->m_nActionId);
    return aIds;
}

// The reply lines belong to the state above them. The statetrigger, replytrigger and action lines
// form three tables, each counted from 0, and "trigger 5" or "action 0" is an index into them.
// State trigger 5 is the line of blanks, and reply trigger 0 and action 0 each hold two statements
// on one line.
const char s_szTree[] = "state 100 trigger 5\n"
                        "reply text+condition text 200                 # no trigger: never listed\n"
                        "reply text+condition+actions text 201 trigger 0 action 0 next OTHER 3\n"
                        "state 101\n"
                        "state 102 trigger 2\n"
                        "reply journal+end journal 300\n"
                        "state 103 trigger 5\n"
                        "statetrigger True()\n"
                        "statetrigger True()\n"
                        "statetrigger Check(2)\n"
                        "statetrigger True()\n"
                        "statetrigger True()\n"
                        "statetrigger \t  \n"
                        "replytrigger Check(7)   Check(8)\n"
                        "action SetNumber(1)  StartCutsceneMode()\n";

} // namespace

TEST(CGameDialog, BuildsStatesInTriggerOrderWithNeverTrueDefaults)
{
    CDialogWorld w;
    w.Load();
    const LONG nHero = w.AddCreature("Hero", 1, {100, 100});
    const fixtures::Bytes file = CDialogWorld::Dialog(s_szTree);
    CGameDialog dialog;
    ASSERT_TRUE(dialog.Parse(file.data(), (DWORD)file.size(), nHero, nHero));
    ASSERT_EQ(dialog.GetStateCount(), 4);

    // Indexes 5, none, 2, 5 are tried as 2, 0, 3 (5 again, file order) and 1 (none last).
    std::vector<LONG> aOrder;
    // This list is in the order of trial, while GetState takes the place in the file; m_nFileIndex
    // links the two.
    for (const CGameDialogEntry* pEntry : dialog.GetStatesByTrigger())
        aOrder.push_back(pEntry->m_nFileIndex);
    EXPECT_EQ(aOrder, (std::vector<LONG>{2, 0, 3, 1}));

    // State 5's text is blank and state 1 has no trigger: both never open a conversation.
    const SHORT nFalse = 0x4030;
    EXPECT_EQ(TriggerIds(dialog.GetState(0)->m_condition), std::vector<SHORT>{nFalse});
    EXPECT_EQ(TriggerIds(dialog.GetState(1)->m_condition), std::vector<SHORT>{nFalse});
    EXPECT_EQ(TriggerIds(dialog.GetState(2)->m_condition), std::vector<SHORT>{CTestCreature::TRIGGER_CHECK});
    EXPECT_EQ(dialog.GetState(2)->m_condition.GetTrigger(0)->m_nParam1, 2);

    const CGameDialogEntry& first = *dialog.GetState(0);
    ASSERT_EQ(first.GetReplyCount(), 2);
    // The reply has the condition flag but no trigger, and gets the false trigger rather than an
    // empty condition.
    EXPECT_EQ(TriggerIds(first.GetReply(0)->m_condition), std::vector<SHORT>{nFalse});
    // Two triggers and two actions written on one line are split after each ")".
    const CGameDialogReply& second = *first.GetReply(1);
    EXPECT_EQ(TriggerIds(second.m_condition),
              (std::vector<SHORT>{CTestCreature::TRIGGER_CHECK, CTestCreature::TRIGGER_CHECK}));
    EXPECT_EQ(ActionIds(second.m_response), (std::vector<SHORT>{30, 121}));
    EXPECT_EQ(second.m_nText, 201u);
    EXPECT_EQ(second.m_nJournal, 0xFFFFFFFFu); // no journal flag
    // The next file is kept as a name and a state number only: no OTHER exists in this world, and
    // parsing succeeds all the same.
    EXPECT_TRUE(second.m_nextDialog == "OTHER");
    EXPECT_EQ(second.m_nNextState, 3);
    const CGameDialogReply& journal = *dialog.GetState(2)->GetReply(0);
    EXPECT_EQ(journal.m_nJournal, 300u);
    EXPECT_EQ(journal.m_nText, 0xFFFFFFFFu); // no text flag
    w.m_world.ExpectNoHolds();
}

TEST(CGameDialog, LoadingTheSameFileAgainKeepsTheTreeAndSwapsTheParticipants)
{
    CDialogWorld w;
    w.AddDialog("TREE", s_szTree);
    w.Load();
    const LONG nHero = w.AddCreature("Hero", 1, {100, 100});
    const LONG nOther = w.AddCreature("Other", 2, {200, 100});
    CGameDialog dialog;
    dialog.Load(CResRef("TREE"), nHero, nHero);
    ASSERT_EQ(dialog.GetStateCount(), 4);
    // The address serves as proof: a rebuilt tree could have equal contents, but the same entry
    // shows that the states were kept.
    const CGameDialogEntry* pFirst = dialog.GetState(0);
    // Hosting a session, the peers learn who speaks to whom.
    w.m_world.SetMode(CTestWorld::Mode::Host);
    w.m_world.ClearMessages();
    // The name matches regardless of case. The second argument becomes the initiator, the third
    // the owner, and the message goes to the owner with the initiator as its source.
    dialog.Load(CResRef("tree"), nOther, nHero);
    EXPECT_EQ(dialog.GetState(0), pFirst);
    EXPECT_EQ(dialog.m_nInitiatorId, nOther);
    EXPECT_EQ(dialog.m_nOwnerId, nHero);
    EXPECT_EQ(w.m_world.Messages(), std::vector<std::string>{"CMessageDialogOwner target " + std::to_string(nHero) +
                                                             " source " + std::to_string(nOther) + " initiator " +
                                                             std::to_string(nOther) + " kind 5"});
    dialog.Load(CResRef(), nOther, nHero);
    EXPECT_EQ(dialog.GetStateCount(), 0);
    EXPECT_TRUE(dialog.m_resRef.IsEmpty());
    EXPECT_EQ(dialog.m_nInitiatorId, -1);
}

TEST(CGameDialog, HostileFilesLoadAsAnEmptyDialogue)
{
    struct Case {
        const char* pszName;
        fixtures::DialogFault fault;
    };
    // The first eight characters of each name become the resource name, "trigger-" for the fourth
    // row, so a new row must differ from the others within those eight.
    const Case aCases[] = {
        {"short-header", fixtures::DialogFault::ShortHeader},
        {"state-table-past-end", fixtures::DialogFault::StateTablePastEnd},
        {"transition-range-past-end", fixtures::DialogFault::TransitionRangePastEnd},
        {"trigger-index-past-count", fixtures::DialogFault::TriggerIndexPastCount},
        {"action-index-past-count", fixtures::DialogFault::ActionIndexPastCount},
        {"text-without-paren", fixtures::DialogFault::TextWithoutParen},
        {"slice-past-end", fixtures::DialogFault::SlicePastEnd},
    };
    CDialogWorld w;
    for (const Case& c : aCases)
        EXPECT_TRUE(w.m_world.Resources().Add(std::string(c.pszName).substr(0, 8) + ".DLG",
                                              CDialogWorld::Dialog(s_szTree, c.fault)));
    w.AddDialog("TREE", s_szTree);
    w.Load();
    const LONG nHero = w.AddCreature("Hero", 1, {100, 100});
    CGameDialog dialog;
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // A full tree is loaded before each damaged file, so the zero below shows that the failed
        // load dropped it. The name has to go too: if "TREE" stayed beside an empty tree, the next
        // round's load would count as the same file and keep zero states.
        dialog.Load(CResRef("TREE"), nHero, nHero);
        ASSERT_EQ(dialog.GetStateCount(), 4);
        dialog.Load(CResRef(std::string(c.pszName).substr(0, 8).c_str()), nHero, nHero);
        EXPECT_EQ(dialog.GetStateCount(), 0);
        EXPECT_TRUE(dialog.GetStatesByTrigger().empty());
        EXPECT_TRUE(dialog.m_resRef.IsEmpty());
    }
    // An initiator that cannot be reached leaves it empty as well.
    const fixtures::Bytes file = CDialogWorld::Dialog(s_szTree);
    // The file itself is sound here, so the failure comes from the initiator's id alone.
    EXPECT_FALSE(dialog.Parse(file.data(), (DWORD)file.size(), nHero + 1, nHero));
    EXPECT_EQ(dialog.GetStateCount(), 0);
    w.m_world.ExpectNoHolds();
}

// A reply's actions written as one line, however long, each become an action in order.
TEST(CGameDialog, OneLongActionLineBecomesEveryActionOnIt)
{
    CDialogWorld w;
    w.Load();
    const LONG nHero = w.AddCreature("Hero", 1, {100, 100});
    // The line has 2500 * 12 + 2500 * 19 = 77500 characters, more than a 16-bit length can hold. A
    // much smaller count would no longer cover that.
    constexpr int nStatements = 5000;
    std::string sLine;
    for (int i = 0; i < nStatements; ++i)
        sLine += i % 2 == 0 ? "SetNumber(1)" : "StartCutsceneMode()";
    const fixtures::Bytes file = CDialogWorld::Dialog("state 100\nreply actions+end action 0\naction " + sLine + "\n");
    CGameDialog dialog;
    ASSERT_TRUE(dialog.Parse(file.data(), (DWORD)file.size(), nHero, nHero));
    ASSERT_EQ(dialog.GetStateCount(), 1);
    const CScriptResponse& response = dialog.GetState(0)->GetReply(0)->m_response;
    ASSERT_EQ(response.GetCount(), nStatements);
    int n = 0;
    // GetNext moves pos on, so the loop header only counts. Even places hold SetNumber, id 30, and
    // odd ones StartCutsceneMode, id 121, so a lost or swapped statement shows at its place.
    for (POSITION pos = response.m_actionList.GetHeadPosition(); pos != nullptr; ++n)
        EXPECT_EQ(static_cast<CScriptAction*>(response.m_actionList.GetNext(pos))->m_nActionId, n % 2 == 0 ? 30 : 121);
    w.m_world.ExpectNoHolds();
}
