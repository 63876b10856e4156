// The game-flow messages: their frames at their lengths, hostile frames refused, who may
// send each, and their runs on the machines of a session: the random-creature pools, the
// chapter screen's done step, the host's record of what each player looks at, the
// automatic save and its folder name, the end of the game.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAutoSave.h"
#include "Tarsen/messages/CMessageChapterDone.h"
#include "Tarsen/messages/CMessageFactory.h"
#include "Tarsen/messages/CMessageRemoveRandomCreature.h"
#include "Tarsen/messages/CMessageSetInCharacterScreen.h"
#include "Tarsen/messages/CMessageSetViewedCharacter.h"
#include "Tarsen/messages/CMessageStartEndGame.h"
#include "Tarsen/screens/chapter/CScreenChapter.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "sarnic/app/CEngine.h"
#include "fixtures/TlkWriter.h"
#include "support/FrameReadBack.h"
#include "support/MessageFrames.h"
#include "support/TestPeers.h"

namespace {
namespace GameFlowMessageTests {

constexpr LONG CLIENT = (LONG)CTestWorld::CLIENT_PLAYER;

// One pool table: "<alignment index> <level index> <creature>..." a line.
void FillPools(COrvGame& game, const std::string& sTable)
{
    size_t nStart = 0;
    while (nStart < sTable.size()) {
        const size_t nEnd = sTable.find('\n', nStart);
        const std::string sLine = sTable.substr(nStart, nEnd - nStart);
        nStart = nEnd == std::string::npos ? sTable.size() : nEnd + 1;
        char szName[9][16] = {};
        int nAlignment = 0, nLevel = 0;
        const int nRead = std::sscanf(sLine.c_str(), "%d %d %15s %15s %15s %15s", &nAlignment, &nLevel, szName[0],
                                      szName[1], szName[2], szName[3]);
        for (int i = 0; i + 2 < nRead; ++i)
            game.m_aRandomCreatures[nAlignment * CORVGAME_RANDOM_LEVELS + nLevel].push_back(CResRef(szName[i]));
    }
}

std::vector<std::string> Pool(COrvGame& game, int nAlignment, int nLevel)
{
    std::vector<std::string> asNames;
    for (const CResRef& creature : game.m_aRandomCreatures[nAlignment * CORVGAME_RANDOM_LEVELS + nLevel])
        asNames.push_back(creature.FormatResRef().GetString());
    return asNames;
}

// A talk table in the world's folder, opened as the game's male table.
void UseTalkTable(CTestWorld& world, const std::string& sTable)
{
    std::vector<fixtures::TlkEntry> aEntries;
    std::string sError;
    ASSERT_TRUE(fixtures::ParseTlkTable(sTable, aEntries, &sError)) << sError;
    const std::string sTlk = world.Resources().Folder().Path() + "../autosave.tlk";
    ASSERT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
    ASSERT_TRUE(world.App().m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
}

// The talk-table texts an automatic save is named from; the title's holds a path's pieces.
const char* const AUTOSAVE_TALK_TABLE = "at 100\n"
                                        "text - 0 0 Chapter ../../etc: A/B*?\n"
                                        "at 39935\n"
                                        "text - 0 0 Auto-Save\n"
                                        "at 41363\n"
                                        "text - 0 0 Nightmare\n";

// Screens switch through the engines' one application pointer: each step on a machine
// points it at that machine's application, and the test gives the pointer back.
class CEngineApplication {
public:
    CEngineApplication() : m_pWas(CEngine::pSarnic) {}
    ~CEngineApplication() { CEngine::pSarnic = m_pWas; }
    CTestWorld& On(CTestPeers& peers, CTestWorld& world)
    {
        CEngine::pSarnic = &world.App();
        return peers.On(world);
    }

private:
    CSarnic* m_pWas;
};

// The chapter screen and the world screen of a world, the chapter screen the active one.
class CChapterScreens {
public:
    explicit CChapterScreens(CTestWorld& world) : m_app(world.App())
    {
        m_app.m_pScreenChapter = &m_chapter;
        m_app.m_pScreenWorld = &m_world;
        m_app.m_pScreenConnection = &m_connection;
        m_app.SelectEngine(&m_chapter);
    }
    ~CChapterScreens()
    {
        m_app.m_pActiveEngine = nullptr;
        m_app.m_pScreenChapter = nullptr;
        m_app.m_pScreenWorld = nullptr;
        m_app.m_pScreenConnection = nullptr;
    }

    CTarsenSarnic& m_app;
    CScreenChapter m_chapter;
    CScreenWorld m_world;
    CScreenConnection m_connection;
};

} // namespace GameFlowMessageTests
} // namespace

using namespace GameFlowMessageTests;

TEST(CMessage_GameFlow, FramesAreTheWritersBytesAtTheirLengthsAndReadBackOnTheHost)
{
    CTestPeers peers;
    // A character the client controls, seen on the host.
    const std::vector<LONG> aCharacter = peers.AddSharedCreature(peers.Client());
    const LONG nClientId = aCharacter[1];
    const LONG nHostId = aCharacter[0];
    struct Case {
        const char* pszName;
        std::function<CMessage*(LONG nTarget)> make;
        std::string sDescription;
        size_t nLength;
        bool bTarget;
    };
    const Case aCases[] = {
        {"remove random creature", [](LONG) { return new CMessageRemoveRandomCreature(CResRef("GIBBER"), 4, 8); },
         "subtype 81\nname8 GIBBER\nu8 4\nu8 8\n", 13, false},
        {"chapter done", [](LONG t) { return new CMessageChapterDone(t, t); }, "subtype 98\n%T\n", 11, true},
        {"viewed character", [](LONG t) { return new CMessageSetViewedCharacter(1, CLIENT, 5, t, t); },
         "subtype 103\n%T\nu8 1\ns32 " + std::to_string(CLIENT) + "\ns32 5\n", 20, true},
        {"auto save", [](LONG) { return new CMessageAutoSave(100); }, "subtype 111\ns32 100\n", 7, false},
        {"in character screen", [](LONG t) { return new CMessageSetInCharacterScreen(CLIENT, 1, t, t); },
         "subtype 120\n%T\ns32 " + std::to_string(CLIENT) + "\nu8 1\n", 16, true},
        {"end game", [](LONG t) { return new CMessageStartEndGame(3, -7, t, t); }, "subtype 121\ns32 3\ns32 -7\n", 11,
         false},
    };
    CGameObject* pCharacter = peers.On(peers.Client()).Get(nClientId);
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        peers.On(peers.Client());
        std::unique_ptr<CMessage> pSent(c.make(nClientId));
        const std::vector<BYTE> aFrame = SentFrameOf(
            *pSent, c.nLength, WithPair(c.sDescription, pCharacter->m_remotePlayerId, pCharacter->m_remoteObjectId));
        peers.On(peers.Host());
        std::unique_ptr<CMessage> pBack = ReadFrame(aFrame);
        ASSERT_NE(pBack, nullptr);
        EXPECT_EQ(pBack->m_targetId, c.bTarget ? nHostId : -1);
        EXPECT_EQ(MarshalFrame(*pBack), aFrame);
    }
    // The classes with a target send nothing for one that is gone; the chapter's end, which
    // the host sends for no object, goes out with the pair (0, -1) and reads back as none.
    peers.On(peers.Client());
    CMessageChapterDone doneOfNoOne(-1, -1);
    CMessageSetViewedCharacter viewedOfNoOne(0, CLIENT, -1, -1, -1);
    const std::vector<BYTE> aDoneOfNoOne = MarshalFrame(doneOfNoOne);
    EXPECT_EQ(aDoneOfNoOne, WrittenFrame(WithPair("subtype 98\n%T\n", 0, -1)));
    peers.On(peers.Host());
    std::unique_ptr<CMessage> pDoneBack = ReadFrame(aDoneOfNoOne);
    ASSERT_NE(pDoneBack, nullptr);
    EXPECT_EQ(pDoneBack->m_targetId, -1);
    peers.On(peers.Client());
    EXPECT_TRUE(MarshalFrame(viewedOfNoOne).empty());
    peers.Host().ExpectNoHolds();
    peers.Client().ExpectNoHolds();
}

