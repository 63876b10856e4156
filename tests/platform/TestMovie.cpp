// The movie library over files made by the movie writer: what Open refuses, the frames'
// colours in every surface format at any offset (never outside the buffer), and the clock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixtures/MovieFileWriter.h"
#include "platform/DirectSound.h"
#include "platform/DirectSoundLoopback.h"
#include "platform/Movie.h"
#include "platform/TimingTest.h"

namespace {

namespace fs = std::filesystem;

class CMovieFiles : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(m_folder); }
    void TearDown() override
    {
        std::error_code error;
        fs::remove_all(m_folder, error);
        TimingUseHandClock(FALSE);
    }
    std::string Write(const std::string& sName, const std::string& sDescription)
    {
        const std::string sPath = (m_folder / (sName + ".mve")).string();
        std::string sError;
        EXPECT_TRUE(fixtures::WriteMovieFile(sDescription, sPath, &sError)) << sError;
        return sPath;
    }
    const CMovieLibrary& m_lib = MovieLibrary();
    fs::path m_folder = fs::path(::testing::TempDir()) /
                        (std::string("vkr2-movie-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// The colour as a surface of that type stores it, in its bytes.
std::vector<BYTE> Pixel(uint32_t nRgb, DWORD dwType)
{
    const uint32_t r = (nRgb >> 16) & 0xFF, g = (nRgb >> 8) & 0xFF, b = nRgb & 0xFF;
    switch (dwType) {
    case CMOVIE_SURFACE_565: {
        const uint32_t v = ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
        return {(BYTE)v, (BYTE)(v >> 8)};
    }
    case CMOVIE_SURFACE_555: {
        const uint32_t v = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
        return {(BYTE)v, (BYTE)(v >> 8)};
    }
    case CMOVIE_SURFACE_24:
        return {(BYTE)b, (BYTE)g, (BYTE)r};
    case CMOVIE_SURFACE_24R:
        return {(BYTE)r, (BYTE)g, (BYTE)b};
    case CMOVIE_SURFACE_32:
        return {(BYTE)b, (BYTE)g, (BYTE)r};
    default:
        return {(BYTE)r, (BYTE)g, (BYTE)b};
    }
}

} // namespace

TEST_F(CMovieFiles, OpenRefusesWhatCannotBeShown)
{
    const struct {
        const char* pszName;
        const char* pszDescription;
        bool bOpens;
    } aCases[] = {
        {"64 x 48, 10 frames", "size 64 48\nframes 10\n", true},
        {"no sound", "silent\n", true},
        {"zero frames", "frames 0\n", false},
        {"odd width", "size 63 48\n", false},
        {"odd height", "size 64 47\n", false},
        {"no video stream", "novideo\n", false},
        {"truncated", "frames 30\ntruncate 50\n", false},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const std::string sPath = Write("case", c.pszDescription);
        CMovieHandle* pMovie = m_lib.Open(sPath.c_str(), CMOVIE_OPEN_SOUND);
        EXPECT_EQ(pMovie != nullptr, c.bOpens) << m_lib.GetError();
        if (pMovie != nullptr) {
            EXPECT_EQ(pMovie->nWidth, 64u);
            EXPECT_EQ(pMovie->nHeight, 48u);
            EXPECT_EQ(pMovie->nFrames, 10u);
            EXPECT_EQ(pMovie->nFrameNum, 1u);
            m_lib.Close(pMovie);
        } else {
            EXPECT_STRNE(m_lib.GetError(), "");
        }
    }
    std::ofstream((m_folder / "text.mve").string()) << "not a movie at all";
    EXPECT_EQ(m_lib.Open((m_folder / "text.mve").string().c_str(), 0), nullptr);
    EXPECT_EQ(m_lib.Open((m_folder / "absent.mve").string().c_str(), 0), nullptr);
    EXPECT_TRUE(m_lib.IsPresent());
    EXPECT_FALSE(MissingMovieLibrary().IsPresent());
}

TEST_F(CMovieFiles, FramesCopyExactAndClippedInEveryFormat)
{
    const std::string sPath = Write("colours", "size 64 48\nframes 4\nsilent\n");
    const DWORD aTypes[] = {CMOVIE_SURFACE_565, CMOVIE_SURFACE_555, CMOVIE_SURFACE_24,
                            CMOVIE_SURFACE_24R, CMOVIE_SURFACE_32,  CMOVIE_SURFACE_32R};
    // Buffers of 30 rows of 40 pixels and 3 spare bytes (the copy takes the whole pixels of the
    // pitch as the width), and where the picture lands on them.
    const struct {
        const char* pszName;
        LONG x, y;
    } aPlaces[] = {
        {"inside overlapping the right and bottom", 10, 5}, {"negative offset", -20, -30},
        {"past the right edge", 40, 0},                    {"far outside", 1 << 30, -(1 << 30)},
        {"top left", 0, 0},
    };
    constexpr LONG W = 40, H = 30, GUARD = 64;
    for (DWORD dwType : aTypes) {
        SCOPED_TRACE(dwType);
        CMovieHandle* pMovie = m_lib.Open(sPath.c_str(), 0);
        ASSERT_NE(pMovie, nullptr) << m_lib.GetError();
        const LONG nBpp = dwType <= CMOVIE_SURFACE_555 ? 2 : dwType <= CMOVIE_SURFACE_24R ? 3 : 4;
        const LONG nPitch = W * nBpp + 3;
        const LONG nWidth = nPitch / nBpp;
        for (DWORD k = 0; k < pMovie->nFrames; ++k) {
            ASSERT_EQ(m_lib.DoFrame(pMovie), 0);
            for (const auto& place : aPlaces) {
                SCOPED_TRACE(place.pszName);
                std::vector<BYTE> aBuffer(GUARD + nPitch * H + GUARD, 0xEE);
                m_lib.CopyToBuffer(pMovie, aBuffer.data() + GUARD, nPitch, H, place.x, place.y, dwType | CMOVIE_COPY_ALL);
                const std::vector<BYTE> aPixel = Pixel(fixtures::MovieFrameColour((int)k), dwType);
                for (LONG i = 0; i < GUARD; ++i) {
                    ASSERT_EQ(aBuffer[i], 0xEE);
                    ASSERT_EQ(aBuffer[GUARD + nPitch * H + i], 0xEE);
                }
                for (LONG y = 0; y < H; ++y) {
                    for (LONG x = 0; x < nWidth; ++x) {
                        const bool bCovered = x >= place.x && x < (int64_t)place.x + 64 && y >= place.y &&
                                              y < (int64_t)place.y + 48;
                        const BYTE* p = aBuffer.data() + GUARD + y * nPitch + x * nBpp;
                        for (size_t b = 0; b < aPixel.size(); ++b)
                            ASSERT_EQ(p[b], bCovered ? aPixel[b] : 0xEE) << "frame " << k << " at " << x << "," << y;
                    }
                    for (LONG b = nWidth * nBpp; b < nPitch; ++b)
                        ASSERT_EQ(aBuffer[GUARD + y * nPitch + b], 0xEE);
                }
            }
            m_lib.NextFrame(pMovie);
        }
        EXPECT_EQ(pMovie->nFrameNum, pMovie->nFrames + 1);
        EXPECT_EQ(m_lib.DoFrame(pMovie), 1);
        m_lib.Close(pMovie);
    }
}

TEST_F(CMovieFiles, WaitAnswersByTheClockWithoutSound)
{
    const std::string sPath = Write("clock", "frames 3\nrate 10\n");
    TimingUseHandClock(TRUE, 5000);
    CMovieHandle* pMovie = m_lib.Open(sPath.c_str(), CMOVIE_OPEN_SOUND);
    ASSERT_NE(pMovie, nullptr);
    // No sound system was given: the tick count paces the movie.
    EXPECT_EQ(m_lib.Wait(pMovie), 0);
    EXPECT_FALSE(pMovie->bLate);
    m_lib.DoFrame(pMovie);
    m_lib.NextFrame(pMovie);
    EXPECT_EQ(m_lib.Wait(pMovie), 100);
    TimingAdvanceHandClock(99);
    EXPECT_EQ(m_lib.Wait(pMovie), 1);
    TimingAdvanceHandClock(101);
    // Frame 2 was due at 100 ms and frame 3 at 200 ms: frame 2 is late.
    EXPECT_EQ(m_lib.Wait(pMovie), 0);
    EXPECT_TRUE(pMovie->bLate);
    m_lib.DoFrame(pMovie);
    m_lib.NextFrame(pMovie);
    EXPECT_EQ(m_lib.Wait(pMovie), 0);
    EXPECT_FALSE(pMovie->bLate);
    m_lib.DoFrame(pMovie);
    m_lib.NextFrame(pMovie);
    // Past the last frame the movie's end is awaited: 3 frames of 100 ms.
    EXPECT_EQ(m_lib.Wait(pMovie), 100);
    TimingAdvanceHandClock(100);
    EXPECT_EQ(m_lib.Wait(pMovie), 0);
    m_lib.Close(pMovie);
}


// With sound, the device's play cursor is the clock: on the loopback device the test renders
// the sound itself, so the movie goes exactly as far as its sound was heard, frames that fell
// behind are late, the tone is heard while the movie lasts (its level following the volume as
// a linear gain) and only silence after it (the ring never plays its old sound again).
TEST_F(CMovieFiles, TheSoundHeardPacesTheMovie)
{
    constexpr DWORD RATE = 22050;
    const std::string sPath = Write("heard", "frames 30\nrate 30\ntone 440 22050\n");
    setenv("ALSOFT_DRIVERS", "null", 0);
    DirectSoundUseLoopback(RATE, 0);
    IDirectSound* pDevice = nullptr;
    ASSERT_GE(DirectSoundCreate(nullptr, &pDevice, nullptr), 0);
    // The wall clock stands still: only the sound moves the movie on.
    TimingUseHandClock(TRUE, 5000);
    m_lib.SetSoundSystem(m_lib.OpenDirectSound((DWORD_PTR)pDevice), (DWORD_PTR)pDevice);
    CMovieHandle* pMovie = m_lib.Open(sPath.c_str(), CMOVIE_OPEN_SOUND);
    ASSERT_NE(pMovie, nullptr) << m_lib.GetError();
    EXPECT_EQ(m_lib.SetSoundOnOff(pMovie, 1), 1);
    // The mean level of the left side over the next n milliseconds.
    auto hear = [](DWORD nMs) {
        std::vector<float> a(2 * (size_t)(RATE * nMs / 1000));
        EXPECT_TRUE(DirectSoundRenderLoopback(a.data(), (DWORD)(a.size() / 2)));
        double d = 0;
        for (size_t i = 0; i < a.size(); i += 2)
            d += std::fabs(a[i]);
        return d / (double)(a.size() / 2);
    };
    int nDrawn = 0, nLate = 0, nSteps = 0;
    std::vector<double> afLevels;
    while (nSteps < 40) {
        while (pMovie->nFrameNum <= pMovie->nFrames && m_lib.Wait(pMovie) == 0) {
            nLate += pMovie->bLate ? 1 : 0;
            nDrawn += pMovie->bLate ? 0 : 1;
            ASSERT_EQ(m_lib.DoFrame(pMovie), 0);
            m_lib.NextFrame(pMovie);
        }
        if (pMovie->nFrameNum > pMovie->nFrames && m_lib.Wait(pMovie) == 0)
            break;
        // Before the sound is heard, nothing moves: frame 2 waits for it.
        if (nSteps == 0) {
            EXPECT_EQ(pMovie->nFrameNum, 2u);
        }
        SCOPED_TRACE(nSteps);
        // From the fifth step on at half the volume: a linear gain halves the level.
        if (nSteps == 4)
            m_lib.SetVolume(pMovie, 0, 16384);
        afLevels.push_back(hear(100));
        EXPECT_GT(afLevels.back(), 0.01);
        TimingAdvanceHandClock(100);
        ++nSteps;
    }
    ASSERT_GE(afLevels.size(), 7u);
    EXPECT_NEAR(afLevels[6] / afLevels[2], 0.5, 0.05);
    // One second of sound in steps of 100 ms: over after the tenth.
    EXPECT_EQ(nSteps, 10);
    EXPECT_EQ(nDrawn + nLate, 30);
    EXPECT_GE(nLate, 15);
    EXPECT_LT(hear(2500), 0.001);
    m_lib.Close(pMovie);
    m_lib.SetSoundSystem(nullptr, 0);
    pDevice->Release();
    DirectSoundUseLoopback(0, 0);
    EXPECT_EQ(DirectSoundLiveObjects(), 0);
}
