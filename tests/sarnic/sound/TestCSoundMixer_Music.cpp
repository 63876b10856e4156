// Music through the mixer on the loopback device: the sample song's tones in order, the
// music volume, a fading switch, positions saved and resumed, and song changes and queries
// from three threads while the sound thread services.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "fixtures/MusicWriter.h"
#include "platform/Timing.h"
#include "platform/TimingTest.h"
#include "sarnic/sound/MusicPlayer.h"
#include "sarnic/sound/SoundLib.h"
#include "support/TestPaths.h"
#include "support/SoundFixture.h"

namespace {

constexpr DWORD MUSIC_RATE = 22050;
constexpr DWORD SERVICE_FRAMES = MUSIC_RATE / 40; // 25 ms
constexpr DWORD TICK_FRAMES = MUSIC_RATE / 25;    // 40 ms
const double s_aTones[] = {300.0, 600.0, 900.0, 1500.0, 1800.0, 2100.0};

class CMusicFixture : public CSoundFixture {
protected:
    void SetUp() override
    {
        CSoundFixture::SetUp();
        m_sMusic = (m_folder.Path() / "music").string();
        // Two songs of three sections; the names are cased unlike the files they name.
        WriteSong({"SongA", {{"A", {{"SONGB", "y"}}, ""}, {"B", {}, ""}, {"C", {}, ""}}}, "songa", 0);
        WriteSong({"SONGB", {{"X", {}, ""}, {"Y", {}, ""}, {"Z", {}, ""}}}, "SONGB", 3);
    }
    void TearDown() override
    {
        CSoundFixture::TearDown();
        TimingUseHandTicks(FALSE);
    }
    void WriteSong(const fixtures::SongDescription& song, const std::string& sFolder, int nFirstTone)
    {
        std::filesystem::create_directories(m_sMusic + "/" + sFolder);
        std::string sText = fixtures::WriteSongFile(song);
        fixtures::WriteFile(m_sMusic + "/" + song.sName + ".MUS", fixtures::Bytes(sText.begin(), sText.end()));
        for (size_t i = 0; i < song.aSections.size(); ++i)
            fixtures::WriteFile(m_sMusic + "/" + sFolder + "/" + song.sName + song.aSections[i].sName + ".ACM",
                                fixtures::WriteSectionFile(fixtures::MusicTone(70000, s_aTones[nFirstTone + i])));
    }
    BOOL StartMusic(BOOL bLoopback = TRUE)
    {
        if (!Start(bLoopback ? MUSIC_RATE : 0, 0))
            return FALSE;
        Mixer().SetMusicPath((m_sMusic + "/").c_str());
        const CString aSongs[] = {"", "songa.mus", "songb.mus"};
        return Mixer().InitSonglist(3, aSongs) && Mixer().IsMusicInitialized();
    }
    // Renders nFrames in service periods, servicing before each, ticking the fade timer by
    // hand every 40 ms when bTicks.
    std::vector<float> Play(DWORD nFrames, bool bTicks = false)
    {
        std::vector<float> aOut;
        for (DWORD nDone = 0; nDone < nFrames; nDone += SERVICE_FRAMES) {
            Mixer().ServiceStep();
            std::vector<float> a = Render(SERVICE_FRAMES);
            aOut.insert(aOut.end(), a.begin(), a.end());
            m_nFramesSinceTick += SERVICE_FRAMES;
            while (bTicks && m_nFramesSinceTick >= TICK_FRAMES) {
                TimingTickByHand();
                m_nFramesSinceTick -= TICK_FRAMES;
            }
        }
        return aOut;
    }
    // The frequency heard in frames [nFirst, nFirst + nCount) by zero crossings; 0 for silence.
    static double Frequency(const std::vector<float>& a, size_t nFirst, size_t nCount)
    {
        double dEnergy = 0;
        int nCrossings = 0;
        for (size_t i = nFirst; i < nFirst + nCount; ++i) {
            dEnergy += a[2 * i] * a[2 * i];
            if (i > nFirst && (a[2 * i] >= 0) != (a[2 * i - 2] >= 0))
                ++nCrossings;
        }
        return dEnergy / (double)nCount < 1e-4 ? 0.0 : nCrossings * (double)MUSIC_RATE / 2.0 / (double)nCount;
    }
    // The tone heard: its index in s_aTones, or -1 for silence.
    static int Tone(const std::vector<float>& a, size_t nFirst, size_t nCount)
    {
        double dFrequency = Frequency(a, nFirst, nCount);
        if (dFrequency == 0.0)
            return -1;
        int nBest = 0;
        for (int t = 1; t < 6; ++t)
            if (std::fabs(s_aTones[t] - dFrequency) < std::fabs(s_aTones[nBest] - dFrequency))
                nBest = t;
        return nBest;
    }
    static double Rms(const std::vector<float>& a, size_t nFirst, size_t nCount)
    {
        double d = 0;
        for (size_t i = nFirst; i < nFirst + nCount; ++i)
            d += a[2 * i] * a[2 * i];
        return std::sqrt(d / (double)nCount);
    }
    // The tones heard, each once per run of them, window by window of 0.1 s.
    static std::vector<int> Tones(const std::vector<float>& a)
    {
        std::vector<int> aTones;
        for (size_t n = 0; n + 2205 <= a.size() / 2; n += 2205) {
            int t = Tone(a, n, 2205);
            if (aTones.empty() || aTones.back() != t)
                aTones.push_back(t);
        }
        return aTones;
    }

