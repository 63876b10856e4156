// The burrowing monster: below ground and up, the sequence table of each state with the
// holes following the body, and what each state lets the area do with it.
#include <gtest/gtest.h>

#include <memory>

#include "Tarsen/animations/CGameAnimationType3000.h"
#include "support/AnimationFixture.h"

namespace {

const BYTE TYPE3000_COLORS[7] = {10, 11, 12, 13, 14, 15, 16};

// The static_cast is unchecked and holds because the id is fixed at 0x3000. The default direction
// 2 is halved to facing 1, which is why the cycle checks below add 1.
std::unique_ptr<CGameAnimationType3000> MakeType3000(WORD nDirection = 2)
{
    return std::unique_ptr<CGameAnimationType3000>(
        static_cast<CGameAnimationType3000*>(CGameAnimationType::Create(0x3000, TYPE3000_COLORS, nDirection)));
}

} // namespace

class CGameAnimationType3000Test : public CAnimationFixture {
protected:
    // Each body name has a hole name with a D before the G. Body and hole get different sizes and
    // centres, so the frame rectangle can show that both are counted. The cells must be added
    // before Load.
    void SetUp() override
    {
        CAnimationFixture::SetUp();
        AddCells({"MAKH", {"G1", "G2", "G3", "G1E", "G2E", "G3E"}, 40, 3, 10, 20, 5, 18, 0});
        AddCells({"MAKH", {"DG1", "DG2", "DG3", "DG1E", "DG2E", "DG3E"}, 40, 3, 16, 6, 8, 3, 1});
        Load();
    }
};

TEST_F(CGameAnimationType3000Test, UpAndDownChangeWhatTheAreaMayDo)
{
    auto p = MakeType3000();
    struct State {
        BOOL bUp;
        BYTE nMoveScale;
        LONG nBoxRight;
    };
    auto expect = [&](const State& s) {
        EXPECT_EQ(p->IsTargetable(), s.bUp);
        EXPECT_EQ(p->GetMoveScale(), s.nMoveScale);
        EXPECT_EQ(p->GetMoveScaleDefault(), s.nMoveScale);
        EXPECT_EQ(p->GetBoundingBox()->right, s.nBoxRight);
        EXPECT_EQ(p->GetBoundingBox()->left, -s.nBoxRight);
    };
    // Below ground the monster moves at scale 6, has a box of no width and cannot be targeted.
    // Above ground it stands still, is targetable and its box reaches 24 to each side.
    const State below{FALSE, 6, 0}, up{TRUE, 0, 24};
    expect(below);
    // Sequence 14 brings the monster up and 15 takes it down. The three checks run on one object,
    // so the last one also shows that going down undoes all that coming up changed.
    EXPECT_EQ(p->SetSequence(14), 14);
    expect(up);
    EXPECT_EQ(p->SetSequence(15), 15);
    expect(below);
    EXPECT_EQ(p->GetGoreColor(), 255);
    EXPECT_EQ(p->GetPersonalSpace(), 5);
    EXPECT_FALSE(p->IsFalseColored());
    // The string starts as "x", so a call that handed it back untouched would fail.
    CString sName("x");
    EXPECT_TRUE(p->GetRangeResRef(sName, 0).IsEmpty());
    // Colour ranges change nothing; effects reach the body, never the hole.
    p->SetColorRange(0, 30);
    p->SetColorEffect(0, 0, RGB(10, 20, 30), 0);
    EXPECT_EQ(p->m_currentVidCell->GetTintColor(), RGB(10, 20, 30));
    EXPECT_EQ(p->m_currentVidCellHole->GetTintColor(), 0xFFFFFFu);
}

