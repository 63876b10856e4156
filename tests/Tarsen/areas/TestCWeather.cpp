// The weather: a storm's stages in ticks, the session's rules, a new storm replacing the old,
// the particle field following the view, thunder by rain stage, the jagged bolt, and a jump
// of the clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CWeather.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "sarnic/video/CVideo.h"
#include "support/GameApp.h"
#include "support/TestWorld.h"
#include "support/VideoFixture.h"

namespace {

// A visible outdoor area with the weather flag, the "Weather" setting on, the clock running
// at tick 1000, and the weather of a world screen of its own.
class CWeatherWorld {
public:
    // Start depends on what is set here: with the "Weather" setting off, for one, it starts
    // nothing. The application is pointed at this screen because the message handler is given no
    // weather and has to reach it that way.
    explicit CWeatherWorld(CTestWorld::Mode mode = CTestWorld::Mode::SinglePlayer)
    {
        world.SetMode(mode);
        pArea = world.AddArea("AR0100", 2000, 1500, true);
        pArea->m_pGame = &world.Game();
        pArea->m_header.m_areaType = CGAMEAREA_TYPE_WEATHER;
        world.Game().m_cOptions.m_bWeather = 1;
        world.Game().m_worldTime.m_gameTime = 1000;
        world.Game().m_worldTime.m_active = 1;
        world.App().m_pScreenWorld = &screen;
    }
    // The screen is destroyed before the world, as members go in reverse order. The storm is
    // stopped and the application's pointer cleared first, so that the world never holds a pointer
    // to a dead screen.
    ~CWeatherWorld()
    {
        screen.m_cWeather.Stop(nullptr, 0);
        world.App().m_pScreenWorld = nullptr;
    }
    CWeather& Weather() { return screen.m_cWeather; }
    // Returns a reference to the game clock, so a test moves time by assigning to it. The weather
    // notices only when Update or OnTimeCompressed is called.
    DWORD& Now() { return world.Game().m_worldTime.m_gameTime; }

    CTestWorld world;
    CScreenWorld screen;
    CGameArea* pArea = nullptr;
};

// One observed change of the storm, stamped with its tick. The comparison lets a whole history be
// checked at once, and the stream operator makes a mismatch readable.
struct StageChange {
    DWORD nTick;
    WORD nKind;
    WORD nStage;
    BYTE bRising;
    bool operator==(const StageChange& o) const
    {
        return nTick == o.nTick && nKind == o.nKind && nStage == o.nStage && bRising == o.bRising;
    }
};

std::ostream& operator<<(std::ostream& os, const StageChange& c)
{
    // bRising is a BYTE, which a stream would print as a character, hence the cast to int.
    return os << "{" << c.nTick << " kind " << c.nKind << " stage " << c.nStage << " rising " << (int)c.bRising << "}";
}

} // namespace

TEST(CWeather, AStormRunsItsStagesInTicks)
{
    struct Case { const char* pszName; WORD nKind; };
    const Case aCases[] = {{"rain", CWeather::KIND_RAIN}, {"snow", CWeather::KIND_SNOW}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CWeatherWorld w;
        CWeather& weather = w.Weather();
        const DWORD T = w.Now();
        weather.Start(w.pArea, T, c.nKind);
        // The length is picked anew for each storm, so the expected ticks are written in terms of
        // D. It covers the full stage only; the 900 added to the end is three rising and three
        // falling stages of 150 ticks.
        const DWORD D = weather.m_nDuration;
        EXPECT_GE(D, 5400u);
        EXPECT_LT(D, 6300u);
        EXPECT_EQ(weather.m_nStormEnd, T + 900 + D);
        std::vector<StageChange> aChanges;
        // The starting state is the baseline and is not recorded, so the first entry is the step
        // to stage 4.
        WORD nKind = weather.m_nKind, nStage = weather.m_nStage;
        BYTE bRising = weather.m_bRising;
        WORD nMostDrawn = 0;
        // The clock moves one tick per update, so each change is caught on its exact tick. The
        // limit lies 100 ticks past the expected end, which lets a storm that never ends fail
        // instead of looping on.
        for (DWORD t = T + 1; t <= T + 1000 + D; ++t) {
            w.Now() = t;
            weather.Update();
            nMostDrawn = std::max(nMostDrawn, c.nKind == CWeather::KIND_RAIN ? weather.m_cRain.m_nDensity
                                                                              : weather.m_cSnow.m_nDensity);
            if (weather.m_nKind != nKind || weather.m_nStage != nStage || weather.m_bRising != bRising) {
                nKind = weather.m_nKind, nStage = weather.m_nStage, bRising = weather.m_bRising;
                aChanges.push_back({t, nKind, nStage, bRising});
            }
            if (nKind == CWeather::KIND_NONE)
                break;
        }
        const WORD K = c.nKind;
        // With D at 5400 the changes fall at 150, 300, 450, 5850, 6000, 6150 and 6300 ticks after
        // the start. Stage 0 occurs twice, rising and falling, and only bRising tells them apart.
        EXPECT_EQ(aChanges, (std::vector<StageChange>{{T + 150, K, 4, 1},
                                                       {T + 300, K, 8, 1},
                                                       {T + 450, K, 12, 1},
                                                       {T + 450 + D, K, 8, 0},
                                                       {T + 600 + D, K, 4, 0},
                                                       {T + 750 + D, K, 0, 0},
                                                       {T + 900 + D, CWeather::KIND_NONE, 0, 0}}));
        EXPECT_EQ(nMostDrawn, CWeatherField::PARTICLES);
        EXPECT_EQ(weather.m_rgbSky, CWeather::SKY_CLEAR);
        EXPECT_EQ(w.pArea->m_cViewport.m_rgbBase, CWeather::SKY_CLEAR);
        // Both particle arrays must be released once the storm is over, whichever kind it was.
        EXPECT_EQ(weather.m_cRain.m_pRainDrops, nullptr);
        EXPECT_EQ(weather.m_cSnow.m_pSnowFlakes, nullptr);
    }
}

