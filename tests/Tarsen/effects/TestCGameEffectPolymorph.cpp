// Polymorph: the shape's look and statistics, read once, and the end of the shape.
#include "Tarsen/effects/CGameEffectPolymorph.h"

#include <gtest/gtest.h>

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/rules/CItem.h"
#include "support/ShapeEffectWorld.h"

// Lays effect 135 with the name of a creature file and checks what the effect pass copies from
// that shape into the derived statistics: ability values, disabled spell types, disabled buttons
// and the look. The copy is renewed by each pass, while the file is read and the look message sent
// only once. A shape that cannot be found leaves the creature as it was, and another form of the
// effect ends all shapes at once.
TEST(CGameEffectPolymorph, TakesTheShapesStatisticsAndLook)
{
    CShapeEffectWorld w;
    CGameSprite* pSprite = w.pTarget;
    CGameEffect* pEffect = CShapeEffectWorld::MakeNamed(135, "SHAPE", 0, 0);
    pEffect->m_duration = 60;
    pSprite->AddEffect(pEffect, 1, FALSE, TRUE);
    pSprite->ApplyEffectPass();
    const CDerivedStats& stats = pSprite->m_derivedStats;
    EXPECT_EQ(stats.GetStat(59), 1) << "polymorphed";
    EXPECT_EQ(stats.GetStat(36), 18);
    EXPECT_EQ(stats.GetStat(40), 17);
    EXPECT_EQ(stats.GetStat(41), 16);
    EXPECT_EQ(stats.m_aDisabledSpellTypes[0], 1);
    EXPECT_EQ(stats.m_aDisabledSpellTypes[1], 1);
    EXPECT_EQ(stats.m_aDisabledSpellTypes[2], 0);
    // Buttons 2 to 11 are disabled, while 0, 1, 12 and 13 at the two ends stay usable.
    for (int nButton = 0; nButton < 14; ++nButton)
        EXPECT_EQ(stats.m_aDisabledButtons[nButton], nButton >= 2 && nButton <= 11 ? 1 : 0) << nButton;
    ASSERT_NE(pSprite->m_animation, nullptr);
    const std::vector<std::string> asChanges = w.Sent("CMessageChangeAnimation");
    ASSERT_EQ(asChanges.size(), 1u);
    EXPECT_EQ(w.CountTimed(135), 1) << "the shape lasts as long as its effect";
}

TEST(CGameEffectPolymorph, PassesNeitherReadTheFileAgainNorTouchTheObjectTable)
{
    CShapeEffectWorld w;
    CGameSprite* pSprite = w.pTarget;
    CGameEffect* pEffect = CShapeEffectWorld::MakeNamed(135, "SHAPE", 0, 0);
    pEffect->m_duration = 600;
    pSprite->AddEffect(pEffect, 1, FALSE, TRUE);
    // Taken after the effect is laid, so only the passes are measured. Building a creature in the
    // object table during a pass would move the sequence on.
    const SHORT nSequence = w.world.Objects().GetCurrentSequence();
    for (int nPass = 0; nPass < 100; ++nPass) {
        // Raised again before each pass, so that all hundred run over effects marked as changed.
        pSprite->m_bEffectsChanged = TRUE;
        pSprite->ApplyEffectPass();
    }
    EXPECT_EQ(w.world.Objects().GetCurrentSequence(), nSequence) << "no creature entered the table";
    EXPECT_EQ(pSprite->m_derivedStats.GetStat(36), 18);
    EXPECT_EQ(w.Sent("CMessageChangeAnimation").size(), 1u) << "the look changes once";
    w.world.ExpectNoHolds();
}

TEST(CGameEffectPolymorph, EmptyResourceEndsEveryShapeAndDestroysSlot42)
{
    CShapeEffectWorld w;
    CGameSprite* pSprite = w.pTarget;
    // Two shapes are laid because ending just the first one found would pass with a single shape.
    for (int n = 0; n < 2; ++n) {
        CGameEffect* pShape = CShapeEffectWorld::MakeNamed(135, "SHAPE", 0, 0);
        pShape->m_duration = 60;
        pSprite->AddEffect(pShape, 1, FALSE, TRUE);
    }
    // The slot is filled by hand, as the SHAPE effects are not relied on to put an item there. Its
    // later null therefore comes from the ending.
    pSprite->m_equipment.m_items[42] = new CItem(CResRef("CLAWS"), 0, 0, 0, 0, 0);
    ASSERT_EQ(w.CountTimed(135), 2);
    pSprite->AddEffect(CShapeEffectWorld::MakeNamed(135, ""), 1, FALSE, TRUE);
    pSprite->ApplyEffectPass();
    EXPECT_EQ(w.CountTimed(135), 0);
    EXPECT_EQ(pSprite->m_equipment.m_items[42], nullptr);
    EXPECT_EQ(pSprite->m_derivedStats.GetStat(59), 0);
}

TEST(CGameEffectPolymorph, MissingShapeChangesNothing)
{
    CShapeEffectWorld w;
    CGameSprite* pSprite = w.pTarget;
    // A pass without any shape comes first, so that the strength kept for comparison is a computed
    // one.
    pSprite->ApplyEffectPass();
    const LONG nStrength = pSprite->m_derivedStats.GetStat(36);
    const SHORT nSequence = w.world.Objects().GetCurrentSequence();
    CGameEffect* pEffect = CShapeEffectWorld::MakeNamed(135, "NOSHAPE", 0, 0);
    pEffect->m_duration = 60;
    pSprite->AddEffect(pEffect, 1, FALSE, TRUE);
    pSprite->ApplyEffectPass();
    EXPECT_EQ(pSprite->m_derivedStats.GetStat(59), 0);
    EXPECT_EQ(pSprite->m_derivedStats.GetStat(36), nStrength);
    EXPECT_EQ(w.world.Objects().GetCurrentSequence(), nSequence);
    EXPECT_TRUE(w.Sent("CMessageChangeAnimation").empty());
}
