// Compressed-audio decoding at levels 0, 7 and 9, beside zlib's uncompress of as many
// output bytes (the anchor: the cost of a general-purpose decoder on the same amount of
// sound). The "realtime" counter is how many times faster than playback at 22050 Hz mono
// the decoder runs; music decodes on the sound thread and needs a wide margin (≥ 200).
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <vector>

#include "fixtures/AcmWriter.h"
#include "fixtures/WaveWriter.h"
#include "sarnic/sound/Acm.h"

namespace {

constexpr int BENCHACM_CHUNK = 8192; // the stream library's chunk
constexpr double BENCHACM_RATE = 22050.0;

struct CBenchStream {
    const fixtures::Bytes* pData;
    size_t nPosition;
};

int ReadBench(void* pContext, void* pDest, int nBytes)
{
    auto* p = (CBenchStream*)pContext;
    size_t nCopy = p->pData->size() - p->nPosition;
    if ((size_t)nBytes < nCopy)
        nCopy = (size_t)nBytes;
    std::memcpy(pDest, p->pData->data() + p->nPosition, nCopy);
    p->nPosition += nCopy;
    return (int)nCopy;
}

// About ten seconds of sound at each level.
fixtures::Bytes StreamOfLevel(int nLevel)
{
    if (nLevel == 0) {
        fixtures::WaveSine sine;
        sine.nFrames = 220500;
        return fixtures::WriteLosslessAcm(fixtures::SamplesFromBytes(fixtures::MakeSineSamples(sine)), 1, 22050, 2048);
    }
    int nColumns = 1 << nLevel;
    int nRows = nLevel == 7 ? 14 : 2;
    int nBlocks = 220500 / (nColumns * nRows) + 1;
    return fixtures::WriteRandomAcm(nLevel, nRows, nBlocks, 7);
}

void BM_AcmDecode(benchmark::State& state)
{
    fixtures::Bytes stream = StreamOfLevel((int)state.range(0));
    std::vector<BYTE> out(BENCHACM_CHUNK);
    int64_t nSamples = 0;
    for (auto _ : state) {
        CBenchStream input{&stream, 0};
        AcmStream* pStream = acm_open(ReadBench, &input, nullptr, nullptr, nullptr);
        for (int nGot; (nGot = acm_read(pStream, out.data(), BENCHACM_CHUNK)) > 0;)
            nSamples += nGot / 2;
        acm_close(pStream);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["samples/s"] = benchmark::Counter((double)nSamples, benchmark::Counter::kIsRate);
    state.counters["realtime"] = benchmark::Counter((double)nSamples / BENCHACM_RATE, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AcmDecode)->Arg(0)->Arg(7)->Arg(9)->Unit(benchmark::kMillisecond);

// The anchor: zlib inflating ten seconds of 16-bit sound (the tone, compressed at level 6).
void BM_ZlibUncompressSameOutput(benchmark::State& state)
{
    fixtures::WaveSine sine;
    sine.nFrames = 220500;
    fixtures::Bytes pcm = fixtures::MakeSineSamples(sine);
    uLongf nPacked = compressBound((uLong)pcm.size());
    std::vector<Bytef> packed(nPacked);
    compress2(packed.data(), &nPacked, pcm.data(), (uLong)pcm.size(), 6);
    std::vector<Bytef> out(pcm.size());
    int64_t nSamples = 0;
    for (auto _ : state) {
        uLongf nOut = (uLongf)out.size();
        uncompress(out.data(), &nOut, packed.data(), nPacked);
        nSamples += (int64_t)nOut / 2;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["samples/s"] = benchmark::Counter((double)nSamples, benchmark::Counter::kIsRate);
    state.counters["realtime"] = benchmark::Counter((double)nSamples / BENCHACM_RATE, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ZlibUncompressSameOutput)->Unit(benchmark::kMillisecond);

} // namespace
