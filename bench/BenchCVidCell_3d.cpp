// 1,000 sprite draws a frame through the OpenGL mode (on Mesa's software renderer,
// headless): the engine's draw, which keeps the frame's texture between draws, beside the
// same quads drawn straight through OpenGL 1.1 and the same 1,000 draws by the 32-bit
// software renderer into an 800 x 600 surface in memory. The sprite is a 64 x 96
// run-length figure; items are sprites.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "sarnic/res/CDimm.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidTexture3d.h"
#include "sarnic/video/CVideo.h"
#include "platform/GLDriver.h"
#include "fixtures/ImageWriter.h"
#include "support/OverrideFolder.h"
#include "platform/OpenGL.h"
#include "support/TestApplication.h"
#include "platform/Wgl.h"
#include "platform/Window.h"

namespace {

// Times 1,000 draws of one sprite in three ways and reports sprites per second. CBenchGL does the
// setup for each benchmark: it writes the figure into an override folder, sets the video to 32
// bits and then tries to build a window with an OpenGL context, with m_bGL telling whether that
// worked. SetOpenGLMode then switches the shared video mode between the two pixel formats, which
// has to happen before the first draw. The benchmarks take the same list from Positions(), so they
// differ only in how a sprite reaches the screen.
constexpr int BENCH_WIDTH = 64;
constexpr int BENCH_HEIGHT = 96;
constexpr int BENCH_SCREEN_WIDTH = 800;
constexpr int BENCH_SCREEN_HEIGHT = 600;
constexpr int BENCH_SPRITES = 1000;

// Palette indices of an upright ellipse, row by row: 1 to 255 at random inside, 0 outside. The
// fixed seed gives the same figure on every run, so timings stay comparable.
std::vector<BYTE> Figure()
{
    std::mt19937 random(7);
    std::vector<BYTE> aPixels((size_t)BENCH_WIDTH * BENCH_HEIGHT);
    for (int y = 0; y < BENCH_HEIGHT; ++y)
        for (int x = 0; x < BENCH_WIDTH; ++x) {
            // Scaling dy by 2/3 stretches a circle of radius 26 upwards. In the middle column y =
            // 86 gives 38 * 2 / 3 = 25, which is inside, and y = 87 gives 26, which is outside;
            // across, the figure covers x = 7 to 57.
            int dx = x - BENCH_WIDTH / 2, dy = (y - BENCH_HEIGHT / 2) * 2 / 3;
            bool bInside = dx * dx + dy * dy < 26 * 26;
            aPixels[(size_t)y * BENCH_WIDTH + x] = bInside ? (BYTE)(1 + random() % 255) : 0;
        }
    return aPixels;
}

LRESULT BenchWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// The application with the figure as FIGURE, and a GL context on an 800 x 600 window with
// the OpenGL mode's projection and FX texture.
class CBenchGL {
public:
    // The resource and the video depth are set before anything that can fail, so the software
    // benchmark can run without a GL context. Each failing step returns early and leaves m_bGL
    // FALSE and the later handles null, which the destructor relies on.
    CBenchGL()
    {
        COverrideFolder folder(m_app.Folder().Path(), m_app.App().cDimm);
        fixtures::BamLayout layout;
        layout.aPalette = fixtures::RampPalette();
        layout.aFrames = {{BENCH_WIDTH, BENCH_HEIGHT, 0, 0, Figure(), true}};
        layout.aCycles = {{0}};
        folder.Add("FIGURE.BAM", fixtures::WriteBam(layout));
        folder.Load();
        CVideo& video = m_app.App().cVideo;
        video.m_nBpp = video.m_nNewBpp = 32;
        video.m_pCurrentMode = video.GetVidMode(0);

        if (SelectGLDriver(0) != 0)
            return;
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = BenchWindowProc;
        wc.lpszClassName = "BenchGL";
        RegisterClassExA(&wc);
        m_hWnd = CreateWindowExA(0, "BenchGL", "bench", WS_POPUP, 0, 0, BENCH_SCREEN_WIDTH, BENCH_SCREEN_HEIGHT, nullptr,
                                 nullptr, nullptr, nullptr);
        m_hDC = m_hWnd != nullptr ? GetDC(m_hWnd) : nullptr;
        PIXELFORMATDESCRIPTOR pfd{};
        pfd.nSize = 40;
        pfd.nVersion = 1;
        pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        pfd.iPixelType = PFD_TYPE_RGBA;
        pfd.cColorBits = 32;
        // A window that could not be created leaves m_hDC null, so this one test covers the
        // window, the device context and the pixel format, and no pixel format is asked for on a
        // null context.
        if (m_hDC == nullptr || !SetPixelFormat(m_hDC, ChoosePixelFormat(m_hDC, &pfd), &pfd))
            return;
        m_hGLRC = wglCreateContext(m_hDC);
        if (m_hGLRC == nullptr || !wglMakeCurrent(m_hDC, m_hGLRC))
            return;
        qglViewport(0, 0, BENCH_SCREEN_WIDTH, BENCH_SCREEN_HEIGHT);
        qglMatrixMode(GL_PROJECTION);
        qglLoadIdentity();
        // With bottom at 600 and top at 0, one unit is one pixel and (0, 0) is the top left
        // corner, as in the software surface.
        qglOrtho(0, BENCH_SCREEN_WIDTH, BENCH_SCREEN_HEIGHT, 0, 1.0, -1.0);
        qglMatrixMode(GL_MODELVIEW);
        qglLoadIdentity();
        qglEnable(GL_TEXTURE_2D);
        qglBindTexture(GL_TEXTURE_2D, CVIDTEX3D_FX_TEXTURE);
        // Rows are read with no padding between them. The setting belongs to the context, so it
        // also holds for later uploads.
        qglPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        qglTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, CVIDTEX3D_FX_SIZE, CVIDTEX3D_FX_SIZE, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                      g_aFxBuffer);
        // Reached only when every step above has worked; the OpenGL benchmarks test it before
        // their first draw.
        m_bGL = TRUE;
    }
    // Also runs after a constructor that stopped half way, hence the null tests. The order
    // matters: the context is made not current before it is deleted, the device context goes back
    // before its window is destroyed, and the driver is unloaded once nothing uses it. m_app is
    // still alive here, as members are destroyed after this body.
    ~CBenchGL()
    {
        SetOpenGLMode(FALSE);
        m_app.App().cVideo.m_pCurrentMode = nullptr;
        if (m_hGLRC != nullptr) {
            wglMakeCurrent(m_hDC, nullptr);
            wglDeleteContext(m_hGLRC);
        }
        if (m_hDC != nullptr)
            ReleaseDC(m_hWnd, m_hDC);
        if (m_hWnd != nullptr)
            DestroyWindow(m_hWnd);
        UnloadGLDriver();
    }