TEST(CMessage_GameFlow, HostileFramesAreRefused)
{
    CTestPeers peers;
    const std::vector<LONG> aCharacter = peers.AddSharedCreature(peers.Client());
    CGameObject* pCharacter = peers.On(peers.Client()).Get(aCharacter[1]);
    const LONG nPlayer = pCharacter->m_remotePlayerId;
    const LONG nRemote = pCharacter->m_remoteObjectId;
    using Fault = fixtures::GameMessageFault;
    const std::string sClient = std::to_string(CLIENT);
    const std::vector<CRefusedFrameRow> aCases = {
        {"random creature short", "subtype 81\nname8 GIBBER\nu8 4\nu8 8\n", Fault::Truncated},
        {"random creature trailing", "subtype 81\nname8 GIBBER\nu8 4\nu8 8\n", Fault::TrailingBytes},
        {"chapter done for no one here", "subtype 98\n%T\n", Fault::UnmappedPair},
        {"slot-6", "subtype 103\n%T\nu8 1\ns32 " + sClient + "\ns32 6\n", Fault::None},
        {"slot -2", "subtype 103\n%T\nu8 1\ns32 " + sClient + "\ns32 -2\n", Fault::None},
        {"viewed for no one here", "subtype 103\n%T\nu8 1\ns32 " + sClient + "\ns32 1\n", Fault::UnmappedPair},
        {"auto save short", "subtype 111\ns32 100\n", Fault::Truncated},
        {"auto save trailing", "subtype 111\ns32 100\n", Fault::TrailingBytes},
        {"character screen short", "subtype 120\n%T\ns32 " + sClient + "\nu8 1\n", Fault::Truncated},
        {"end game trailing", "subtype 121\ns32 3\ns32 4\n", Fault::TrailingBytes},
    };
    peers.On(peers.Host());
    ExpectRowsRefused(aCases, [&](const std::string& s) { return WithPair(s, nPlayer, nRemote); });
    peers.Host().ExpectNoHolds();
}

