// The three-resource monsters: the ogre's values, its sequence table over G1, G2 and G3
// with random starts, its mirroring by "Sprite Mirror"; the wyvern and the crawler with
// sixteen cycles a group, the walk's own mirrored cycle and their step sounds.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "Tarsen/animations/CGameAnimationType9000.h"
#include "Tarsen/animations/CGameAnimationTypeA000.h"
#include "support/AnimationFixture.h"

namespace {

// Drives figures whose pictures are spread over G1, G2 and G3, and checks which cell and cycle a
// sequence and a direction lead to. The 0x9000 figures count eight cycles to a group and the
// 0xA000 ones sixteen, so the same facing gives different columns. Cells sets the mirror option
// and loads the resources before a figure is created. Results that depend on a random draw are
// gathered in sets and compared as a whole.
const BYTE TYPE9000_COLORS[7] = {10, 11, 12, 13, 14, 15, 16};

// T names the class the caller wants to see; the cast does not check it. The 0xA000 ids are also
// requested as CGameAnimationType9000, so their class has to derive from it.
template <class T>
std::unique_ptr<T> MakeType9000(WORD nId, WORD nDirection = 0)
{
    return std::unique_ptr<T>(static_cast<T*>(CGameAnimationType::Create(nId, TYPE9000_COLORS, nDirection)));
}

} // namespace

class CGameAnimationType9000Test : public CAnimationFixture {
protected:
    // The E suffixes are the east-facing cells, used when mirroring is off. Both kinds are loaded,
    // so a test may change the setting later without loading again.
    void Cells(int nSpriteMirror)
    {
        g_nSpriteMirror = nSpriteMirror;
        for (const char* pszPrefix : {"MOGR", "MWYV", "MCAR"})
            AddCells({pszPrefix, {"G1", "G2", "G3", "G1E", "G2E", "G3E"}, 80, 3, 4, 4, 2, 2, 0});
        Load();
    }
};

// The rows without a prefix, 0x9100 and 0xA200, expect a move scale of 0 and a footstep interval
// of -1.
TEST_F(CGameAnimationType9000Test, MembersFollowTheTables)
{
    Cells(1);
    struct Row {
        WORD nId;
        const char* pszPrefix;
        BYTE nMoveScale;
        LONG nInterval;
        BYTE nSpace, nBlood, nGore;
        BOOL bFalseColor;
    };
    const Row aRows[] = {
        {0x9000, "MOGR", 6, 8, 5, 47, 0, TRUE},  {0x9100, "", 0, -1, 3, 47, 0, TRUE},
        {0xA000, "MWYV", 8, 8, 3, 47, 255, FALSE}, {0xA100, "MCAR", 6, 16, 5, 56, 255, FALSE},
        {0xA200, "", 0, -1, 3, 47, 0, TRUE},
    };
    for (const Row& r : aRows) {
        SCOPED_TRACE(::testing::Message() << std::hex << r.nId);
        auto p = MakeType9000<CGameAnimationType9000>(r.nId);
        CString sName;
        EXPECT_EQ(p->GetRangeResRef(sName, 0), CString(r.pszPrefix));
        EXPECT_EQ(p->GetMoveScale(), r.nMoveScale);
        EXPECT_EQ(p->GetFootstepInterval(), r.nInterval);
        EXPECT_EQ(p->GetPersonalSpace(), r.nSpace);
        EXPECT_EQ(p->GetBloodColor(), r.nBlood);
        EXPECT_EQ(p->GetGoreColor(), r.nGore);
        EXPECT_EQ(p->IsFalseColored(), r.bFalseColor);
        // Box and fall sound are compared just for the figures that have a prefix, as the three
        // share the same values.
        if (r.pszPrefix[0] != '\0') {
            EXPECT_EQ(p->GetBoundingBox()->right, 24);
            EXPECT_EQ(p->GetFallSound(), CString("FAL_03B"));
        }
    }
    // The ogre steps by the terrain; the wyvern never; the crawler by its own names.
    EXPECT_EQ(MakeType9000<CGameAnimationType9000>(0x9000)->GetWalkingSound(1).Left(7), CString("FS_Dirt"));
    EXPECT_TRUE(MakeType9000<CGameAnimationType9000>(0xA000)->GetWalkingSound(1).IsEmpty());
    auto pCrawler = MakeType9000<CGameAnimationType9000>(0xA100);
    // The crawler's names must not depend on the terrain, so the loop runs through 16 terrain
    // values. A hundred calls let the four variants show up, and a fifth name would fail the
    // comparison.
    std::set<std::string> aSteps;
    for (int i = 0; i < 100; ++i)
        aSteps.insert(pCrawler->GetWalkingSound((BYTE)(i % 16)).Str());
    EXPECT_EQ(aSteps, (std::set<std::string>{"WAL_13", "WAL_13a", "WAL_13b", "WAL_13c"}));
}

