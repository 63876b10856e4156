#include <gtest/gtest.h>

#include "Tarsen/messages/CMessageSetDialogState.h"
#include "Tarsen/scripts/CGameDialog.h"
#include "platform/Profile.h"
#include "platform/Sync.h"
#include "platform/Threads.h"
#include "sarnic/core/SnSettings.h"
#include "support/TestPaths.h"
#include "support/DialogFixture.h"
#include "support/SampleIdLists.h"
#include "support/ScriptedObject.h"

namespace {

// State 0 opens with three replies: the first-listed one twice, a plain one, one never true.
// State 1 has one reply without text: the continue line. State 2 ends with a cutscene, state 3
// has no valid reply, state 4 takes a journal entry and comes back to itself.
const char s_szTalk[] = "state 100 trigger 0\n"
                        "reply text+condition+first text 201 trigger 0 next TALK 1\n"
                        "reply text+actions text 202 action 0 next TALK 1\n"
                        "reply text+condition text 203 trigger 1\n"
                        "state 101\n"
                        "reply 0 next TALK 2\n"
                        "state 102\n"
                        "reply end+actions action 1\n"
                        "state 103\n"
                        "reply condition trigger 1 next TALK 0\n"
                        "state 104\n"
                        "reply text+journal text 204 journal 205 next TALK 4\n"
                        "statetrigger True()\n"
                        "replytrigger True()\n"
                        "replytrigger False()\n"
                        "action SetNumber(5)\n"
                        "action StartCutsceneMode()\n";


class CTalk {
public:
    // Further dialogue files as (name, description) pairs.
    explicit CTalk(const std::vector<std::pair<std::string, std::string>>& aMore = {})
    {
        for (const auto& more : aMore)
            w.AddDialog(more.first, more.second);
        w.AddDialog("TALK", s_szTalk);
        w.AddDialog("OTHER", "state 110 trigger 0\nstatetrigger True()\n");
        w.AddSubstituteSpeaker();
        w.Load();
        nHero = w.AddCreature("Hero", 1, {100, 100});
        nKeeper = w.AddCreature("Keeper", 2, {160, 100}, "TALK");
    }
    CGameDialog& Dialog() { return w.m_screen.m_cDialog; }
    // Enters a state as the next-state message would.
    void Enter(LONG nState)
    {
        w.m_world.App().m_cMessageDispatcher.QueueMessage(
            new CMessageSetDialogState(nState, 0, nKeeper, nKeeper), FALSE);
        w.m_world.Pump();
    }

    CDialogWorld w;
    LONG nHero = -1;
    LONG nKeeper = -1;
};

} // namespace

