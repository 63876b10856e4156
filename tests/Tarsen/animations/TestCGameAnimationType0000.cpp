// The effect bodies: names, shadows and start cycles by member, the flames' hand-over to
// their looping group, sequences ignored, the union frame rectangle and the smoke puff's
// translucency.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "Tarsen/animations/CGameAnimationType0000.h"
#include "support/AnimationFixture.h"

namespace {

// Checks the effect bodies that Create builds for ids from 0x0000 to 0x0900. SetUp describes
// made-up cells and loads them; the tests then build bodies through Make and read their members
// directly. One test compares a table of ids, one steps the flames frame by frame, and one
// compares rectangles and translucency values worked out by hand. The expected numbers rest on the
// cell sizes and cycle counts given in SetUp, so changing those moves the results.
const BYTE COLORS[7] = {10, 11, 12, 13, 14, 15, 16};

// The caller owns the body. The static_cast is unchecked, so an id given here must be one that
// Create answers with this class.
std::unique_ptr<CGameAnimationType0000> Make(WORD nId, WORD nDirection = 0)
{
    return std::unique_ptr<CGameAnimationType0000>(
        static_cast<CGameAnimationType0000*>(CGameAnimationType::Create(nId, COLORS, nDirection)));
}

} // namespace

class CGameAnimationType0000Test : public CAnimationFixture {
protected:
    void SetUp() override
    {
        CAnimationFixture::SetUp();
        // Eighteen cycles of 3 frames leave room for the flames: their looping group begins at
        // cycle 9 and adds a folded direction of at most 8, so 17 is the highest cycle needed.
        for (const char* pszName : {"SPFLAMES", "SPCHUNKS", "SPBLOOD", "SPSMPUFF", "SKLH", "GLPHWRDH", "STNKCLDD",
                                    "GREASEH", "GREASED", "WEBENTH", "WEBENTD"})
            AddCells({pszName, {""}, 18, 3, 10, 20, 5, 18, 0});
        AddCells({"SPSHADOW", {""}, 1, 3, 16, 6, 8, 3, 0});
        Load();
    }
};

TEST_F(CGameAnimationType0000Test, MembersNameTheirCellsShadowsAndStarts)
{
    struct Row {
        WORD nId;
        const char* pszCell;
        bool bShadow;
        int nCycle; // -1: drawn at random
        BYTE nKeepTint, nSmoke, nBrightest, nGlyph;
    };
    const Row aRows[] = {
        {0x0000, "SPFLAMES", false, 0, 1, 0, 1, 0}, {0x0100, "SPCHUNKS", true, -1, 0, 0, 0, 0},
        {0x0200, "SPBLOOD", true, 0, 0, 0, 0, 0},   {0x0230, "SPBLOOD", true, 3, 0, 0, 0, 0},
        {0x0240, "SPBLOOD", true, 4, 0, 0, 0, 0},   {0x0250, "", false, 0, 0, 0, 0, 0},
        {0x0305, "SPSMPUFF", false, 5, 0, 1, 0, 0}, {0x0400, "SKLH", true, -1, 0, 0, 0, 0},
        {0x0410, "GLPHWRDH", true, -1, 0, 0, 0, 1}, {0x0420, "", false, 0, 0, 0, 0, 0},
        {0x0500, "STNKCLDD", false, 1, 1, 0, 0, 0}, {0x0610, "STNKCLDD", false, 0, 1, 0, 0, 0},
        {0x0700, "GREASEH", false, 0, 0, 0, 0, 0},  {0x0710, "GREASED", false, 0, 0, 0, 0, 0},
        {0x0810, "WEBENTD", false, 0, 0, 0, 0, 0},  {0x0900, "", false, 0, 0, 0, 0, 0},
    };
    for (const Row& r : aRows) {
        SCOPED_TRACE(::testing::Message() << std::hex << r.nId);
        auto p = Make(r.nId, 2);
        EXPECT_EQ(CellName(p->m_mainCell), CString(r.pszCell));
        EXPECT_EQ(p->m_shadowVidCell != nullptr, r.bShadow);
        // Built with direction 2, a flame starts in cycle 2 and not in the 0 of its row, so group
        // 0x00 is left to the flames test. A -1 has no fixed start to compare.
        if (r.nCycle >= 0 && (r.nId & 0x0F00) != 0)
            EXPECT_EQ(p->m_mainCell.m_nCurrentSequence, r.nCycle);
        if (r.bShadow) {
            EXPECT_EQ(p->m_shadowCell.m_nCurrentSequence, 0);
            // Holds for random starts too: whichever frame the body drew, its shadow must show the
            // same one.
            EXPECT_EQ(p->m_shadowCell.m_nCurrentFrame, p->m_mainCell.m_nCurrentFrame);
        }
        EXPECT_EQ(std::make_tuple(p->m_keepTint, p->m_smokeBlend, p->m_brightest, p->m_glyph),
                  std::make_tuple(r.nKeepTint, r.nSmoke, r.nBrightest, r.nGlyph));
        EXPECT_EQ(p->GetGoreColor(), 255);
        EXPECT_TRUE(p->GetFallSound().IsEmpty());
        EXPECT_FALSE(p->IsAffectedByLighting());
        EXPECT_TRUE(p->IsFalseColored());
        // Sequences are ignored.
        const WORD nCycle = p->m_mainCell.m_nCurrentSequence;
        EXPECT_EQ(p->SetSequence(CGameAnimationType::SEQ_WALK), CGameAnimationType::SEQ_READY);
        EXPECT_EQ(p->m_mainCell.m_nCurrentSequence, nCycle);
    }
    // Chunks draw their start from the cell's cycles and frames.
    std::set<WORD> aCycles;
    // One random start proves nothing, so forty bodies are built: more than 5 different cycles
    // rules out a fixed start, and the highest must stay below the cell's 18.
    for (int i = 0; i < 40; ++i)
        aCycles.insert(Make(0x0100)->m_mainCell.m_nCurrentSequence);
    EXPECT_GT(aCycles.size(), 5u);
    EXPECT_LT(*aCycles.rbegin(), 18);
}