// A row holds id, sequence, expected result, cell and cycle. Facing 2 is column 1 of eight but
// column 2 of sixteen: sequence 4 is 1 * 8 + 1 = 9 on the ogre and 2 * 16 + 2 = 34 on the wyvern.
TEST_F(CGameAnimationType9000Test, SequencesPickResourceAndGroup)
{
    Cells(1);
    // The cycles of facing 2.
    ExpectSequenceRows({
        {0x9000, 2, 2, "MOGRG3", 0 * 8 + 1},   {0x9000, 4, 4, "MOGRG3", 1 * 8 + 1},
        {0x9000, 5, 5, "MOGRG3", 2 * 8 + 1},   {0x9000, 17, 17, "MOGRG3", 2 * 8 + 1},
        {0x9000, 9, 9, "MOGRG3", 3 * 8 + 1},   {0x9000, 6, 6, "MOGRG1", 0 * 8 + 1},
        {0x9000, 3, 3, "MOGRG1", 1 * 8 + 1},   {0x9000, 14, 7, "MOGRG1", 1 * 8 + 1},
        {0x9000, 10, 10, "MOGRG1", 2 * 8 + 1}, {0x9000, 11, 0, "MOGRG2", 0 * 8 + 1},
        {0x9000, 13, 0, "MOGRG2", 0 * 8 + 1},  {0x9000, 12, 0, "MOGRG2", 1 * 8 + 1},
        {0xA000, 10, 10, "MWYVG1", 0 * 16 + 2}, {0xA000, 6, 6, "MWYVG2", 0 * 16 + 2},
        {0xA000, 2, 2, "MWYVG2", 1 * 16 + 2},  {0xA000, 8, 7, "MWYVG2", 1 * 16 + 2},
        {0xA000, 4, 4, "MWYVG2", 2 * 16 + 2},  {0xA000, 1, 1, "MWYVG2", 3 * 16 + 2},
        {0xA000, 9, 9, "MWYVG2", 4 * 16 + 2},  {0xA000, 11, 0, "MWYVG3", 0 * 16 + 2},
        {0xA000, 12, 0, "MWYVG3", 1 * 16 + 2}, {0xA000, 13, 0, "MWYVG3", 2 * 16 + 2},
        },
        [&](WORD nId) { return MakeType9000<CGameAnimationType9000>(nId, 2); });
    // Refused sequences keep resource and group; Awake plays from the end.
    auto p = MakeType9000<CGameAnimationType9000>(0x9000, 2);
    // The slash moves the ogre to G2 first, away from the G1 cell of Ready, so a refused sequence
    // that reset the cell would be noticed.
    p->SetSequence(CGameAnimationType::SEQ_SLASH);
    for (WORD s : {0, 16, 18}) {
        // A refused number is still returned unchanged, so the return value does not tell a caller
        // that nothing moved.
        EXPECT_EQ(p->SetSequence(s), s);
        EXPECT_EQ(CellName(*p->m_currentVidCell), CString("MOGRG2"));
    }
    p->SetSequence(CGameAnimationType::SEQ_AWAKE);
    // Frame -1 marks play from the end.
    EXPECT_EQ(p->GetCurrentFrame(), -1);
    // Ready again from another group starts on a random frame; some draws differ from 0.
    std::set<SHORT> aStarts;
    for (int i = 0; i < 30; ++i) {
        // The walk between is needed: the random start belongs to entering Ready from another
        // group, and repeating Ready alone would not show it.
        p->SetSequence(CGameAnimationType::SEQ_WALK);
        p->SetSequence(CGameAnimationType::SEQ_READY);
        aStarts.insert(p->GetCurrentFrame());
    }
    EXPECT_EQ(aStarts, (std::set<SHORT>{0, 1, 2}));
}

TEST_F(CGameAnimationType9000Test, EastFacingByTheSetting)
{
    Cells(1);
    struct Case {
        int nSpriteMirror;
        WORD nId, nSequence, nDirection;
        const char* pszCell;
        WORD nCycle;
        BOOL bMirrored;
    };
    // On the ogre, facing 10 is (16 - 10) / 2 = 3 when mirrored and 10 / 2 = 5 in the east cell.
    // On the wyvern, facing 12 mirrors to column 4 for the walk but column 5 for Ready, so the two
    // must not share one formula.
    const Case aCases[] = {
        {1, 0x9000, 7, 9, "MOGRG1", 1 * 8 + 4, FALSE},   {1, 0x9000, 7, 10, "MOGRG1", 1 * 8 + 3, TRUE},
        {0, 0x9000, 7, 10, "MOGRG1E", 1 * 8 + 5, FALSE}, {1, 0xA000, 10, 12, "MWYVG1", 4, TRUE},
        {1, 0xA000, 7, 12, "MWYVG2", 16 + 5, TRUE},      {0, 0xA000, 7, 12, "MWYVG2E", 16 + 12, FALSE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.nId << std::dec << " setting " << c.nSpriteMirror
                                          << " direction " << c.nDirection);
        // Set before the figure is made, which takes its cells according to this value.
        g_nSpriteMirror = c.nSpriteMirror;
        auto p = MakeType9000<CGameAnimationType9000>(c.nId, c.nDirection);
        p->SetSequence(c.nSequence);
        EXPECT_EQ(CellName(*p->m_currentVidCell), CString(c.pszCell));
        EXPECT_EQ(p->m_currentVidCell->m_nCurrentSequence, c.nCycle);
        EXPECT_EQ(p->IsMirrored(), c.bMirrored);
    }
    // The crawler tells what it shows.
    auto p = MakeType9000<CGameAnimationTypeA000>(0xA100, 3);
    WORD nCycle = 0;
    SHORT nFrame = 0;
    EXPECT_TRUE(p->GetCurrentCycleAndFrame(nCycle, nFrame));
    // No sequence has been set, so this is the state after creation: group 1 of sixteen cycles at
    // facing 3, that is 19.
    EXPECT_EQ(nCycle, 16 + 3);
    // The three extra names start as "x", so finding them empty proves that the call clears them
    // instead of leaving them alone.
    CString sBody, s1("x"), s2("x"), s3("x");
    EXPECT_TRUE(p->GetLayerResRefs(sBody, s1, s2, s3));
    EXPECT_EQ(sBody, CString("MCARG1"));
    EXPECT_TRUE(s1.IsEmpty() && s2.IsEmpty() && s3.IsEmpty());
}