TEST(CGameDialog, ShowsAConversationLineByLine)
{
    CTalk t;
    ASSERT_TRUE(t.w.Talk("TALK", t.nHero, t.nKeeper));
    EXPECT_EQ(t.w.m_world.Game().m_nInteractionMode, CGAMEDIALOG_MODE);
    EXPECT_EQ(t.w.m_screen.GetBottomPanelId(), CSCREENWORLD_PANEL_DIALOG);
    t.w.m_world.Pump();
    // The state, then the first-listed reply twice (both passes) and the plain one.
    // Two empty lines part the conversation from what the log held.
    EXPECT_EQ(t.w.Lines(), (std::vector<std::string>{
                               "||0x000000|-1",
                               "||0x000000|-1",
                               "||0xBED7D7|-1",
                               "Keeper|State 0|0xBED7D7|-1",
                               "||0xBED7D7|-1",
                               "    1:|Reply 1|0xBED7D7|0",
                               "    2:|Reply 1|0xBED7D7|0",
                               "    3:|Reply 2|0xBED7D7|1",
                           }));
    EXPECT_EQ(t.Dialog().GetState(0)->GetReply(2)->m_nShownNumber, CGAMEDIALOGREPLY_NOT_SHOWN);
    EXPECT_EQ(t.Dialog().GetState(0)->GetReply(1)->m_nShownNumber, 3);

    // Taking the plain reply: its actions go to the owner, then the state it leads to. The
    // owner stops turning to the one who came to talk (a creature turning does not act).
    CTestCreature* pKeeper = t.w.Creature(t.nKeeper);
    pKeeper->m_faceCountdown = 150;
    pKeeper->m_faceTarget = t.nHero;
    t.w.m_world.ClearMessages();
    t.w.m_screen.ChooseReply(1);
    t.w.Tick();
    const std::string sKeeper = std::to_string(t.nKeeper);
    const std::vector<std::string>& asMessages = t.w.m_world.Messages();
    ASSERT_GE(asMessages.size(), 4u);
    EXPECT_EQ(asMessages[0], "CMessageQueueResponse target " + sKeeper + " source " + sKeeper +
                                 " actions 1 values 0 1 1 kind 1");
    EXPECT_EQ(asMessages[1], "CMessageSetIdleDelay target " + sKeeper + " source " + sKeeper + " countdown 75 kind 1");
    EXPECT_EQ(asMessages[2],
              "CMessageSetFaceTarget target " + sKeeper + " source " + sKeeper + " countdown 0 object -1 kind 1");
    EXPECT_EQ(asMessages[3].rfind("CMessageDialogBundle target " + sKeeper, 0), 0u);
    EXPECT_EQ(pKeeper->m_idleDelay, 75);
    EXPECT_EQ(pKeeper->m_faceCountdown, 0);
    EXPECT_EQ(pKeeper->m_faceTarget, -1);
    EXPECT_EQ(QueuedIds(*pKeeper), std::vector<SHORT>{30});

    // The replies go, the chosen one shows under the initiator's name; the continue line.
    std::vector<std::string> asLines = t.w.Lines();
    ASSERT_EQ(asLines.size(), 13u);
    EXPECT_EQ(asLines[5], "    1:|Reply 1|0xBED7D7|0"); // the first-listed reply's lines stay
    EXPECT_EQ(asLines[6], "    2:|Reply 1|0xBED7D7|0");
    EXPECT_EQ(asLines[7], "Hero|Reply 2|0xD7C8A0|-1");
    EXPECT_EQ(asLines[8], "||0xFFFFFF|-1");
    EXPECT_EQ(asLines[10], "Keeper|State 1|0xBED7D7|-1");
    EXPECT_EQ(asLines[12], "|Continue|0xBED7D7|0");
    EXPECT_EQ(t.w.m_screen.m_nContinueReply, 0);
    EXPECT_STREQ(t.w.m_screen.m_sContinueText, "Continue");
    EXPECT_FALSE(t.w.m_screen.m_bContinueEnabled);
    t.w.Tick();
    EXPECT_TRUE(t.w.m_screen.m_bContinueEnabled); // a continue line in conversation mode

    // The continue button leads to the ending reply that starts a cutscene.
    t.w.m_screen.OnContinueButton();
    t.w.Tick();
    asLines = t.w.Lines();
    EXPECT_EQ(asLines.back(), "|End dialogue|0xBED7D7|0");
    EXPECT_EQ(t.w.m_screen.m_bCutscenePending, 1);

    // While highlighting, reply lines take the highlight colour; the end clears the mode.
    t.w.m_screen.m_bReplyHighlight = 1;
    t.Dialog().UpdateReplyColours();
    EXPECT_EQ(t.w.Lines().back(), "|End dialogue|0x212EFF|0");
    t.w.m_screen.OnContinueButton();
    t.w.Tick();
    EXPECT_EQ(t.Dialog().m_bInState, 0);
    // The reply taken ends the conversation into its cutscene: the world stays in its state,
    // with no pause guard after the conversation.
    EXPECT_EQ(t.w.m_world.Game().m_nInteractionMode, CORVGAME_INTERACTION_CUTSCENE);
    EXPECT_TRUE(t.w.m_world.Game().m_bCutscene);
    EXPECT_EQ(t.w.m_screen.m_nAfterDialogCountdown, 0);
    EXPECT_EQ(t.w.m_screen.m_bEndAfterDialog, 0);
    EXPECT_EQ(t.w.m_screen.GetBottomPanelId(), CSCREENWORLD_NO_PANEL);
    t.w.m_world.ExpectNoHolds();
}

