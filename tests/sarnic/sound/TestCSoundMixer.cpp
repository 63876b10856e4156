// The mixer's rules over the null sound device: the volume law, channel and priority
// bands, positional starts, channel modes, the voice limit, fire-and-forget sounds, the
// current area, and four threads playing and destroying sounds while the sound thread steps.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "platform/DirectSoundLoopback.h"
#include "sarnic/sound/CSound.h"
#include "sarnic/sound/CSoundChannel.h"
#include "sarnic/sound/CSoundMixer.h"
#include "sarnic/sound/CVoice.h"
#include "support/SoundFixture.h"

namespace {

LONG BufferVolume(const CSound& sound)
{
    LONG nVolume = 1;
    EXPECT_NE(sound.GetBuffer(), nullptr);
    if (sound.GetBuffer() != nullptr)
        sound.GetBuffer()->GetVolume(&nVolume);
    return nVolume;
}

class CMixerFixture : public CSoundFixture {
protected:
    void SetUp() override
    {
        CSoundFixture::SetUp();
        // Two minutes at a low rate: it sounds through each test, however slowly a sanitizer
        // runs it, and stays small.
        fixtures::WaveSine longTone = Tone(1000 * 120, 100.0);
        longTone.nRate = 1000;
        AddWave("LONG", fixtures::WriteRiffWave(longTone));
        AddWave("SHORT", fixtures::WriteRiffWave(Tone(200)));
        ASSERT_TRUE(Start());
    }
};

} // namespace

TEST_F(CMixerFixture, VolumeChannelAndPriorityRules)
{
    struct CVolumeCase {
        int nChannelVolume, nVolume;
        LONG nWant;
    };
    const CVolumeCase aVolumes[] = {{100, 100, 0}, {100, 50, -1500}, {50, 50, -2250}, {100, 1, -2970}};
    for (const CVolumeCase& c : aVolumes) {
        SCOPED_TRACE(c.nVolume);
        Mixer().SetChannelVolume(4, c.nChannelVolume);
        CSound sound(CResRef("LONG"));
        ASSERT_TRUE(sound.SetChannel(4, 0));
        sound.SetVolume(c.nVolume);
        ASSERT_TRUE(sound.Play(FALSE));
        EXPECT_TRUE(sound.IsSoundPlaying());
        EXPECT_EQ(BufferVolume(sound), c.nWant);
    }
    Mixer().SetChannelVolume(4, 150);
    EXPECT_EQ(Mixer().GetChannelVolume(4), 100);
    Mixer().SetChannelVolume(99, 10);
    EXPECT_EQ(Mixer().GetChannelVolume(99), 0);

    CSound sound(CResRef("LONG"));
    for (int nChannel : {-1, 21}) {
        sound.SetChannel(nChannel, 0);
        EXPECT_EQ(sound.m_nChannel, 20);
    }
    sound.SetPriority((BYTE)300); // 300 mod 256
    EXPECT_EQ(sound.m_nPriority, 44);
    sound.SetChannel(0, 0);
    sound.SetPriority(250);
    EXPECT_EQ(sound.m_nPriority, 2099);
    ASSERT_TRUE(sound.SetLooping(TRUE));
    EXPECT_FALSE(sound.SetFireForget(TRUE));
    sound.SetLooping(FALSE);
    EXPECT_TRUE(sound.SetFireForget(TRUE));
    EXPECT_FALSE(sound.SetLooping(TRUE));
}

TEST_F(CMixerFixture, PositionalStarts)
{
    constexpr intptr_t nArea = 77;
    Mixer().SetCurrentArea(nArea);
    CSound sound(CResRef("LONG"), 100, 3, FALSE, 500);
    sound.SetChannel(3, nArea);
    // No listener yet: nothing starts, and that is no failure.
    EXPECT_TRUE(sound.PlayAtPosition(10, 10, 0, FALSE));
    EXPECT_EQ(sound.GetBuffer(), nullptr);
    Mixer().SetListenPosition(1000, 1000, 0);
    EXPECT_TRUE(sound.PlayAtPosition(1060, 1080, 0, FALSE)); // exactly the range away
    EXPECT_EQ(sound.GetBuffer(), nullptr);
    EXPECT_EQ(sound.m_nAttenuation, 0);
    EXPECT_TRUE(sound.PlayAtPosition(1000, 1000, 0, FALSE));
    EXPECT_EQ(sound.m_nAttenuation, 100);
    EXPECT_TRUE(sound.IsSoundPlaying());
    // Far coordinates square in 64 bits and pan to the side's end.
    CSound far(CResRef("LONG"), 2000000000, 3, FALSE, 500);
    far.SetChannel(3, nArea);
    EXPECT_TRUE(far.PlayAtPosition(1000 + 1500000000, 1000, 0, FALSE));
    EXPECT_GT(far.m_nAttenuation, 0);
    // An area-less sound has no place.
    CSound placeless(CResRef("LONG"));
    EXPECT_FALSE(placeless.PlayAtPosition(1000, 1000, 0, FALSE));
}

