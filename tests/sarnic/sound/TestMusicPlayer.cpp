// The music player over a buffer double whose play cursor the test moves a chunk at a time:
// the order of sections, entering a queued song at its transition, the end of a song, a
// bridge tag, and song files from hostile data loading bounded.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/MusicWriter.h"
#include "platform/TimingTest.h"
#include "sarnic/sound/MusicPlayer.h"
#include "sarnic/sound/SoundLib.h"
#include "support/StreamBufferDouble.h"
#include "support/TempFolder.h"

namespace {

using SongSection = fixtures::SongSection;

BOOL EveryFileCompressed(char*)
{
    return TRUE;
}

class CMusicPlayerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TimingUseHandTicks(TRUE);
        ASSERT_EQ(sound_init(nullptr, &m_device, 16, 8192, 22050), 0);
        music_init(EveryFileCompressed);
        m_sMusic = (m_folder.Path() / "Music").string();
        std::filesystem::create_directories(m_sMusic);
        music_set_directory(m_sMusic.c_str(), "acm");
    }
    void TearDown() override
    {
        music_shutdown();
        sound_shutdown();
        TimingUseHandTicks(FALSE);
    }
    // A section of 70000 frames (more than the voice's ring holds).
    void AddSection(const std::string& sSong, const std::string& sFile, double dFrequency)
    {
        std::filesystem::create_directories(m_sMusic + "/" + sSong);
        fixtures::WriteFile(m_sMusic + "/" + sSong + "/" + sFile,
                            fixtures::WriteSectionFile(fixtures::MusicTone(70000, dFrequency)));
    }
    void AddSong(const fixtures::SongDescription& song)
    {
        std::string sPath = m_sMusic + "/" + song.sName + ".mus";
        std::string sText = fixtures::WriteSongFile(song);
        fixtures::WriteFile(sPath, fixtures::Bytes(sText.begin(), sText.end()));
        m_aPaths.push_back(sPath);
        for (const SongSection& section : song.aSections)
            AddSection(song.sName, song.sName + section.sName + ".acm", 200.0 + 100.0 * m_aPaths.size());
    }
    void Load()
    {
        std::vector<const char*> aPaths;
        for (const std::string& s : m_aPaths)
            aPaths.push_back(s.c_str());
        music_load_songs(aPaths.data(), (int)aPaths.size());
    }
    // Services a chunk at a time; the (song, section) the player reads, each time it changes.
    std::vector<std::pair<int, int>> Run(int nChunks)
    {
        std::vector<std::pair<int, int>> aSeen = {{music_current_song(), music_current_section()}};
        for (int i = 0; i < nChunks; ++i) {
            if (!m_device.m_aBuffers.empty() && music_has_voice()) {
                CTestStreamBuffer* pBuffer = m_device.m_aBuffers.back();
                pBuffer->m_dwCursor = (pBuffer->m_dwCursor / 32768 + 1) % 8 * 32768;
            }
            sound_service();
            std::pair<int, int> now{music_current_song(), music_current_section()};
            if (aSeen.empty() || aSeen.back() != now)
                aSeen.push_back(now);
        }
        return aSeen;
    }

    CTempFolder m_folder;
    std::string m_sMusic;
    std::vector<std::string> m_aPaths;
    CTestSoundDevice m_device;
};

} // namespace

TEST_F(CMusicPlayerFixture, SectionsPlayInOrderAndQueuedSongsEnterAtTheirEntry)
{
    AddSong({"SONGA", {{"A", {}, ""}, {"B", {{"songb", "y"}}, ""}, {"C", {}, ""}}});
    AddSong({"SONGB", {{"X", {}, ""}, {"Y", {}, ""}, {"Z", {{"SONGA", "none"}}, ""}}});
    Load();
    EXPECT_EQ(music_transition(0, 1, 1), 1);   // case does not matter in pairs
    EXPECT_EQ(music_transition(0, 0, 1), 255);
    EXPECT_EQ(music_transition(0, 2, 0), 0);   // a song loops to its first section
    EXPECT_EQ(music_transition(1, 2, 0), 255);

    ASSERT_EQ(music_play_song(0, 0, -1), 0);
    using Seen = std::vector<std::pair<int, int>>;
    EXPECT_EQ(Run(60), (Seen{{0, 0}, {0, 1}, {0, 2}, {0, 0}, {0, 1}, {0, 2}, {0, 0}, {0, 1}}));
    // Queued in A: A has no entry into B, so B of this song plays and the request waits.
    ASSERT_EQ(music_play_song(0, 0, -1), 0);
    ASSERT_EQ(music_queue_song(1, 0, -1), 0);
    EXPECT_EQ(Run(30), (Seen{{0, 0}, {0, 1}, {1, 1}, {1, 2}, {1, 0}}));
    EXPECT_EQ(music_stop(), 0);
    EXPECT_EQ(music_current_song(), -1);
    EXPECT_EQ(music_stop(), 3);
    EXPECT_EQ(sound_voice_count(), 0);
}