TEST(CWeather, TheViewportSeesTheSkyAndTheRainStage)
{
    CWeatherWorld w;
    CWeather& weather = w.Weather();
    // This is set before Start because the storm's lightning is settled there: the next check
    // reads it before any update has run.
    w.pArea->m_header.m_lightningProbability = 70;
    weather.Start(w.pArea, w.Now(), CWeather::KIND_RAIN);
    EXPECT_EQ(weather.m_nLightning, 0xC0);
    const COrvanith& view = w.pArea->m_cViewport;
    const DWORD T = w.Now();
    // Stage 4 begins at T + 150, so the loop ends one tick after that change.
    for (DWORD t = T + 1; t <= T + 151; ++t) {
        w.Now() = t;
        weather.Update();
    }
    EXPECT_EQ(weather.m_nStage, 4);
    EXPECT_EQ(view.m_rgbBase, CWeather::SKY_STORM);
    EXPECT_EQ(view.m_nRainStage, 4);
    EXPECT_EQ(view.m_nLightningKind, 0xC0);
    EXPECT_EQ(view.m_nRequestedRainTiles, 1);
}

TEST(CWeather, ANewStormReplacesTheOld)
{
    CWeatherWorld w;
    CWeather& weather = w.Weather();
    weather.Start(w.pArea, w.Now(), CWeather::KIND_RAIN);
    // Without this check, the null expected after the second Start could also mean that the drops
    // were never allocated.
    ASSERT_NE(weather.m_cRain.m_pRainDrops, nullptr);
    weather.Start(w.pArea, w.Now(), CWeather::KIND_SNOW);
    EXPECT_EQ(weather.m_nKind, CWeather::KIND_SNOW);
    EXPECT_EQ(weather.m_cRain.m_pRainDrops, nullptr);
    EXPECT_NE(weather.m_cSnow.m_pSnowFlakes, nullptr);
    // With the setting off nothing starts, and a storm already running is gone.
    w.world.Game().m_cOptions.m_bWeather = 0;
    weather.Start(w.pArea, w.Now(), CWeather::KIND_RAIN);
    EXPECT_EQ(weather.m_nKind, CWeather::KIND_NONE);
}

