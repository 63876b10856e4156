// Particle clouds in an area: their first particles by type, their fall and their end, and
// their shades from "SPRKLCLR" with its hostile cells.
#include "Tarsen/projectiles/CParticle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "platform/Random.h"
#include "sarnic/video/CVidParticle.h"
#include "support/TestWorld.h"

namespace {

// "SPRKLCLR" row r holds RGB(r, c, 7) in column c, but for the cells the test replaces.
CRuleTableSet SparkleColors(CTestWorld& world, const std::vector<std::pair<int, std::string>>& aCells = {})
{
    CRuleTableSet rules = world.Rules();
    rules.Present("SPRKLCLR", "RGB(1,1,1)");
    for (int r = 0; r < 12; ++r) {
        std::vector<std::string> aRow;
        for (int c = 0; c < 5; ++c) {
            std::string sCell = "RGB(" + std::to_string(r) + "," + std::to_string(c) + ",7)";
            for (const auto& [nAt, sText] : aCells)
                if (nAt == r * 5 + c)
                    sCell = sText;
            aRow.push_back(sCell);
        }
        rules.Row("SPRKLCLR", std::to_string(r), aRow);
    }
    return rules;
}

COLORREF Rgb(int r, int g, int b)
{
    return (COLORREF)(r | (g << 8) | (b << 16));
}

} // namespace

TEST(CParticle, CloudsLiveTheirCourse)
{
    CTestWorld world;
    world.UseRules(SparkleColors(world));
    CGameArea* pArea = world.AddArea("AR0001");
    CrtSrand(7);

    // A trail at the ground loses every particle on its first update, and itself.
    CParticle* pTrail = new CParticle(1, CParticle::TYPE_TRAIL, 25);
    pTrail->AddToArea(pArea, POINT{200, 200}, 0, CGameObject::LIST_FRONT);
    const LONG nTrail = pTrail->GetId();
    EXPECT_EQ(pTrail->GetParticleCount(), CPARTICLE_EMISSION);
    pTrail->AIUpdate();
    EXPECT_EQ(world.Get(nTrail), nullptr);

    // A sparkle adds 14 a tick for its 25 emissions, then only falls.
    CParticle* pSparkle = new CParticle(1, CParticle::TYPE_SPARKLE, 25);
    pSparkle->AddToArea(pArea, POINT{200, 200}, 200, CGameObject::LIST_FRONT);
    for (int n = 1; n <= 26; ++n) {
        pSparkle->AIUpdate();
        ASSERT_EQ(pSparkle->GetParticleCount(), CPARTICLE_EMISSION * (1 + std::min(n, 25))) << n;
    }

    // An explosion makes 42, along three vectors about its direction from the origin, and
    // ignores its emissions.
    CParticle* pBurst = new CParticle(1, CParticle::TYPE_EXPLOSION, 25);
    pBurst->m_ptSprayOrigin = POINT{200, 100}; // above: it sprays down the screen
    pBurst->AddToArea(pArea, POINT{200, 200}, 40, CGameObject::LIST_FRONT);
    ASSERT_EQ(pBurst->GetParticleCount(), 3 * CPARTICLE_EMISSION);
    EXPECT_EQ(pBurst->GetParticle(0)->m_nVX, 700);
    EXPECT_EQ(pBurst->GetParticle(14)->m_nVX, 0);
    EXPECT_EQ(pBurst->GetParticle(14)->m_nVY, 1000);
    EXPECT_EQ(pBurst->GetParticle(28)->m_nVX, -700);
    pBurst->AIUpdate();
    EXPECT_EQ(pBurst->GetParticleCount(), 3 * CPARTICLE_EMISSION);
}

TEST(CParticle, ShadesComeFromTheColoursRow)
{
    struct Case {
        const char* pszName;
        WORD nColor;
        std::vector<std::pair<int, std::string>> aCells;
        COLORREF aShades[5];
    };
    const COLORREF white = 0xFFFFFF;
    const Case aCases[] = {
        {"colour 1 is row 5", 1, {}, {Rgb(5, 0, 7), Rgb(5, 1, 7), Rgb(5, 2, 7), Rgb(5, 3, 7), Rgb(5, 4, 7)}},
        {"colour 12 is row 11", 12, {}, {Rgb(11, 0, 7), Rgb(11, 1, 7), Rgb(11, 2, 7), Rgb(11, 3, 7), Rgb(11, 4, 7)}},
        {"colour 0 names no row", 0, {}, {white, white, white, white, white}},
        {"colour 13 names no row", 13, {}, {white, white, white, white, white}},
        {"a channel above 255", 2, {{1, "RGB(300,0,0)"}}, {Rgb(0, 0, 7), white, Rgb(0, 2, 7), Rgb(0, 3, 7), Rgb(0, 4, 7)}},
        {"a cell that is no colour", 2, {{2, "red"}}, {Rgb(0, 0, 7), Rgb(0, 1, 7), white, Rgb(0, 3, 7), Rgb(0, 4, 7)}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        world.UseRules(SparkleColors(world, c.aCells));
        CParticle cloud(c.nColor, CParticle::TYPE_TRAIL, 0);
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(cloud.GetShade(i), c.aShades[i - 1]) << i;
    }
}
