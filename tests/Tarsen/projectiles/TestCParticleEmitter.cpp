// The blood emitter's drops by kind: their waves, landing and splashes, their lifetimes, the
// fountain on the ground and the scatter that ignores its facing.
#include "Tarsen/projectiles/CParticleEmitter.h"

#include <gtest/gtest.h>

#include "platform/Random.h"
#include "sarnic/video/CVidParticle.h"

TEST(CParticleEmitter, DropsFallLandAndSplash)
{
    // Every landing drop of kinds 3-5 splashes once for each of its five bounces.
    for (WORD nKind : {3, 4, 5}) {
        SCOPED_TRACE(nKind);
        CrtSrand(11);
        CParticleEmitter emitter(nullptr, 100, 100, 20, 4, nKind, 0);
        const int nDrops = emitter.GetDropCount();
        EXPECT_EQ(nDrops, nKind == 3 ? 20 + 16 + 12 + 8 + 4 : nKind == 4 ? 10 + 8 + 6 + 4 + 2 : 5 + 4 + 3 + 2 + 1);
        int nUpdates = 0;
        while (emitter.Update() && nUpdates < 2000)
            ++nUpdates;
        EXPECT_LT(nUpdates, 2000);
        EXPECT_EQ(emitter.GetSplashesMade(), 5 * nDrops);
    }
}

TEST(CParticleEmitter, DropsOfTheShortKindsExpireOnTheirSixteenthUpdate)
{
    for (WORD nKind : {0, 1, 2}) {
        SCOPED_TRACE(nKind);
        CrtSrand(3);
        CParticleEmitter emitter(nullptr, 100, 100, 2000, 0, nKind, 0); // far above the ground
        const int nDrops = emitter.GetDropCount();
        for (int n = 1; n <= 15; ++n)
            emitter.Update();
        EXPECT_EQ(emitter.GetDropCount(), nDrops);
        emitter.Update();
        EXPECT_LT(emitter.GetDropCount(), nDrops);
        for (int n = 17; n <= 20; ++n)
            emitter.Update();
        EXPECT_EQ(emitter.GetDropCount(), 0);
        EXPECT_EQ(emitter.GetSplashesMade(), 0);
    }
}

TEST(CParticleEmitter, FountainAndScatter)
{
    CrtSrand(5);
    CParticleEmitter fountain(nullptr, 100, 100, 50, 8, 6, 0);
    ASSERT_EQ(fountain.GetDropCount(), 6 + 5 + 4 + 3 + 2 + 1);
    for (int i = 0; i < fountain.GetDropCount(); ++i)
        EXPECT_EQ(fountain.GetDrop(i)->m_nZ, 0) << i;
    // Waves forty ticks apart: the last starts at 200.
    EXPECT_EQ(fountain.GetDrop(fountain.GetDropCount() - 1)->m_nStartTick, 200);

    // A scatter is the same whatever its facing.
    CrtSrand(9);
    CParticleEmitter down(nullptr, 300, 300, 0, 0, 7, 40);
    CrtSrand(9);
    CParticleEmitter up(nullptr, 300, 300, 0, 8, 7, 40);
    ASSERT_EQ(down.GetDropCount(), up.GetDropCount());
    EXPECT_EQ(down.GetSizeMode(), 2);
    EXPECT_EQ(down.GetDirtyRect().left, up.GetDirtyRect().left);
    EXPECT_EQ(down.GetDirtyRect().bottom, up.GetDirtyRect().bottom);
    for (int i = 0; i < down.GetDropCount(); ++i) {
        EXPECT_EQ(down.GetDrop(i)->m_nVX, up.GetDrop(i)->m_nVX);
        EXPECT_EQ(down.GetDrop(i)->m_nVY, up.GetDrop(i)->m_nVY);
        // Between 0.2 and 0.8 of the strength above the ground.
        EXPECT_GE(down.GetDrop(i)->m_nZ, 8 * CVIDPARTICLE_ONE);
        EXPECT_LE(down.GetDrop(i)->m_nZ, 32 * CVIDPARTICLE_ONE);
    }

    // A kind outside 0-7 makes nothing.
    CParticleEmitter none(nullptr, 100, 100, 0, 0, 8, 0);
    EXPECT_FALSE(none.IsActive());
}