TEST(CMessage_GameFlow, EachClassRunsOnlyFromTheSendersItAdmits)
{
    CTestPeers peers(2);
    // A character of the first client, seen on the host.
    const std::vector<LONG> aCharacter = peers.AddSharedCreature(peers.Client(0));
    const LONG nOnHost = aCharacter[0];
    peers.On(peers.Host());
    const DWORD nHost = CTestWorld::HOST_PLAYER;
    const DWORD nClient = CTestWorld::CLIENT_PLAYER;
    const DWORD nOther = CTestPeers::SECOND_CLIENT_PLAYER;
    struct Case {
        const char* pszName;
        std::function<CMessage*()> make;
        DWORD nSender;
        BOOL bAdmitted;
    };
    const Case aCases[] = {
        {"chapter done from the host", [&] { return new CMessageChapterDone(nOnHost, nOnHost); }, nHost, TRUE},
        {"chapter done from a client", [&] { return new CMessageChapterDone(nOnHost, nOnHost); }, nClient, FALSE},
        {"auto save from the host", [] { return new CMessageAutoSave(1); }, nHost, TRUE},
        {"auto save from a client", [] { return new CMessageAutoSave(1); }, nClient, FALSE},
        {"viewed by its controller", [&] { return new CMessageSetViewedCharacter(1, (LONG)nClient, 0, nOnHost, nOnHost); },
         nClient, TRUE},
        {"viewed for another player", [&] { return new CMessageSetViewedCharacter(1, (LONG)nOther, 0, nOnHost, nOnHost); },
         nClient, FALSE},
        {"viewed by one who does not control it",
         [&] { return new CMessageSetViewedCharacter(1, (LONG)nOther, 0, nOnHost, nOnHost); }, nOther, FALSE},
        {"character screen by its controller",
         [&] { return new CMessageSetInCharacterScreen((LONG)nClient, 1, nOnHost, nOnHost); }, nClient, TRUE},
        {"character screen by one who does not control it",
         [&] { return new CMessageSetInCharacterScreen((LONG)nOther, 1, nOnHost, nOnHost); }, nOther, FALSE},
        {"end game from the host", [] { return new CMessageStartEndGame(1, 2); }, nHost, TRUE},
        {"end game from a client", [] { return new CMessageStartEndGame(1, 2); }, nClient, FALSE},
        {"random creature from a client with the dialogue permission", [] { return new CMessageRemoveRandomCreature(CResRef("A"), 1, 1); }, nOther,
         TRUE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        std::unique_ptr<CMessage> pMessage(c.make());
        EXPECT_EQ(pMessage->MayRunFrom(c.nSender), c.bAdmitted);
    }
}

TEST(CMessage_GameFlow, TheChapterEndsOnAClientWithTheHostAndNeverAtAClientsWord)
{
    CEngineApplication engines;
    CTestPeers peers;
    CTestWorld& host = peers.Host();
    CTestWorld& client = peers.Client();
    const LONG nGameAI = peers.AddSharedCreature(host)[0];
    host.Game().m_nGameAIId = nGameAI;
    engines.On(peers, client);
    CChapterScreens clientScreens(client);
    engines.On(peers, host);
    CChapterScreens hostScreens(host);
    // The host's player finishes: the host returns to the world and tells the client.
    hostScreens.m_chapter.OnDone();
    EXPECT_EQ(host.App().GetActiveEngine(), &hostScreens.m_world);
    peers.Pump(host);
    EXPECT_EQ(client.App().GetActiveEngine(), &clientScreens.m_chapter);
    engines.On(peers, client);
    peers.Pump(client);
    EXPECT_EQ(client.App().GetActiveEngine(), &clientScreens.m_world);
    // The client tells the host its chapter text ended (sync signal "S1").
    bool bSignalled = false;
    for (const std::vector<BYTE>& aFrame : client.NetworkFrames())
        bSignalled |= aFrame.size() == 5 && aFrame[1] == CTarsenMessage::TYPE_SYNC &&
                      aFrame[2] == CTarsenMessage::SUBTYPE_SYNC_SIGNAL && aFrame[3] == 'S' && aFrame[4] == '1';
    EXPECT_TRUE(bSignalled);
    // Another screen is active: the done step does not run.
    CMessageChapterDone(-1, -1).Run();
    EXPECT_EQ(client.App().GetActiveEngine(), &clientScreens.m_world);
    // A client's frame that would end the host's game in mode 3 is refused.
    engines.On(peers, host);
    hostScreens.m_chapter.m_nMode = 3;
    host.App().SelectEngine(&hostScreens.m_chapter);
    CMessageChapterDone forged(nGameAI, nGameAI);
    const std::vector<BYTE> aForged = MarshalFrame(forged);
    ASSERT_FALSE(aForged.empty());
    const DWORD nRefused = host.App().m_cMessageDispatcher.GetRefusedCount();
    host.App().m_cMessageDispatcher.ReceiveFrame(1, aForged.data(), (DWORD)aForged.size());
    EXPECT_EQ(host.App().m_cMessageDispatcher.GetRefusedCount(), nRefused + 1);
    EXPECT_TRUE(host.Network().GetSessionOpen());
    EXPECT_EQ(host.App().GetActiveEngine(), &hostScreens.m_chapter);
    // The host's own done step in mode 3 leaves the game: the session closes.
    // A test world's window is never shown, so its application stands suspended; the loading
    // screen of the game's teardown waits for it to run again.
    host.App().m_bSuspended = 0;
    hostScreens.m_chapter.OnDone();
    EXPECT_EQ(host.App().GetActiveEngine(), &hostScreens.m_connection);
    EXPECT_FALSE(host.Network().GetSessionOpen());
}

TEST(CMessage_GameFlow, ADrawnCreatureLeavesThePoolOnEveryMachineFirstEntryOnly)
{
    // Alignment index 4 (neutral), level index 2: two GIBBER entries among three.
    const std::string sPools = "4 2 GIBBER ORC GIBBER\n"
                               "0 0 DEVA\n"
                               "8 8 FIEND\n";
    CTestPeers peers;
    for (CTestWorld* pWorld : peers.Worlds())
        FillPools(pWorld->Game(), sPools);
    struct Alignment {
        BYTE nAlignment;
        BYTE nIndex;
    };
    for (const Alignment& a : {Alignment{0x22, 4}, Alignment{0x11, 0}, Alignment{0x33, 8}, Alignment{0x13, 2},
                               Alignment{0x00, CORVGAME_NO_RANDOM_ALIGNMENT},
                               Alignment{0x10, CORVGAME_NO_RANDOM_ALIGNMENT},
                               Alignment{0x34, CORVGAME_NO_RANDOM_ALIGNMENT}}) {
        SCOPED_TRACE((int)a.nAlignment);
        EXPECT_EQ(COrvGame::GetRandomAlignmentIndex(a.nAlignment), a.nIndex);
    }
    // Removal takes the first GIBBER only, on the peer that is told.
    CTestWorld& client = peers.On(peers.Client());
    ReadFrame(WrittenFrame("subtype 81\nname8 GIBBER\nu8 4\nu8 2\n"))->Run();
    EXPECT_EQ(Pool(client.Game(), 4, 2), (std::vector<std::string>{"ORC", "GIBBER"}));
    // Indices of 9 and names the pool does not hold change nothing.
    for (const std::string& sFrame : {std::string("subtype 81\nname8 ORC\nu8 9\nu8 2\n"),
                                      std::string("subtype 81\nname8 ORC\nu8 4\nu8 9\n"),
                                      std::string("subtype 81\nname8 OGRE\nu8 4\nu8 2\n")})
        ReadFrame(WrittenFrame(sFrame))->Run();
    EXPECT_EQ(Pool(client.Game(), 4, 2), (std::vector<std::string>{"ORC", "GIBBER"}));
    // A draw on the host takes its entry out here and, through the message, on the client.
    CTestWorld& host = peers.On(peers.Host());
    CResRef drawn;
    host.Game().PickFamiliar(1, 0x11, drawn);
    EXPECT_EQ(drawn, CResRef("DEVA"));
    EXPECT_TRUE(Pool(host.Game(), 0, 0).empty());
    peers.Pump(host);
    peers.Pump(client);
    EXPECT_TRUE(Pool(client.Game(), 0, 0).empty());
    // An empty pool gives the alignment's default and tells no one.
    host.Game().m_aRandomCreatureDefaults[0] = CResRef("ANGEL");
    host.ClearNetworkCalls();
    peers.On(host);
    host.Game().PickFamiliar(0, 0x11, drawn);
    EXPECT_EQ(drawn, CResRef("ANGEL"));
    host.Game().PickFamiliar(5, 0x00, drawn);
    EXPECT_EQ(drawn, CResRef());
    peers.Pump(host);
    EXPECT_TRUE(host.NetworkFrames().empty());
}

TEST(CMessage_GameFlow, TheHostAloneRecordsWhatEachPlayerLooksAt)
{
    CTestPeers peers;
    const std::vector<LONG> aCharacter = peers.AddSharedCreature(peers.Client());
    CTestWorld& client = peers.On(peers.Client());
    client.App().m_cMessageDispatcher.QueueMessage(
        new CMessageSetViewedCharacter(1, CLIENT, 2, aCharacter[1], aCharacter[1]), FALSE);
    client.App().m_cMessageDispatcher.QueueMessage(
        new CMessageSetInCharacterScreen(CLIENT, 1, aCharacter[1], aCharacter[1]), FALSE);
    peers.Pump(client);
    // The client's own runs record nothing: only the host keeps the settings.
    EXPECT_EQ(client.Game().m_cMultiplayerSettings.GetCharacterSlotBeingViewed(CLIENT), -1);
    EXPECT_FALSE(client.Game().m_cMultiplayerSettings.GetPlayerInCharacterScreen(CLIENT));
    CTestWorld& host = peers.Host();
    peers.Pump(host);
    EXPECT_EQ(host.Game().m_cMultiplayerSettings.GetCharacterSlotBeingViewed(CLIENT), 2);
    EXPECT_TRUE(host.Game().m_cMultiplayerSettings.GetPlayerInCharacterScreen(CLIENT));
    // Slot 6 is refused by the host with the frame: the settings keep slot 2.
    peers.On(client);
    CMessageSetViewedCharacter slot6(1, CLIENT, 6, aCharacter[1], aCharacter[1]);
    const std::vector<BYTE> aFrame = MarshalFrame(slot6);
    peers.On(host);
    const DWORD nRefused = host.App().m_cMessageDispatcher.GetRefusedCount();
    host.App().m_cMessageDispatcher.ReceiveFrame(1, aFrame.data(), (DWORD)aFrame.size());
    EXPECT_EQ(host.App().m_cMessageDispatcher.GetRefusedCount(), nRefused + 1);
    EXPECT_EQ(host.Game().m_cMultiplayerSettings.GetCharacterSlotBeingViewed(CLIENT), 2);
}

TEST(CMessage_GameFlow, TheAutomaticSaveIsMadeOnTheHostAndAloneWithASafeFolder)
{
    struct Case {
        const char* pszName;
        CTestWorld::Mode mode;
        bool bSaves;
    };
    for (const Case& c : {Case{"single player", CTestWorld::Mode::SinglePlayer, true},
                          Case{"host", CTestWorld::Mode::Host, true}, Case{"client", CTestWorld::Mode::Client, false}}) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        world.SetMode(c.mode);
        UseTalkTable(world, AUTOSAVE_TALK_TABLE);
        // Strref numbers would otherwise lead every text.
        world.App().m_tlkTable.SetStrrefOn(TRUE);
        const BOOL bWasStrrefOn = g_bStrrefOn;
        g_bStrrefOn = TRUE;
        CGameArea* pArea = world.AddArea("AR0100", 2000, 1500, true);
        pArea->m_header.m_dwFlags = 0x1 | 0x4;
        world.Game().m_nNightmareMode = 1;
        CMessageAutoSave(100, -1, -1).Run();
        g_bStrrefOn = bWasStrrefOn;
        world.App().m_tlkTable.SetStrrefOn(bWasStrrefOn);
        // The area forbids saving again afterwards.
        EXPECT_EQ(pArea->m_header.m_dwFlags, 0x1u | 0x4u);
        if (!c.bSaves) {
            EXPECT_TRUE(world.Game().GetSaveGameList().empty());
            continue;
        }
        const std::vector<CString> asSaves = world.Game().GetSaveGameList();
        ASSERT_EQ(asSaves.size(), 1u);
        EXPECT_STREQ(world.Game().m_sSaveGameTitle.GetString(),
                     "000000000-Auto-Save - Chapter ../../etc: A/B*? (Nightmare)");
        const CString& sFolder = asSaves[0];
        EXPECT_STREQ(sFolder.GetString(), "000000000-Auto-Save - Chapter ______etc_ A_B__ (Nightmare)");
        for (const char* pszBad : {"/", "\\", "..", ":", "*", "?"})
            EXPECT_EQ(sFolder.Find(pszBad), -1) << pszBad;
    }
}