TEST(CGameDialog, NoValidReplyEndsWithoutExecuting)
{
    CTalk t;
    ASSERT_TRUE(t.w.Talk("TALK", t.nHero, t.nKeeper));
    t.w.m_world.Pump();
    t.Enter(3);
    EXPECT_EQ(t.w.Lines().back(), "|NO VALID REPLIES OR LINKS|0x212EFF|-2");
    EXPECT_EQ(t.w.m_screen.m_nContinueReply, CGAMEDIALOG_REPLY_END);
    EXPECT_EQ(t.Dialog().GetState(3)->m_bEndLine, 1);
    t.w.m_world.ClearMessages();
    t.w.m_screen.OnContinueButton();
    t.w.Tick();
    ASSERT_EQ(t.w.m_world.Messages().size(), 1u);
    EXPECT_EQ(t.w.m_world.Messages()[0].rfind("CMessageShowDialogReply", 0), 0u);
    EXPECT_EQ(t.w.m_world.Game().m_nInteractionMode, 0u);
    EXPECT_TRUE(QueuedIds(*t.w.Creature(t.nKeeper)).empty());
}

TEST(CGameDialog, AJournalReplyAddsItsEntryOnce)
{
    CTalk t;
    ASSERT_TRUE(t.w.Talk("TALK", t.nHero, t.nKeeper));
    t.w.m_world.Pump();
    t.Enter(4);
    t.w.m_screen.ChooseReply(0);
    t.w.m_screen.OnAsyncTick();
    EXPECT_STREQ(t.Dialog().m_sPendingText, "Your journal has been updated.");
    ASSERT_EQ(t.w.m_world.Game().m_cJournal.GetEntries().size(), 1u);
    EXPECT_EQ(t.w.m_world.Game().m_cJournal.GetEntries()[0].m_nStrref, 205u);
    t.w.m_world.Pump();
    // Where the notice shows in the log (as the journal's feedback puts it there), the next
    // update scrolls it to the top, then forgets it.
    t.w.m_screen.DisplayTextDefault(CString(), "Your journal has been updated.", -1, FALSE);
    t.w.m_screen.DisplayTextDefault(CString(), "later", -1, FALSE);
    t.w.Tick();
    EXPECT_TRUE(t.Dialog().m_sPendingText.IsEmpty());
    CString sTop;
    CUIControlTextDisplay& log = *t.w.m_screen.m_pMessageDisplay;
    log.GetLineText(log.GetTopLine(), sTop);
    EXPECT_STREQ(sTop, "Your journal has been updated.");
    // The reply leads back to its state: taken again, the entry is there already.
    t.w.m_screen.ChooseReply(0);
    t.w.m_screen.OnAsyncTick();
    EXPECT_TRUE(t.Dialog().m_sPendingText.IsEmpty());
    EXPECT_EQ(t.w.m_world.Game().m_cJournal.GetEntries().size(), 1u);
}