TEST_F(CSoundFixture, PlayTimeDividesFirstForLongWaves)
{
    fixtures::WaveSine sine;
    sine.nRate = 11025; // 22050 bytes a second
    sine.nFrames = 2500000;
    AddWave("BIG", fixtures::WriteRiffWave(sine));
    ASSERT_TRUE(Start());
    CSound big(CResRef("BIG"));
    EXPECT_EQ(big.GetPlayTime(), 226000u); // 5,000,000 / 22050 first, then × 1000
    CSound none;
    EXPECT_EQ(none.GetPlayTime(), 0u);
}

TEST_F(CMixerFixture, ChannelModes)
{
    Mixer().SetChannelMode(2, CSOUNDCHANNEL_MODE_SKIP);
    Mixer().SetChannelMode(3, CSOUNDCHANNEL_MODE_STOP);
    Mixer().SetChannelMode(6, CSOUNDCHANNEL_MODE_QUEUE);
    for (int nChannel : {2, 3, 6}) {
        SCOPED_TRACE(nChannel);
        CSound first(CResRef("LONG")), second(CResRef("LONG"));
        first.SetChannel(nChannel, 0);
        second.SetChannel(nChannel, 0);
        ASSERT_TRUE(first.Play(FALSE));
        EXPECT_TRUE(second.Play(FALSE));
        EXPECT_EQ(first.IsSoundPlaying(), nChannel != 3);
        EXPECT_EQ(second.IsSoundPlaying(), nChannel == 3);
        if (nChannel == 6) {
            // The second waits until the first is done.
            first.Stop();
            Mixer().ServiceStep();
            EXPECT_TRUE(second.IsSoundPlaying());
        }
    }
    // A fire-and-forget sound is kept off a queueing channel.
    CSound queued(CResRef("SHORT"));
    queued.SetFireForget(TRUE);
    EXPECT_FALSE(queued.SetChannel(6, 0));
    EXPECT_EQ(queued.m_nChannel, 20);
}

TEST_F(CMixerFixture, ASoundEndedWhileWaitingInAQueueLeavesIt)
{
    Mixer().SetChannelMode(6, CSOUNDCHANNEL_MODE_QUEUE);
    CSound first(CResRef("LONG")), last(CResRef("LONG"));
    first.SetChannel(6, 0);
    last.SetChannel(6, 0);
    ASSERT_TRUE(first.Play(FALSE));
    {
        CSound waiting(CResRef("LONG"));
        waiting.SetChannel(6, 0);
        waiting.Play(FALSE);
        EXPECT_FALSE(waiting.IsSoundPlaying());
    }
    last.Play(FALSE);
    EXPECT_EQ(Mixer().GetChannel(6)->m_lQueue.GetCount(), 2); // first, then last
    first.Stop();
    Mixer().ServiceStep();
    EXPECT_TRUE(last.IsSoundPlaying());
}

TEST_F(CMixerFixture, VoiceLimitEvictsTheLowestLowerPriority)
{
    std::vector<std::unique_ptr<CSound>> aSounds;
    for (int i = 0; i < 16; ++i) {
        aSounds.push_back(std::make_unique<CSound>(CResRef("LONG")));
        aSounds.back()->SetChannel(20, 0);
        aSounds.back()->SetPriority((BYTE)(10 + i));
        ASSERT_TRUE(aSounds.back()->Play(FALSE));
    }
    EXPECT_EQ(Mixer().GetVoiceCount(), 16);
    CSound low(CResRef("LONG"));
    low.SetChannel(20, 0);
    low.SetPriority(5);
    EXPECT_FALSE(low.Play(FALSE)); // every voice is worth more
    CSound high(CResRef("LONG"));
    high.SetChannel(20, 0);
    high.SetPriority(50);
    EXPECT_TRUE(high.Play(FALSE));
    EXPECT_EQ(Mixer().GetVoiceCount(), 16);
    EXPECT_FALSE(aSounds[0]->IsSoundPlaying()); // priority 10 went
    EXPECT_TRUE(aSounds[1]->IsSoundPlaying());
}

TEST_F(CMixerFixture, FireAndForgetOutlivesItsObject)
{
    {
        CSound sound(CResRef("LONG"));
        sound.SetChannel(5, 0);
        ASSERT_TRUE(sound.SetFireForget(TRUE));
        ASSERT_TRUE(sound.Play(FALSE));
    }
    EXPECT_EQ(Mixer().GetVoiceCount(), 1);
    Mixer().UpdateSoundList();
    EXPECT_EQ(Mixer().GetVoiceCount(), 1); // still sounding, on its handed-over buffer
    {
        // A fire-and-forget sound whose voice was taken keeps no buffer behind.
        CSound sound(CResRef("LONG"));
        sound.SetChannel(5, 0);
        sound.SetFireForget(TRUE);
        sound.Play(FALSE);
        Mixer().DeleteChannelVoices(5);
    }
    EXPECT_EQ(Mixer().GetVoiceCount(), 0);
    Mixer().CleanUp();
    EXPECT_EQ(DirectSoundLiveObjects(), 0);
}

