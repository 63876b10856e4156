// The loading screen of the sample data set in a real window, photographed through the
// program's screenshot path. Runs under Xvfb (its own test entry); the headless suites
// leave it out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sarnic/app/CEngine.h"
#include "Tarsen/screens/CLoadingScreen.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/CTarsenSarnic.h"
#include "sarnic/video/CVidMode.h"
#include "platform/Profile.h"
#include "support/SampleData.h"
#include "support/VideoFixture.h"

namespace fs = std::filesystem;

namespace {

class CWindowEngine : public CEngine {
};

// The colour of pixel (x, y) of a 24-bit BMP with rows bottom-up, as 0xRRGGBB.
DWORD BmpPixel(const std::vector<unsigned char>& aFile, int nWidth, int nHeight, int x, int y)
{
    size_t nRow = ((size_t)nWidth * 3 + 3) / 4 * 4;
    size_t n = 54 + (size_t)(nHeight - 1 - y) * nRow + (size_t)x * 3;
    return (DWORD)aFile[n + 2] << 16 | (DWORD)aFile[n + 1] << 8 | aFile[n];
}

} // namespace

TEST(CLoadingScreenWindow, ShowsTheSampleLoadingScreenInAWindow)
{
    ASSERT_TRUE(RunsUnderXvfb()) << "runs under Xvfb with SDL's X11 driver";
    auto makeSample = [](CVideoFixture& video) {
        ASSERT_TRUE(MakeSampleDataIn(video.Folder().Path()));
        // The fourth hint, which wraps into four lines.
        WritePrivateProfileStringA("Game Options", "Current Loading Hint", "3", video.App().GetIniFileName());
        static_cast<CTarsenSarnic&>(video.App()).Init(nullptr);
    };
    CVideoFixture video(makeSample, 32, FALSE, FALSE);
    ASSERT_TRUE(video.Ok());
    CTarsenSarnic& app = static_cast<CTarsenSarnic&>(video.App());
    ASSERT_NE(app.GetObjectGame(), nullptr);
    CWindowEngine engine;
    engine.pVidMode = &video.Mode();
    app.m_pActiveEngine = &engine;
    app.m_bEngineReady = 1;

    app.LoadingProgress(TRUE, 13980, 0, 0, FALSE, 0, 0, 0, FALSE, FALSE, 255);
    ASSERT_TRUE(app.m_pLoadingScreen->m_bVisible);
    EXPECT_EQ(app.m_pLoadingScreen->m_nHint, 3);
    app.m_cProgressBar.m_nTitleStrRef = 13980;
    app.m_cProgressBar.m_nActionDone = 50;
    app.m_cProgressBar.m_nActionTarget = 100;
    app.RenderFrame();
    video.Mode().RequestScreenShot();
    app.RenderFrame();
    app.LoadingProgress(FALSE, 0, 0, 0, FALSE, 0, 0, 0, FALSE, FALSE, 255);

    fs::path shot = video.Folder().Path() / "ScrnShot" / "vkr2000.bmp";
    ASSERT_TRUE(fs::exists(shot));
    std::ifstream file(shot, std::ios::binary);
    std::vector<unsigned char> aFile((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // 800 x 600 at 3 bytes a pixel after the 54-byte header.
    ASSERT_EQ(aFile.size(), 54u + 800u * 600u * 3u);
    EXPECT_EQ(aFile[0], 'B');
    EXPECT_EQ(aFile[1], 'M');
    // The sample's art: the background with its two bands, the bar, the fill to 393 at half
    // way, its cap and the unlit skull.
    struct Point {
        int x, y;
        DWORD rgb;
    };
    const Point aPoints[] = {{10, 10, 0x3C285A},  {10, 300, 0x141024},  {45, 450, 0x241E3C}, {60, 580, 0x323232},
                             {200, 545, 0xC81E1E}, {392, 545, 0xC81E1E}, {398, 555, 0xFADC78}, {420, 545, 0x323232},
                             {700, 560, 0x5A5A5A}};
    for (const Point& p : aPoints)
        EXPECT_EQ(BmpPixel(aFile, 800, 600, p.x, p.y), p.rgb) << p.x << ", " << p.y;
    app.m_pActiveEngine = nullptr;
    app.m_bEngineReady = 0;
}
