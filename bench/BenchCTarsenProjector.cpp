// The movie player's decoding and conversion of 640 x 480 and 800 x 600 movies (FFV1, 30
// frames) into each back-surface format through the movie library, beside FFmpeg's own
// decoding and sws_scale of the same file into one buffer. Items per second are frames per
// second; the library's overhead over the plain decode should stay under 20%.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/MovieFileWriter.h"
#include "platform/Movie.h"
#include "platform/MovieTest.h"

namespace {

constexpr int BENCHMOVIE_FRAMES = 30;

std::string MovieOfSize(int nWidth, int nHeight)
{
    const std::string sPath = (std::filesystem::temp_directory_path() /
                               ("vkr2-bench-" + std::to_string(nWidth) + "x" + std::to_string(nHeight) + ".mve"))
                                  .string();
    if (!std::filesystem::exists(sPath))
        fixtures::WriteMovieFile("size " + std::to_string(nWidth) + " " + std::to_string(nHeight) + "\nframes " +
                                     std::to_string(BENCHMOVIE_FRAMES) + "\nsilent\n",
                                 sPath);
    return sPath;
}

int BytesOf(DWORD dwType)
{
    return dwType <= CMOVIE_SURFACE_555 ? 2 : dwType <= CMOVIE_SURFACE_24R ? 3 : 4;
}

void BenchLibrary(benchmark::State& bench, int nWidth, int nHeight, DWORD dwType)
{
    const std::string sPath = MovieOfSize(nWidth, nHeight);
    const CMovieLibrary& library = MovieLibrary();
    const LONG nPitch = 800 * BytesOf(dwType);
    std::vector<BYTE> aSurface((size_t)nPitch * 600);
    for (auto _ : bench) {
        CMovieHandle* pMovie = library.Open(sPath.c_str(), 0);
        if (pMovie == nullptr) {
            bench.SkipWithError("the movie does not open");
            return;
        }
        while (library.DoFrame(pMovie) == 0) {
            library.CopyToBuffer(pMovie, aSurface.data(), nPitch, 600, (800 - nWidth) / 2, (600 - nHeight) / 2,
                                 dwType | CMOVIE_COPY_ALL);
            library.NextFrame(pMovie);
        }
        library.Close(pMovie);
    }
    bench.SetItemsProcessed(bench.iterations() * BENCHMOVIE_FRAMES);
}

void BenchPlain(benchmark::State& bench, int nWidth, int nHeight, DWORD dwType)
{
    const std::string sPath = MovieOfSize(nWidth, nHeight);
    const LONG nPitch = nWidth * BytesOf(dwType);
    std::vector<BYTE> aBuffer((size_t)nPitch * nHeight);
    for (auto _ : bench)
        benchmark::DoNotOptimize(MovieDecodePlainForTest(sPath.c_str(), dwType, aBuffer.data(), nPitch));
    bench.SetItemsProcessed(bench.iterations() * BENCHMOVIE_FRAMES);
}

} // namespace

BENCHMARK_CAPTURE(BenchLibrary, 640x480_565, 640, 480, CMOVIE_SURFACE_565);
BENCHMARK_CAPTURE(BenchPlain, 640x480_565, 640, 480, CMOVIE_SURFACE_565);
BENCHMARK_CAPTURE(BenchLibrary, 640x480_555, 640, 480, CMOVIE_SURFACE_555);
BENCHMARK_CAPTURE(BenchPlain, 640x480_555, 640, 480, CMOVIE_SURFACE_555);
BENCHMARK_CAPTURE(BenchLibrary, 640x480_24, 640, 480, CMOVIE_SURFACE_24);
BENCHMARK_CAPTURE(BenchPlain, 640x480_24, 640, 480, CMOVIE_SURFACE_24);
BENCHMARK_CAPTURE(BenchLibrary, 640x480_32, 640, 480, CMOVIE_SURFACE_32);
BENCHMARK_CAPTURE(BenchPlain, 640x480_32, 640, 480, CMOVIE_SURFACE_32);
BENCHMARK_CAPTURE(BenchLibrary, 800x600_565, 800, 600, CMOVIE_SURFACE_565);
BENCHMARK_CAPTURE(BenchPlain, 800x600_565, 800, 600, CMOVIE_SURFACE_565);
BENCHMARK_CAPTURE(BenchLibrary, 800x600_32, 800, 600, CMOVIE_SURFACE_32);
BENCHMARK_CAPTURE(BenchPlain, 800x600_32, 800, 600, CMOVIE_SURFACE_32);
