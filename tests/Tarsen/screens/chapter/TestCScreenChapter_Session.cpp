// The chapter screen between the machines of a session (CTestPeers), each with the sample's
// "GUICHAP", a chapter table and a talk table of its own: the host starts the chapter for all,
// only the host's Done and Enter end it, one CMessageChapterDone takes every client back, a
// client's text ends its screen 2 s after its end, Replay is nobody's, and the world's wait
// ends with the joins given back once the clients are back. And the text's wait for the
// party's leader, which an empty party or a leader gone must not turn into a hang.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Tarsen/game/CVariable.h"
#include "Tarsen/objects/CGameAIGlobal.h"
#include "Tarsen/screens/chapter/CScreenChapter.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/TlkWriter.h"
#include "platform/VirtualKeys.h"
#include "support/FontFixture.h"
#include "support/TestPaths.h"
#include "support/TestPeers.h"
#include "support/UIFixture.h"

namespace {

constexpr DWORD SESSIONCHAPTER_TITLE = 40102;
constexpr DWORD SESSIONCHAPTER_TEXT = 40202;
constexpr BYTE SESSIONCHAPTER_CHAPTER = 2;
constexpr int SESSIONCHAPTER_FIRST_CLIENT_SLOT = 1;

// One machine's chapter and world screens over its own game data.
struct CChapterMachine {
    std::unique_ptr<CScreenChapter> pChapter;
    std::unique_ptr<CScreenWorld> pWorld;
};

// The files the chapter screen reads, written into the world's override folder and listed:
// the sample's panel file, plain button art, the test font as "NORMAL", chapter 2's row of
// "CHAPTERS" and its texts in the machine's talk table. Then the screens, made and loaded on
// that machine, the world screen active and the clock the test's.
void PrepareChapterMachine(CTestWorld& world, CChapterMachine& machine, DWORD* pNow)
{
    CTarsenSarnic& app = world.App();
    const COverrideFolder& folder = world.Resources().Folder();
    std::string sPanels;
    ASSERT_TRUE(fixtures::ReadTextFile(VKR2_SOURCE_DIR + "/tools/sample/archives/GUICHAP.panels", sPanels));
    ASSERT_TRUE(folder.Add("GUICHAP.SNU", PanelFileBytes(sPanels)));
    ASSERT_TRUE(folder.Add("GUIBUTT.BAM", SolidCell(6, 3, 20, 20, 0, 0, {0x808080, 0xA0A0A0, 0x404040})));
    const fixtures::FontFiles font = TestFontFiles();
    ASSERT_TRUE(folder.Add("NORMAL.BAM", font.bam));
    ASSERT_TRUE(folder.Add("NORMAL.BAH", font.bah));
    // Row 0 stands before the prologue; chapter n reads row n + 1.
    ASSERT_TRUE(folder.AddText("CHAPTERS.2DA", "2DA V1.0\n-1\n          TITLE     TEXT\nNONE      -1        -1\n"
                                               "C0        40100     -1\nC1        40101     -1\n"
                                               "C2        40102     40202\n"));
    ASSERT_TRUE(world.Resources().Load());
    std::vector<fixtures::TlkEntry> aEntries;
    std::string sError;
    ASSERT_TRUE(fixtures::ParseTlkTable("at 40102\ntext - 0 0 The Road North\n"
                                        "at 40202\ntext - 0 0 The bridge is gone and the road runs north.\n",
                                        aEntries, &sError))
        << sError;
    const std::string sTlk = folder.Path() + "../chapters.tlk";
    ASSERT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
    ASSERT_TRUE(app.m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
    CVariable chapter;
    chapter.SetName("CHAPTER");
    world.Game().GetVariables()->Add(&chapter);
    // Each machine's game has a script object of its own, as a game's start makes it: in a
    // session no other machine knows it.
    CGameAIGlobal* pGameScript = CGameAIGlobal::Create(CResRef(CGAMEAIGLOBAL_SCRIPT));
    ASSERT_NE(pGameScript, nullptr);
    world.Game().m_nGameAIId = pGameScript->GetId();
    machine.pChapter = std::make_unique<CScreenChapter>();
    machine.pWorld = std::make_unique<CScreenWorld>();
    machine.pChapter->OnInitialize();
    app.m_pScreenChapter = machine.pChapter.get();
    app.m_pScreenWorld = machine.pWorld.get();
    app.m_fnWorldTickCount = [pNow] { return *pNow; };
    app.SelectEngine(machine.pWorld.get());
}

// The machines of a session, the host's joins open, each on its world screen.
class CChapterPeers {
public:
    explicit CChapterPeers(int nClients) : m_peers(nClients), m_aMachines(1 + (size_t)nClients)
    {
        for (size_t i = 0; i < m_aMachines.size(); ++i) {
            CTestWorld& world = *m_peers.Worlds()[i];
            m_peers.On(world);
            PrepareChapterMachine(world, m_aMachines[i], &m_nNow);
        }
        m_peers.On(m_peers.Host());
        m_peers.Host().Game().m_cMultiplayerSettings.SetListenToJoin(TRUE, FALSE);
    }
    ~CChapterPeers()
    {
        for (size_t i = 0; i < m_aMachines.size(); ++i) {
            CTarsenSarnic& app = m_peers.On(*m_peers.Worlds()[i]).App();
            app.m_pActiveEngine = nullptr;
            app.m_pScreenChapter = nullptr;
            app.m_pScreenWorld = nullptr;
            app.m_fnWorldTickCount = nullptr;
            m_aMachines[i] = CChapterMachine{};
        }
        m_peers.On(m_peers.Host());
    }

    int Clients() const { return (int)m_aMachines.size() - 1; }
    CTestWorld& HostWorld() { return m_peers.Host(); }
    CTestWorld& ClientWorld(int i) { return m_peers.Client(i); }
    CScreenChapter& HostChapter() { return *m_aMachines[0].pChapter; }
    CScreenChapter& ClientChapter(int i) { return *m_aMachines[1 + (size_t)i].pChapter; }
    CScreenWorld& HostScreen() { return *m_aMachines[0].pWorld; }
    CScreenWorld& ClientScreen(int i) { return *m_aMachines[1 + (size_t)i].pWorld; }
    CEngine* Active(CTestWorld& world) { return world.App().GetActiveEngine(); }

    // The host starts chapter 2 for all; each client takes the announcement, and every machine
    // draws its first frame.
    void StartForAll()
    {
        m_peers.On(HostWorld());
        HostChapter().StartChapterScreen(SESSIONCHAPTER_CHAPTER, "CHAPTERS");
        for (int i = 0; i < Clients(); ++i)
            m_peers.Pump(ClientWorld(i));
        for (size_t i = 0; i < m_aMachines.size(); ++i) {
            m_peers.On(*m_peers.Worlds()[i]);
            m_aMachines[i].pChapter->m_bFrameDrawn = TRUE;
            m_aMachines[i].pChapter->OnAsyncTick();
        }
        m_peers.On(HostWorld());
    }
    // A left click on the chapter screen's Done on that machine, through its panels.
    void ClickDone(CTestWorld& world, CScreenChapter& chapter)
    {
        m_peers.On(world);
        const CUIControlBase* pDone = chapter.GetMainPanel()->GetControl(CSCREENCHAPTER_DONE);
        const LONG x = chapter.GetMainPanel()->m_nX + pDone->m_nX + pDone->m_nWidth / 2;
        const LONG y = chapter.GetMainPanel()->m_nY + pDone->m_nY + pDone->m_nHeight / 2;
        chapter.OnLButtonDown(x, y);
        chapter.OnLButtonUp(x, y);
    }
    void PressEnter(CTestWorld& world, CScreenChapter& chapter)
    {
        m_peers.On(world);
        chapter.m_aPressedKeys[0] = VK_RETURN;
        chapter.OnKeyDown(1);
    }
    // The queued game messages of that machine of one class.
    static int Queued(CTestWorld& world, const std::string& sClass)
    {
        int n = 0;
        for (const std::string& sMessage : world.Messages())
            n += sMessage.rfind(sClass + " ", 0) == 0;
        return n;
    }

    CTestPeers m_peers;
    std::vector<CChapterMachine> m_aMachines;
    DWORD m_nNow = 100000;
};

BOOL ButtonEnabled(CScreenChapter& chapter, DWORD nId)
{
    auto* pButton = dynamic_cast<CUIControlButton*>(chapter.GetMainPanel()->GetControl(nId));
    return pButton != nullptr && pButton->m_bEnabled;
}

} // namespace

TEST(CScreenChapterSession, TheHostStartsTheChapterOnEveryMachineAndOnlyItsButtonsEndIt)
{
    CChapterPeers w(2);
    w.StartForAll();
    std::vector<CTestWorld*> apWorlds{&w.HostWorld(), &w.ClientWorld(0), &w.ClientWorld(1)};
    std::vector<CScreenChapter*> apChapters{&w.HostChapter(), &w.ClientChapter(0), &w.ClientChapter(1)};
    for (size_t i = 0; i < apWorlds.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "host" : "client " + std::to_string(i));
        w.m_peers.On(*apWorlds[i]);
        EXPECT_EQ(apWorlds[i]->Game().GetChapter(), SESSIONCHAPTER_CHAPTER);
        ASSERT_EQ(w.Active(*apWorlds[i]), apChapters[i]);
        ASSERT_EQ(apChapters[i]->GetMainPanel(), apChapters[i]->m_cUIManager.GetPanel(SESSIONCHAPTER_CHAPTER));
        EXPECT_TRUE(apChapters[i]->m_bStarted);
        // Replay would put one machine's text out of step with the others': nobody has it.
        EXPECT_FALSE(ButtonEnabled(*apChapters[i], CSCREENCHAPTER_REPLAY));
        EXPECT_EQ(ButtonEnabled(*apChapters[i], CSCREENCHAPTER_DONE), i == 0);
    }
    // A client's Done and Enter change nothing on any machine.
    for (int i = 0; i < w.Clients(); ++i) {
        w.ClickDone(w.ClientWorld(i), w.ClientChapter(i));
        w.PressEnter(w.ClientWorld(i), w.ClientChapter(i));
        EXPECT_EQ(w.Active(w.ClientWorld(i)), &w.ClientChapter(i));
        EXPECT_NE(w.ClientChapter(i).m_pTextList, nullptr);
        EXPECT_EQ(CChapterPeers::Queued(w.ClientWorld(i), "CMessageChapterDone"), 0);
    }
    w.m_peers.Pump(w.HostWorld());
    EXPECT_EQ(w.Active(w.HostWorld()), &w.HostChapter());
    EXPECT_EQ(CChapterPeers::Queued(w.HostWorld(), "CMessageChapterDone"), 0);
    EXPECT_TRUE(w.HostScreen().m_bWaitingForSync);
}

