// The fixed figures: names used whole by member, digit and sex, corpses, the slime's own
// values, and the facing fixed at making through every sequence.
#include <gtest/gtest.h>

#include <memory>

#include "Tarsen/animations/CGameAnimationType4000.h"
#include "support/AnimationFixture.h"

namespace {

const BYTE TYPE4000_COLORS[7] = {10, 11, 12, 13, 14, 15, 16};

// The cast is unchecked, so the id must be one of 0x4xxx for which Create builds this class.
std::unique_ptr<CGameAnimationType4000> MakeType4000(WORD nId, WORD nDirection = 0)
{
    return std::unique_ptr<CGameAnimationType4000>(
        static_cast<CGameAnimationType4000*>(CGameAnimationType::Create(nId, TYPE4000_COLORS, nDirection)));
}

} // namespace

class CGameAnimationType4000Test : public CAnimationFixture {
protected:
    // The suffix is empty because these names are used whole. The 80 cycles hold five groups of 16
    // facings, which covers the highest group the sequence test asks for.
    void SetUp() override
    {
        CAnimationFixture::SetUp();
        for (const char* pszName : {"SNOMC", "SNOWC", "SNOMM", "SNOWM", "SSIMC", "SSIWC", "SSIMS", "SSIMM", "SSIWM",
                                    "SHMCM", "MSPLG1", "LHMC", "LHFC", "LFAM", "LDMF", "LEMF", "LEFF", "LIMC"})
            AddCells({pszName, {""}, 80, 3, 4, 4, 2, 2, 0});
        Load();
    }
};

TEST_F(CGameAnimationType4000Test, MembersFollowTheTable)
{
    struct Row {
        WORD nId;
        const char* pszCell;
        BYTE nGore;
        BOOL bCorpseKept;
        BOOL bFalseColor;
    };
    // The third digit changes some names and not others: 0x4100 and 0x4110 give SSIMC and SSIWC,
    // while 0x4101 and 0x4111 both give SSIMS. 0x42F3 shows that a high third digit still finds a
    // name.
    const Row aRows[] = {
        {0x4000, "SNOMC", 255, FALSE, TRUE}, {0x4010, "SNOWC", 255, FALSE, TRUE}, {0x4012, "SNOWM", 0, FALSE, TRUE},
        {0x4100, "SSIMC", 255, FALSE, TRUE}, {0x4110, "SSIWC", 255, FALSE, TRUE}, {0x4111, "SSIMS", 255, FALSE, TRUE},
        {0x4101, "SSIMS", 255, FALSE, TRUE}, {0x4112, "SSIWM", 0, FALSE, TRUE},   {0x42F3, "SHMCM", 0, FALSE, TRUE},
        {0x4300, "MSPLG1", 255, FALSE, FALSE}, {0x4400, "LHMC", 0, TRUE, TRUE},   {0x4417, "LHFC", 0, TRUE, TRUE},
        {0x4510, "LFAM", 0, TRUE, TRUE},     {0x4600, "LDMF", 0, TRUE, TRUE},     {0x4710, "LEFF", 0, TRUE, TRUE},
        {0x4800, "LIMC", 0, TRUE, TRUE},
        // Outside the table: reported, no name.
        {0x4001, "", 0, TRUE, TRUE},         {0x4103, "", 0, TRUE, TRUE},         {0x4900, "", 0, TRUE, TRUE},
    };
    for (const Row& r : aRows) {
        SCOPED_TRACE(::testing::Message() << std::hex << r.nId);
        auto p = MakeType4000(r.nId);
        EXPECT_EQ(CellName(p->m_bodyCell), CString(r.pszCell));
        EXPECT_EQ(p->GetGoreColor(), r.nGore);
        EXPECT_EQ(p->IsCorpseKept(), r.bCorpseKept);
        EXPECT_EQ(p->IsFalseColored(), r.bFalseColor);
        // No figure here moves or makes a sound when it falls, and that includes the ids that have
        // no name.
        EXPECT_EQ(p->GetMoveScale(), 0);
        EXPECT_TRUE(p->GetFallSound().IsEmpty());
    }
    auto pSlime = MakeType4000(0x4300);
    EXPECT_EQ(pSlime->GetBoundingBox()->left, -24);
    EXPECT_EQ(pSlime->GetBoundingBox()->bottom, 18);
    EXPECT_EQ(pSlime->GetPersonalSpace(), 5);
    EXPECT_EQ(pSlime->GetBloodColor(), 45);
}

TEST_F(CGameAnimationType4000Test, TheFacingStaysThroughEverySequence)
{
    // Direction 5 is given at making and is not halved, as each group has 16 facings.
    auto p = MakeType4000(0x4000, 5);
    struct Case {
        WORD nSequence, nResult, nGroup;
    };
    // The rows run in order on one object, so order matters at the end: sequences 0 and 16 are
    // returned unchanged and keep group 4, which sequence 9 chose just before. Sequences 10 and 8
    // fall back to 7.
    const Case aCases[] = {{4, 4, 2},  {10, 7, 0}, {8, 7, 0},  {2, 2, 0},   {6, 6, 1}, {1, 1, 3},
                           {5, 5, 3},  {17, 17, 3}, {9, 9, 4}, {0, 0, 4},   {16, 16, 4}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nSequence);
        EXPECT_EQ(p->SetSequence(c.nSequence), c.nResult);
        // For example, group 2 at facing 5 is cycle 2 * 16 + 5 = 37.
        EXPECT_EQ(p->m_currentVidCell->m_nCurrentSequence, c.nGroup * 16 + 5);
    }
    // Turning to 12 changes nothing: the cycle remains 4 * 16 + 5 = 69 and no mirroring begins.
    p->SetDirection(12);
    EXPECT_EQ(p->m_currentVidCell->m_nCurrentSequence, 4 * 16 + 5);
    EXPECT_FALSE(p->IsMirrored());
    // A new sequence after the turn still lands on facing 5 (2 * 16 + 5 = 37), so the direction
    // passed to SetDirection was not kept for later use either.
    p->SetSequence(CGameAnimationType::SEQ_DAMAGE);
    EXPECT_EQ(p->m_currentVidCell->m_nCurrentSequence, 37);
}
