// Game-flow actions: chapters, spoken strings, the multiplayer barrier, the final save,
// area music, world-map areas, moves to other areas and fades.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/CVariable.h"
#include "Tarsen/game/CWorldMap.h"
#include "fixtures/WorldMapWriter.h"
#include "sarnic/res/C2daTable.h"
#include "Tarsen/screens/chapter/CScreenChapter.h"
#include "Tarsen/screens/CScreenFade.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/screens/CTarsenProjector.h"
#include "sarnic/res/CAliasEntry.h"
#include "sarnic/video/CVidMode.h"
#include "support/ActionWorld.h"

namespace {

// The world with a world screen and a chapter screen of its own.
struct CFlowWorld : CActionWorld {
    // Runs in single player unless a test names another mode. The screens are members of this
    // struct, so the application gets their addresses and the destructor has to take them back.
    explicit CFlowWorld(CTestWorld::Mode mode = CTestWorld::Mode::SinglePlayer) : CActionWorld(mode)
    {
        world.App().m_pScreenWorld = &screen;
        world.App().m_pScreenChapter = &chapter;
        // Five chapter rows with a default of -1. The tests below show that a chapter reads the
        // row one past its own number: chapter 3 yields C4, string 104, and chapter 1 yields C2,
        // string 102.
        const std::string sTable = "2DA V1.0\n-1\nNAME STRREF\nC0 a 100\nC1 a 101\nC2 a 102\nC3 a 103\nC4 a 104\n";
        EXPECT_TRUE(world.Resources().Add("CHAPTERS.2DA", fixtures::Bytes(sTable.begin(), sTable.end())));
        EXPECT_TRUE(world.Resources().Load());
        // The actor is a plain scripted object rather than a creature, so the actions tested here
        // may not rely on creature state in the one who acts.
        nActor = world.Place(new CGameAIBase, pArea, {100, 100}, CAIObjectType::INACTIVE);
    }
    // This body runs before the members are destroyed, and the base with its world goes after
    // them. Clearing the pointers here keeps the application from holding addresses of dead
    // screens while the rest is torn down.
    ~CFlowWorld()
    {
        world.App().m_pScreenWorld = nullptr;
        world.App().m_pScreenChapter = nullptr;
    }
    void SetGlobal(const char* pszName, LONG nValue)
    {
        CVariable variable;
        variable.SetName(pszName);
        variable.m_intValue = nValue;
        world.Game().GetVariables()->Add(&variable);
    }
    // A missing variable reads as -999, a value no test here expects, so an absent global cannot
    // pass for a chapter number.
    LONG Global(const char* pszName)
    {
        const CVariable* pVariable = world.Game().GetVariables()->Find(pszName);
        return pVariable != nullptr ? pVariable->m_intValue : -999;
    }

    CScreenWorld screen;
    CScreenChapter chapter;
    LONG nActor = -1;
};

} // namespace

