// A creature bursting into chunks, or spraying them at a gory death: its pieces, colours and
// figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/creatures/CGameSpriteEffect.h"
#include "Tarsen/creatures/CGameSpriteEffectBurst.h"
#include "Tarsen/creatures/CGameSpriteEffectDirected.h"
#include "Tarsen/projectiles/CParticleEmitter.h"
#include "sarnic/video/CVidParticle.h"
#include "support/DrawingWorld.h"

TEST(CGameSprite, BurstingIntoChunksThrowsTenToTwentyFivePieces)
{
    for (UINT nSeed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(nSeed);
        CDrawingWorld w;
        CrtSrand(nSeed);
        CGameSprite& sprite = w.Add();
        sprite.BurstIntoChunks(0);
        const std::vector<CGameSpriteEffect*> aPieces = PiecesInArea<CGameSpriteEffect>(w);
        EXPECT_GE(aPieces.size(), 10u);
        EXPECT_LE(aPieces.size(), 25u);
        for (CGameSpriteEffect* p : aPieces) {
            EXPECT_EQ(p->m_animation->m_id, 256);
            EXPECT_EQ(p->m_nLifetime, 128);
            EXPECT_LT(p->m_posZ, 0);
        }
        EXPECT_EQ(sprite.m_baseStats.U16(CCreatureFileBaseStats::ANIMATION_ID), 0);
        // Seven ranges, 0 to 6, all of the chunk colour.
        ASSERT_EQ(sprite.m_derivedStats.m_appliedColorRanges.GetCount(), 7);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(sprite.m_derivedStats.m_appliedColorRanges.GetAt(i).m_color, 71);
        EXPECT_EQ(sprite.m_posZ, -20);
    }
    // Type 2: seven body parts and the scatter of blood of a body that bursts, which only the
    // gore switch draws.
    for (int bSwitch : {0, 1}) {
        SCOPED_TRACE(bSwitch);
        CDrawingWorld w;
        w.m_world.Game().m_cOptions.m_bHiddenSwitch = bSwitch;
        CGameSprite& sprite = w.Add();
        sprite.BurstIntoChunks(2);
        EXPECT_EQ(PiecesInArea<CGameSpriteEffect>(w).size(), 7u);
        ASSERT_EQ(sprite.m_visualEffects.size(), (size_t)bSwitch);
        if (bSwitch) {
            // Drops thrown from within the figure's height (40), from a fifth of it up.
            const CParticleEmitter& burst = *sprite.m_visualEffects[0];
            ASSERT_GT(burst.GetDropCount(), 0);
            for (int i = 0; i < burst.GetDropCount(); ++i) {
                EXPECT_GE(burst.GetDrop(i)->m_nZ, 8 * CVIDPARTICLE_ONE);
                EXPECT_LE(burst.GetDrop(i)->m_nZ, 32 * CVIDPARTICLE_ONE);
            }
            EXPECT_EQ(sprite.m_nSplashCountdown, 0) << "no splash of a hit besides";
        }
    }
}

TEST(CGameSprite, AGorySprayThrowsTheFleshAndKeepsTheFigure)
{
    CDrawingWorld w;
    w.m_world.Game().m_cOptions.m_bHiddenSwitch = 1;
    CGameSprite& sprite = w.Add();
    sprite.SprayGore(2);
    const std::vector<CGameSpriteEffect*> aPieces = PiecesInArea<CGameSpriteEffect>(w);
    std::vector<WORD> aIds;
    for (CGameSpriteEffect* p : aPieces)
        aIds.push_back(p->m_animation->m_id);
    std::sort(aIds.begin(), aIds.end());
    EXPECT_EQ(aIds, (std::vector<WORD>{512, 512, 528, 544, 544, 576, 576}));
    EXPECT_EQ(sprite.m_visualEffects.size(), 1u);
    // The figure stays as it was: drawn, in its own colours, on the ground.
    EXPECT_EQ(sprite.m_baseStats.U16(CCreatureFileBaseStats::ANIMATION_ID), 0x6000);
    EXPECT_EQ(sprite.m_derivedStats.m_appliedColorRanges.GetCount(), 0);
    EXPECT_EQ(sprite.m_posZ, 0);
}