TEST(CWeather, SessionsLetTheHostDecide)
{
    {
        CWeatherWorld host(CTestWorld::Mode::Host);
        host.Weather().Start(host.pArea, host.Now(), CWeather::KIND_RAIN);
        // A host's storm has the fixed shortest length, where single player gets anything from
        // 5400 to 6299.
        EXPECT_EQ(host.Weather().m_nDuration, 5400u);
        // Rain, stage 0, no lightning, rising: 0x0101.
        EXPECT_EQ(host.world.NetworkCalls(), (std::vector<std::string>{"Ww to all 0101"}));
        EXPECT_EQ(host.Weather().GetPacked(), 0x0101);
    }
    CWeatherWorld client(CTestWorld::Mode::Client);
    CWeather& weather = client.Weather();
    // On a client Start does nothing, even with the setting on and a suitable area. Only a message
    // from the host brings weather.
    weather.Start(client.pArea, client.Now(), CWeather::KIND_RAIN);
    EXPECT_EQ(weather.m_nKind, CWeather::KIND_NONE);
    CTarsenMessage& messages = client.world.App().m_cTarsenMessage;
    // The first byte holds stage and kind together, 0x0E being 12 for the stage plus 2 for snow.
    // The second is 0 for falling, where a rising storm has 1.
    const BYTE aFull[] = {0x0E, 0x00}; // snow, stage 12, falling
    EXPECT_FALSE(messages.OnWeather(1, aFull, sizeof(aFull))); // not from the host
    EXPECT_FALSE(messages.OnWeather(0, aFull, 1));             // short
    // Refused messages must leave the weather untouched, not half applied.
    EXPECT_EQ(weather.m_nKind, CWeather::KIND_NONE);
    EXPECT_TRUE(messages.OnWeather(0, aFull, sizeof(aFull)));
    EXPECT_EQ(weather.m_nKind, CWeather::KIND_SNOW);
    EXPECT_EQ(weather.m_nStage, 12);
    EXPECT_EQ(weather.m_bRestartNeeded, 0);
    EXPECT_NE(weather.m_cSnow.m_pSnowFlakes, nullptr);
    // Joining in the middle of a storm fills the field at once instead of building it up through
    // the stages.
    EXPECT_EQ(weather.m_cSnow.m_nDensity, CWeatherField::PARTICLES);
    EXPECT_EQ(client.pArea->m_cViewport.m_nSnowStage, 12);
    // The client has sent nothing, neither for its own Start nor in answer to the host, so weather
    // travels one way.
    EXPECT_EQ(client.world.NetworkCalls(), std::vector<std::string>{});
}

TEST(CWeather, TheFieldFollowsTheView)
{
    CWeatherWorld w;
    CWeather& weather = w.Weather();
    weather.Start(w.pArea, w.Now(), CWeather::KIND_RAIN);
    weather.m_nStage = 4;
    w.world.Game().m_worldTime.m_active = 0; // the view moves; the drops stand still
    // The field was laid out before this move, so drops left where they were could not all lie in
    // the new view.
    w.pArea->m_cViewport.m_nViewX = 700;
    const LONG nWidth = CVideo::SCREENWIDTH;
    ++w.Now();
    weather.Update();
    int nInside = 0;
    for (int i = 0; i < CWeatherField::PARTICLES; ++i) {
        // Drop positions are fixed-point, and dividing by CVIDPARTICLE_ONE gives area pixels. The
        // loop visits every slot of the array, not just the m_nDensity drops being drawn.
        const LONG nX = weather.m_cRain.m_pRainDrops[i].m_nX / CVIDPARTICLE_ONE;
        nInside += nX >= 700 && nX < 700 + nWidth;
    }
    EXPECT_EQ(nInside, CWeatherField::PARTICLES);
    EXPECT_EQ(weather.m_cRain.m_rArea.left, 700);
}

TEST(CWeather, ThunderIsLouderInAHeavierRain)
{
    CWeatherWorld w;
    COrvanith& view = w.pArea->m_cViewport;
    struct Case { WORD nStage; int nLow; };
    // Each stage has a band of ten volumes: 40 to 49 at stage 0, 50 to 59 at 4, 80 to 89 at 8 and
    // 90 to 99 at 12.
    const Case aCases[] = {{0, 40}, {4, 50}, {8, 80}, {12, 90}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nStage);
        // The volume varies within its band, so several rounds are played for each stage.
        for (int nRound = 0; nRound < 8; ++nRound) {
            view.m_nFlashCountdown = 0; // the last flash is over
            view.SetWeatherState(CWeather::SKY_STORM, CWeather::KIND_RAIN, c.nStage, 0xC0);
            view.StartLightningBolt(300, 200);
            view.Update();
            EXPECT_GE(view.m_nThunderVolume, c.nLow);
            EXPECT_LT(view.m_nThunderVolume, c.nLow + 10);
            EXPECT_EQ(view.m_rgbRain, 0xFFFFFFu);
            EXPECT_GE(view.m_nFlashCountdown, 1);
            EXPECT_LE(view.m_nFlashCountdown, 15);
        }
    }
}

