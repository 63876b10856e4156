// The bouncing piece: landing, walls and the end of its lifetime.
#include <gtest/gtest.h>

#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/creatures/CGameSpriteEffect.h"
#include "Tarsen/creatures/CGameSpriteEffectBurst.h"
#include "Tarsen/creatures/CGameSpriteEffectDirected.h"
#include "support/DrawingWorld.h"

TEST(CGameSpriteEffect, APieceLandingOnTerrainTwelveEndsThere)
{
    CDrawingWorld w;
    SetOneTerrain(w, 300, 200, 'C');
    CGameSpriteEffect* pPiece =
        CGameSpriteEffect::Create(256, g_aPieceColors, CResRef(), w.m_pArea, {300, 200}, {0, 0}, -1, 0, 128, 32);
    ASSERT_NE(pPiece, nullptr);
    const LONG nId = pPiece->GetId();
    pPiece->AIUpdate(); // still in the air: -1, speed -1
    ASSERT_NE(w.m_world.Get<CGameSpriteEffect>(nId), nullptr);
    pPiece->AIUpdate(); // lands
    EXPECT_EQ(w.m_world.Get<CGameSpriteEffect>(nId), nullptr);
}

TEST(CGameSpriteEffect, APieceBouncesOffAWallAndLandsInTheEnd)
{
    CDrawingWorld w;
    SetOneTerrain(w, 316, 200, '0');
    CGameSpriteEffect* pPiece =
        CGameSpriteEffect::Create(256, g_aPieceColors, CResRef(), w.m_pArea, {300, 200}, {16, 0}, -50, 0, 2, 1);
    ASSERT_NE(pPiece, nullptr);
    pPiece->AIUpdate();
    EXPECT_EQ(pPiece->m_velocity.x, -16);
    EXPECT_EQ(pPiece->m_pos.x, 316 - 32);
    EXPECT_EQ(pPiece->m_nSoundsDue, 1u);
    // It falls, bounces three times, comes to rest and lives out its lifetime of 2.
    const LONG nId = pPiece->GetId();
    int nTicks = 0;
    while (w.m_world.Get<CGameSpriteEffect>(nId) != nullptr && nTicks < 500) {
        pPiece->AIUpdate();
        ++nTicks;
    }
    EXPECT_LT(nTicks, 500);
}
