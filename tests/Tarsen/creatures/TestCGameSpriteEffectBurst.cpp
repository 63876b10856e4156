// The burst controller: its ring of rays and the pieces it sends.
#include <gtest/gtest.h>

#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/creatures/CGameSpriteEffect.h"
#include "Tarsen/creatures/CGameSpriteEffectBurst.h"
#include "Tarsen/creatures/CGameSpriteEffectDirected.h"
#include "support/DrawingWorld.h"

TEST(CGameSpriteEffectBurst, ABurstOfRadiusOneTakesOneStep)
{
    // A radius smaller than the speed still gives one step. Below, 100 / 8 = 12.5 comes out as 13.
    EXPECT_EQ(CGameSpriteEffectBurst::GetStepCount(1, 8), 1);
    EXPECT_EQ(CGameSpriteEffectBurst::GetStepCount(100, 0), 1); // no division by a speed of 0
    EXPECT_EQ(CGameSpriteEffectBurst::GetStepCount(100, 8), 13);
    CDrawingWorld w;
    CGameSpriteEffectBurst* pBurst = CGameSpriteEffectBurst::Create(0, g_aPieceColors, w.m_pArea, {300, 200}, 1, 8, 0, 0);
    ASSERT_NE(pBurst, nullptr);
    EXPECT_EQ(pBurst->m_nSteps, 1);
    EXPECT_GE(pBurst->m_aOctantLengths[0], 1);
    EXPECT_EQ(pBurst->m_aOctantLengths[0], pBurst->m_aOctantLengths[1]);
    // The two lengths belong to alternating octants, four of each. If both were 1, the ring would
    // have 4 * (1 + 1) = 8 rays.
    EXPECT_EQ(pBurst->m_aRays.size(), (size_t)4 * (pBurst->m_aOctantLengths[0] + pBurst->m_aOctantLengths[1]));
    // The last byte of each octant steps along both axes.
    EXPECT_EQ(pBurst->m_aPattern[(size_t)pBurst->m_aOctantLengths[0] - 1], 1);
}

TEST(CGameSpriteEffectBurst, ABurstOfTypeZeroSendsPiecesOfAnimationZeroAndLeavesNone)
{
    CDrawingWorld w;
    CGameSpriteEffectBurst* pBurst = CGameSpriteEffectBurst::Create(0, g_aPieceColors, w.m_pArea, {300, 200}, 64, 8, 0, 0);
    ASSERT_NE(pBurst, nullptr);
    EXPECT_EQ(pBurst->m_nPieceAnimation, 0);
    EXPECT_TRUE(PiecesInArea<CGameSpriteEffectDirected>(w).empty()); // no lingering piece
    // Taken while the burst surely exists; the burst may end inside its own update, after which
    // only the id may be used.
    const LONG nId = pBurst->GetId();
    // The lookup comes before each update, so pBurst is not touched once the world no longer knows
    // the id.
    for (int i = 0; i < 4 && w.m_world.Get<CGameSpriteEffectBurst>(nId) != nullptr; ++i)
        pBurst->AIUpdate();
    const std::vector<CGameSpriteEffectDirected*> aPieces = PiecesInArea<CGameSpriteEffectDirected>(w);
    // Without a piece the loop below would check nothing and still pass.
    ASSERT_FALSE(aPieces.empty());
    for (CGameSpriteEffectDirected* p : aPieces)
        EXPECT_EQ(p->m_animation->m_id, 0);
}