TEST(CWeather, JaggedLinesEndOnTheirPoints)
{
    struct Case { POINT from, to; size_t nPoints; };
    // The counts fit both ends plus one point per whole ten pixels of length: 3 gives 0 + 2, 100
    // gives 10 + 2, and 35 and 30 both give 3 + 2.
    const Case aCases[] = {
        {{0, 0}, {0, 3}, 2}, {{10, 100}, {10, 0}, 12}, {{0, 0}, {35, 5}, 5}, {{0, 0}, {30, 0}, 5},
    };
    for (const Case& c : aCases) {
        const std::vector<POINT> aPoints = COrvanith::BuildJaggedLine(c.from, c.to);
        ASSERT_EQ(aPoints.size(), c.nPoints);
        // The line runs from top to bottom whatever the argument order, so the second case starts
        // at (10, 0). On equal heights the first argument counts as the upper point.
        const POINT& upper = c.from.y <= c.to.y ? c.from : c.to;
        const POINT& lower = c.from.y <= c.to.y ? c.to : c.from;
        EXPECT_EQ(aPoints.front().x, upper.x);
        EXPECT_EQ(aPoints.front().y, upper.y);
        EXPECT_EQ(aPoints.back().x, lower.x);
        EXPECT_EQ(aPoints.back().y, lower.y);
    }
}

TEST(CWeather, AShortBoltIsDrawnStraightInThreeColours)
{
    CVideoFixture fixture(32);
    ASSERT_TRUE(fixture.Ok());
    AddGameAndCursor(GameApp(fixture));
    CVidMode& mode = fixture.Mode();
    COrvanith view;
    // Three pixels of height are too short for a bend, since such a line has only its two end
    // points. That makes the pixel positions predictable.
    view.DrawLightningBolt(CVIDORV_SURFACE_BACK, RECT{0, 0, 256, 192}, 100, 20, 100, 23, 0xFFFFFF, 0x00C8FF, 0x0032C8);
    auto pixel = [&](int x, int y) { return fixture.Pixel(CVIDORV_SURFACE_BACK, x, y) & 0xFFFFFF; };
    // Expected colours pass through the mode's brightness, contrast and pixel conversion, so they
    // compare equal to what was drawn. The mask drops the top byte on both sides.
    auto value = [&](COLORREF rgb) { return mode.ColorToPixel(mode.ApplyBrightnessContrast(rgb)) & 0xFFFFFF; };
    // Straight down x = 100: the core on the line, a wider stroke beside it, nothing further.
    EXPECT_EQ(pixel(100, 21), value(0xFFFFFF));
    int nWide = 0, nFar = 0;
    for (int x = 90; x <= 110; ++x) {
        const DWORD dw = pixel(x, 21);
        // Within three pixels of the line, either outer colour counts as the wider stroke. Beyond
        // that, any pixel that is not black counts as a stray.
        const bool bNear = x >= 97 && x <= 103;
        nWide += bNear && (dw == value(0x00C8FF) || dw == value(0x0032C8));
        nFar += !bNear && dw != 0;
    }
    EXPECT_GE(nWide, 2);
    EXPECT_EQ(nFar, 0);
}

TEST(CWeather, AClockJumpPutsTheStormInTheStageTheClockSaysOrEndsIt)
{
    struct Case {
        const char* pszName;
        DWORD nJump;
        WORD nKind;
        WORD nStage;
    };
    // Started at 1000: rising stages of 150 ticks each, then the full stage.
    const Case aCases[] = {
        {"into the full stage", 500, CWeather::KIND_RAIN, 12},
        {"within the first stage", 100, CWeather::KIND_RAIN, 0},
        {"past the storm's end", 20000, CWeather::KIND_NONE, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CWeatherWorld w;
        CWeather& weather = w.Weather();
        weather.Start(w.pArea, w.Now(), CWeather::KIND_RAIN);
        // The clock is moved first and the weather told afterwards by how much. 500 ticks lie past
        // the 450 of rising, 100 lie inside the first stage, and 20000 exceed even the longest
        // storm of 900 + 6299.
        w.Now() += c.nJump;
        weather.OnTimeCompressed(c.nJump);
        EXPECT_EQ(weather.m_nKind, c.nKind);
        EXPECT_EQ(weather.m_nStage, c.nStage);
        if (c.nKind != CWeather::KIND_NONE) {
            // The jump is not progress within the stage.
            EXPECT_EQ(weather.m_nLastUpdate, w.Now());
            EXPECT_EQ(weather.m_nProgress, 0u);
        }
    }
}
