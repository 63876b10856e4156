// Block-movie decoding of a 640 × 480 frame of every opcode in random turn (4,800 blocks),
// in 8-bit and 16-bit colour, beside memcpy of one frame of the same size (the anchor: the
// least any decoder that writes the whole frame costs). Frames per second is items per
// second; a movie plays at 15 frames a second and needs a wide margin. Audio deltas per
// second beside memcpy of the samples they give.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "fixtures/MovieStreamWriter.h"
#include "sarnic/sound/MovieDecoder.h"

namespace {

constexpr int BENCHMOVIE_BLOCKS_X = 80;
constexpr int BENCHMOVIE_BLOCKS_Y = 60;
constexpr DWORD BENCHMOVIE_AUDIO_BYTES = 1 << 16;

// A 16-bit frame's main stream is bounded by its 16-bit vector offset: the frame comes in
// bands of 15 block rows, as a movie of this size would send it.
void BenchMovieFrame(benchmark::State& bench, int nDepth)
{
    const int nBandRows = nDepth == 16 ? 15 : BENCHMOVIE_BLOCKS_Y;
    std::vector<fixtures::MovieStreams> bands;
    for (int y = 0; y < BENCHMOVIE_BLOCKS_Y; y += nBandRows)
        bands.push_back(fixtures::WriteRandomMovieFrame(BENCHMOVIE_BLOCKS_X, nBandRows, nDepth, 11 + (uint32_t)y));
    const DWORD nPitch = BENCHMOVIE_BLOCKS_X * 8 * (DWORD)(nDepth / 8);
    const DWORD nLines = BENCHMOVIE_BLOCKS_Y * 8;
    std::vector<BYTE> current(nPitch * nLines, 1), second(nPitch * nLines, 2);
    MovieDecoderState state;
    if (!MovieSetUpState(state, current.data(), second.data(), (DWORD)current.size(), nPitch, nPitch, nLines, 1,
                         nullptr)) {
        bench.SkipWithError("set-up refused");
        return;
    }
    auto decodeFrame = [&]() {
        bool bClean = true;
        for (size_t i = 0; i < bands.size(); ++i) {
            const MovieStream map{bands[i].map.data(), (DWORD)bands[i].map.size()};
            const MovieStream data{bands[i].data.data(), (DWORD)bands[i].data.size()};
            const int nRow = (int)i * nBandRows;
            const MovieDecodeReport report =
                nDepth == 16 ? MovieDecodeBlocks16(state, map, data, 0, nRow, BENCHMOVIE_BLOCKS_X, nBandRows)
                             : MovieDecodeBlocks(state, map, data, 0, nRow, BENCHMOVIE_BLOCKS_X, nBandRows);
            bClean = bClean && report.Clean();
        }
        return bClean;
    };
    if (!decodeFrame()) {
        bench.SkipWithError("the frame does not decode cleanly");
        return;
    }
    for (auto _ : bench) {
        benchmark::DoNotOptimize(decodeFrame());
        benchmark::ClobberMemory();
    }
    bench.SetItemsProcessed((int64_t)bench.iterations());
}

void BenchMovieFrameCopy(benchmark::State& bench, int nDepth)
{
    const size_t nBytes = (size_t)BENCHMOVIE_BLOCKS_X * 8 * (size_t)(nDepth / 8) * BENCHMOVIE_BLOCKS_Y * 8;
    std::vector<BYTE> from(nBytes, 3), to(nBytes);
    for (auto _ : bench) {
        std::memcpy(to.data(), from.data(), nBytes);
        benchmark::ClobberMemory();
    }
    bench.SetItemsProcessed((int64_t)bench.iterations());
}

void BM_MovieDecodeBlocks8(benchmark::State& bench)
{
    BenchMovieFrame(bench, 8);
}
void BM_MovieFrameMemcpy8(benchmark::State& bench)
{
    BenchMovieFrameCopy(bench, 8);
}
void BM_MovieDecodeBlocks16(benchmark::State& bench)
{
    BenchMovieFrame(bench, 16);
}
void BM_MovieFrameMemcpy16(benchmark::State& bench)
{
    BenchMovieFrameCopy(bench, 16);
}

void BM_MovieAudioMono(benchmark::State& bench)
{
    std::vector<BYTE> input(BENCHMOVIE_AUDIO_BYTES);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = (BYTE)(i * 131 + 7);
    std::vector<WORD> samples(BENCHMOVIE_AUDIO_BYTES);
    WORD nLast = 0;
    for (auto _ : bench) {
        nLast = MovieDecodeAudioMono(samples.data(), input.data(), BENCHMOVIE_AUDIO_BYTES, nLast);
        benchmark::DoNotOptimize(nLast);
        benchmark::ClobberMemory();
    }
    bench.SetItemsProcessed((int64_t)bench.iterations() * BENCHMOVIE_AUDIO_BYTES);
}

void BM_MovieAudioMemcpy(benchmark::State& bench)
{
    std::vector<WORD> from(BENCHMOVIE_AUDIO_BYTES, 5), to(BENCHMOVIE_AUDIO_BYTES);
    for (auto _ : bench) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(WORD));
        benchmark::ClobberMemory();
    }
    bench.SetItemsProcessed((int64_t)bench.iterations() * BENCHMOVIE_AUDIO_BYTES);
}

} // namespace

BENCHMARK(BM_MovieDecodeBlocks8);
BENCHMARK(BM_MovieFrameMemcpy8);
BENCHMARK(BM_MovieDecodeBlocks16);
BENCHMARK(BM_MovieFrameMemcpy16);
BENCHMARK(BM_MovieAudioMono);
BENCHMARK(BM_MovieAudioMemcpy);