TEST(CGameDialog, ANextFileNobodySpeaksGetsOneSubstituteSpeaker)
{
    CTalk t(std::vector<std::pair<std::string, std::string>>{
        {"TALK2", "state 100 trigger 0\nreply text text 201 next OTHER 0\nstatetrigger True()\n"}});
    // The keeper's cell (10, 8) and those to its left and above are walls: the speaker stands in
    // the first open cell of the ring around it.
    fixtures::MapGrid grid = fixtures::OpenFieldGrid(125, 125);
    for (const POINT& cell : std::vector<POINT>{{10, 8}, {9, 7}, {10, 7}, {11, 7}, {9, 8}})
        grid[(size_t)cell.y][(size_t)cell.x] = '0';
    ASSERT_TRUE(t.w.m_world.AddSearchMap(t.w.m_pArea, grid));
    ASSERT_TRUE(t.w.Talk("TALK2", t.nHero, t.nKeeper));
    t.w.m_world.Pump();
    t.w.m_screen.ChooseReply(0);
    t.w.Tick();
    const LONG nSpeaker = t.Dialog().m_nOwnerId;
    ASSERT_NE(nSpeaker, t.nKeeper);
    CGameSprite* pSpeaker = t.w.m_world.Creature(nSpeaker);
    ASSERT_NE(pSpeaker, nullptr);
    EXPECT_TRUE(pSpeaker->m_aDialog[0] == "OTHER");
    EXPECT_EQ(pSpeaker->GetArea(), t.w.m_pArea);
    EXPECT_EQ(pSpeaker->m_pos.x / CGAMEAREA_CELL_WIDTH, 11);
    EXPECT_EQ(pSpeaker->m_pos.y / CGAMEAREA_CELL_HEIGHT, 8);
    EXPECT_EQ(pSpeaker->m_nSequence, CGAMEDIALOG_SPEAKER_SEQUENCE);
    EXPECT_TRUE(t.Dialog().m_resRef == "OTHER");
    EXPECT_EQ(t.Dialog().m_bInState, 1);
    // The substitute speaks without a name; the other file's state has no reply.
    const std::vector<std::string> asLines = t.w.Lines();
    EXPECT_EQ(asLines[asLines.size() - 3], "|State 10|0xBED7D7|-1");

    // Once it stands in the area's list, it is found as a creature that speaks the file: none
    // is made again.
    t.w.m_pArea->SortVertLists();
    const LONG nSpeakers = t.w.m_world.Objects().GetCurrentSequence();
    ASSERT_TRUE(t.w.Talk("TALK2", t.nHero, t.nKeeper));
    t.w.m_world.Pump();
    t.w.m_screen.ChooseReply(0);
    t.w.Tick();
    EXPECT_EQ(t.Dialog().m_nOwnerId, nSpeaker);
    EXPECT_EQ(t.w.m_world.Objects().GetCurrentSequence(), nSpeakers);
    t.w.m_world.ExpectNoHolds();
}

TEST(CGameDialog, ASubstituteThatCannotBeMadeEndsTheConversation)
{
    CDialogWorld w;
    w.AddDialog("TALK2", "state 100 trigger 0\nreply text text 201 next OTHER 0\nstatetrigger True()\n");
    w.Load();
    const LONG nHero = w.AddCreature("Hero", 1, {100, 100});
    const LONG nKeeper = w.AddCreature("Keeper", 2, {160, 100});
    ASSERT_TRUE(w.Talk("TALK2", nHero, nKeeper));
    w.m_world.Pump();
    w.m_screen.ChooseReply(0);
    w.Tick();
    EXPECT_EQ(w.m_screen.m_cDialog.m_bInState, 0);
    EXPECT_EQ(w.m_world.Game().m_nInteractionMode, 0u);
}

TEST(CGameDialog, UpdateEndsConversationsThatLostTheirOwnerOrState)
{
    CTalk t;
    ASSERT_TRUE(t.w.Talk("TALK", t.nHero, t.nKeeper));
    t.w.m_world.Pump();
    t.Dialog().m_nOwnerId = t.nKeeper + 1; // no such object
    t.w.Tick();
    EXPECT_EQ(t.Dialog().m_bInState, 0);
    EXPECT_EQ(t.w.m_world.Game().m_nInteractionMode, 0u);

    struct Case {
        const char* pszName;
        CTestWorld::Mode mode;
        int nEndsOn;
    };
    const Case aCases[] = {{"single player", CTestWorld::Mode::SinglePlayer, 7}, {"session", CTestWorld::Mode::Host, 70}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        t.w.m_world.SetMode(c.mode);
        t.w.m_world.Game().m_nInteractionMode = CGAMEDIALOG_MODE; // a conversation without a state
        int nUpdates = 0;
        while (t.w.m_world.Game().m_nInteractionMode == CGAMEDIALOG_MODE && nUpdates < 200) {
            t.w.m_screen.OnAsyncTick();
            ++nUpdates;
        }
        EXPECT_EQ(nUpdates, c.nEndsOn);
    }
}

