// The visible area's music by simulated ticks of its update, read back from the mixer's
// current song: battle music and its end, the silence between day and night, the dead party's
// song, the songs of dawn and dusk, and activation.
#include <gtest/gtest.h>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/messages/CMessageLoadArea.h"
#include "Tarsen/messages/CMessageSetSong.h"
#include "sarnic/sound/CSoundMixer.h"
#include "support/TestWorld.h"

namespace {

// The numbers all differ, so the song read back from the mixer tells which slot and which area it
// came from.
constexpr int DAY_SONG = 5, NIGHT_SONG = 6, OTHER_SONG = 7, BATTLE_SONG = 9;
// Times of the game clock. DUSK lies between the other two: a song chosen by the time is still the
// day's, and activation then keeps the type it finds.
constexpr DWORD NOON = 60000, MIDNIGHT = 104000, DUSK = 96000;

class CGameAreaMusicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This area is added directly and not loaded from files, so its game, its loaded flag and
        // its songs are filled in by hand.
        m_pArea = m_world.AddArea("AR0100", 2000, 1500, true);
        m_pArea->m_pGame = &m_world.Game();
        m_pArea->m_bLoaded = TRUE;
        // A song type is the index of its slot: 0 day, 1 night, 3 battle.
        m_pArea->m_songBlock.m_songs[0] = DAY_SONG;
        m_pArea->m_songBlock.m_songs[1] = NIGHT_SONG;
        m_pArea->m_songBlock.m_songs[3] = BATTLE_SONG;
        m_world.SetClock(NOON);
        // Song -1 is silence. The mixer is reached through a global, so both ends of a test reset
        // it to keep one test's song out of the next.
        Mixer().StartSong(-1, 1);
    }
    void TearDown() override { Mixer().StartSong(-1, 1); }

    static CSoundMixer& Mixer() { return g_pTarsenSarnic->cSoundMixer; }
    static int Song() { return Mixer().GetMusicSectionUnlocked(); }
    // The day song playing, started and past its delay.
    void PlayDaySong()
    {
        // The two fields are set after SetSong so that the ticks that follow find music already
        // running, with no wait left over from the start.
        m_pArea->SetSong(0, 1);
        m_pArea->m_nMusicStarted = 1;
        m_pArea->m_nMusicDelay = 0;
    }
    void Tick(int n)
    {
        // One update is one tick, so the tick counts in the tests are exact numbers of calls.
        for (int i = 0; i < n; ++i)
            m_pArea->AIUpdate();
    }

    CTestWorld m_world;
    CGameArea* m_pArea = nullptr;
};

} // namespace

TEST_F(CGameAreaMusicTest, SongNumbersOfTheTypes)
{
    m_pArea->m_songBlock.m_songs[2] = 0;
    m_pArea->m_songBlock.m_songs[4] = 0x1234; // only the low byte counts
    struct Case { const char* pszName; int nType; DWORD nTime; BYTE nWant; };
    // Type 256 is not a slot but a choice by the clock between slots 0 and 1. The answer 255 means
    // no song, and 0x1234 cut to its low byte is 0x34.
    const Case aCases[] = {
        {"day slot", 0, NOON, DAY_SONG},
        {"0 is no song", 2, NOON, 255},
        {"the low byte", 4, NOON, 0x34},
        {"256 by day", 256, NOON, DAY_SONG},
        {"256 at dusk is still the day's", 256, DUSK, DAY_SONG},
        {"256 by night", 256, MIDNIGHT, NIGHT_SONG},
        {"another type", 10, NOON, 255},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        m_world.SetClock(c.nTime);
        EXPECT_EQ(m_pArea->GetSong(c.nType), c.nWant);
    }
    // Slots run from 0 to 9, so 10 is the first one refused.
    EXPECT_FALSE(m_pArea->SetSongSlot(10, 1));
    EXPECT_TRUE(m_pArea->SetSongSlot(9, 1));

    // Without a battle song, types 2 to 4 change nothing.
    m_pArea->m_songBlock.m_songs[3] = -1;
    PlayDaySong();
    // The battle slot now holds -1, so the request is dropped and both the type and the song
    // playing stay the day's.
    m_pArea->SetSong(3, 3);
    EXPECT_EQ(m_pArea->m_nCurrentSong, 0);
    EXPECT_EQ(Song(), DAY_SONG);
}