TEST_F(CGameAnimationType3000Test, EachStateHasItsSequenceTable)
{
    struct Case {
        BOOL bUp;
        WORD nSequence, nResult;
        const char* pszBody;
        WORD nGroup;
        BOOL bUpAfter;
    };
    // The same number can give different results in the two states. Sequence 15 takes an upright
    // monster down but below ground falls back to 7, and 14 does the reverse. Attacks 11 to 13
    // return 0 and use MAKHG3 only when up; below, 11 also falls back to 7.
    const Case aCases[] = {
        {FALSE, 5, 5, "MAKHG1", 0, FALSE},   {FALSE, 9, 9, "MAKHG1", 0, FALSE},   {FALSE, 10, 10, "MAKHG1", 0, FALSE},
        {FALSE, 17, 17, "MAKHG1", 0, FALSE}, {FALSE, 14, 14, "MAKHG2", 1, TRUE},  {FALSE, 6, 6, "MAKHG2", 0, FALSE},
        {FALSE, 11, 7, "MAKHG2", 0, FALSE},  {FALSE, 2, 7, "MAKHG2", 0, FALSE},   {FALSE, 15, 7, "MAKHG2", 0, FALSE},
        {TRUE, 1, 1, "MAKHG1", 1, TRUE},     {TRUE, 5, 5, "MAKHG1", 1, TRUE},     {TRUE, 9, 9, "MAKHG1", 0, TRUE},
        {TRUE, 11, 0, "MAKHG3", 0, TRUE},    {TRUE, 13, 0, "MAKHG3", 0, TRUE},    {TRUE, 12, 0, "MAKHG3", 1, TRUE},
        {TRUE, 15, 15, "MAKHG2", 2, FALSE},  {TRUE, 3, 3, "MAKHG1", 3, TRUE},     {TRUE, 10, 7, "MAKHG1", 3, TRUE},
        {TRUE, 14, 7, "MAKHG1", 3, TRUE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(::testing::Message() << (c.bUp ? "up" : "below") << " sequence " << c.nSequence);
        auto p = MakeType3000();
        // A new figure starts below ground, so the upper state is reached through sequence 14. The
        // assert stops the test if that fails, because the row would then be checked against the
        // wrong state.
        if (c.bUp) {
            ASSERT_EQ(p->SetSequence(14), 14);
        }
        EXPECT_EQ(p->SetSequence(c.nSequence), c.nResult);
        EXPECT_EQ(CellName(*p->m_currentVidCell), CString(c.pszBody));
        // The last two characters of the body name give the hole's name: "MAKHG2" yields "G2" and
        // so "MAKHDG2".
        EXPECT_EQ(CellName(*p->m_currentVidCellHole), CString("MAKHD") + CString(c.pszBody).Right(2));
        // A group holds eight facings, so group 2 at facing 1 is cycle 2 * 8 + 1 = 17. The hole
        // must be on the same cycle and frame as the body.
        EXPECT_EQ(p->m_currentVidCell->m_nCurrentSequence, c.nGroup * 8 + 1);
        EXPECT_EQ(p->m_currentVidCellHole->m_nCurrentSequence, c.nGroup * 8 + 1);
        EXPECT_EQ(p->m_currentVidCellHole->m_nCurrentFrame, p->m_currentVidCell->m_nCurrentFrame);
        EXPECT_EQ(p->m_isUp, c.bUpAfter);
    }
    // Refused values keep the state and the cells; frames step together.
    auto p = MakeType3000();
    // These values are returned as they came, unlike a sequence that falls back to 7, so the
    // return value alone does not show that nothing was played.
    for (WORD s : {0, 16, 18}) {
        EXPECT_EQ(p->SetSequence(s), s);
        EXPECT_FALSE(p->m_isUp);
    }
    p->SetSequence(CGameAnimationType::SEQ_WALK);
    p->IncrementFrame();
    EXPECT_EQ(p->m_currentVidCellHole->m_nCurrentFrame, 1);
    RECT r{};
    POINT pt{};
    // The rectangle takes the larger reach on each side of the common centre: left max(5, 8) = 8,
    // up max(18, 3) = 18, right max(5, 8) = 8, down max(2, 3) = 3. That makes 16 wide and 21 high.
    p->GetCurrentFrameRect(r, pt, 0);
    // Body 10 x 20 about (5, 18), hole 16 x 6 about (8, 3).
    EXPECT_EQ(std::make_pair(pt.x, pt.y), std::make_pair((LONG)8, (LONG)18));
    EXPECT_EQ(std::make_pair(r.right, r.bottom), std::make_pair((LONG)16, (LONG)21));
}
