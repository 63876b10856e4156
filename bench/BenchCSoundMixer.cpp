// The sound thread's list passes, UpdateSoundList and RefreshAll, over a busy area: 16
// voices sounding (the voice limit), 60 looping sounds of which 20 were pushed out and wait
// to start again, beside the 33 ms frame the passes run in. "shareOf33ms" is the part of
// one frame a pass takes (printed with a seconds suffix); it must stay under 0.006 (0.2 ms).
// The sounds play on a loopback device, which advances only when rendered, so every voice
// sounds for the whole run. The anchor is the plain pass a user writes with OpenAL over the
// same 76 sounds on the same kind of device: each voice's source asked whether it plays, each
// sound's distance to the listener, the 16 of highest rank picked with std::partial_sort, and
// each voice's gain set on its source.
#include <benchmark/benchmark.h>

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/WaveWriter.h"
#include "platform/DirectSoundLoopback.h"
#include "sarnic/sound/CSound.h"
#include "sarnic/sound/CSoundMixer.h"
#include "support/GameApp.h"
#include "support/OverrideFolder.h"
#include "support/TestApplication.h"

namespace {

constexpr int BENCHMIXER_VOICES = 16;
constexpr int BENCHMIXER_PUSHED_OUT = 20; // looping sounds without a voice, pending
constexpr int BENCHMIXER_OUT_OF_RANGE = 40; // looping, placed beyond hearing
constexpr double BENCHMIXER_FRAME_SECONDS = 0.033;
constexpr intptr_t BENCHMIXER_AREA = 3;

struct CBenchSounds {
    CBenchSounds()
    {
        setenv("ALSOFT_DRIVERS", "null", 0);
        CTarsenSarnic& app = GameApp(m_app);
        COverrideFolder folder(m_app.Folder().Path(), app.cDimm);
        fixtures::WaveSine tone;
        tone.nFrames = 22050;
        if (!folder.Add("TONE.WAV", fixtures::WriteRiffWave(tone)) || !folder.Load())
            return;
        DirectSoundUseLoopback(22050, 2);
        CSoundMixer& mixer = app.cSoundMixer;
        if (!mixer.Init(nullptr, BENCHMIXER_VOICES, app.GetMaxSoundChannel()))
            return;
        mixer.SetCurrentArea(BENCHMIXER_AREA);
        mixer.SetListenPosition(1000, 1000, 0);
        // The loops that get pushed out start first, on the channels of least priority
        // (higher channels rank lower): 16 take the voices, 4 a little higher push 4 of
        // them out, then the 16 sounds push out the rest.
        for (int i = 0; i < BENCHMIXER_PUSHED_OUT; ++i)
            Add(i < BENCHMIXER_VOICES ? 19 : 18, TRUE, 0)->Play(FALSE);
        for (int i = 0; i < BENCHMIXER_VOICES; ++i)
            Add(1 + i % 4, FALSE, 99)->Play(FALSE);
        for (int i = 0; i < BENCHMIXER_OUT_OF_RANGE; ++i)
            Add(8, TRUE, 10)->PlayAtPosition(5000 + i, 5000, 0, FALSE);
        mixer.UpdateSoundList();
        m_bOk = mixer.GetVoiceCount() == BENCHMIXER_VOICES && mixer.GetPendingCount() == BENCHMIXER_PUSHED_OUT;
    }
    ~CBenchSounds()
    {
        m_aSounds.clear();
        m_app.App().cSoundMixer.CleanUp();
        DirectSoundUseLoopback(0, 0);
    }
    CSound* Add(int nChannel, BOOL bLooping, BYTE nPriority)
    {
        m_aSounds.push_back(std::make_unique<CSound>(CResRef("TONE")));
        CSound* pSound = m_aSounds.back().get();
        pSound->SetChannel(nChannel, BENCHMIXER_AREA);
        pSound->SetPriority(nPriority);
        pSound->SetLooping(bLooping);
        return pSound;
    }

