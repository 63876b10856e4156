// What a sound sounds like: rendered through the loopback device into memory and compared
// with the wave's own samples — level, pan law, pitch, placement and the reverb tail.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fixtures/AcmWriter.h"
#include "sarnic/sound/CSound.h"
#include "sarnic/sound/CSoundMixer.h"
#include "support/SoundFixture.h"

namespace {

constexpr DWORD TESTCSOUND_RAMP = 256; // frames of the library's first gain ramp, skipped
constexpr uint32_t TESTCSOUND_FRAMES = 4400;

double Rms(const std::vector<float>& aFrames, int nSide, size_t nFrom, size_t nTo)
{
    double dSum = 0;
    for (size_t f = nFrom; f < nTo; ++f)
        dSum += (double)aFrames[2 * f + (size_t)nSide] * aFrames[2 * f + (size_t)nSide];
    return std::sqrt(dSum / (double)(nTo - nFrom));
}

double Decibels(double dRatio)
{
    return 20.0 * std::log10(dRatio);
}

int Crossings(const std::vector<float>& aFrames, int nSide, size_t nFrom, size_t nTo)
{
    int nCount = 0;
    for (size_t f = nFrom + 1; f < nTo; ++f)
        nCount += (aFrames[2 * (f - 1) + (size_t)nSide] < 0) != (aFrames[2 * f + (size_t)nSide] < 0);
    return nCount;
}

class CRenderFixture : public CSoundFixture {
protected:
    void SetUp() override
    {
        CSoundFixture::SetUp();
        fixtures::WaveSine tone = Tone(TESTCSOUND_FRAMES);
        m_aTone = fixtures::SamplesFromBytes(fixtures::MakeSineSamples(tone));
        AddWave("TONE", fixtures::WriteRiffWave(tone));
        AddWave("TONEC", fixtures::WriteWavcWave(tone, fixtures::WriteLosslessAcm(m_aTone, 1, (uint16_t)RATE, 512)));
        AddWave("CLICK", fixtures::WriteRiffWave(Tone(220)));
    }

    std::vector<int16_t> m_aTone;
};

} // namespace

// One table over a RIFF tone and the same tone compressed: at full volume and centre pan
// both sides carry the samples themselves; 50 % is 15 dB down; pan 2000 leaves the right
// side as it is and puts the left 20 dB under it; twice the frequency twice the tone; a
// silent channel sounds nothing yet reports success.
TEST_F(CRenderFixture, PlainSoundsRenderByTheVolumeAndPanLaws)
{
    ASSERT_TRUE(Start(RATE, 0));
    struct CCase {
        const char* pszName;
        const char* pszWave;
        int nVolume, nPan, nBaseFrequency, nChannelVolume;
        double dLeftDb, dRightDb; // against the samples
        double dTolerance;
        int nPitch;
    };
    const CCase aCases[] = {
        {"riff", "TONE", 100, 0, 44, 100, 0, 0, 0, 1},
        {"wavc", "TONEC", 100, 0, 44, 100, 0, 0, 0, 1},
        {"half volume", "TONE", 50, 0, 44, 100, -15, -15, 0.5, 1},
        {"pan 2000", "TONE", 100, 40, 44, 100, -20, 0, 1.0, 1},
        {"pan -2000", "TONE", 100, -40, 44, 100, 0, -20, 1.0, 1},
        {"double frequency", "TONE", 100, 0, 88, 100, 0, 0, 1.0, 2},
        {"silent channel", "TONE", 100, 0, 44, 0, 0, 0, 0, 0},
    };
    for (const CCase& c : aCases) {
        SCOPED_TRACE(c.pszName);
        Mixer().SetChannelVolume(4, c.nChannelVolume);
        CSound sound(CResRef(c.pszWave));
        sound.SetChannel(4, 0);
        sound.SetVolume(c.nVolume);
        sound.m_nPan = c.nPan;
        sound.m_nBaseFrequency = c.nBaseFrequency;
        sound.m_bFrequencyKnown = TRUE;
        ASSERT_TRUE(sound.Play(FALSE));
        std::vector<float> aOut = Render(TESTCSOUND_FRAMES / 2);
        if (c.nPitch == 0) {
            EXPECT_EQ(sound.GetBuffer(), nullptr);
            EXPECT_EQ(Rms(aOut, 0, 0, aOut.size() / 2) + Rms(aOut, 1, 0, aOut.size() / 2), 0.0);
            continue;
        }
        size_t nEnd = aOut.size() / 2;
        std::vector<float> aWant(2 * nEnd);
        for (size_t f = 0; f < nEnd; ++f)
            aWant[2 * f] = aWant[2 * f + 1] = m_aTone[f] / 32768.0f;
        if (c.dTolerance == 0) {
            for (size_t f = TESTCSOUND_RAMP; f < nEnd; ++f) {
                ASSERT_NEAR(aOut[2 * f], aWant[2 * f], 2.0 / 32768) << f;
                ASSERT_NEAR(aOut[2 * f + 1], aWant[2 * f + 1], 2.0 / 32768) << f;
            }
        } else {
            double dWant = Rms(aWant, 0, TESTCSOUND_RAMP, nEnd);
            EXPECT_NEAR(Decibels(Rms(aOut, 0, TESTCSOUND_RAMP, nEnd) / dWant), c.dLeftDb, c.dTolerance);
            EXPECT_NEAR(Decibels(Rms(aOut, 1, TESTCSOUND_RAMP, nEnd) / dWant), c.dRightDb, c.dTolerance);
        }
        int nWant = Crossings(aWant, 0, TESTCSOUND_RAMP, nEnd) * c.nPitch;
        EXPECT_NEAR(Crossings(aOut, 0, TESTCSOUND_RAMP, nEnd), nWant, 2);
        sound.Stop();
        Render(TESTCSOUND_FRAMES); // the rest, so the next case starts in silence
    }
}

