// The movie player's decoding and conversion of 640 x 480 and 800 x 600 movies (FFV1, 30
// frames) into each back-surface format through the movie library, beside FFmpeg's own
// decoding and sws_scale of the same file into one buffer, and once with its sound on a
// real-time device; then the player's whole frame on a
// headless display of 16, 24 and 32 bits (decode, copy into the back surface, present), without
// and with the subtitle strip, and at double size (1600 x 1200, the strip twice the picture's
// width). Items per second are frames per second; the library's overhead over the plain decode
// should stay under 20%.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/screens/CMovieSubtitles.h"
#include "Tarsen/screens/CTarsenProjector.h"
#include "fixtures/MovieFileWriter.h"
#include "platform/DirectSound.h"
#include "platform/Movie.h"
#include "platform/MovieTest.h"
#include "sarnic/res/CAliasEntry.h"
#include "support/FontFixture.h"
#include "support/GameApp.h"
#include "support/OverrideFolder.h"
#include "support/VideoFixture.h"

namespace {

// The movies are cached under names that hold only their size, while the frame rates multiply by
// this count, so after a change of it the old files in the temporary folder must be deleted.
constexpr int BENCHMOVIE_FRAMES = 30;

// The movie is written only when no file of that name exists, so later benchmarks and later runs
// share it: 640 and 480 give vkr2-bench-640x480.mve. The write's result is not looked at here;
// BenchLibrary reports a missing movie when its open returns null.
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

// Relies on the numeric order of the surface constants: values up to CMOVIE_SURFACE_555 count as
// two bytes, the next ones up to CMOVIE_SURFACE_24R as three, and all above as four.
int BytesOf(DWORD dwType)
{
    return dwType <= CMOVIE_SURFACE_555 ? 2 : dwType <= CMOVIE_SURFACE_24R ? 3 : 4;
}

// One iteration is a whole movie, opening and closing included, which is why the item count is the
// iterations times 30.
void BenchLibrary(benchmark::State& bench, int nWidth, int nHeight, DWORD dwType)
{
    const std::string sPath = MovieOfSize(nWidth, nHeight);
    const CMovieLibrary& library = MovieLibrary();
    // The surface is 800 x 600 whatever the movie's size, as a back surface would be. At 32 bits
    // the pitch is 800 * 4 = 3200 bytes and the buffer 3200 * 600 = 1,920,000 bytes, allocated
    // once outside the timed loop.
    const LONG nPitch = 800 * BytesOf(dwType);
    std::vector<BYTE> aSurface((size_t)nPitch * 600);
    for (auto _ : bench) {
        CMovieHandle* pMovie = library.Open(sPath.c_str(), 0);
        if (pMovie == nullptr) {
            bench.SkipWithError("the movie does not open");
            return;
        }
        // A nonzero DoFrame is the loop's only way out, so NextFrame must follow each copy for the
        // movie to reach its end. No Wait is called, so the frames run unpaced.
        while (library.DoFrame(pMovie) == 0) {
            // The offsets centre the picture: 640 x 480 lands at (800 - 640) / 2 = 80 and (600 -
            // 480) / 2 = 60, while 800 x 600 lands at 0, 0.
            library.CopyToBuffer(pMovie, aSurface.data(), nPitch, 600, (800 - nWidth) / 2, (600 - nHeight) / 2,
                                 dwType | CMOVIE_COPY_ALL);
            library.NextFrame(pMovie);
        }
        library.Close(pMovie);
    }
    bench.SetItemsProcessed(bench.iterations() * BENCHMOVIE_FRAMES);
}

// With sound through a real-time device (OpenAL's null output): the sound's decoding and its
// writes into the ring must not slow the frames down (a write that restarts the device's
// stream costs tens of milliseconds).
void BenchLibrarySound(benchmark::State& bench, int nWidth, int nHeight, DWORD dwType)
{
    // The name differs from MovieOfSize's, since a silent movie of the same size found in the
    // cache would leave no sound to decode.
    const std::string sPath = (std::filesystem::temp_directory_path() /
                               ("vkr2-bench-sound-" + std::to_string(nWidth) + "x" + std::to_string(nHeight) + ".mve"))
                                  .string();
    if (!std::filesystem::exists(sPath))
        fixtures::WriteMovieFile("size " + std::to_string(nWidth) + " " + std::to_string(nHeight) + "\nframes " +
                                     std::to_string(BENCHMOVIE_FRAMES) + "\ntone 440 22050\n",
                                 sPath);
    // Must come before the device is created, as OpenAL Soft reads the variable when it starts.
    // The final 0 keeps a driver the user has already chosen.
    setenv("ALSOFT_DRIVERS", "null", 0);
    IDirectSound* pDevice = nullptr;
    if (DirectSoundCreate(nullptr, &pDevice, nullptr) < 0) {
        bench.SkipWithError("no sound device");
        return;
    }
    const CMovieLibrary& library = MovieLibrary();
    // The sound system belongs to the library as a whole, not to one movie, so it is set once
    // before the first open and taken away again after the loop.
    library.SetSoundSystem(library.OpenDirectSound((DWORD_PTR)pDevice), (DWORD_PTR)pDevice);
    const LONG nPitch = 800 * BytesOf(dwType);
    std::vector<BYTE> aSurface((size_t)nPitch * 600);
    for (auto _ : bench) {
        CMovieHandle* pMovie = library.Open(sPath.c_str(), CMOVIE_OPEN_SOUND);
        if (pMovie == nullptr) {
            bench.SkipWithError("the movie does not open");
            // Leaves the loop instead of the function, so that the sound system is still reset and
            // the device released below.
            break;
        }
        library.SetSoundOnOff(pMovie, 1);
        while (library.DoFrame(pMovie) == 0) {
            // The result is dropped: the call is part of the timed work, but the frame is decoded
            // and copied whatever it answers.
            library.Wait(pMovie);
            library.CopyToBuffer(pMovie, aSurface.data(), nPitch, 600, (800 - nWidth) / 2, (600 - nHeight) / 2,
                                 dwType | CMOVIE_COPY_ALL);
            library.NextFrame(pMovie);
        }
        library.Close(pMovie);
    }
    // The library has to let go of the device before the release, or it would keep a pointer to a
    // device that may be gone.
    library.SetSoundSystem(nullptr, 0);
    pDevice->Release();
    bench.SetItemsProcessed(bench.iterations() * BENCHMOVIE_FRAMES);
}

// Each call decodes the whole file, so an iteration again counts 30 frames. The buffer is only as
// wide as the picture: 640 pixels at 32 bits give a pitch of 2560 bytes, against 3200 in
// BenchLibrary.
void BenchPlain(benchmark::State& bench, int nWidth, int nHeight, DWORD dwType)
{
    const std::string sPath = MovieOfSize(nWidth, nHeight);
    const LONG nPitch = nWidth * BytesOf(dwType);
    std::vector<BYTE> aBuffer((size_t)nPitch * nHeight);
    for (auto _ : bench)
        benchmark::DoNotOptimize(MovieDecodePlainForTest(sPath.c_str(), dwType, aBuffer.data(), nPitch));
    bench.SetItemsProcessed(bench.iterations() * BENCHMOVIE_FRAMES);
}

// The screen the player returns to.
class CBenchScreen : public CScreenBase {
};

// Here an iteration is a single RenderFrame, not a whole movie, so items equal iterations.
void BenchPlayerFrame(benchmark::State& bench, int nWidth, int nHeight, WORD nBpp, bool bSubtitles, bool bDouble)
{
    // The double-size layout's screen, set as the program sets it before the display opens.
    auto layout = [](CTarsenSarnic& app, bool bOn) {
        // These are globals and statics that outlive the fixture. The false case writes 800 x 600
        // in full, so it serves both as the normal setup and as the way back from double size.
        g_nScreenWidth = bOn ? 1600 : 800;
        g_nScreenHeight = bOn ? 1200 : 600;
        CVideo::SCREENWIDTH = (WORD)g_nScreenWidth;
        CVideo::SCREENHEIGHT = (WORD)g_nScreenHeight;
        app.m_bDoubleSize1 = app.m_bDoubleSize2 = bOn ? 1 : 0;
    };
    CVideoFixture video([&](CVideoFixture& v) { layout(GameApp(v), bDouble); }, nBpp);
    CTarsenSarnic& app = GameApp(video);
    // Every way out of the function has to call this, or the next benchmark would start with the
    // 1600 x 1200 screen.
    auto restore = [&] { layout(app, false); };
    if (!video.Ok()) {
        restore();
        bench.SkipWithError("no headless display");
        return;
    }
    AddGameAndCursor(app);
    const std::filesystem::path folder = video.Folder().Path();
    app.m_lAliases.AddAlias(new CAliasEntry(CString("HD0:=") + folder.string().c_str() + "/"));
    COverrideFolder files(folder, app.cDimm);
    const fixtures::FontFiles font = TestFontFiles();
    std::string sError;
    // The font goes in before Load, and the movie is written straight to the folder afterwards.
    // Only the movie's writer can fill sError, so a font failure leaves nothing after the colon in
    // the message.
    if (!files.Add("NORMAL.BAM", font.bam) || !files.Add("NORMAL.BAH", font.bah) || !files.Load() ||
        !fixtures::WriteMovieFile("size " + std::to_string(nWidth) + " " + std::to_string(nHeight) + "\nframes " +
                                      std::to_string(BENCHMOVIE_FRAMES) + "\nsilent\n",
                                  files.Path() + "BENCH.mve", &sError)) {
        restore();
        bench.SkipWithError(("the movie or the font cannot be written: " + sError).c_str());
        return;
    }
    app.GetObjectGame()->m_cOptions.m_bDisplayMovieSubtitles = bSubtitles ? 1 : 0;
    // Declared outside the projector's block so that it outlives the projector, which hands the
    // engine back to it at the end.
    CBenchScreen previous;
    previous.SelectVideoMode(0);
    app.SelectEngine(&previous);
    {
        CTarsenProjector projector;
        app.m_pProjector = &projector;
        // A new line every ten frames, each wrapped into two.
        auto start = [&] {
            projector.PlayMovie(CResRef("BENCH"));
            // The strip is asked for only after PlayMovie, and its entries are cleared first so
            // that a restart does not pile up lines. The loop adds them at frames 1, 11 and 21.
            if (CMovieSubtitles* pStrip = projector.GetSubtitles()) {
                pStrip->m_aEntries.clear();
                for (LONG n = 1; n <= BENCHMOVIE_FRAMES; n += 10) {
                    CTarsenSubtitle entry;
                    entry.nFrame = n;
                    entry.sText = "The river rises in the north and runs the length of the valley to the sea";
                    pStrip->m_aEntries.push_back(entry);
                }
            }
            return projector.GetMovie() != nullptr;
        };
        // Without the check for a shown strip, the subtitle variants could time frames that draw
        // no subtitles and still look valid.
        if (!start() || (bSubtitles && (projector.GetSubtitles() == nullptr || !projector.GetSubtitles()->IsShown()))) {
            bench.SkipWithError("the player does not play the movie");
        } else {
            for (auto _ : bench) {
                CMovieHandle* pMovie = projector.GetMovie();
                // A 30-frame movie is started again once its frame number reads 31, or when the
                // player no longer holds a movie. The restart is kept out of the timing, and the
                // handle is fetched anew because the old one belongs to the finished movie.
                if (pMovie == nullptr || pMovie->nFrameNum > pMovie->nFrames) {
                    bench.PauseTiming();
                    start();
                    pMovie = projector.GetMovie();
                    bench.ResumeTiming();
                }
                projector.RenderFrame(pMovie);
            }
            bench.SetItemsProcessed(bench.iterations());
        }
        // The engine is switched and the pointer cleared while the projector still exists, since
        // the block's end destroys it.
        app.SelectEngine(&previous);
        app.m_pProjector = nullptr;
    }
    // The previous screen is destroyed before the fixture that holds the application, so the
    // application must not keep pointing to it.
    app.m_pActiveEngine = nullptr;
    restore();
}

} // namespace