    CTestApplication m_app;
    std::vector<std::unique_ptr<CSound>> m_aSounds;
    bool m_bOk = false;
};

void BM_UpdateSoundListAndRefreshAll(benchmark::State& state)
{
    CBenchSounds sounds;
    if (!sounds.m_bOk) {
        state.SkipWithError("the voices and the pending loops were not set up");
        return;
    }
    CSoundMixer& mixer = sounds.m_app.App().cSoundMixer;
    for (auto _ : state) {
        mixer.UpdateSoundList();
        mixer.RefreshAll();
    }
    state.counters["voices"] = mixer.GetVoiceCount();
    state.counters["pending"] = mixer.GetPendingCount();
    state.counters["shareOf33ms"] = benchmark::Counter((double)state.iterations() * BENCHMIXER_FRAME_SECONDS,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateSoundListAndRefreshAll)->Unit(benchmark::kMicrosecond);

struct CPlainSound {
    int nChannel;
    int nPriority;
    int x, y;
    bool bLooping;
    ALuint nSource = 0; // its voice, 0 without one
    long nRank = 0;
};

// The same device as the mixer's: a loopback one, which advances only when rendered.
struct CPlainDevice {
    CPlainDevice()
    {
        m_pDevice = alcLoopbackOpenDeviceSOFT(nullptr);
        const ALCint aAttributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                      ALC_FREQUENCY, 22050, 0};
        if (m_pDevice != nullptr)
            m_pContext = alcCreateContext(m_pDevice, aAttributes);
        if (m_pContext != nullptr)
            alcMakeContextCurrent(m_pContext);
    }
    ~CPlainDevice()
    {
        alcMakeContextCurrent(nullptr);
        if (m_pContext != nullptr)
            alcDestroyContext(m_pContext);
        if (m_pDevice != nullptr)
            alcCloseDevice(m_pDevice);
    }
    ALCdevice* m_pDevice = nullptr;
    ALCcontext* m_pContext = nullptr;
};

// The pass a user writes with OpenAL for the same job: each voice's source asked whether it
// still plays (a finished one gives its voice up), each sound's rank from its distance to the
// listener, the 16 of highest rank picked with std::partial_sort, a pushed-out loop given the
// source of a sound that lost its place, and every voice's gain set on its source.
void BM_PlainSoundListAnchor(benchmark::State& state)
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    CPlainDevice device;
    if (device.m_pContext == nullptr) {
        state.SkipWithError("no loopback device");
        return;
    }
    std::vector<short> aTone(22050);
    for (size_t i = 0; i < aTone.size(); ++i)
        aTone[i] = (short)(8000 * std::sin((double)i * 440 * 2 * 3.14159265358979 / 22050));
    ALuint nBuffer = 0;
    alGenBuffers(1, &nBuffer);
    alBufferData(nBuffer, AL_FORMAT_MONO16, aTone.data(), (ALsizei)(aTone.size() * sizeof(short)), 22050);
    std::vector<CPlainSound> aSounds;
    for (int i = 0; i < BENCHMIXER_PUSHED_OUT; ++i)
        aSounds.push_back({i < BENCHMIXER_VOICES ? 19 : 18, 0, 1000, 1000, true});
    for (int i = 0; i < BENCHMIXER_VOICES; ++i)
        aSounds.push_back({1 + i % 4, 99, 1000, 1000, false});
    for (int i = 0; i < BENCHMIXER_OUT_OF_RANGE; ++i)
        aSounds.push_back({8, 10, 5000 + i, 5000, true});
    std::vector<ALuint> aSources(BENCHMIXER_VOICES);
    alGenSources((ALsizei)aSources.size(), aSources.data());
    for (int i = 0; i < BENCHMIXER_VOICES; ++i) {
        CPlainSound& sound = aSounds[(size_t)(BENCHMIXER_PUSHED_OUT + i)];
        sound.nSource = aSources[(size_t)i];
        alSourcei(sound.nSource, AL_BUFFER, (ALint)nBuffer);
        alSourcePlay(sound.nSource);
    }
    std::vector<CPlainSound*> apOrder;
    for (CPlainSound& sound : aSounds)
        apOrder.push_back(&sound);
    const int nListenX = 1000, nListenY = 1000, nRange = 2000;
    std::vector<ALuint> aFree;
    for (auto _ : state) {
        aFree.clear();
        for (CPlainSound& sound : aSounds) {
            if (sound.nSource != 0) {
                ALint nState = AL_STOPPED;
                alGetSourcei(sound.nSource, AL_SOURCE_STATE, &nState);
                if (nState != AL_PLAYING) {
                    aFree.push_back(sound.nSource);
                    sound.nSource = 0;
                }
            }
            const long dx = sound.x - nListenX, dy = sound.y - nListenY;
            const bool bHeard = dx * dx + dy * dy <= (long)nRange * nRange;
            const bool bWanted = bHeard && (sound.nSource != 0 || sound.bLooping);
            sound.nRank = bWanted ? sound.nPriority * 64 + (32 - sound.nChannel) : -1;
        }
        std::partial_sort(apOrder.begin(), apOrder.begin() + BENCHMIXER_VOICES, apOrder.end(),
                          [](const CPlainSound* a, const CPlainSound* b) { return a->nRank > b->nRank; });
        for (size_t i = BENCHMIXER_VOICES; i < apOrder.size(); ++i)
            if (apOrder[i]->nSource != 0) {
                alSourceStop(apOrder[i]->nSource);
                aFree.push_back(apOrder[i]->nSource);
                apOrder[i]->nSource = 0;
            }
        for (int i = 0; i < BENCHMIXER_VOICES; ++i) {
            CPlainSound& sound = *apOrder[(size_t)i];
            if (sound.nRank < 0)
                continue;
            if (sound.nSource == 0 && !aFree.empty()) {
                sound.nSource = aFree.back();
                aFree.pop_back();
                alSourcePlay(sound.nSource);
            }
            if (sound.nSource != 0)
                alSourcef(sound.nSource, AL_GAIN, 1.0f);
        }
        benchmark::DoNotOptimize(aSounds.data());
        benchmark::ClobberMemory();
    }
    alDeleteSources((ALsizei)aSources.size(), aSources.data());
    alDeleteBuffers(1, &nBuffer);
    state.counters["shareOf33ms"] = benchmark::Counter((double)state.iterations() * BENCHMIXER_FRAME_SECONDS,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainSoundListAnchor)->Unit(benchmark::kMicrosecond);

} // namespace
