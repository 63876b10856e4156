// The sound thread's list passes, UpdateSoundList and RefreshAll, over a busy area: 16
// voices sounding (the voice limit), 60 looping sounds of which 20 were pushed out and wait
// to start again, beside the 33 ms frame the passes run in. "shareOf33ms" is the part of
// one frame a pass takes (printed with a seconds suffix); it must stay under 0.006 (0.2 ms).
// The sounds play on a loopback device, which advances only when rendered, so every voice
// sounds for the whole run. The anchor is the plain pass a user writes over the same 76
// sounds: each one's distance to the listener, then the 16 of highest rank picked with
// std::partial_sort and their voices marked.
#include <benchmark/benchmark.h>

#include <algorithm>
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
    bool bVoiced = false;
    long nRank = 0;
};

void BM_PlainSoundListAnchor(benchmark::State& state)
{
    std::vector<CPlainSound> aSounds;
    for (int i = 0; i < BENCHMIXER_PUSHED_OUT; ++i)
        aSounds.push_back({i < BENCHMIXER_VOICES ? 19 : 18, 0, 1000, 1000, true});
    for (int i = 0; i < BENCHMIXER_VOICES; ++i)
        aSounds.push_back({1 + i % 4, 99, 1000, 1000, false});
    for (int i = 0; i < BENCHMIXER_OUT_OF_RANGE; ++i)
        aSounds.push_back({8, 10, 5000 + i, 5000, true});
    std::vector<CPlainSound*> apOrder;
    for (CPlainSound& sound : aSounds)
        apOrder.push_back(&sound);
    const int nListenX = 1000, nListenY = 1000, nRange = 2000;
    for (auto _ : state) {
        for (CPlainSound& sound : aSounds) {
            const long dx = sound.x - nListenX, dy = sound.y - nListenY;
            const bool bHeard = dx * dx + dy * dy <= (long)nRange * nRange;
            sound.nRank = bHeard ? sound.nPriority * 64 + (32 - sound.nChannel) : -1;
            sound.bVoiced = false;
        }
        std::partial_sort(apOrder.begin(), apOrder.begin() + BENCHMIXER_VOICES, apOrder.end(),
                          [](const CPlainSound* a, const CPlainSound* b) { return a->nRank > b->nRank; });
        for (int i = 0; i < BENCHMIXER_VOICES; ++i)
            apOrder[(size_t)i]->bVoiced = apOrder[(size_t)i]->nRank >= 0;
        benchmark::DoNotOptimize(aSounds.data());
        benchmark::ClobberMemory();
    }
    state.counters["shareOf33ms"] = benchmark::Counter((double)state.iterations() * BENCHMIXER_FRAME_SECONDS,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainSoundListAnchor)->Unit(benchmark::kMicrosecond);

} // namespace