// Library and plain runs with the same suffix form a pair: the overhead is
// BenchLibrary/640x480_565 measured against BenchPlain/640x480_565.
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
// Has no plain partner; its counterpart is the silent BenchLibrary/640x480_32, with the same size
// and format.
BENCHMARK_CAPTURE(BenchLibrarySound, 640x480_32, 640, 480, CMOVIE_SURFACE_32);
BENCHMARK_CAPTURE(BenchLibrary, 800x600_555, 800, 600, CMOVIE_SURFACE_555);
BENCHMARK_CAPTURE(BenchPlain, 800x600_555, 800, 600, CMOVIE_SURFACE_555);
BENCHMARK_CAPTURE(BenchLibrary, 800x600_24, 800, 600, CMOVIE_SURFACE_24);
BENCHMARK_CAPTURE(BenchPlain, 800x600_24, 800, 600, CMOVIE_SURFACE_24);
BENCHMARK_CAPTURE(BenchLibrary, 800x600_32, 800, 600, CMOVIE_SURFACE_32);
BENCHMARK_CAPTURE(BenchPlain, 800x600_32, 800, 600, CMOVIE_SURFACE_32);

// The last two arguments are subtitles and double size. Times are per frame here, hence
// microseconds.
BENCHMARK_CAPTURE(BenchPlayerFrame, 640x480_16, 640, 480, 16, false, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BenchPlayerFrame, 640x480_24, 640, 480, 24, false, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BenchPlayerFrame, 640x480_32, 640, 480, 32, false, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BenchPlayerFrame, 640x480_16_subtitles, 640, 480, 16, true, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BenchPlayerFrame, 640x480_32_subtitles, 640, 480, 32, true, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BenchPlayerFrame, 640x480_32_subtitles_double, 640, 480, 32, true, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BenchPlayerFrame, 800x600_16, 800, 600, 16, false, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BenchPlayerFrame, 800x600_32, 800, 600, 32, false, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BenchPlayerFrame, 800x600_32_subtitles, 800, 600, 32, true, false)->Unit(benchmark::kMicrosecond);
// The 1600 x 1200 screen is exactly twice this movie in both directions, whereas twice 640 x 480
// is only 1280 x 960.
BENCHMARK_CAPTURE(BenchPlayerFrame, 800x600_32_subtitles_double, 800, 600, 32, true, true)->Unit(benchmark::kMicrosecond);
