// The weather pass in the OpenGL mode: it ends by laying the video mode's fade over the
// screen, which the 2D modes do through the palette instead.
#include <gtest/gtest.h>

#include "Tarsen/areas/COrvanith.h"
#include "support/Video3dFixture.h"

namespace {

using CWeather3d = CVideo3dFixture;

TEST_F(CWeather3d, RenderWeatherLaysTheFadeLast)
{
    COrvanith view;
    view.SetViewportRect(RECT{0, 0, 64, 48});
    struct Case { const char* pszName; BYTE nFade; int nValue; };
    const Case aCases[] = {
        {"full brightness draws nothing", CVidMode::FADE_MAX, 255},
        {"half way is half dark", (BYTE)(CVidMode::FADE_MAX / 2), 128},
        {"black at 0", 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        Clear(1, 1, 1);
        m_pMode->m_nFade = c.nFade;
        view.RenderWeather(m_pMode, 0);
        // The layer covers the whole screen, not just the viewport.
        EXPECT_NEAR(Read(10, 10).r, c.nValue, 2);
        EXPECT_NEAR(Read(CVideo::SCREENWIDTH - 1, CVideo::SCREENHEIGHT - 1).b, c.nValue, 2);
    }
    m_pMode->m_nFade = CVidMode::FADE_MAX;
}

} // namespace