TEST_F(CGameAreaMusicTest, BattleMusicLasts150TicksThenTheSongOfTheTime)
{
    for (bool bKeepMusic : {false, true}) {
        SCOPED_TRACE(bKeepMusic ? "flag 0x4 keeps the music" : "plain area");
        m_pArea->m_header.m_dwFlags = bKeepMusic ? 0x4 : 0;
        PlayDaySong();
        m_pArea->SetSong(3, 3);
        EXPECT_EQ(Song(), BATTLE_SONG);
        // The countdown starts at 150, so 149 ticks leave 1 and the next tick ends the battle
        // music.
        Tick(149);
        EXPECT_EQ(Song(), BATTLE_SONG);
        EXPECT_EQ(m_pArea->m_nBattleSongCountdown, 1);
        Tick(1);
        EXPECT_EQ(Song(), bKeepMusic ? BATTLE_SONG : DAY_SONG);
        // Without the flag the type becomes 256, which at noon gives the day song. With it, the
        // countdown still runs out but type 3 and its song stay.
        EXPECT_EQ(m_pArea->m_nCurrentSong, bKeepMusic ? 3 : 256);
    }
    // A stopped clock holds the countdown.
    m_pArea->m_header.m_dwFlags = 0;
    PlayDaySong();
    m_pArea->SetSong(3, 3);
    m_world.SetClock(NOON, false);
    // 200 ticks are more than the 150 that would end the battle music on a running clock.
    Tick(200);
    EXPECT_EQ(Song(), BATTLE_SONG);
}

TEST_F(CGameAreaMusicTest, DayToNightPassesASilenceThenACountdownThatNeverBlocks)
{
    PlayDaySong();
    m_world.SetClock(MIDNIGHT);
    // The first tick after the clock jumps already changes the type to night, but it stops the
    // music and sets a delay of 600 instead of starting the night song.
    Tick(1);
    EXPECT_EQ(Song(), -1);
    EXPECT_EQ(m_pArea->m_nCurrentSong, 1);
    EXPECT_EQ(m_pArea->m_nMusicDelay, 600);
    Tick(600); // the silence runs out in the last: the music stops and the restart counts down
    EXPECT_EQ(Song(), -1);
    EXPECT_EQ(m_pArea->m_nMusicStarted, 1);
    // The restart takes 15 more ticks, 14 of them silent. The night song thus starts on tick 1 +
    // 600 + 15 = 616 after the change of time.
    Tick(14);
    EXPECT_EQ(Song(), -1);
    Tick(1);
    EXPECT_EQ(Song(), NIGHT_SONG);
}

TEST_F(CGameAreaMusicTest, ADeadPartyPlaysSongOneOnce)
{
    const LONG nMember = m_world.AddCreature(m_pArea, {100, 100});
    m_world.AddPartyMember(nMember);
    PlayDaySong();
    Tick(1);
    EXPECT_EQ(Song(), DAY_SONG); // alive
    m_world.Creature(nMember)->m_derivedStateFlags = CGAMESPRITE_STATE_DEAD;
    Tick(1);
    // This 1 is the mixer's own song number, not slot 1, which would have given NIGHT_SONG.
    EXPECT_EQ(Song(), 1);
    EXPECT_EQ(m_pArea->m_nCurrentSong, 1);
    // Another song is put on so that a repeat would show: if the party's death started its song
    // again on a later tick, 7 would be replaced.
    Mixer().StartSong(7, 1);
    m_world.SetClock(NOON);
    Tick(30);
    EXPECT_EQ(Song(), 7); // once, and no change of the time of day follows
}

TEST_F(CGameAreaMusicTest, DawnAndDuskStartTheirSongsAtStep128AndFadeTheAmbients)
{
    m_pArea->m_songBlock.m_dayAmbientVolume = 80;
    m_pArea->m_songBlock.m_nightAmbientVolume = 60;
    m_pArea->SetDawnStep(127, TRUE);
    EXPECT_EQ(Song(), -1);
    // Whole-number division rounds down: 80 * 127 / 256 is 39. The night side is what remains of
    // 60 after taking off 29, so it is 31.
    EXPECT_EQ(m_pArea->m_nDayVolume, 80 * 127 / 256);
    EXPECT_EQ(m_pArea->m_nNightVolume, 60 - 60 * 127 / 256);
    // Step 128 is half of the 256, and the song starts exactly there: step 127 above was still
    // silent.
    m_pArea->SetDawnStep(128, TRUE);
    EXPECT_EQ(Song(), DAY_SONG);
    m_pArea->SetDuskStep(128, TRUE);
    EXPECT_EQ(Song(), NIGHT_SONG);
    EXPECT_EQ(m_pArea->m_nCurrentSong, 1);
    // Leaving the steps for full day brings the day ambients back to their whole volume.
    m_pArea->SetDay();
    EXPECT_EQ(m_pArea->m_nDayVolume, 80);
}