TEST(CScreenChapterSession, TheHostsDoneOrEnterTakesEveryClientBackWithOneMessage)
{
    for (const bool bEnter : {false, true}) {
        SCOPED_TRACE(bEnter ? "Enter" : "Done");
        CChapterPeers w(2);
        w.StartForAll();
        EXPECT_FALSE(w.HostWorld().Game().m_cMultiplayerSettings.GetListenToJoin());
        EXPECT_TRUE(w.HostScreen().m_bPaused);
        if (bEnter)
            w.PressEnter(w.HostWorld(), w.HostChapter());
        else
            w.ClickDone(w.HostWorld(), w.HostChapter());
        EXPECT_EQ(w.Active(w.HostWorld()), &w.HostScreen());
        EXPECT_EQ(CChapterPeers::Queued(w.HostWorld(), "CMessageChapterDone"), 1);
        // Each client leaves on that one message and tells the host it is back.
        for (int i = 0; i < w.Clients(); ++i) {
            SCOPED_TRACE(i);
            w.m_peers.Pump(w.ClientWorld(i));
            EXPECT_EQ(w.Active(w.ClientWorld(i)), &w.ClientScreen(i));
            EXPECT_EQ(w.ClientChapter(i).m_pTextList, nullptr);
        }
        w.m_peers.Pump(w.HostWorld());
        for (int i = 0; i < w.Clients(); ++i)
            EXPECT_TRUE(w.HostWorld().App().m_cTarsenMessage.HasSyncSignal(
                SESSIONCHAPTER_FIRST_CLIENT_SLOT + i, CTarsenMessage::SYNC_LETTER_CLIENT, CSCREENWORLD_SYNC_SAVE))
                << i;
        // With every client back the world's wait ends: the world runs and joins are open
        // again, no movie following.
        w.HostScreen().FinishMultiplayerSave();
        EXPECT_FALSE(w.HostScreen().m_bWaitingForSync);
        EXPECT_FALSE(w.HostScreen().m_bPaused);
        EXPECT_TRUE(w.HostWorld().Game().m_cMultiplayerSettings.GetListenToJoin());
    }
}