    std::string m_sMusic;
    DWORD m_nFramesSinceTick = 0;
};

} // namespace

TEST_F(CMusicFixture, TheSongRendersItsSectionsInOrder)
{
    ASSERT_TRUE(StartMusic());
    EXPECT_EQ(music_song_count(), 3);
    EXPECT_EQ(music_section_count(0), 0); // row 0 names no file
    Mixer().StartSong(1, 1);
    EXPECT_FALSE(Mixer().IsMusicIdle());
    std::vector<float> a = Play(MUSIC_RATE * 11);
    EXPECT_EQ(Tones(a), (std::vector<int>{0, 1, 2, 0}));
    // The same song again changes nothing; song 0 stops it like -1.
    Mixer().StartSong(1, 1);
    EXPECT_EQ(Tone(Play(4410), 2205, 2205), 0);
    Mixer().StartSong(0, 1);
    EXPECT_TRUE(Mixer().IsMusicIdle());
    EXPECT_EQ(Mixer().GetMusicSectionUnlocked(), -1);
    EXPECT_EQ(Tone(Play(4410), 2205, 2205), -1);
}

TEST_F(CMusicFixture, TheSampleSongRendersItsTonesInOrder)
{
    std::string sError;
    ASSERT_TRUE(fixtures::WriteMusicFolder(VKR2_SOURCE_DIR + "/tools/sample", m_folder.Path().string(), sError)) << sError;
    ASSERT_TRUE(Start(MUSIC_RATE, 0));
    Mixer().SetMusicPath((m_folder.Path() / "music").string().c_str());
    const CString aSongs[] = {"", "THEME.MUS"};
    ASSERT_TRUE(Mixer().InitSonglist(2, aSongs));
    Mixer().StartSong(1, 1);
    std::vector<float> a = Play(MUSIC_RATE * 13);
    std::vector<int> aHeard;
    for (size_t n = 0; n + 4410 <= a.size() / 2; n += 4410) {
        int nFrequency = (int)std::lround(Frequency(a, n, 4410) / 110.0) * 110;
        if (aHeard.empty() || aHeard.back() != nFrequency)
            aHeard.push_back(nFrequency);
    }
    EXPECT_EQ(aHeard, (std::vector<int>{330, 440, 550, 330}));
}

TEST_F(CMusicFixture, HalfTheMusicVolumeIsTenDecibelsDown)
{
    ASSERT_TRUE(StartMusic());
    Mixer().StartSong(1, 1);
    double dFull = Rms(Play(8820), 2205, 4410);
    Mixer().SetMusicVolume(50);
    double dHalf = Rms(Play(8820), 2205, 4410);
    ASSERT_GT(dFull, 0.1);
    EXPECT_NEAR(20.0 * std::log10(dHalf / dFull), -10.0, 0.1);
}

