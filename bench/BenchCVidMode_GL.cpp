// The drawing primitives through the OpenGL mode (Mesa's software renderer, headless, an
// 800 x 600 context started as the game starts it), beside the 32-bit software members
// drawing the same shapes into an 800 x 600 surface in memory: 10,000 lines of 100 pixels
// in every direction, 1,000 rectangle outlines of 64 x 48 and 1,000 ellipses of axes 40 x 20.
// Each OpenGL pass ends with glFinish, so the time includes the rendering. Items are shapes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "sarnic/video/CVidMode.h"
#include "platform/GLDriver.h"
#include "platform/OpenGL.h"
#include "support/TestApplication.h"
#include "platform/Window.h"

namespace {

// Times lines, rectangle outlines and ellipses through the OpenGL mode and through the 32-bit
// software members. Each pair of benchmarks takes its shapes from the same generator, Lines() or
// ShapeCorner(), so both sides draw the same geometry. The OpenGL benchmarks share one context,
// which BenchGL() starts on first use, and they skip themselves if it is not ready. The software
// ones need no context: each has its own CVidOrv and a pixel buffer in memory.
constexpr int BENCH_WIDTH = 800;
constexpr int BENCH_HEIGHT = 600;
constexpr int BENCH_LINES = 10000;
constexpr int BENCH_SHAPES = 1000;
// As a COLORREF this is 0x2878C8, since red is the lowest byte: 200 = 0xC8, 120 = 0x78, 40 = 0x28.
// The software line calls pass that same number as a literal, so change both together.
constexpr COLORREF BENCH_COLOR = RGB(200, 120, 40);

struct CBenchLine {
    int x1, y1, x2, y2;
};

std::vector<CBenchLine> Lines()
{
    std::vector<CBenchLine> aLines;
    for (int i = 0; i < BENCH_LINES; i++) {
        double a = 2 * M_PI * i / 997;
        double dx = std::cos(a), dy = std::sin(a);
        double s = 99.0 / std::max(std::fabs(dx), std::fabs(dy));
        int x1 = 100 + (i * 37) % 600, y1 = 100 + (i * 53) % 400;
        aLines.push_back({x1, y1, x1 + (int)std::lround(dx * s), y1 + (int)std::lround(dy * s)});
    }
    return aLines;
}

// Spreads the shapes without a random generator: x from 50 to 699, y from 30 to 529. Shape 20 has
// 740 % 650 = 90 and 1060 % 500 = 60, which gives (140, 90). The largest shape, 80 x 48 at most,
// still ends inside the 800 x 600 screen.
POINT ShapeCorner(int i)
{
    return POINT{50 + (i * 37) % 650, 30 + (i * 53) % 500};
}

LRESULT BenchWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// The application in the OpenGL mode on an 800 x 600 window, mode 0 current.
class CBenchGL {
public:
    // The 3D flag is set before the driver is loaded, and the mode is made current before
    // Initialize3d. If the driver does not load, the constructor returns with m_pMode null and
    // m_bReady FALSE.
    CBenchGL()
    {
        CSarnic& app = m_app.App();
        app.cVideo.m_b3d = TRUE;
        if (!app.LoadGLDriver())
            return;
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = BenchWindowProc;
        wc.lpszClassName = "BenchModeGL";
        RegisterClassExA(&wc);
        m_hWnd = CreateWindowExA(0, "BenchModeGL", "bench", WS_POPUP, 0, 0, BENCH_WIDTH, BENCH_HEIGHT, nullptr,
                                 nullptr, nullptr, nullptr);
        m_pMode = app.cVideo.GetVidMode(0);
        app.cVideo.m_pCurrentMode = m_pMode;
        m_bReady = m_hWnd != nullptr && app.cVideo.Initialize3d(m_hWnd, 0, 0);
    }
    // CleanUp() runs while the 3D flag is still set and the window and driver still exist; only
    // then are these taken away, the driver last.
    ~CBenchGL()
    {
        CSarnic& app = m_app.App();
        app.cVideo.CleanUp();
        app.cVideo.m_b3d = FALSE;
        if (m_hWnd != nullptr)
            DestroyWindow(m_hWnd);
        UnloadGLDriver();
    }
    BOOL Ready() const { return m_bReady; }
    // Only valid once Ready() has returned TRUE, as m_pMode may be null before that.
    CVidMode& Mode() { return *m_pMode; }

private:
    CTestApplication m_app;
    HWND m_hWnd = nullptr;
    CVidMode* m_pMode = nullptr;
    BOOL m_bReady = FALSE;
};

// Built on the first call and kept until the program ends, so the context starts once and outside
// the timed loops. A failed start is kept too: it is not tried again, and every OpenGL benchmark
// then reports an error.
CBenchGL& BenchGL()
{
    static std::unique_ptr<CBenchGL> s_pBench = std::make_unique<CBenchGL>();
    return *s_pBench;
}

// Right and bottom are the last column and row, 799 and 599. The ellipse benchmarks pass a
// rectangle with 800 and 600 instead.
const RECT BENCH_CLIP = {0, 0, BENCH_WIDTH - 1, BENCH_HEIGHT - 1};

void BM_LinesOpenGL(benchmark::State& state)
{
    CBenchGL& bench = BenchGL();
    if (!bench.Ready()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    const std::vector<CBenchLine> aLines = Lines();
    for (auto _ : state) {
        for (const CBenchLine& l : aLines)
            bench.Mode().DrawLine3d(l.x1, l.y1, l.x2, l.y2, BENCH_CLIP, BENCH_COLOR);
        qglFinish();
    }
    state.SetItemsProcessed(state.iterations() * BENCH_LINES);
}
BENCHMARK(BM_LinesOpenGL)->Unit(benchmark::kMillisecond);

void BM_LinesSoftware(benchmark::State& state)
{
    CVidOrv mode;
    const std::vector<CBenchLine> aLines = Lines();
    std::vector<DWORD> aPixels((size_t)BENCH_WIDTH * BENCH_HEIGHT);
    for (auto _ : state) {
        // DrawLine32 takes its pitch in pixels, so BENCH_WIDTH is passed as it stands.
        for (const CBenchLine& l : aLines)
            mode.DrawLine32(l.x1, l.y1, l.x2, l.y2, aPixels.data(), BENCH_WIDTH, BENCH_CLIP, 0x2878C8, FALSE);
        benchmark::DoNotOptimize(aPixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * BENCH_LINES);
}
BENCHMARK(BM_LinesSoftware)->Unit(benchmark::kMillisecond);

void BM_RectsOpenGL(benchmark::State& state)
{
    CBenchGL& bench = BenchGL();
    if (!bench.Ready()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < BENCH_SHAPES; i++) {
            POINT pt = ShapeCorner(i);
            bench.Mode().DrawRect3d(RECT{pt.x, pt.y, pt.x + 64, pt.y + 48}, BENCH_CLIP, BENCH_COLOR);
        }
        qglFinish();
    }
    state.SetItemsProcessed(state.iterations() * BENCH_SHAPES);
}
BENCHMARK(BM_RectsOpenGL)->Unit(benchmark::kMillisecond);

void BM_RectsSoftware(benchmark::State& state)
{
    CVidOrv mode;
    std::vector<DWORD> aPixels((size_t)BENCH_WIDTH * BENCH_HEIGHT);
    for (auto _ : state) {
        for (int i = 0; i < BENCH_SHAPES; i++) {
            POINT pt = ShapeCorner(i);
            // The same outline as the OpenGL one, made of four lines: top, bottom, left and right.
            // Each corner is an end point of two of them.
            int l = pt.x, t = pt.y, r = pt.x + 64, b = pt.y + 48;
            DWORD* p = aPixels.data();
            mode.DrawLine32(l, t, r, t, p, BENCH_WIDTH, BENCH_CLIP, 0x2878C8, FALSE);
            mode.DrawLine32(l, b, r, b, p, BENCH_WIDTH, BENCH_CLIP, 0x2878C8, FALSE);
            mode.DrawLine32(l, t, l, b, p, BENCH_WIDTH, BENCH_CLIP, 0x2878C8, FALSE);
            mode.DrawLine32(r, t, r, b, p, BENCH_WIDTH, BENCH_CLIP, 0x2878C8, FALSE);
        }
        benchmark::DoNotOptimize(aPixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * BENCH_SHAPES);
}
BENCHMARK(BM_RectsSoftware)->Unit(benchmark::kMillisecond);

void BM_EllipsesOpenGL(benchmark::State& state)
{
    CBenchGL& bench = BenchGL();
    if (!bench.Ready()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    const RECT rScreen = {0, 0, BENCH_WIDTH, BENCH_HEIGHT};
    for (auto _ : state) {
        for (int i = 0; i < BENCH_SHAPES; i++) {
            POINT pt = ShapeCorner(i);
            // The centre is the corner moved by the two half axes, so the ellipse's bounding box
            // starts at the corner. The furthest reaches x = 699 + 80 = 779 and y = 529 + 40 =
            // 569.
            bench.Mode().DrawEllipse3d(POINT{pt.x + 40, pt.y + 20}, SIZE{40, 20}, rScreen, BENCH_COLOR);
        }
        qglFinish();
    }
    state.SetItemsProcessed(state.iterations() * BENCH_SHAPES);
}
BENCHMARK(BM_EllipsesOpenGL)->Unit(benchmark::kMillisecond);

void BM_EllipsesSoftware(benchmark::State& state)
{
    CVidOrv mode;
    std::vector<DWORD> aPixels((size_t)BENCH_WIDTH * BENCH_HEIGHT);
    // Describes the buffer as if it were a surface. The fields not set here are zero, and lPitch
    // is in bytes, 3,200, unlike the pitch of the line calls. The descriptor only points at
    // aPixels, which must therefore outlive the loop and keep its size.
    DDSURFACEDESC desc{};
    desc.dwWidth = BENCH_WIDTH;
    desc.dwHeight = BENCH_HEIGHT;
    desc.lPitch = BENCH_WIDTH * 4;
    desc.lpSurface = aPixels.data();
    const RECT rScreen = {0, 0, BENCH_WIDTH, BENCH_HEIGHT};
    for (auto _ : state) {
        for (int i = 0; i < BENCH_SHAPES; i++) {
            POINT pt = ShapeCorner(i);
            mode.DrawEllipse32(POINT{pt.x + 40, pt.y + 20}, SIZE{40, 20}, desc, &rScreen, BENCH_COLOR);
        }
        benchmark::DoNotOptimize(aPixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * BENCH_SHAPES);
}
BENCHMARK(BM_EllipsesSoftware)->Unit(benchmark::kMillisecond);

} // namespace