TEST(CGameDialog, PickStateTextWalksTheQualifyingStatesFromItsIndex)
{
    CDialogWorld w;
    w.AddDialog("BARK", "state 100 trigger 2\n"
                        "state 101 trigger 1\n"
                        "state 102 trigger 0\n"
                        "reply journal journal 206\n"
                        "statetrigger Check(1)\n"
                        "statetrigger False()\n"
                        "statetrigger True()\n");
    w.Load();
    const LONG nBarker = w.AddCreature("Barker", 0, {100, 100});
    w.Creature(nBarker)->Answer(CTestCreature::TRIGGER_CHECK, 1, 1);
    CGameSprite* pBarker = w.Creature(nBarker);
    // Qualifying in trigger order: state 2 (Check(1)), then state 0 (True()).
    LONG nIndex = 1;
    CString sText;
    std::vector<std::string> asTexts;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(w.m_screen.m_cDialog.PickStateText(CResRef("BARK"), pBarker, nIndex, sText));
        asTexts.push_back(sText.GetString());
    }
    EXPECT_EQ(asTexts, (std::vector<std::string>{"State 0", "State 2", "State 0"}));
    EXPECT_EQ(nIndex, 2);
    // State 2's first reply keeps a journal entry: added on its pick, once.
    EXPECT_EQ(w.m_world.Game().m_cJournal.GetEntries().size(), 1u);
    w.Creature(nBarker)->Answer(CTestCreature::TRIGGER_CHECK, 1, 0);
    w.Creature(nBarker)->Answer(CTestCreature::TRIGGER_TRUE, 0, 0);
    EXPECT_FALSE(w.m_screen.m_cDialog.PickStateText(CResRef("BARK"), pBarker, nIndex, sText));
}

TEST(CGameDialog, TheSoundThreadGetsItsPriorityBack)
{
    struct Case {
        const char* pszName;
        const char* pszMusic; // null: no such setting
        bool bThread;
        int nDuring;
    };
    const Case aCases[] = {
        {"music on", "80", true, THREAD_PRIORITY_TIME_CRITICAL},
        {"music off", "0", true, THREAD_PRIORITY_NORMAL},
        {"no setting", nullptr, true, THREAD_PRIORITY_NORMAL},
        {"no sound thread", "80", false, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTalk t;
        CTarsenSarnic& app = t.w.m_world.App();
        WritePrivateProfileStringA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_VOLUME_MUSIC, c.pszMusic, app.GetIniFileName());
        HANDLE hThread = nullptr;
        if (c.bThread) {
            ASSERT_TRUE(DuplicateHandle(GetCurrentThread(), &hThread));
            ASSERT_TRUE(SetThreadPriority(hThread, THREAD_PRIORITY_NORMAL));
        }
        app.m_hSoundThread = hThread;
        ASSERT_TRUE(t.w.Talk("TALK", t.nHero, t.nKeeper));
        EXPECT_EQ(t.Dialog().m_bPriorityRaised, c.nDuring == THREAD_PRIORITY_TIME_CRITICAL);
        if (c.bThread) {
            EXPECT_EQ(GetThreadPriority(hThread), c.nDuring);
        }
        t.w.m_screen.EndDialog(0, 1);
        EXPECT_FALSE(t.Dialog().m_bPriorityRaised);
        if (c.bThread) {
            EXPECT_EQ(GetThreadPriority(hThread), THREAD_PRIORITY_NORMAL);
            CloseHandle(hThread);
        }
        app.m_hSoundThread = nullptr;
    }
}