TEST_F(CMusicFixture, TypeZeroFadesOutOverTwoAndAHalfSecondsThenSwitches)
{
    TimingUseHandTicks(TRUE);
    ASSERT_TRUE(StartMusic());
    Mixer().StartSong(1, 1);
    Play(4410, true);
    Mixer().StartSong(2, 0);
    EXPECT_EQ(Mixer().GetMusicSectionUnlocked(), 2);
    std::vector<float> a = Play(MUSIC_RATE * 3, true);
    // Still song A, fading: each half second quieter than the one before.
    double dLast = 1e9;
    for (DWORD n = 0; n + 11025 <= MUSIC_RATE * 2; n += 11025) {
        double d = Rms(a, n, 11025);
        EXPECT_LT(d, dLast) << n;
        EXPECT_EQ(Tone(a, n, 2205), 0) << n;
        dLast = d;
    }
    // 2.44 s of fade, then song B from its first section at full volume.
    EXPECT_EQ(Tone(a, (size_t)(MUSIC_RATE * 2.6), 2205), 3);
    EXPECT_GT(Rms(a, (size_t)(MUSIC_RATE * 2.6), 2205), 0.2);
}

TEST_F(CMusicFixture, SavedPositionsResumeAtTheChunkAlignedOffset)
{
    TimingUseHandTicks(TRUE);
    ASSERT_TRUE(StartMusic());
    Mixer().StartSong(1, 1);
    Play(MUSIC_RATE * 4); // past section A (3.17 s) into B
    int nSection = Mixer().GetMusicSection();
    LONG nPosition = Mixer().GetMusicPosition();
    EXPECT_EQ(nSection, 1);
    // 0.83 s into B: 73,000 bytes of 16-bit stereo, give or take a service period.
    EXPECT_GT(nPosition, 2 * 32768);
    EXPECT_LT(nPosition, 3 * 32768);

    // Elsewhere, then back where the game saved it: the song resumes in its section at the
    // chunk before the position, fading in.
    LONG nSavedSection = nSection, nSavedPosition = nPosition;
    Mixer().StartSong(2, 1);
    Play(4410);
    Mixer().StartSong(1, nSavedSection, nSavedPosition, 1);
    EXPECT_EQ(Mixer().GetMusicSection(), 1);
    EXPECT_EQ(Mixer().GetMusicPosition(), nSavedPosition / 32768 * 32768);
    std::vector<float> a = Play(MUSIC_RATE, true);
    EXPECT_EQ(Tone(a, 11025, 4410), 1);
    EXPECT_LT(Rms(a, 0, 2205), Rms(a, 17640, 2205)); // fading in
    // A fading switch with a position switches, and its song fades in.
    Mixer().StartSong(2, 1, 40000, 3);
    a = Play(MUSIC_RATE * 5, true);
    EXPECT_EQ(Tone(a, (size_t)(MUSIC_RATE * 4.5), 2205), 4);
    EXPECT_EQ(Mixer().GetMusicSection(), 1);
}

TEST_F(CMusicFixture, ThreadsChangeAndAskWhileTheSoundThreadServices)
{
    ASSERT_TRUE(StartMusic(FALSE)); // the null device: cursors move in real time
    std::atomic<bool> bStop{false};
    std::thread sound([&] {
        while (!bStop) {
            Mixer().ServiceStep();
            Sleep(5);
        }
    });
    auto changer = [&](int nSeed) {
        for (int i = 0; i < 40; ++i) {
            int nType = (i + nSeed) % 8 == 5 ? 7 : (i + nSeed) % 4;
            Mixer().StartSong(1 + (i + nSeed) % 2, (i * 3) % 3, i % 3 == 0 ? 40000 : -1, nType);
            Sleep(3);
        }
    };
    std::thread a(changer, 0), b(changer, 1);
    std::thread c([&] {
        for (int i = 0; i < 200; ++i) {
            Mixer().GetMusicSection();
            Mixer().GetMusicPosition();
            Mixer().GetPlayingSong();
            Mixer().SetMusicVolume(i % 100);
            Sleep(1);
        }
    });
    a.join();
    b.join();
    c.join();
    // A fade in progress when the mixer shuts down: no wait on the tick, nothing left.
    Mixer().StartSong(1, 1);
    Mixer().StartSong(2, 4);
    EXPECT_TRUE(sound_fade_timer_running());
    bStop = true;
    sound.join();
    Mixer().CleanUp();
    EXPECT_FALSE(sound_fade_timer_running());
    EXPECT_EQ(sound_voice_count(), 0);
    EXPECT_FALSE(Mixer().IsMusicInitialized());
}
