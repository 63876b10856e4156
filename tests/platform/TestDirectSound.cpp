// The streamed ring over the loopback device: it goes round for ever, bytes rewritten behind
// the play cursor sound a lap later, bytes rewritten ahead sound when the cursor gets there,
// and a writer that stalls a whole lap finds the ring going again on what it holds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/DirectSound.h"
#include "platform/DirectSoundLoopback.h"

namespace {

constexpr DWORD RATE = 22050;
constexpr DWORD SEGMENT = 4096;             // bytes: 1024 stereo frames
constexpr DWORD RING = 8 * SEGMENT;

class CStreamRing : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("ALSOFT_DRIVERS", "null", 0);
        DirectSoundUseLoopback(RATE, 0);
        ASSERT_GE(DirectSoundCreate(nullptr, &m_pDevice, nullptr), 0);
        m_format = {WAVE_FORMAT_PCM, 2, RATE, RATE * 4, 4, 16, 0};
        DSBUFFERDESC desc{20, DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_CTRLVOLUME, RING, 0, &m_format};
        ASSERT_GE(m_pDevice->CreateSoundBuffer(&desc, &m_pBuffer, nullptr), 0);
    }
    void TearDown() override
    {
        if (m_pBuffer != nullptr)
            m_pBuffer->Release();
        if (m_pDevice != nullptr)
            m_pDevice->Release();
        DirectSoundUseLoopback(0, 0);
        EXPECT_EQ(DirectSoundLiveObjects(), 0);
    }
    // Fills segments [nFirst, nFirst + nCount) with the constant sample nValue on both sides.
    void Fill(DWORD nFirst, DWORD nCount, int16_t nValue)
    {
        void *p1 = nullptr, *p2 = nullptr;
        DWORD n1 = 0, n2 = 0;
        ASSERT_GE(m_pBuffer->Lock((nFirst % 8) * SEGMENT, nCount * SEGMENT, &p1, &n1, &p2, &n2, 0), 0);
        for (DWORD i = 0; i < n1 / 2; ++i)
            ((int16_t*)p1)[i] = nValue;
        for (DWORD i = 0; i < n2 / 2; ++i)
            ((int16_t*)p2)[i] = nValue;
        ASSERT_GE(m_pBuffer->Unlock(p1, n1, p2, n2), 0);
    }
    // The value heard over the next nFrames (the left side's mean, in sample units).
    static int Heard(DWORD nFrames)
    {
        std::vector<float> a(2 * (size_t)nFrames);
        EXPECT_TRUE(DirectSoundRenderLoopback(a.data(), nFrames));
        double d = 0;
        for (DWORD i = 0; i < nFrames; ++i)
            d += a[2 * (size_t)i];
        return (int)std::lround(d / nFrames * 32768.0);
    }
    DWORD PlayCursor()
    {
        DWORD dwPlay = 0, dwWrite = 0;
        EXPECT_GE(m_pBuffer->GetCurrentPosition(&dwPlay, &dwWrite), 0);
        EXPECT_EQ(dwWrite % SEGMENT, 0u);
        return dwPlay;
    }

    IDirectSound* m_pDevice = nullptr;
    IDirectSoundBuffer* m_pBuffer = nullptr;
    WAVEFORMATEX m_format{};
};

} // namespace

