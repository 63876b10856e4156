// The walking townsfolk and animals: the member table, the sequence groups with the bat's
// walk-only rule, the east-facing cell and mirroring by "Sprite Mirror", and footsteps;
// beside them the standing family's groups and its limit of 7.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Tarsen/animations/CGameAnimationTypeB000.h"
#include "Tarsen/animations/CGameAnimationTypeC000.h"
#include "support/AnimationFixture.h"

namespace {

// Checks the walking figures and, for sequences and facing, the standing ones beside them. Both
// families share the base members for the current cell, sequence group and cycle, so those tests
// hold a plain CGameAnimationType pointer. Cells are registered and loaded before a figure is
// created, and the mirror setting read then decides its cells for good. A cycle is the group times
// eight plus a column for the direction.
const BYTE TYPEC000_COLORS[7] = {10, 11, 12, 13, 14, 15, 16};

// The cast is unchecked: T must be the class that Create returns for the id, or a base of it. The
// caller owns the figure.
template <class T>
std::unique_ptr<T> MakeTypeC000(WORD nId, WORD nDirection = 0)
{
    return std::unique_ptr<T>(static_cast<T*>(CGameAnimationType::Create(nId, TYPEC000_COLORS, nDirection)));
}

// Written as "left,top,right,bottom", the form the table uses for its boxes.
std::string TypeC000Box(const RECT* p)
{
    return std::to_string(p->left) + "," + std::to_string(p->top) + "," + std::to_string(p->right) + "," +
           std::to_string(p->bottom);
}

} // namespace

class CGameAnimationTypeC000Test : public CAnimationFixture {
protected:
    // Holds cells for a few of the figures in the member table; the others are still created, and
    // their members must come out right without a picture.
    void Cells(int nSpriteMirror)
    {
        g_nSpriteMirror = nSpriteMirror;
        for (const char* pszPrefix : {"ABAT", "NBEGH", "NPROH", "NBOYH", "ACOW", "NBEGL"})
            AddCells({pszPrefix, {"G1", "G1E"}, 48, 3, 4, 4, 2, 2, 0});
        Load();
    }
};