TEST(CScreenChapterSession, AClientLeavesTwoSecondsAfterItsTextHasRisenOut)
{
    CChapterPeers w(1);
    w.StartForAll();
    CTestWorld& client = w.m_peers.On(w.ClientWorld(0));
    CScreenChapter& chapter = w.ClientChapter(0);
    // The host's machine waits meanwhile: only the client's ticks run.
    for (int n = 0; n < 400 && !chapter.m_bEnded; ++n) {
        w.m_nNow += chapter.m_nTimePerLine;
        chapter.OnAsyncTick();
    }
    ASSERT_TRUE(chapter.m_bEnded);
    const DWORD nEnd = chapter.m_nEndTime;
    w.m_nNow = nEnd + CSCREENCHAPTER_AUTO_DONE_MS;
    chapter.OnAsyncTick();
    EXPECT_EQ(w.Active(client), &chapter);
    w.m_nNow = nEnd + CSCREENCHAPTER_AUTO_DONE_MS + 1;
    chapter.OnAsyncTick();
    EXPECT_EQ(w.Active(client), &w.ClientScreen(0));
    EXPECT_EQ(CChapterPeers::Queued(client, "CMessageChapterDone"), 0);
    w.m_peers.Pump(w.HostWorld());
    EXPECT_TRUE(w.HostWorld().App().m_cTarsenMessage.HasSyncSignal(
        SESSIONCHAPTER_FIRST_CLIENT_SLOT, CTarsenMessage::SYNC_LETTER_CLIENT, CSCREENWORLD_SYNC_SAVE));
    EXPECT_EQ(w.Active(w.HostWorld()), &w.HostChapter());
    // The host's Done later finds the client back already: it stays on its world screen.
    w.ClickDone(w.HostWorld(), w.HostChapter());
    w.m_peers.Pump(client);
    EXPECT_EQ(w.Active(client), &w.ClientScreen(0));
}