TEST(CMessage_GameFlow, AutomaticSaveFolderNamesAreBoundedAndNameNoPath)
{
    struct Case {
        const char* pszTitle;
        const char* pszFolder;
    };
    const Case aCases[] = {
        {"Plain - Title", "Plain - Title"},
        {"..", "__"},
        {"a.b", "a.b"},
        {"C:\\save", "C__save"},
        {"tail. ", "tail"},
        {"", "_"},
        {"\x01\x1F\x7F", "___"},
        {"<>|\"", "____"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszTitle);
        EXPECT_STREQ(CMessageAutoSave::MakeFolderName(c.pszTitle).GetString(), c.pszFolder);
    }
    const CString sLong = CMessageAutoSave::MakeFolderName(CString(std::string(300, 'x').c_str()));
    EXPECT_EQ(sLong.GetLength(), CMESSAGEAUTOSAVE_FOLDER_MAX);
}

TEST(CMessage_GameFlow, TheEndOfTheGameReachesThePeersFromTheActorsController)
{
    CTestPeers peers;
    const std::vector<LONG> aActor = peers.AddSharedCreature(peers.Host());
    CTestWorld& host = peers.On(peers.Host());
    host.App().m_cMessageDispatcher.QueueMessage(new CMessageStartEndGame(3, 12, aActor[0], aActor[0]), FALSE);
    peers.Pump(host);
    // Kind 3: never here, on the peers.
    EXPECT_FALSE(host.Game().m_bEndGameStarted);
    peers.Pump(peers.Client());
    COrvGame& clientGame = peers.Client().Game();
    EXPECT_TRUE(clientGame.m_bEndGameStarted);
    EXPECT_EQ(clientGame.m_nEndGameFirst, 3);
    EXPECT_EQ(clientGame.m_nEndGameSecond, 12);
    // Once set up, a second end changes nothing.
    peers.On(peers.Client());
    CMessageStartEndGame(4, 5).Run();
    EXPECT_EQ(clientGame.m_nEndGameFirst, 3);
    // An actor controlled elsewhere: this machine does not send it.
    CTestWorld& client = peers.On(peers.Client());
    client.ClearNetworkCalls();
    client.App().m_cMessageDispatcher.QueueMessage(new CMessageStartEndGame(1, 1, aActor[1], aActor[1]), FALSE);
    peers.Pump(client);
    EXPECT_TRUE(client.NetworkFrames().empty());
}