TEST_F(CMusicPlayerFixture, EndTagsFallSilentAndBridgesLeadIntoTheRequest)
{
    AddSong({"SONGA", {{"A", {}, ""}, {"B", {}, "BRG"}, {"C", {}, "end"}}});
    AddSong({"SONGB", {{"X", {}, ""}, {"Y", {}, ""}, {"Z", {}, ""}}});
    AddSection("SONGA", "SONGABRG.acm", 900.0);
    Load();
    EXPECT_STREQ(music_section_tag(0, 2), "end");
    EXPECT_EQ(music_transition(0, 2, 0), 255);
    using Seen = std::vector<std::pair<int, int>>;
    // The bridge after B, then the requested song at its requested section.
    ASSERT_EQ(music_play_song(0, 0, -1), 0);
    ASSERT_EQ(music_queue_song(1, 2, -1), 0);
    EXPECT_EQ(Run(40), (Seen{{0, 0}, {0, 1}, {1, -1}, {1, 2}, {1, 0}, {1, 1}}));
    // Without a request, C ends the song: silence, then the song is cleared.
    ASSERT_EQ(music_play_song(0, 2, -1), 0);
    Seen seen = Run(40);
    ASSERT_GE(seen.size(), 3u) << ::testing::PrintToString(seen);
    EXPECT_EQ(seen[0], std::make_pair(0, 2));
    EXPECT_EQ(seen[1], std::make_pair(2, -2));
    EXPECT_EQ(seen.back().first, -1);
    music_stop();
}

TEST_F(CMusicPlayerFixture, SpecialSectionsAndMissingFiles)
{
    // "SPC" sections lie in the music folder itself, "MX0000A" in its own folder; a section
    // whose file is missing is silence, read after read.
    fixtures::SongDescription song{"SONGS", {{"SPCone", {}, ""}, {"mx0000a", {}, ""}, {"GONE", {}, ""}}};
    std::string sText = fixtures::WriteSongFile(song);
    fixtures::WriteFile(m_sMusic + "/SONGS.mus", fixtures::Bytes(sText.begin(), sText.end()));
    m_aPaths.push_back(m_sMusic + "/SONGS.mus");
    fixtures::WriteFile(m_sMusic + "/spcONE.acm", fixtures::WriteSectionFile(fixtures::MusicTone(70000, 300.0)));
    std::filesystem::create_directories(m_sMusic + "/MX0000");
    fixtures::WriteFile(m_sMusic + "/MX0000/MX0000A.ACM", fixtures::WriteSectionFile(fixtures::MusicTone(70000, 400.0)));
    Load();
    std::vector<std::string> aMessages;
    static std::vector<std::string>* s_pMessages;
    s_pMessages = &aMessages;
    music_set_message_function([](LPCSTR pszText) { s_pMessages->push_back(pszText); });
    ASSERT_EQ(music_play_song(0, 0, -1), 0);
    using Seen = std::vector<std::pair<int, int>>;
    EXPECT_EQ(Run(40), (Seen{{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_TRUE(music_has_voice());
    // A section without a name says so.
    music_play_song(0, 7, -1);
    Run(2);
    ASSERT_FALSE(aMessages.empty());
    EXPECT_EQ(aMessages.back(), "NULL filename passed to openSectionFile()\n");
    music_set_message_function(nullptr);
    music_stop();
}

TEST_F(CMusicPlayerFixture, HostileSongFilesLoadBounded)
{
    struct Case {
        const char* pszName;
        std::string sText;
        int nSections;
    };
    const Case aCases[] = {
        {"fine", "SONG\n2\nA\nB\n", 2},
        {"name-with-dotdot", "..\\..\\X\n1\nA\n", 0},
        {"name-with-separator", "a/b\n1\nA\n", 0},
        {"count-zero", "S\n0\nA\n", 0},
        {"count-255", "S\n255\nA\n", 0},
        {"count-huge", "S\n99999999999\nA\n", 0},
        {"count-not-a-number", "S\nfive\nA\n", 0},
        {"fewer-lines-than-count", "S\n200\nA\nB\nC\n", 3},
        {"blank-line-ends-list", "S\n5\nA\n\nB\n", 1},
        {"empty", "", 0},
        {"line-past-254", "S\n1\n" + std::string(600, 'Q') + "\n", 1},
    };
    std::vector<std::string> aPaths;
    for (const Case& c : aCases) {
        aPaths.push_back(m_sMusic + "/" + c.pszName + ".mus");
        fixtures::WriteFile(aPaths.back(), fixtures::Bytes(c.sText.begin(), c.sText.end()));
    }
    aPaths.push_back(m_sMusic + "/missing.mus");
    std::vector<const char*> apszPaths;
    for (const std::string& s : aPaths)
        apszPaths.push_back(s.c_str());
    music_load_songs(apszPaths.data(), (int)apszPaths.size());
    for (size_t i = 0; i < std::size(aCases); ++i) {
        SCOPED_TRACE(aCases[i].pszName);
        EXPECT_EQ(music_section_count((int)i), aCases[i].nSections);
    }
    EXPECT_STREQ(music_section_name(10, 0), "QQQQQQQ"); // cut to 7
    EXPECT_EQ(music_section_count((int)std::size(aCases)), 0);
    // Tags and names that would leave the folder, long tags cut like names.
    std::string sTags = "S\n3\nA @tag ../../x\nB @TAG longertag\nC/D\n";
    fixtures::WriteFile(aPaths[0], fixtures::Bytes(sTags.begin(), sTags.end()));
    music_load_songs(apszPaths.data(), 1);
    EXPECT_STREQ(music_section_tag(0, 0), "");
    EXPECT_STREQ(music_section_tag(0, 1), "longert");
    EXPECT_STREQ(music_section_name(0, 2), "");
    // A song that cannot play, or out of range: 5 and nothing changes.
    EXPECT_EQ(music_play_song(3, 0, -1), 5);
    EXPECT_EQ(music_play_song(-1, 0, -1), 5);
    music_load_songs(nullptr, 0);
    EXPECT_EQ(music_song_count(), 0);
}