// The device places a sound of a reverberant channel: right of the listener is louder right.
TEST_F(CRenderFixture, PlacedSoundsAreLouderOnTheirSide)
{
    m_pApp->m_bReverb = TRUE;
    m_pApp->m_fMix = 0.0f;
    ASSERT_TRUE(Start(RATE, 1));
    constexpr intptr_t nArea = 5;
    Mixer().SetCurrentArea(nArea);
    Mixer().SetListenPosition(1000, 1000, 0);
    CSound sound(CResRef("TONE"), 2000, 7, FALSE, 500);
    sound.SetChannel(7, nArea);
    ASSERT_TRUE(sound.PlayAtPosition(1400, 1000, 0, FALSE));
    EXPECT_TRUE(sound.m_b3D);
    std::vector<float> aOut = Render(TESTCSOUND_FRAMES);
    double dLeft = Rms(aOut, 0, TESTCSOUND_RAMP, TESTCSOUND_FRAMES);
    double dRight = Rms(aOut, 1, TESTCSOUND_RAMP, TESTCSOUND_FRAMES);
    EXPECT_GT(dRight, 0.0);
    EXPECT_GT(Decibels(dRight / dLeft), 3.0);
}

// A click in environment 8 leaves a tail after it ends; without sends it ends dead.
TEST_F(CRenderFixture, ReverbLeavesATailOnlyWithSends)
{
    for (int nSends : {1, 0}) {
        SCOPED_TRACE(nSends);
        m_pApp->m_bReverb = TRUE;
        m_pApp->m_fMix = 1.0f;
        ASSERT_TRUE(Start(RATE, nSends));
        EXPECT_EQ(Mixer().GetEAXAvailability(), nSends ? CSOUNDEAX_LISTENER | CSOUNDEAX_BUFFER : CSOUNDEAX_LISTENER);
        EXPECT_TRUE(Mixer().m_cSoundEAX.SetEnvironment(8));
        EXPECT_EQ(Mixer().GetEnvironment(), 8);
        CSound click(CResRef("CLICK"));
        click.SetChannel(7, 0);
        ASSERT_TRUE(click.Play(FALSE));
        std::vector<float> aOut = Render(RATE / 2);
        double dTail = Rms(aOut, 0, 2000, RATE / 2) + Rms(aOut, 1, 2000, RATE / 2);
        if (nSends)
            EXPECT_GT(dTail, 1e-4);
        else
            EXPECT_EQ(dTail, 0.0);
        Mixer().CleanUp();
    }
}