TEST(CGameDialog, TheSampleConversationCrossesIntoTheGuardsFile)
{
    CDialogWorld w;
    const std::string sSample = std::string(VKR2_SOURCE_DIR) + "/tools/sample/";
    for (const char* pszDialog : {"INNKEEP", "GATEGRD"}) {
        std::string sText;
        ASSERT_TRUE(fixtures::ReadTextFile(sSample + "dialogs/" + pszDialog + ".dialog", sText));
        w.AddDialog(pszDialog, sText);
    }
    w.AddSubstituteSpeaker();
    // The sample set's own lists replace the fixture's, and the folder loads with them.
    ASSERT_TRUE(LoadSampleIdLists(w.m_world.Resources().Application()));
    std::string sTable;
    std::vector<fixtures::TlkEntry> aEntries;
    ASSERT_TRUE(fixtures::ReadTextFile(sSample + "dialog.tlk.txt", sTable));
    ASSERT_TRUE(fixtures::ParseTlkTable(sTable, aEntries));
    const std::string sTlk = w.m_world.Resources().Folder().Path() + "../sample.tlk";
    ASSERT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
    ASSERT_TRUE(w.m_world.App().m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));

    const LONG nHero = w.AddCreature("Hero", 1, {100, 100});
    const LONG nInnkeeper = w.AddCreature("Innkeeper", 2, {160, 100}, "INNKEEP");
    ASSERT_TRUE(w.Talk("INNKEEP", nHero, nInnkeeper));
    w.m_world.Pump();
    std::vector<std::string> asLines = w.Lines();
    ASSERT_EQ(asLines.size(), 11u);
    EXPECT_EQ(asLines[3], "Innkeeper|Welcome to the Crossed Keys.|0xBED7D7|-1");
    EXPECT_EQ(asLines[6], "    2:|Who keeps the gate?|0xBED7D7|1");
    EXPECT_EQ(asLines[7], "    3:|Is there a room for the night?|0xBED7D7|2");
    EXPECT_EQ(asLines[10], "    6:|Our journey ends here.|0xBED7D7|5");
    w.m_screen.ChooseReply(1);
    w.Tick();
    EXPECT_TRUE(w.m_screen.m_cDialog.m_resRef == "GATEGRD");
    EXPECT_NE(w.m_screen.m_cDialog.m_nOwnerId, nInnkeeper);
    asLines = w.Lines();
    EXPECT_EQ(asLines[asLines.size() - 4], "|The gate stays shut until dawn.|0xBED7D7|-1");
    EXPECT_EQ(asLines[asLines.size() - 2], "    1:|Then we wait.|0xBED7D7|0");
    EXPECT_EQ(asLines.back(), "|End dialogue|0xBED7D7|1");
    EXPECT_EQ(w.m_screen.m_bCutscenePending, 1);
    EXPECT_EQ(QueuedIds(*w.Creature(nInnkeeper)), std::vector<SHORT>{156});
    w.m_screen.ChooseReply(0);
    w.Tick();
    // The cutscene's end line was listed but not taken: the world goes on as before.
    EXPECT_EQ(w.m_world.Game().m_nInteractionMode, 0u);
    EXPECT_FALSE(w.m_world.Game().m_bCutscene);
    w.m_world.ExpectNoHolds();
}

TEST(CGameDialog, RepliesPastTheLogsCapacityLetTheirLinesGo)
{
    // More reply lines than the log holds: the first ones leave it while the state is listed.
    std::string sDialog = "state 100 trigger 0\nstatetrigger True()\n";
    for (int i = 0; i < 300; ++i)
        sDialog += "reply text text 2" + std::to_string(10 + i % 40) + " next BIG 0\n";
    CTalk t(std::vector<std::pair<std::string, std::string>>{{"BIG", sDialog}});
    ASSERT_TRUE(t.w.Talk("BIG", t.nHero, t.nKeeper));
    t.w.m_world.Pump();
    const CGameDialogEntry& state = *t.Dialog().GetState(0);
    EXPECT_EQ(state.GetReply(0)->m_posLine, nullptr);
    EXPECT_NE(state.GetReply(299)->m_posLine, nullptr);
    EXPECT_EQ(t.w.m_screen.m_pMessageDisplay->GetItemCount(), CUICONTROLTEXTDISPLAY_MAX_ITEMS);
    // Taking a reply removes the lines still shown and shows the state again.
    t.w.m_screen.ChooseReply(299);
    t.w.Tick();
    EXPECT_EQ(t.Dialog().m_nCurrentState, 0);
    EXPECT_EQ(t.Dialog().m_bInState, 1);
    t.w.m_world.ExpectNoHolds();
}