TEST(CGameAIBase_Flow, TheNextChapterStartsWithItsJournalEntry)
{
    CFlowWorld w;
    w.SetGlobal("CHAPTER", 2);
    // With the second number 0 the first is ignored: the 7 plays no part, and the chapter becomes
    // the global plus one, 2 + 1 = 3.
    EXPECT_EQ(w.Run(w.nActor, CActionWorld::Action(CGameAIBase::ACTION_START_CHAPTER, "", 7, 0)),
              CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(w.Global("CHAPTER"), 3);
    EXPECT_EQ(w.chapter.m_nChapter, 3);
    // The size must be known before entry 0 is read, so this check stops the test instead of
    // letting the next lines index an empty journal.
    ASSERT_EQ(w.world.Game().m_cJournal.GetEntries().size(), 1u);
    EXPECT_EQ(w.world.Game().m_cJournal.GetEntries()[0].m_nStrref, 104u);
    EXPECT_EQ(w.world.Game().m_cJournal.GetEntries()[0].m_nChapter, 3);
    // A chapter named outright.
    EXPECT_EQ(w.Run(w.nActor, CActionWorld::Action(CGameAIBase::ACTION_START_CHAPTER, "", 1, 1)),
              CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(w.Global("CHAPTER"), 1);
    EXPECT_EQ(w.world.Game().m_cJournal.GetChapter(1).back().m_nStrref, 102u);
}

TEST(CGameAIBase_Flow, AClientOnlyPassesTheChapterOn)
{
    CFlowWorld w(CTestWorld::Mode::Client);
    w.SetGlobal("CHAPTER", 2);
    EXPECT_EQ(w.Run(w.nActor, CActionWorld::Action(CGameAIBase::ACTION_START_CHAPTER, "", -1, 1)),
              CGameAIBase::ACTION_STATUS_COMPLETED);
    // The client completes the action at once yet changes nothing of its own: the global keeps 2,
    // the chapter screen stays at its unstarted -1 and the journal is empty.
    EXPECT_EQ(w.Global("CHAPTER"), 2);
    EXPECT_EQ(w.chapter.m_nChapter, -1);
    EXPECT_TRUE(w.world.Game().m_cJournal.GetEntries().empty());
    // The host is asked (Jr): the chapter, then the text table's name.
    const std::string sRequest = std::string("\x03\x08") + "CHAPTERS";
    // The payload is chapter 3, then the name's length 8, then the name, 10 bytes in all, so the
    // frame wanted has 13. The literal is split because C is a hex digit and would otherwise be
    // read as part of the \x08 escape. Other frames may be present. The size is compared first, so
    // a short frame is not indexed.
    bool bAsked = false;
    for (const std::vector<BYTE>& aFrame : w.world.NetworkFrames())
        bAsked |= aFrame.size() == 3 + sRequest.size() && aFrame[1] == 'J' && aFrame[2] == 'r' &&
                  std::string(aFrame.begin() + 3, aFrame.end()) == sRequest;
    EXPECT_TRUE(bAsked);
}

TEST(CGameAIBase_Flow, AStringWithoutSoundOrTextDoesNothing)
{
    CFlowWorld w;
    const LONG nTarget = w.world.AddCreature(w.pArea, {200, 100});
    CScriptAction action = CActionWorld::Action(CGameAIBase::ACTION_TARGET_SPEAKS_STRING, "", 999999);
    EXPECT_EQ(w.Run(w.nActor, CActionWorld::Aim(action, nTarget)), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_TRUE(w.Sent().empty());
    // The same action aimed at an id that names no object fails, which separates a missing target
    // from a string with nothing to play or show.
    EXPECT_EQ(w.Run(w.nActor, CActionWorld::Aim(action, 0x7FFF0000)), CGameAIBase::ACTION_STATUS_FAILED);
    w.world.ExpectNoHolds();
}

TEST(CGameAIBase_Flow, TheBarrierWaitsForEveryMachine)
{
    {
        CFlowWorld w;
        EXPECT_EQ(w.Run(w.nActor, CActionWorld::Action(CGameAIBase::ACTION_MULTIPLAYER_SYNC)),
                  CGameAIBase::ACTION_STATUS_COMPLETED);
    }
    {
        CFlowWorld w(CTestWorld::Mode::Host);
        CTarsenMessage& session = w.world.App().m_cTarsenMessage;
        const CScriptAction action = CActionWorld::Action(CGameAIBase::ACTION_MULTIPLAYER_SYNC);
        // The host stays in the action over several ticks but sends its request on the first one:
        // after a run and a tick the count is still 1.
        EXPECT_EQ(w.Run(w.nActor, action), CGameAIBase::ACTION_STATUS_RUNNING);
        EXPECT_EQ(w.Tick(w.nActor), CGameAIBase::ACTION_STATUS_RUNNING);
        EXPECT_EQ(session.m_nSyncRequests, 1u);
        EXPECT_EQ(session.m_nLastSyncRequest, 53);
        // Set by hand in place of the other machines' answers. The next tick sees it, finishes the
        // action and clears all three flags, so a later barrier starts from nothing.
        session.m_bScriptSyncComplete = 1;
        EXPECT_EQ(w.Tick(w.nActor), CGameAIBase::ACTION_STATUS_COMPLETED);
        EXPECT_EQ(session.m_bScriptSyncPending + session.m_bScriptSyncComplete + session.m_bScriptSyncWaiting, 0);
    }
    {
        CFlowWorld w(CTestWorld::Mode::Client);
        CTarsenMessage& session = w.world.App().m_cTarsenMessage;
        EXPECT_EQ(w.Run(w.nActor, CActionWorld::Action(CGameAIBase::ACTION_MULTIPLAYER_SYNC)),
                  CGameAIBase::ACTION_STATUS_RUNNING);
        EXPECT_EQ(w.Tick(w.nActor), CGameAIBase::ACTION_STATUS_RUNNING);
        // The host is asked once.
        EXPECT_EQ(w.world.NetworkCalls(), std::vector<std::string>{"sR to Host"});
        // The client waits on a different flag from the host: it leaves the barrier when told to
        // proceed, not when it sees the sync complete.
        session.m_bScriptSyncProceed = 1;
        EXPECT_EQ(w.Tick(w.nActor), CGameAIBase::ACTION_STATUS_COMPLETED);
        EXPECT_EQ(session.m_bScriptSyncWaiting, 0);
    }
}

TEST(CGameAIBase_Flow, TheFinalSaveKeepsItsHolds)
{
    {
        CFlowWorld w;
        // The actor as the area holds it while it acts.
        CGameObject* pHeld = nullptr;
        // Takes the hold from the asynchronous thread, so the save runs while its own actor is
        // locked. It must be given back with the same thread before the final check, which expects
        // no holds at all.
        ASSERT_EQ(w.world.Objects().GetDeny(w.nActor, CGameObjectArray::THREAD_ASYNCH, &pHeld, -1),
                  CGameObjectArray::SUCCESS);
        EXPECT_EQ(w.Run(w.nActor, CActionWorld::Action(CGameAIBase::ACTION_FINAL_SAVE)),
                  CGameAIBase::ACTION_STATUS_COMPLETED);
        EXPECT_EQ(w.world.Game().GetSaveGameList(), std::vector<CString>{CString("000000002-Final-Save")});
        EXPECT_EQ(w.world.Game().m_sLastSaveName, CString("000000002-Final-Save"));
        EXPECT_EQ(w.world.Objects().CountHolds(), 1u) << "the save leaves the actor's own hold alone";
        EXPECT_EQ(w.world.Objects().FreeDeny(w.nActor, CGameObjectArray::THREAD_ASYNCH, -1), CGameObjectArray::SUCCESS);
        w.world.ExpectNoHolds();
    }
    {
        CFlowWorld w(CTestWorld::Mode::Client);
        EXPECT_EQ(w.Run(w.nActor, CActionWorld::Action(CGameAIBase::ACTION_FINAL_SAVE)),
                  CGameAIBase::ACTION_STATUS_COMPLETED);
        // A client reports success too, but writes no save.
        EXPECT_TRUE(w.world.Game().GetSaveGameList().empty());
    }
}

TEST(CGameAIBase_Flow, AreaMusicTakesTenEntries)
{
    CFlowWorld w;
    struct Case { LONG nEntry; SHORT nStatus; };
    for (const Case& c : {Case{0, CGameAIBase::ACTION_STATUS_COMPLETED}, Case{9, CGameAIBase::ACTION_STATUS_COMPLETED},
                          Case{10, CGameAIBase::ACTION_STATUS_FAILED}, Case{-1, CGameAIBase::ACTION_STATUS_FAILED}}) {
        SCOPED_TRACE(c.nEntry);
        EXPECT_EQ(w.Run(w.nActor, CActionWorld::Action(CGameAIBase::ACTION_SET_AREA_MUSIC_ENTRY, "", c.nEntry, 300)),
                  c.nStatus);
        // The entry is read back just for the accepted indexes 0 and 9, as 10 and -1 lie outside
        // the ten songs. The song number is kept as its low byte: 300 becomes 300 - 256 = 44.
        if (c.nStatus == CGameAIBase::ACTION_STATUS_COMPLETED) {
            EXPECT_EQ(w.pArea->m_songBlock.m_songs[c.nEntry], 300 & 0xFF);
        }
    }
    EXPECT_EQ(w.Run(w.nActor, CActionWorld::Action(CGameAIBase::ACTION_SET_AREA_SONG, "", 1, 1)),
              CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(w.pArea->m_nCurrentSong, 1);
    // Without an area both fail.
    const LONG nNowhere = w.world.Place(new CGameAIBase, nullptr, {0, 0}, CAIObjectType::INACTIVE);
    EXPECT_EQ(w.Run(nNowhere, CActionWorld::Action(CGameAIBase::ACTION_SET_AREA_SONG, "", 4, 1)),
              CGameAIBase::ACTION_STATUS_FAILED);
}

TEST(CGameAIBase_Flow, MessagesCarryMovesFadesAndMapAreas)
{
    CFlowWorld w;
    // FADE_MAX is static and outlives this world, so its value is kept before anything can change
    // it.
    const BYTE nFadeMaxBefore = CVidMode::FADE_MAX;
    CGameArea* pOther = w.world.AddArea("AR0200");
    const LONG nCreature = w.world.AddCreature(w.pArea, {200, 100});
    // A world map whose first map holds AR0300, hidden; AREALOAD names its place.
    const_cast<C2daTable&>(w.world.Game().m_cRuleTables.GetTable(CRuleTables::TABLE_AREALOAD))
        .ParseText("2DA V1.0\n*\nMOSAIC WMAREA\nAR0300 * AR0300\n", "AREALOAD");
    fixtures::WorldMapDescription description;
    ASSERT_TRUE(fixtures::ParseWorldMap("map WMBACK 640 480 WMICONS\narea AR0300 0 10 10\n", description, nullptr));
    const fixtures::Bytes worldMap = fixtures::WriteWorldMap(description);
    CWorldMap& map = w.world.Game().m_aWorldMaps[0];
    ASSERT_TRUE(map.Unmarshal(worldMap.data(), (DWORD)worldMap.size(), CResRef("WORLDMAP")));
    // The area name is given in lower case and the message below carries it as AR0200. The
    // action's point becomes the destination, x 300 and y 400.
    CScriptAction move = CActionWorld::Action(CGameAIBase::ACTION_MOVE_TARGET_TO_AREA, "ar0200");
    move.m_ptTarget = {300, 400};
    EXPECT_EQ(w.Run(w.nActor, CActionWorld::Aim(move, nCreature)), CGameAIBase::ACTION_STATUS_COMPLETED);
    // The fade takes its values from two places: the point's x gives level 5, its y gives the 6,
    // and the action's first number gives the 4.
    CScriptAction fade = CActionWorld::Action(CGameAIBase::ACTION_FADE_SCREEN_OFF, "", 4);
    fade.m_ptTarget = {5, 6};
    EXPECT_EQ(w.Run(w.nActor, fade), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(w.Run(w.nActor, CActionWorld::Action(CGameAIBase::ACTION_REVEAL_WORLD_MAP_AREA, "AR0300")),
              CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(w.Sent(), (std::vector<std::string>{
                            "CMessageMoveToArea target " + std::to_string(nCreature) + " source " +
                                std::to_string(w.nActor) + " area AR0200 x 300 y 400 kind 1",
                            "CMessageFadeScreen target " + std::to_string(w.nActor) + " source " +
                                std::to_string(w.nActor) + " mode 0 level 5 values 6 4 kind 4",
                            "CMessageDisplayTextRef target -1 source -1 name -1 text 11360 colours 0x000000 "
                            "0xbed7d7 value -1 flag 0 kind 4",
                        }));
    // Up to here the move and the fade are just queued messages. The creature's new area and
    // position can be checked once the pump has run them.
    w.world.Pump();
    EXPECT_EQ(w.world.Get(nCreature)->GetArea(), pOther);
    EXPECT_EQ(w.world.Get(nCreature)->m_pos.y, 400);
    // The area began with flags 0, so both bits come from the reveal. It is the first area of the
    // first map, hence the two zero indexes.
    EXPECT_EQ(map.GetArea(0, 0).m_dwFlags, CWORLDMAPAREA_FLAGS_VISIBLE | CWORLDMAPAREA_FLAGS_REVEALED);
    EXPECT_EQ(w.Sent("CMessageDisplayTextRef").size(), 1u) << "the line of the area revealed";
    EXPECT_EQ(w.Run(w.nActor, CActionWorld::Aim(move, 0x7FFF0000)), CGameAIBase::ACTION_STATUS_FAILED);
    w.world.ExpectNoHolds();
    // The fade that ran set the video mode's shared maximum: the tests after start from theirs.
    CVidMode::FADE_MAX = nFadeMaxBefore;
    // The asserts that can leave this test early all stand before the pump that runs the fade, so
    // this clean-up is reached whenever the fade has run.
    CScreenFade::Reset();
}

TEST(CGameAIBase_Flow, MoviesAreLookedForInTheirThreeFolders)
{
    CFlowWorld w;
    const std::filesystem::path folder = w.world.Resources().Application().Folder().Path();
    // Each alias maps a drive name to a folder and ends in a slash. HD0: covers the override and
    // data folders, CD2: the disc2 folder, where THIRD alone is found.
    w.world.App().m_lAliases.AddAlias(new CAliasEntry(CString("HD0:=") + folder.string().c_str() + "/"));
    w.world.App().m_lAliases.AddAlias(new CAliasEntry(CString("CD2:=") + (folder / "disc2").string().c_str() + "/"));
    // x.mve lies in the root on purpose: ../x would reach it from override or data, so its failure
    // below shows that a name with a path is refused, not merely missing.
    for (const char* pszFile : {"override/FIRST.mve", "data/SECOND.mve", "disc2/data/THIRD.mve", "x.mve"}) {
        // Opening a stream does not create folders, so they must exist first. The files stay
        // empty, since finding them is all that is tested.
        std::filesystem::create_directories((folder / pszFile).parent_path());
        std::ofstream(folder / pszFile).flush();
    }
    struct Case { const char* pszMovie; SHORT nStatus; };
    const Case aCases[] = {
        {"FIRST", CGameAIBase::ACTION_STATUS_COMPLETED}, {"SECOND", CGameAIBase::ACTION_STATUS_COMPLETED},
        {"THIRD", CGameAIBase::ACTION_STATUS_COMPLETED}, {"MISSING", CGameAIBase::ACTION_STATUS_FAILED},
        {"../x", CGameAIBase::ACTION_STATUS_FAILED},     {"", CGameAIBase::ACTION_STATUS_FAILED},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszMovie);
        // A new projector for each case starts with no current movie, so a failed case cannot show
        // the name left by the one before.
        CTarsenProjector projector;
        w.world.App().m_pProjector = &projector;
        EXPECT_EQ(w.Run(w.nActor, CActionWorld::Action(CGameAIBase::ACTION_PLAY_MOVIE, c.pszMovie)), c.nStatus);
        const bool bPlayed = c.nStatus == CGameAIBase::ACTION_STATUS_COMPLETED;
        EXPECT_TRUE(projector.GetCurrentMovie() == (bPlayed ? c.pszMovie : ""));
        // The projector dies at the end of this pass, so the application must let go of it first.
        // The checks above do not leave the loop on failure, so this line is reached.
        w.world.App().m_pProjector = nullptr;
    }
}
