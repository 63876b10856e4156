// Decoding a 64 x 96 run-length frame at double size, beside the plain frame doubled and a
// plain copy of the same pixels. Items are source pixels.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "sarnic/res/CResCell.h"
#include "fixtures/ImageWriter.h"

namespace {

constexpr int BENCH_WIDTH = 64;
constexpr int BENCH_HEIGHT = 96;
constexpr BYTE BENCH_TRANSPARENT = 0;

// A figure on a transparent ground: about half the pixels in runs, as sprites are.
std::vector<BYTE> Figure()
{
    // The generator's sequence is fixed by the standard and it is used without a distribution, so
    // seed 7 gives the same figure on every run.
    std::mt19937 random(7);
    std::vector<BYTE> aPixels((size_t)BENCH_WIDTH * BENCH_HEIGHT);
    for (int y = 0; y < BENCH_HEIGHT; ++y)
        for (int x = 0; x < BENCH_WIDTH; ++x) {
            // Scaling dy by 2/3 stretches the circle of radius 26 into an ellipse about 39 rows
            // tall each way, roughly 52 % of the frame. In the middle column row 86 gives dy 25
            // and is inside; row 87 gives 26 and is outside.
            int dx = x - BENCH_WIDTH / 2, dy = (y - BENCH_HEIGHT / 2) * 2 / 3;
            bool bInside = dx * dx + dy * dy < 26 * 26;
            // Figure pixels take 1 to 255, so none of them equals the transparent value and breaks
            // a run.
            aPixels[(size_t)y * BENCH_WIDTH + x] = bInside ? (BYTE)(1 + random() % 255) : BENCH_TRANSPARENT;
        }
    return aPixels;
}

void BM_DecodeRunLengthDoubled(benchmark::State& state)
{
    fixtures::Bytes source = fixtures::EncodeRunLength(Figure(), BENCH_TRANSPARENT);
    // Doubling both ways needs four bytes for each source pixel: 64 * 96 * 4 = 24,576.
    std::vector<BYTE> out((size_t)BENCH_WIDTH * BENCH_HEIGHT * 4);
    for (auto _ : state) {
        CResCell::DecodeDoubled(source.data(), source.size(), BENCH_WIDTH, BENCH_HEIGHT, FALSE, BENCH_TRANSPARENT,
                                out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * BENCH_WIDTH * BENCH_HEIGHT);
}
BENCHMARK(BM_DecodeRunLengthDoubled);

void BM_DecodePlainDoubled(benchmark::State& state)
{
    std::vector<BYTE> source = Figure();
    std::vector<BYTE> out((size_t)BENCH_WIDTH * BENCH_HEIGHT * 4);
    for (auto _ : state) {
        CResCell::DecodeDoubled(source.data(), source.size(), BENCH_WIDTH, BENCH_HEIGHT, TRUE, BENCH_TRANSPARENT,
                                out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * BENCH_WIDTH * BENCH_HEIGHT);
}
BENCHMARK(BM_DecodePlainDoubled);

// The copy writes 6,144 bytes where the decoders write 24,576, yet all three count the same items.
void BM_CopyFrame(benchmark::State& state)
{
    std::vector<BYTE> source = Figure();
    std::vector<BYTE> out(source.size());
    for (auto _ : state) {
        std::memcpy(out.data(), source.data(), source.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * BENCH_WIDTH * BENCH_HEIGHT);
}
BENCHMARK(BM_CopyFrame);

} // namespace