TEST_F(CGameAnimationType0000Test, FlamesLightOnceThenLoopByTheirDirection)
{
    for (WORD d : {0, 3, 12}) {
        SCOPED_TRACE(d);
        auto p = Make(0x0000, d);
        // Direction 12 folds to 16 - 12 = 4 and is mirrored, so its six steps read (4,0) to (4,2)
        // and then (13,0) to (13,2).
        const WORD nFirst = d > 8 ? 16 - d : d;
        EXPECT_EQ(p->m_mainCell.m_nCurrentSequence, nFirst);
        EXPECT_EQ(p->IsMirrored(), d > 8);
        std::vector<std::pair<WORD, SHORT>> aSeen;
        for (int i = 0; i < 6; ++i) {
            aSeen.emplace_back(p->m_mainCell.m_nCurrentSequence, p->GetCurrentFrame());
            p->IncrementFrame();
        }
        const WORD nLoop = (WORD)(9 + nFirst);
        const std::vector<std::pair<WORD, SHORT>> aRule = {{nFirst, 0}, {nFirst, 1}, {nFirst, 2},
                                                           {nLoop, 0},  {nLoop, 1},  {nLoop, 2}};
        EXPECT_EQ(aSeen, aRule);
        // The looping group stays: its end is the creature's to start again.
        p->IncrementFrame();
        EXPECT_EQ(p->m_mainCell.m_nCurrentSequence, nLoop);
        // Turning while it loops keeps the looping group.
        p->SetDirection(4);
        EXPECT_EQ(p->m_mainCell.m_nCurrentSequence, 9 + 4);
    }
    // Colour changes never reach an effect.
    auto pWeb = Make(0x0800);
    const RGBQUAD before = pWeb->m_palette.GetPalette()[4];
    pWeb->SetColorRange(0, 30);
    pWeb->SetColorEffect(1, 0, RGB(1, 2, 3), 10);
    EXPECT_EQ(pWeb->m_palette.GetPalette()[4].rgbRed, before.rgbRed);
    EXPECT_EQ(pWeb->m_mainCell.m_cColorEffects.m_nRangeMask, 0u);
}

TEST_F(CGameAnimationType0000Test, FrameRectUnitesTheShadowAndSmokeTranslucencyFitsAByte)
{
    // Main 10 x 20 about (5, 18); shadow 16 x 6 about (8, 3).
    struct Case {
        WORD nId;
        LONG nHeight;
        RECT rFrame;
        POINT ptCenter;
    };
    // The smoke puff has no shadow, and height leaves its rectangle alone. For 0x0200 the main
    // cell spans y -18 to 2 and the shadow -3 to 3, which makes 21. Height 10 lifts the main
    // cell's top to -28, making 31; height -20 drops it to 2 to 22, making 3 + 22 = 25. The
    // centre's y stays at the main cell's 18 throughout.
    const Case aCases[] = {
        {0x0300, 0, {0, 0, 10, 20}, {5, 18}},  {0x0300, 30, {0, 0, 10, 20}, {5, 18}},
        {0x0200, 0, {0, 0, 16, 21}, {8, 18}},  {0x0200, 10, {0, 0, 16, 31}, {8, 18}},
        {0x0200, -20, {0, 0, 16, 25}, {8, 18}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.nId << std::dec << " height " << c.nHeight);
        auto p = Make(c.nId);
        RECT r{};
        POINT pt{};
        p->GetCurrentFrameRect(r, pt, c.nHeight);
        EXPECT_EQ(std::make_tuple(r.left, r.top, r.right, r.bottom),
                  std::make_tuple(c.rFrame.left, c.rFrame.top, c.rFrame.right, c.rFrame.bottom));
        EXPECT_EQ(std::make_pair(pt.x, pt.y), std::make_pair(c.ptCenter.x, c.ptCenter.y));
    }
    // The pairs fit 128 + value / 2, rounded down: 2 gives 129, 128 gives 192, and 255 gives 128 +
    // 127 = 255, the most a BYTE holds.
    const std::pair<BYTE, BYTE> aValues[] = {{0, 128}, {1, 128}, {2, 129}, {128, 192}, {254, 255}, {255, 255}};
    for (const auto& v : aValues)
        EXPECT_EQ(CGameAnimationType0000::SmokeTranslucency(v.first), v.second) << (int)v.first;
}