TEST(CScreenChapterSession, TheTextNeverHangsOnAnEmptyPartyOrALeaderGone)
{
    struct Case {
        const char* pszName;
        bool bLeader, bLeaderGone;
    };
    const Case aCases[] = {
        {"an empty party", false, false},
        {"a leader whose creature is gone", true, true},
        {"a leader in the object table", true, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        world.SetMode(CTestWorld::Mode::SinglePlayer);
        DWORD nNow = 100000;
        CChapterMachine machine;
        PrepareChapterMachine(world, machine, &nNow);
        if (c.bLeader) {
            const LONG nId = world.AddCreature(nullptr, POINT{100, 100});
            ASSERT_NE(nId, -1);
            world.Game().SetCharacterSlot(0, nId);
            if (c.bLeaderGone) {
                CGameObject* pObject = nullptr;
                ASSERT_EQ(world.Objects().Delete(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1),
                          CGameObjectArray::SUCCESS);
                delete pObject;
            }
        }
        world.Game().SetChapterVariable(SESSIONCHAPTER_CHAPTER);
        EXPECT_TRUE(machine.pChapter->LoadChapterText("CHAPTERS"));
        ASSERT_NE(machine.pChapter->m_pTextList, nullptr);
        EXPECT_EQ(*machine.pChapter->m_pTextList, (std::vector<LONG>{(LONG)SESSIONCHAPTER_TITLE, (LONG)SESSIONCHAPTER_TEXT}));
        // The leader's share is given back at once.
        world.ExpectNoHolds();
        machine.pChapter->ReleaseText(FALSE);
        world.App().m_pActiveEngine = nullptr;
        world.App().m_pScreenChapter = nullptr;
        world.App().m_pScreenWorld = nullptr;
        world.App().m_fnWorldTickCount = nullptr;
    }
}
