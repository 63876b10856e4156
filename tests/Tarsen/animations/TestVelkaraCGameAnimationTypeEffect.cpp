// The visual object's animation: cycles played in turn (staying on the last), at random,
// or once; the default cell without a name; sequences that never change the cycle.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Tarsen/animations/VelkaraCGameAnimationTypeEffect.h"
#include "support/AnimationFixture.h"

namespace {

using CEffect = VelkaraCGameAnimationTypeEffect;

// The name counts only together with bHasResRef, so both are set here; a test for the nameless
// case clears the flag again.
CEffect::Description Named(const char* pszName, BYTE nRandom, BYTE nOnce)
{
    CEffect::Description d;
    d.sResRef = pszName;
    d.bHasResRef = TRUE;
    d.nRandomCycle = nRandom;
    d.nPlayOnce = nOnce;
    return d;
}

} // namespace

class VelkaraCGameAnimationTypeEffectTest : public CAnimationFixture {
protected:
    // The base fixture comes first and Load last, after both cells have been added. SPARKLE has
    // three cycles of two frames, GREASEA a single frame.
    void SetUp() override
    {
        CAnimationFixture::SetUp();
        AddCells({"SPARKLE", {""}, 3, 2, 4, 4, 2, 2, 0});
        AddCells({"GREASEA", {""}, 1, 1, 4, 4, 2, 2, 0});
        Load();
    }
    // Each state is noted before the step, so the first entry is the starting state and the effect
    // ends one step beyond the last entry.
    static std::vector<std::pair<WORD, SHORT>> Play(CEffect& effect, int nSteps)
    {
        std::vector<std::pair<WORD, SHORT>> aSeen;
        for (int i = 0; i < nSteps; ++i) {
            aSeen.emplace_back(effect.m_cell.m_nCurrentSequence, effect.m_cell.m_nCurrentFrame);
            effect.IncrementFrame();
        }
        return aSeen;
    }
};

TEST_F(VelkaraCGameAnimationTypeEffectTest, CyclesPlayInTurnAtRandomOrOnce)
{
    CEffect sequential(Named("SPARKLE", 0, 0), 3);
    EXPECT_EQ(Play(sequential, 9), (std::vector<std::pair<WORD, SHORT>>{
                                       {0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {2, 0}, {2, 1}, {2, 0}}));
    // Whatever sequence is asked for, the answer is SEQ_READY, and the cycle reached by playing
    // stays.
    EXPECT_EQ(sequential.SetSequence(CGameAnimationType::SEQ_WALK), CGameAnimationType::SEQ_READY);
    EXPECT_EQ(sequential.m_cell.m_nCurrentSequence, 2);

    // Two frames last two steps: still visible after the first, gone after the second, with the
    // cycle unchanged.
    CEffect once(Named("SPARKLE", 0, 1), 0);
    Play(once, 1);
    EXPECT_EQ(once.m_visible, 1);
    Play(once, 1);
    EXPECT_EQ(once.m_visible, 0);
    EXPECT_EQ(once.m_cell.m_nCurrentSequence, 0);

    std::set<WORD> aCycles;
    CEffect random(Named("SPARKLE", 1, 0), 0);
    // Sixty steps leave room for about thirty plays of a two-frame cycle, enough for all three to
    // turn up.
    for (int i = 0; i < 60; ++i)
        aCycles.insert(Play(random, 1)[0].first);
    EXPECT_EQ(aCycles, (std::set<WORD>{0, 1, 2}));
}

TEST_F(VelkaraCGameAnimationTypeEffectTest, ADescriptionWithoutANameShowsTheDefaultCell)
{
    CEffect::Description d = Named("SPARKLE", 0, 0);
    // The name is still filled in, so this shows that the flag decides and not the text.
    d.bHasResRef = FALSE;
    CEffect effect(d, 12);
    EXPECT_EQ(CellName(effect.m_cell), CString("GREASEA"));
    EXPECT_TRUE(effect.m_resRef.IsEmpty());
    EXPECT_TRUE(effect.IsMirrored());
    EXPECT_FALSE(effect.IsAffectedByLighting());
    EXPECT_EQ(effect.GetGoreColor(), 255);
    EXPECT_EQ(effect.m_id, 0);
}
