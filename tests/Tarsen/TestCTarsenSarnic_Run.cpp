// The main window's procedure as the game runs it, its threads pacing the frames: a close by
// the user is one question.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "sarnic/app/CEngine.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"
#include "platform/Window.h"

namespace {

// Closes the window the way its user does, on the second frame.
class CClosingEngine : public CEngine {
public:
    void OnSyncTick() override
    {
        if (++m_nFrames == 2)
            WindowSimulateUserClose(pSarnic->GetMainWnd()->GetSafeHwnd());
    }
    int m_nFrames = 0;
};

size_t CountOf(const std::string& sText, const std::string& sPart)
{
    size_t n = 0;
    for (size_t i = sText.find(sPart); i != std::string::npos; i = sText.find(sPart, i + 1))
        ++n;
    return n;
}

} // namespace

TEST(CTarsenSarnicRun, AUserCloseAsksTheQuestionOnce)
{
    // The run ends as if closed and confirmed after 20 frames.
    setenv("VKR2_EXIT_AFTER_FRAMES", "20", 1);
    CTestApplication app;
    unsetenv("VKR2_EXIT_AFTER_FRAMES");
    CTarsenSarnic& sarnic = GameApp(app);
    CClosingEngine engine;
    sarnic.m_lEngines.AddTail(&engine);
    sarnic.m_pStartEngine = &engine;
    // In a window, answered "No": the window stays, so a second close would ask again.
    sarnic.m_bFullScreen = sarnic.m_bFullScreenRequested = 0;
    setenv("VKR2_MESSAGEBOX_ANSWER", "7", 1);
    testing::internal::CaptureStderr();
    int nResult = sarnic.Run(nullptr, nullptr, "", 1);
    std::string sLog = testing::internal::GetCapturedStderr();
    unsetenv("VKR2_MESSAGEBOX_ANSWER");
    EXPECT_EQ(nResult, 0);
    EXPECT_EQ(CountOf(sLog, "MessageBox ["), 1u) << sLog;
}
