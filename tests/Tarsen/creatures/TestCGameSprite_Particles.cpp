// A creature's particle emitters as the creature asks for them: drawn behind or in front of
// the figure by their direction while active, stepped by its tick and deleted once finished,
// and gone with it when it leaves its area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "support/DrawingWorld.h"

using Trace = std::vector<std::string>;

namespace {

CRecordingParticle* AddEmitter(CDrawingWorld& w, CGameSprite& sprite, BYTE nDirection, WORD nFirst, WORD nSecond = 0)
{
    CRecordingParticle* pEmitter = new CRecordingParticle(w.m_asTrace, nDirection, nFirst, nSecond);
    sprite.m_visualEffects.emplace_back(pEmitter);
    return pEmitter;
}

} // namespace

TEST(CGameSprite, ParticlesDrawBehindAndInFrontByTheirDirection)
{
    CDrawingWorld w;
    CGameSprite& sprite = w.Add();
    sprite.m_nMirrorImages = 1;
    sprite.m_derivedStats.m_dwStateBits = (1u << 4) | (1u << 2);
    for (BYTE nDirection : {3, 4, 12, 13, 0, 15})
        AddEmitter(w, sprite, nDirection, 5);
    CRecordingParticle* pSecondOnly = AddEmitter(w, sprite, 8, 0, 3);
    CRecordingParticle* pSpent = AddEmitter(w, sprite, 6, 0, 0);
    w.Draw(sprite);
    // Behind: before the mirror images; in front: after the last overlay, in list order.
    EXPECT_EQ(w.m_asTrace, (Trace{"particle 4", "particle 12", "particle 8", "body 275,200", "overlay 4", "body 300,200",
                                  "splash", "overlay 2", "particle 3", "particle 13", "particle 0", "particle 15"}));
    EXPECT_EQ(pSecondOnly->m_nRenderSurface, CVIDORV_SURFACE_BACK);
    EXPECT_EQ(pSpent->m_nRenders, 0);

    // A creature that is not drawn draws none of its particles.
    sprite.m_nSeenCounter = 0;
    w.Draw(sprite);
    EXPECT_TRUE(w.m_asTrace.empty());
}

TEST(CGameSprite, ItsTickStepsEveryEmitterAndDeletesTheFinishedOnes)
{
    CDrawingWorld w;
    CGameSprite& sprite = w.Add();
    const int nLiving = CParticleEmitter::s_nLiving;
    CRecordingParticle* pTwoTicks = AddEmitter(w, sprite, 0, 2);
    AddEmitter(w, sprite, 0, 0);
    CRecordingParticle* pThreeTicks = AddEmitter(w, sprite, 0, 1, 3);

    // A stopped clock leaves them alone.
    w.m_world.SetClock(1000, false);
    sprite.AIUpdate();
    EXPECT_EQ(pTwoTicks->m_nUpdates, 0);
    w.m_world.SetClock(1000, true);

    sprite.AIUpdate();
    ASSERT_EQ(sprite.m_visualEffects.size(), 2u);
    EXPECT_EQ(sprite.m_visualEffects[0].get(), pTwoTicks);
    EXPECT_EQ(sprite.m_visualEffects[1].get(), pThreeTicks);
    EXPECT_EQ(pTwoTicks->m_nUpdates, 1);
    EXPECT_EQ(pThreeTicks->m_nUpdates, 1);
    EXPECT_EQ(CParticleEmitter::s_nLiving, nLiving + 2);
    sprite.AIUpdate();
    ASSERT_EQ(sprite.m_visualEffects.size(), 1u);
    EXPECT_EQ(pThreeTicks->m_nUpdates, 2);
    // Active through its second counter alone, it still draws.
    w.Draw(sprite);
    EXPECT_EQ(pThreeTicks->m_nRenders, 1);
    sprite.AIUpdate();
    EXPECT_TRUE(sprite.m_visualEffects.empty());
    EXPECT_EQ(CParticleEmitter::s_nLiving, nLiving);
}

TEST(CGameSprite, EmittersLeaveWithTheCreature)
{
    CDrawingWorld w;
    const int nLiving = CParticleEmitter::s_nLiving;
    // Moving on to another area, it is kept; its emitters are not.
    CGameSprite& moving = w.Add();
    AddEmitter(w, moving, 0, 5);
    AddEmitter(w, moving, 8, 5);
    moving.m_bDeleteOnRemove = FALSE;
    moving.RemoveFromArea();
    EXPECT_TRUE(moving.m_visualEffects.empty());
    EXPECT_EQ(CParticleEmitter::s_nLiving, nLiving);

    // Withdrawn and deleted at once, it takes them along.
    CGameSprite& withdrawn = w.Add(128, POINT{400, 200});
    AddEmitter(w, withdrawn, 0, 5);
    withdrawn.RemoveAndDelete();
    EXPECT_EQ(CParticleEmitter::s_nLiving, nLiving);
}

TEST(CGameSprite, TheBloodOfAHitIsTheSplashOfItsKindAndABurstBodysScatterNeedsTheGoreSwitch)
{
    struct Case {
        const char* pszName;
        SHORT nKind;
        int bSwitch; // "Brell 2000"
        const char* pszSplash; // null: none
        size_t nEmitters;
    };
    const Case aCases[] = {
        {"a death's spray", 3, 0, "BLOODL", 0},
        {"a heavy blow's", 4, 0, "BLOODM", 0},
        {"a light blow's", 5, 0, "BLOODS", 0},
        {"a critical hit's", 6, 1, "BLOODCR", 0},
        {"a bursting body without the switch", 7, 0, nullptr, 0},
        {"a bursting body with it", 7, 1, nullptr, 1},
    };
    std::vector<fixtures::AnimationCells> aCells;
    for (const char* pszCell : {"BLOODS", "BLOODM", "BLOODL", "BLOODCR"})
        aCells.push_back(fixtures::AnimationCells{pszCell, {""}, 1, 3, 4, 4, 2, 2, 0x60, 2});
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CDrawingWorld w(aCells);
        w.m_world.Game().m_cOptions.m_bHiddenSwitch = c.bSwitch;
        CGameSprite& sprite = w.Add();
        sprite.PlayDamageVisual(12, c.nKind);
        EXPECT_EQ(sprite.m_nSplashCountdown != 0, c.pszSplash != nullptr);
        if (c.pszSplash != nullptr)
            EXPECT_EQ(sprite.m_splashCell.m_cResCell.GetResRef(), CResRef(c.pszSplash));
        ASSERT_EQ(sprite.m_visualEffects.size(), c.nEmitters);
        if (c.nEmitters != 0)
            EXPECT_EQ(sprite.m_visualEffects[0]->GetDirection(), 12);
    }
}
