// The flying birds: the member table, the walk's draw between the two flight groups, the
// sequences that keep or become Ready, and the always-mirrored east.
#include <gtest/gtest.h>

#include <memory>

#include "Tarsen/animations/CGameAnimationTypeD000.h"
#include "support/AnimationFixture.h"

namespace {

const BYTE TYPED000_COLORS[7] = {10, 11, 12, 13, 14, 15, 16};

// The cast to the derived class is unchecked, so nId has to be one for which Create builds a
// CGameAnimationTypeD000. The returned pointer owns the object.
std::unique_ptr<CGameAnimationTypeD000> MakeTypeD000(WORD nId, WORD nDirection = 0)
{
    return std::unique_ptr<CGameAnimationTypeD000>(
        static_cast<CGameAnimationTypeD000*>(CGameAnimationType::Create(nId, TYPED000_COLORS, nDirection)));
}

} // namespace

class CGameAnimationTypeD000Test : public CAnimationFixture {
protected:
    void SetUp() override
    {
        CAnimationFixture::SetUp();
        // Each prefix gets one cell of 18 cycles with 3 frames each: two flight groups of nine
        // directions.
        for (const char* pszPrefix : {"AEAG", "AGUL", "AVUL", "ABIR"})
            AddCells({pszPrefix, {"G1"}, 18, 3, 4, 4, 2, 2, 0});
        Load();
    }
};

TEST_F(CGameAnimationTypeD000Test, MembersFollowTheTable)
{
    struct Row {
        WORD nId;
        const char* pszCell;
        BYTE nMoveScale;
    };
    // 0xD500 is the row without a cell: it expects an empty name and a move scale of 0, and is the
    // one row that must be false-coloured.
    const Row aRows[] = {{0xD000, "AEAGG1", 8}, {0xD100, "AGULG1", 8}, {0xD200, "AVULG1", 8},
                         {0xD310, "ABIRG1", 8}, {0xD400, "ABIRG1", 8}, {0xD500, "", 0}};
    for (const Row& r : aRows) {
        SCOPED_TRACE(::testing::Message() << std::hex << r.nId);
        auto p = MakeTypeD000(r.nId);
        EXPECT_EQ(CellName(p->m_bodyCell), CString(r.pszCell));
        EXPECT_EQ(p->GetMoveScale(), r.nMoveScale);
        EXPECT_EQ(p->GetGoreColor(), 255);
        EXPECT_TRUE(p->GetFallSound().IsEmpty());
        EXPECT_EQ(p->IsFalseColored(), r.pszCell[0] == '\0');
        EXPECT_EQ(p->GetListType(), 2);
        EXPECT_FALSE(p->IsAffectedByLighting());
        EXPECT_FALSE(p->IsCorpseKept());
        EXPECT_EQ(p->GetPathSmooth(), 1);
    }
}

TEST_F(CGameAnimationTypeD000Test, WalkDrawsItsFlightGroup)
{
    struct Case {
        WORD nId;
        int nMin, nMax; // walks of 600 that take group 0
    };
    // The windows centre on 100 and 200 of 600 walks, a sixth and a third. They reach 40 and 50
    // either way, more than four standard deviations of independent draws, so chance alone hardly
    // fails them. 0xD400 must not take group 0 at all.
    const Case aCases[] = {{0xD400, 0, 0}, {0xD300, 60, 140}, {0xD000, 150, 250}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.nId);
        auto p = MakeTypeD000(c.nId, 3);
        int nGroup0 = 0;
        for (int i = 0; i < 600; ++i) {
            EXPECT_EQ(p->SetSequence(CGameAnimationType::SEQ_WALK), CGameAnimationType::SEQ_WALK);
            nGroup0 += p->m_currentSequenceGroup == 0;
            // Direction 3 gives cycle 3 in group 0 and 12 in group 1.
            ASSERT_EQ(p->m_currentVidCell->m_nCurrentSequence, p->m_currentSequenceGroup * 9 + 3);
        }
        EXPECT_GE(nGroup0, c.nMin);
        EXPECT_LE(nGroup0, c.nMax);
    }
}

TEST_F(CGameAnimationTypeD000Test, SequencesKeepTheGroupAndMirrorEast)
{
    auto p = MakeTypeD000(0xD000, 12);
    EXPECT_TRUE(p->IsMirrored());
    // Direction 12 is drawn as its mirror image 16 - 12 = 4, so group 1 shows cycle 13.
    EXPECT_EQ(p->m_currentVidCell->m_nCurrentSequence, 1 * 9 + 4);
    struct Case {
        WORD nSequence, nResult;
    };
    const Case aCases[] = {{2, 2},  {3, 3},  {7, 7},  {9, 9},  {1, 7},  {4, 7},  {5, 7},  {6, 7},  {8, 7},
                           {11, 7}, {15, 7}, {17, 7}, {0, 0},  {16, 16}, {18, 18}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nSequence);
        // Steps off frame 0 first, so that the 0 expected below shows that SetSequence rewinds.
        p->IncrementFrame();
        EXPECT_EQ(p->SetSequence(c.nSequence), c.nResult);
        EXPECT_EQ(p->m_currentSequenceGroup, 1);
        EXPECT_EQ(p->GetCurrentFrame(), 0);
    }
    // 8 is the last direction of a group and is not mirrored: cycle 9 + 8 = 17, the last of the
    // 18.
    p->SetDirection(8);
    EXPECT_FALSE(p->IsMirrored());
    EXPECT_EQ(p->m_currentVidCell->m_nCurrentSequence, 1 * 9 + 8);
}