    // The 3D flag with its pixel format; off: the 32-bit DirectDraw format.
    void SetOpenGLMode(BOOL b3d)
    {
        CVideo& video = m_app.App().cVideo;
        video.m_b3d = b3d;
        CVidMode& mode = *video.GetVidMode(0);
        // In the 3D format red is the lowest byte, the order GL_RGBA with GL_UNSIGNED_BYTE reads
        // from a little-endian DWORD; in the software format it is the third. Pure red is 0x0000FF
        // in the first and 0xFF0000 in the second. Each shift must match its mask, so that mask >>
        // shift is 0xFF.
        mode.m_dwRedMask = b3d ? 0x0000FF : 0xFF0000;
        mode.m_dwGreenMask = 0x00FF00;
        mode.m_dwBlueMask = b3d ? 0xFF0000 : 0x0000FF;
        mode.m_nRedShift = b3d ? 0 : 16;
        mode.m_nGreenShift = 8;
        mode.m_nBlueShift = b3d ? 16 : 0;
        mode.m_dwColorKey = b3d ? 0 : 0x00FF00;
    }

    CTestApplication m_app;
    HWND m_hWnd = nullptr;
    HDC m_hDC = nullptr;
    HGLRC m_hGLRC = nullptr;
    BOOL m_bGL = FALSE;
};

// Top left corners with x from 0 to 735 and y from 0 to 503, so a 64 x 96 sprite ends at 799 and
// 599 at the furthest and none is clipped. The braces fix the order of the two random() calls, x
// before y.
std::vector<POINT> Positions()
{
    std::mt19937 random(11);
    std::vector<POINT> a(BENCH_SPRITES);
    for (POINT& pt : a)
        pt = POINT{(LONG)(random() % (BENCH_SCREEN_WIDTH - BENCH_WIDTH)),
                   (LONG)(random() % (BENCH_SCREEN_HEIGHT - BENCH_HEIGHT))};
    return a;
}

void BM_SpritesOpenGL(benchmark::State& state)
{
    // Built outside the timed loop, so starting the context is not counted. The cell below is
    // declared later and therefore destroyed first, while the application still exists.
    CBenchGL bench;
    if (!bench.m_bGL) {
        state.SkipWithError("no GL context");
        return;
    }
    bench.SetOpenGLMode(TRUE);
    CVidCell cell(CResRef("FIGURE"), FALSE);
    // Held over the whole loop and given back by Release() after it.
    cell.m_cResCell.Demand();
    const RECT rScreen{0, 0, BENCH_SCREEN_WIDTH, BENCH_SCREEN_HEIGHT};
    std::vector<POINT> aPositions = Positions();
    for (auto _ : state) {
        for (const POINT& pt : aPositions)
            cell.RenderToSurface3d(pt.x, pt.y, rScreen, nullptr, 0, 0, -1, TRUE);
        // OpenGL may queue commands, so the clock may only stop once the frame's drawing is
        // finished.
        qglFinish();
    }
    cell.m_cResCell.Release();
    state.SetItemsProcessed(state.iterations() * BENCH_SPRITES);
}
BENCHMARK(BM_SpritesOpenGL)->Unit(benchmark::kMillisecond);