// The two bats, 0xC000 and 0xC500, share prefix and movement and differ in list type, 0 against 2.
// The squirrel-sized 0xC400 has footstep sounds although its interval is -1, so the one must not
// be derived from the other.
TEST_F(CGameAnimationTypeC000Test, MembersFollowTheTable)
{
    Cells(1);
    struct Row {
        WORD nId;
        const char* pszPrefix;
        BYTE nMoveScale, nGore;
        const char* pszBox;
        BOOL bFalseColor;
        const char* pszFall;
        LONG nInterval;
        bool bFootsteps;
        LONG nSmooth;
        BYTE nList;
        BOOL bChild;
    };
    const Row aRows[] = {
        {0xC000, "ABAT", 8, 255, "-16,-12,16,12", FALSE, "", -1, false, TRUE, 0, FALSE},
        {0xC100, "ACAT", 4, 255, "-12,-9,12,9", FALSE, "FAL_01B", -1, false, FALSE, 0, FALSE},
        {0xC200, "ACHK", 10, 255, "-12,-9,12,9", FALSE, "FAL_01B", -1, false, FALSE, 0, FALSE},
        {0xC300, "ARAT", 4, 255, "-12,-9,12,9", FALSE, "FAL_01B", -1, false, FALSE, 0, FALSE},
        {0xC400, "ASQU", 4, 255, "-12,-9,12,9", FALSE, "FAL_01B", -1, true, FALSE, 0, FALSE},
        {0xC500, "ABAT", 8, 255, "-16,-12,16,12", FALSE, "", -1, false, TRUE, 2, FALSE},
        {0xC600, "NBEGH", 6, 0, "-16,-12,16,12", TRUE, "FAL_02B", 5, true, FALSE, 0, FALSE},
        {0xC610, "NPROH", 6, 0, "-16,-12,16,12", TRUE, "FAL_02B", 5, true, FALSE, 0, FALSE},
        {0xC700, "NBOYH", 5, 0, "-16,-12,16,12", TRUE, "FAL_01B", 4, true, FALSE, 0, TRUE},
        {0xC710, "NGRLH", 5, 0, "-16,-12,16,12", TRUE, "FAL_01B", 4, true, FALSE, 0, TRUE},
        {0xC810, "NFAWH", 5, 0, "-16,-12,16,12", TRUE, "FAL_02B", 5, true, FALSE, 0, FALSE},
        {0xC900, "NSIMH", 6, 0, "-16,-12,16,12", TRUE, "FAL_02B", 5, true, FALSE, 0, FALSE},
        {0xCA10, "NNOWH", 6, 0, "-16,-12,16,12", TRUE, "FAL_02B", 5, true, FALSE, 0, FALSE},
        {0xCB10, "NSLVH", 6, 0, "-16,-12,16,12", TRUE, "FAL_02B", 5, true, FALSE, 0, FALSE},
        // Outside the table: reported, an empty prefix and the base's values.
        {0xCC00, "", 0, 0, "-16,-12,16,12", TRUE, "FAL_02B", -1, false, FALSE, 0, FALSE},
    };
    for (const Row& r : aRows) {
        SCOPED_TRACE(::testing::Message() << std::hex << r.nId);
        auto p = MakeTypeC000<CGameAnimationTypeC000>(r.nId);
        CString sName;
        // The low digit is ignored for the name: 0x03 gives the plain prefix. The next check shows
        // that layer 1 has none.
        EXPECT_EQ(p->GetRangeResRef(sName, 0x03), CString(r.pszPrefix));
        EXPECT_EQ(p->GetRangeResRef(sName, 0x10), CString());
        EXPECT_EQ(p->GetMoveScale(), r.nMoveScale);
        EXPECT_EQ(p->GetMoveScaleDefault(), r.nMoveScale);
        EXPECT_EQ(p->GetGoreColor(), r.nGore);
        EXPECT_EQ(TypeC000Box(p->GetBoundingBox()), r.pszBox);
        EXPECT_EQ(p->IsFalseColored(), r.bFalseColor);
        // A layer palette exists exactly for the false-coloured figures; callers have to expect
        // null for the animals.
        EXPECT_EQ(p->GetLayerPalette(0x00) != nullptr, r.bFalseColor != FALSE);
        EXPECT_EQ(p->GetFallSound(), CString(r.pszFall));
        EXPECT_EQ(p->GetFootstepInterval(), r.nInterval);
        EXPECT_EQ(!p->GetWalkingSound(1).IsEmpty(), r.bFootsteps);
        EXPECT_EQ(p->GetPathSmooth(), r.nSmooth);
        EXPECT_EQ(p->GetListType(), r.nList);
        // Lighting follows the list type: of these rows it is 0xC500, with list type 2, that stays
        // unaffected.
        EXPECT_EQ(p->IsAffectedByLighting(), r.nList != 2);
        EXPECT_EQ(p->IsChild(), r.bChild);
    }
    // Names of the body cell; the walking sound of the cat is none on every terrain.
    EXPECT_EQ(CellName(MakeTypeC000<CGameAnimationTypeC000>(0xC610)->m_bodyCell), CString("NPROHG1"));
    EXPECT_EQ(CellName(MakeTypeC000<CGameAnimationTypeC000>(0xC600)->m_bodyCell), CString("NBEGHG1"));
    auto pCat = MakeTypeC000<CGameAnimationTypeC000>(0xC100);
    // The loop covers terrain values 0 to 15, so a sound tied to one terrain would be found.
    for (int t = 0; t < 16; ++t)
        EXPECT_TRUE(pCat->GetWalkingSound((BYTE)t).IsEmpty()) << t;
}