TEST_F(CMixerFixture, AnAreaChangeStopsForeignVoices)
{
    constexpr intptr_t nHere = 11, nThere = 12;
    Mixer().SetCurrentArea(nHere);
    CSound loop(CResRef("LONG")), once(CResRef("LONG")), everywhere(CResRef("LONG"));
    loop.SetChannel(1, nHere);
    loop.SetLooping(TRUE);
    once.SetChannel(1, nHere);
    everywhere.SetChannel(1, 0);
    ASSERT_TRUE(loop.Play(FALSE));
    ASSERT_TRUE(once.Play(FALSE));
    ASSERT_TRUE(everywhere.Play(FALSE));
    Mixer().SetCurrentArea(nThere);
    EXPECT_FALSE(loop.IsSoundPlaying());
    EXPECT_FALSE(once.IsSoundPlaying());
    EXPECT_TRUE(everywhere.IsSoundPlaying());
    EXPECT_EQ(Mixer().GetPendingCount(), 1);
    EXPECT_FALSE(once.Play(FALSE)); // not its area
    Mixer().SetCurrentArea(nHere);
    EXPECT_TRUE(loop.IsSoundPlaying()); // its loop came back
    EXPECT_FALSE(once.IsSoundPlaying());
    EXPECT_EQ(Mixer().GetPendingCount(), 0);
}

// Four threads make, play and destroy sounds while the sound thread steps; nothing of the
// device is left afterwards.
TEST_F(CMixerFixture, ThreadsPlayAndDestroyWhileTheSoundThreadSteps)
{
    std::atomic<bool> bStop{false};
    std::thread service([&] {
        while (!bStop) {
            Mixer().ServiceStep();
            Mixer().UpdateSoundList();
            std::this_thread::yield();
        }
    });
    std::vector<std::thread> aPlayers;
    for (int t = 0; t < 4; ++t) {
        aPlayers.emplace_back([&, t] {
            for (int i = 0; i < 40; ++i) {
                CSound sound(CResRef(i % 2 ? "SHORT" : "LONG"));
                sound.SetChannel(t * 3 + (i % 3), 0);
                sound.SetLooping(i % 5 == 0);
                sound.SetFireForget(i % 4 == 1);
                sound.Play(FALSE);
                sound.SetVolume(50 + i);
                Mixer().SetListenPosition(i, t, 0);
            }
        });
    }
    for (std::thread& player : aPlayers)
        player.join();
    bStop = true;
    service.join();
    Mixer().CleanUp();
    EXPECT_EQ(DirectSoundLiveObjects(), 0);
}

// The default device: listener reverb, buffer mix and the 3D listener.
TEST_F(CMixerFixture, TheDeviceProbeFindsReverbAndAListener)
{
    EXPECT_EQ(Mixer().GetEAXAvailability(), CSOUNDEAX_LISTENER | CSOUNDEAX_BUFFER);
    EXPECT_NE(Mixer().m_pListener, nullptr);
}

// Run with ALSOFT_CONF excluding both reverb effects: no reverb, no listener, and a sound
// of a reverberant channel plays through a plain buffer.
TEST_F(CSoundFixture, SoundConfiguredNoReverbEffects)
{
    if (std::getenv("ALSOFT_CONF") == nullptr)
        GTEST_SKIP() << "needs the configuration without reverb";
    AddWave("LONG", fixtures::WriteRiffWave(Tone(RATE)));
    m_pApp->m_bReverb = TRUE;
    ASSERT_TRUE(Start());
    EXPECT_EQ(Mixer().GetEAXAvailability(), 0u);
    EXPECT_EQ(Mixer().m_pListener, nullptr);
    CSound sound(CResRef("LONG"));
    sound.SetChannel(7, 0);
    ASSERT_TRUE(sound.Play(FALSE));
    EXPECT_TRUE(sound.IsSoundPlaying());
    EXPECT_FALSE(sound.m_b3D);
}

// Run with an unknown OpenAL backend: the mixer stays silent and every sound says so.
TEST_F(CSoundFixture, SoundConfiguredUnknownBackend)
{
    AddWave("LONG", fixtures::WriteRiffWave(Tone(RATE)));
    ASSERT_FALSE(Start());
    CSound sound(CResRef("LONG"));
    EXPECT_FALSE(sound.SetChannel(3, 0));
    EXPECT_FALSE(sound.Play(FALSE));
    EXPECT_FALSE(sound.SetVolume(50));
}