TEST_F(CStreamRing, GoesRoundAndPlaysWhatIsRewrittenALapLater)
{
    for (DWORD s = 0; s < 8; ++s)
        Fill(s, 1, (int16_t)(1000 * (s + 1)));
    ASSERT_GE(m_pBuffer->Play(0, 0, DSBPLAY_LOOPING), 0);
    // Segment by segment, two laps: behind the cursor, each played segment is rewritten.
    for (DWORD nStep = 0; nStep < 16; ++nStep) {
        SCOPED_TRACE(nStep);
        EXPECT_EQ(PlayCursor(), (nStep % 8) * SEGMENT);
        int nWant = nStep < 8 ? 1000 * (int)(nStep + 1) : -500 * (int)(nStep - 7);
        EXPECT_NEAR(Heard(1024), nWant, 2);
        PlayCursor();
        if (nStep < 8)
            Fill(nStep, 1, (int16_t)(-500 * (int)(nStep + 1)));
    }
    DWORD dwStatus = 0;
    ASSERT_GE(m_pBuffer->GetStatus(&dwStatus), 0);
    EXPECT_EQ(dwStatus, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    // Ahead of the cursor: heard when the cursor arrives, this lap.
    Fill(3, 2, 777);
    Heard(3 * 1024);
    EXPECT_NEAR(Heard(1024), 777, 2);
    // Stop keeps the cursor; Play goes on from it.
    ASSERT_GE(m_pBuffer->Stop(), 0);
    EXPECT_EQ(PlayCursor(), 4 * SEGMENT);
    EXPECT_NEAR(Heard(256), 0, 1);
    ASSERT_GE(m_pBuffer->Play(0, 0, DSBPLAY_LOOPING), 0);
    EXPECT_NEAR(Heard(1024), 777, 2);
}

TEST_F(CStreamRing, AStalledWriterFindsTheRingGoing)
{
    Fill(0, 8, 1200);
    ASSERT_GE(m_pBuffer->Play(0, 0, DSBPLAY_LOOPING), 0);
    // Nobody calls for three laps: the queue runs dry and the ring starts again.
    for (int i = 0; i < 3; ++i)
        Heard(8 * 1024);
    PlayCursor();
    EXPECT_NEAR(Heard(1024), 1200, 2);
    DWORD dwStatus = 0;
    ASSERT_GE(m_pBuffer->GetStatus(&dwStatus), 0);
    EXPECT_TRUE(dwStatus & DSBSTATUS_PLAYING);
    // Without looping, the ring plays to its end once and stops.
    ASSERT_GE(m_pBuffer->SetCurrentPosition(6 * SEGMENT), 0);
    ASSERT_GE(m_pBuffer->Play(0, 0, 0), 0);
    Heard(3 * 1024);
    ASSERT_GE(m_pBuffer->GetStatus(&dwStatus), 0);
    EXPECT_EQ(dwStatus, 0u);
}

TEST(DirectSoundBuffer, EachSideIsHeardAtTheVolumeAndPanLastSetRepeatsIncluded)
{
    // The mixer sets every voice's volume and pan again each pass, mostly to what they were:
    // a setting repeated changes nothing, and the next change after it is heard.
    setenv("ALSOFT_DRIVERS", "null", 0);
    DirectSoundUseLoopback(RATE, 0);
    IDirectSound* pDevice = nullptr;
    ASSERT_GE(DirectSoundCreate(nullptr, &pDevice, nullptr), 0);
    WAVEFORMATEX format{WAVE_FORMAT_PCM, 2, RATE, RATE * 4, 4, 16, 0};
    DSBUFFERDESC desc{20, DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN, RING, 0, &format};
    IDirectSoundBuffer* pBuffer = nullptr;
    ASSERT_GE(pDevice->CreateSoundBuffer(&desc, &pBuffer, nullptr), 0);
    void *p1 = nullptr, *p2 = nullptr;
    DWORD n1 = 0, n2 = 0;
    ASSERT_GE(pBuffer->Lock(0, RING, &p1, &n1, &p2, &n2, 0), 0);
    for (DWORD i = 0; i < n1 / 2; ++i)
        ((int16_t*)p1)[i] = 10000;
    ASSERT_GE(pBuffer->Unlock(p1, n1, p2, n2), 0);
    ASSERT_GE(pBuffer->Play(0, 0, DSBPLAY_LOOPING), 0);
    // -6 dB is half the amplitude, near enough: 10^(-600 / 2000).
    struct Case { const char* pszName; LONG nVolume; LONG nPan; int nLeft; int nRight; };
    const Case aCases[] = {
        {"full", 0, 0, 10000, 10000},
        {"6 dB down", -600, 0, 5012, 5012},
        {"6 dB down again", -600, 0, 5012, 5012},
        {"panned right", -600, 600, 2512, 5012},
        {"full again, pan as it was", 0, 600, 5012, 10000},
        {"the middle, volume as it was", 0, 0, 10000, 10000},
    };
    std::vector<float> a(2 * 4096);
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        ASSERT_GE(pBuffer->SetVolume(c.nVolume), 0);
        ASSERT_GE(pBuffer->SetPan(c.nPan), 0);
        // The library glides to a new gain over a few milliseconds: the later half is heard.
        ASSERT_TRUE(DirectSoundRenderLoopback(a.data(), 4096));
        double dLeft = 0, dRight = 0;
        for (size_t i = 2048; i < 4096; ++i) {
            dLeft += a[2 * i];
            dRight += a[2 * i + 1];
        }
        EXPECT_NEAR(dLeft / 2048 * 32768.0, c.nLeft, 60);
        EXPECT_NEAR(dRight / 2048 * 32768.0, c.nRight, 60);
    }
    pBuffer->Release();
    pDevice->Release();
    DirectSoundUseLoopback(0, 0);
    EXPECT_EQ(DirectSoundLiveObjects(), 0);
}

TEST(DirectSoundDevice, MixesAtThePrimaryBuffersRate)
{
    // The mixer sets the primary's format to the rate its sounds are made at, and the device
    // mixes at it: half the frames of a device left at 44.1 kHz. A loopback device keeps the
    // rate its test chose, and a rate the library cannot mix at leaves the rate as it was.
    setenv("ALSOFT_DRIVERS", "null", 0);
    struct Case { const char* pszName; DWORD nLoopback; DWORD nFormat; DWORD nMixed; };
    const Case aCases[] = {
        {"the mixer's rate", 0, 22050, 22050},
        {"another rate", 0, 44100, 44100},
        {"too low a rate", 0, 100, 0},
        {"a loopback device", RATE, 11025, RATE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        DirectSoundUseLoopback(c.nLoopback, 0);
        IDirectSound* pDevice = nullptr;
        ASSERT_GE(DirectSoundCreate(nullptr, &pDevice, nullptr), 0);
        const DWORD nOwn = DirectSoundMixRate(pDevice);
        EXPECT_NE(nOwn, 0u);
        DSBUFFERDESC desc{20, DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRL3D, 0, 0, nullptr};
        IDirectSoundBuffer* pPrimary = nullptr;
        ASSERT_GE(pDevice->CreateSoundBuffer(&desc, &pPrimary, nullptr), 0);
        const WAVEFORMATEX format{WAVE_FORMAT_PCM, 2, c.nFormat, c.nFormat * 4, 4, 16, 0};
        EXPECT_GE(pPrimary->SetFormat(&format), 0);
        EXPECT_EQ(DirectSoundMixRate(pDevice), c.nMixed != 0 ? c.nMixed : nOwn);
        pPrimary->Release();
        pDevice->Release();
    }
    DirectSoundUseLoopback(0, 0);
    EXPECT_EQ(DirectSoundLiveObjects(), 0);
}