// Numbers a family does not support fall back to Ready, 7, while refused ones come back unchanged
// and leave the group as created: 1 for the walkers, 0 for the standing figures, which have no
// walk group in front.
TEST_F(CGameAnimationTypeC000Test, SequencesPickTheirGroups)
{
    Cells(1);
    struct Case {
        WORD nId, nSequence, nResult, nGroup;
    };
    const Case aCases[] = {
        {0xC600, 10, 10, 0}, {0xC600, 2, 2, 1},  {0xC600, 3, 3, 1},  {0xC600, 7, 7, 1},   {0xC600, 8, 7, 1},
        {0xC600, 11, 7, 1},  {0xC600, 15, 7, 1}, {0xC600, 6, 6, 2},  {0xC600, 4, 4, 3},   {0xC600, 1, 1, 4},
        {0xC600, 5, 5, 4},   {0xC600, 17, 17, 4}, {0xC600, 9, 9, 5},
        // Refused: the group stays.
        {0xC600, 0, 0, 1},   {0xC600, 16, 16, 1}, {0xC600, 18, 18, 1},
        // The bat flies: only its walk, everything else is Ready.
        {0xC500, 5, 7, 1},   {0xC500, 10, 10, 0},
        // Standing figures: walk and shots are Ready, groups start at 0.
        {0xB200, 10, 7, 0},  {0xB200, 8, 7, 0},  {0xB200, 6, 6, 1},  {0xB200, 4, 4, 2},   {0xB200, 17, 17, 3},
        {0xB200, 9, 9, 4},   {0xB200, 0, 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.nId << std::dec << " sequence " << c.nSequence);
        std::unique_ptr<CGameAnimationType> p(CGameAnimationType::Create(c.nId, TYPEC000_COLORS, 2));
        EXPECT_EQ(p->SetSequence(c.nSequence), c.nResult);
        EXPECT_EQ(p->m_currentSequenceGroup, c.nGroup);
        // Direction 2 is column 1, so sequence 9 of 0xC600, in group 5, must show cycle 5 * 8 + 1
        // = 41.
        EXPECT_EQ(p->m_currentVidCell->m_nCurrentSequence, c.nGroup * 8 + 1);
    }
    // Awake plays from the end of its cycle; Die from its start.
    auto p = MakeTypeC000<CGameAnimationTypeC000>(0xC600);
    // Die goes first, so the -1 afterwards is set by Awake and is not left from creation.
    p->SetSequence(CGameAnimationType::SEQ_DIE);
    EXPECT_EQ(p->GetCurrentFrame(), 0);
    p->SetSequence(CGameAnimationType::SEQ_AWAKE);
    EXPECT_EQ(p->GetCurrentFrame(), -1);
}

// The cells are registered here without the fixture's helper, because the setting changes from
// case to case.
TEST_F(CGameAnimationTypeC000Test, EastFacingByTheSetting)
{
    struct Case {
        int nSpriteMirror;
        WORD nId, nDirection, nCycle;
        bool bEastCell, bMirrored;
    };
    // Facing 12 with mirroring on gives column 2 for the walking 0xC700 but column 1 for the
    // standing 0xB000. With it off both use the east cell at 12 / 2 = 6. Facing 9 still counts as
    // not mirrored, at column 4.
    const Case aCases[] = {
        {0, 0xC700, 12, 1 * 8 + 6, true, false}, {1, 0xC700, 12, 1 * 8 + 2, false, true},
        {1, 0xC700, 9, 1 * 8 + 4, false, false}, {1, 0xB000, 12, 0 * 8 + 1, false, true},
        {0, 0xB000, 12, 0 * 8 + 6, true, false}, {1, 0xB000, 7, 0 * 8 + 3, false, false},
    };
    for (const char* pszPrefix : {"NBOYH", "ACOW"})
        AddCells({pszPrefix, {"G1", "G1E"}, 48, 3, 4, 4, 2, 2, 0});
    Load();
    for (const Case& c : aCases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.nId << std::dec << " setting " << c.nSpriteMirror
                                          << " direction " << c.nDirection);
        g_nSpriteMirror = c.nSpriteMirror;
        std::unique_ptr<CGameAnimationType> p(CGameAnimationType::Create(c.nId, TYPEC000_COLORS, c.nDirection));
        const CString sCell = CellName(*p->m_currentVidCell);
        // The east cell is recognised by the last letter of its name, NBOYHG1E against NBOYHG1.
        EXPECT_EQ(sCell.Right(1) == "E", c.bEastCell) << sCell.Str();
        EXPECT_EQ(p->m_currentVidCell->m_nCurrentSequence, c.nCycle);
        EXPECT_EQ(p->IsMirrored(), c.bMirrored);
        // The setting changed later keeps the animation's cells.
        g_nSpriteMirror = !c.nSpriteMirror;
        p->SetDirection(c.nDirection);
        EXPECT_EQ(CellName(*p->m_currentVidCell), sCell);
    }
}
