// A creature bursting into chunks: its pieces, colours and figure.
#include <gtest/gtest.h>

#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/creatures/CGameSpriteEffect.h"
#include "Tarsen/creatures/CGameSpriteEffectBurst.h"
#include "Tarsen/creatures/CGameSpriteEffectDirected.h"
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
    // Type 2: seven body parts and a large blood splash.
    CDrawingWorld w({fixtures::AnimationCells{"BLOODL", {""}, 1, 3, 4, 4, 2, 2, 0x60, 2}});
    CGameSprite& sprite = w.Add();
    sprite.BurstIntoChunks(2);
    EXPECT_EQ(PiecesInArea<CGameSpriteEffect>(w).size(), 7u);
    EXPECT_NE(sprite.m_nSplashCountdown, 0);
}