// The anchor: the same 1,000 quads of the same size and blend straight through OpenGL 1.1,
// from one texture made once, as the fastest sprite draw the renderer allows.
void BM_RawQuads(benchmark::State& state)
{
    CBenchGL bench;
    if (!bench.m_bGL) {
        state.SkipWithError("no GL context");
        return;
    }
    // White at alpha 0x80, so that every pixel needs a real blend with what lies below. OpenGL 1.1
    // wants sides that are powers of two, so the 96 rows sit in a texture 128 high.
    std::vector<DWORD> aTexels(64 * 128, 0x80FFFFFF);
    const GLuint nName = 3;
    qglBindTexture(GL_TEXTURE_2D, nName);
    qglTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, (GLfloat)GL_NEAREST);
    // The default minifying filter needs mipmaps. Only level 0 is uploaded, so without this line
    // the texture would be incomplete and the quads would be drawn untextured.
    qglTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, (GLfloat)GL_NEAREST);
    qglTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 128, 0, GL_RGBA, GL_UNSIGNED_BYTE, aTexels.data());
    qglTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, (GLfloat)GL_MODULATE);
    // The part of the texture's height in use: 96 / 128 = 0.75.
    const float fT = (float)BENCH_HEIGHT / 128.0f;
    std::vector<POINT> aPositions = Positions();
    for (auto _ : state) {
        for (const POINT& pt : aPositions) {
            // Pixel centres lie at .5, so an edge at .2 never falls on one. For pt.x = 10 the quad
            // spans 10.2 to 74.2 and covers the centres 10.5 to 73.5, exactly 64 columns.
            const float x0 = (float)pt.x + 0.2f, y0 = (float)pt.y + 0.2f;
            const float x1 = x0 + BENCH_WIDTH, y1 = y0 + BENCH_HEIGHT;
            qglEnable(GL_BLEND);
            qglBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Top left, bottom left, top right, bottom right: the strip makes two triangles of
            // them. Each sprite has its own begin and end and its own blend switch, so the quads
            // are not batched.
            qglBegin(GL_TRIANGLE_STRIP);
            qglTexCoord2f(0, 0);
            qglVertex3f(x0, y0, 0);
            qglTexCoord2f(0, fT);
            qglVertex3f(x0, y1, 0);
            qglTexCoord2f(1, 0);
            qglVertex3f(x1, y0, 0);
            qglTexCoord2f(1, fT);
            qglVertex3f(x1, y1, 0);
            qglEnd();
            qglDisable(GL_BLEND);
        }
        qglFinish();
    }
    GLuint nDelete = nName;
    qglDeleteTextures(1, &nDelete);
    state.SetItemsProcessed(state.iterations() * BENCH_SPRITES);
}
BENCHMARK(BM_RawQuads)->Unit(benchmark::kMillisecond);

// Does not test m_bGL, since it draws into plain memory and needs only the resource and the depth,
// which the constructor sets before any GL step.
void BM_SpritesSoftware(benchmark::State& state)
{
    CBenchGL bench;
    bench.SetOpenGLMode(FALSE);
    std::vector<DWORD> aScreen((size_t)BENCH_SCREEN_WIDTH * BENCH_SCREEN_HEIGHT);
    CVidCell cell(CResRef("FIGURE"), FALSE);
    cell.m_cResCell.Demand();
    const RECT rScreen{0, 0, BENCH_SCREEN_WIDTH, BENCH_SCREEN_HEIGHT};
    std::vector<POINT> aPositions = Positions();
    for (auto _ : state) {
        for (const POINT& pt : aPositions) {
            cell.RealizePalette(0);
            // The pitch is in bytes: 800 * 4 = 3,200. The surface is not cleared between frames,
            // so later passes draw over the earlier ones.
            cell.Render((BYTE*)aScreen.data(), BENCH_SCREEN_WIDTH * 4, pt.x, pt.y, rScreen, TRUE, 0, POINT{0, 0});
        }
        benchmark::DoNotOptimize(aScreen.data());
    }
    cell.m_cResCell.Release();
    state.SetItemsProcessed(state.iterations() * BENCH_SPRITES);
}
BENCHMARK(BM_SpritesSoftware)->Unit(benchmark::kMillisecond);

} // namespace