TEST_F(CGameAreaMusicTest, ActivationPicksTheSongTypeButKeepsItAtDusk)
{
    struct Case { const char* pszName; DWORD nTime; SHORT nTypeBefore; SHORT nWantType; int nWantSong; };
    // By day and by night the clock overrides the type held before, but at dusk that type decides:
    // 1 plays the night song and -1 stays silent.
    const Case aCases[] = {
        {"by day", NOON, -1, 0, DAY_SONG},
        {"by night", MIDNIGHT, 0, 1, NIGHT_SONG},
        {"at dusk the type stays", DUSK, 1, 1, NIGHT_SONG},
        {"at dusk with none: no song", DUSK, -1, -1, -1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The mixer is silenced for each case, or a song left from the last one could pass for the
        // expected one.
        Mixer().StartSong(-1, 1);
        m_world.SetClock(c.nTime);
        m_pArea->m_nCurrentSong = c.nTypeBefore;
        m_pArea->OnActivate();
        EXPECT_EQ(m_pArea->m_nCurrentSong, c.nWantType);
        EXPECT_EQ(Song(), c.nWantSong);
        EXPECT_EQ(m_pArea->m_nSettleTicks, CGAMEAREA_SETTLE_TICKS);
        EXPECT_FALSE(m_world.Game().m_worldTime.m_active); // until the first frame
        m_pArea->OnDeactivate();
        EXPECT_EQ(m_pArea->m_nSettleTicks, 0);
    }
}

TEST_F(CGameAreaMusicTest, OnlyTheHostTellsItsPeersAndTheyPlayTheSong)
{
    // The song message names the area's script object as both its source and its target, so the
    // area needs one.
    m_pArea->m_scriptObjectId = m_world.AddObject(m_pArea, {10, 10});
    const std::string sId = std::to_string(m_pArea->m_scriptObjectId);
    struct Case { const char* pszName; CTestWorld::Mode mode; size_t nSent; };
    const Case aCases[] = {
        {"single player", CTestWorld::Mode::SinglePlayer, 0},
        {"host", CTestWorld::Mode::Host, 1},
        {"client", CTestWorld::Mode::Client, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        m_world.SetMode(c.mode);
        Mixer().StartSong(-1, 1);
        m_world.ClearMessages();
        m_pArea->SetSong(0, 1);
        // The song plays locally in all three modes; they differ only in what is sent.
        EXPECT_EQ(Song(), DAY_SONG);
        ASSERT_EQ(m_world.Messages().size(), c.nSent);
        if (c.nSent != 0) {
            // The message carries the song type, not the song number, so a peer looks the number
            // up in its own area's slots.
            EXPECT_EQ(m_world.Messages()[0], "CMessageSetSong target " + sId + " source " + sId + " song type 0 kind 3");
        }
    }
    // On a peer the message switches the target's area to the song type.
    m_world.SetMode(CTestWorld::Mode::Client);
    CMessageSetSong battle(3, m_pArea->m_scriptObjectId, m_pArea->m_scriptObjectId);
    battle.Run();
    EXPECT_EQ(Song(), BATTLE_SONG);
    // The peer starts the battle countdown too, so it can end the music by its own ticks.
    EXPECT_EQ(m_pArea->m_nBattleSongCountdown, 150);
    m_world.ExpectNoHolds();
}

TEST_F(CGameAreaMusicTest, AnAreaMadeVisibleDeactivatesTheOldOne)
{
    CGameArea* pOther = m_world.AddArea("AR0200", 1000, 800);
    pOther->m_pGame = &m_world.Game();
    pOther->m_bLoaded = TRUE;
    pOther->m_songBlock.m_songs[0] = OTHER_SONG;
    // Gives the old area a press, a right drag and settling ticks, and the game a cursor other
    // than 4, so that each reset checked below is a real change.
    m_pArea->m_ptLastPress = {40, 40};
    m_pArea->m_bRightDragPending = TRUE;
    m_pArea->m_nSettleTicks = 3;
    m_world.Game().m_nCursorState = 0;

    CMessageLoadArea load(CResRef("AR0200"), 0, 0, 0, 0, 0, -1, -1);
    load.Run();
    EXPECT_EQ(m_world.Game().GetVisibleArea(), pOther);
    // The old one let go of its press and drag, its cursor and its settling.
    EXPECT_EQ(m_pArea->m_ptLastPress.x, -1);
    EXPECT_FALSE(m_pArea->m_bRightDragPending);
    EXPECT_EQ(m_pArea->m_nSettleTicks, 0);
    EXPECT_EQ(m_world.Game().m_nCursorState, 4);
    // The new one settles and plays its own day song.
    EXPECT_EQ(pOther->m_nSettleTicks, CGAMEAREA_SETTLE_TICKS);
    // The clock still stands at noon from SetUp, so the new area takes its slot 0, the only one
    // set here.
    EXPECT_EQ(Song(), OTHER_SONG);
}
