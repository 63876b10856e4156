// The gliding piece: its lifetime and what walls do to it.
#include <gtest/gtest.h>

#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/creatures/CGameSpriteEffect.h"
#include "Tarsen/creatures/CGameSpriteEffectBurst.h"
#include "Tarsen/creatures/CGameSpriteEffectDirected.h"
#include "support/DrawingWorld.h"

TEST(CGameSpriteEffectDirected, APieceOfLifetimeZeroLivesAsLongAsItsSequence)
{
    CDrawingWorld w;
    // Position and velocity carry 10 fractional bits here, so 300 << 10 is the map coordinate 300.
    CGameSpriteEffectDirected* pPiece = CGameSpriteEffectDirected::Create(
        256, g_aPieceColors, CResRef(), w.m_pArea, {300 << 10, 200 << 10}, 0, {0, 0}, 0, 0, 0);
    ASSERT_NE(pPiece, nullptr);
    // A sequence of known length replaces the piece's own animation, which then owns the new
    // object. With 3 steps, the piece must outlast two updates and be gone after the third.
    pPiece->m_animation.reset(new CSteppingAnimation(0x6000, 3));
    const LONG nId = pPiece->GetId();
    pPiece->AIUpdate();
    pPiece->AIUpdate();
    // Stops the test if the piece went early, since the next update goes through pPiece.
    ASSERT_NE(w.m_world.Get<CGameSpriteEffectDirected>(nId), nullptr);
    pPiece->AIUpdate();
    EXPECT_EQ(w.m_world.Get<CGameSpriteEffectDirected>(nId), nullptr);
}

TEST(CGameSpriteEffectDirected, ObstaclesBounceEndOrHideAPiece)
{
    struct Case {
        const char* pszName;
        BYTE nMode;
        bool bAlive;
        bool bVisible;
        LONG nVelocityX;
    };
    // The visibility and velocity of "vanish" are not read, as no piece is left to ask.
    const Case aCases[] = {
        {"bounce", 0, true, true, -(16 << 10)},
        {"vanish", 1, false, false, 0},
        {"hide", 2, true, false, 16 << 10},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CDrawingWorld w;
        // The piece starts at x 300 and moves 16 in an update, so the first one takes it to the
        // obstacle at 316.
        SetOneTerrain(w, 316, 200, '0');
        CGameSpriteEffectDirected* pPiece = CGameSpriteEffectDirected::Create(
            256, g_aPieceColors, CResRef(), w.m_pArea, {300 << 10, 200 << 10}, 0, {16 << 10, 0}, 50, 0, c.nMode);
        ASSERT_NE(pPiece, nullptr);
        const LONG nId = pPiece->GetId();
        pPiece->AIUpdate();
        // Looked up again by id, because in mode 1 pPiece no longer points to a living piece.
        CGameSpriteEffectDirected* pLeft = w.m_world.Get<CGameSpriteEffectDirected>(nId);
        ASSERT_EQ(pLeft != nullptr, c.bAlive);
        if (pLeft != nullptr) {
            EXPECT_EQ(pLeft->m_bVisible != 0, c.bVisible);
            EXPECT_EQ(pLeft->m_velocity.x, c.nVelocityX);
        }
    }
}
