// The standing townsfolk and large animals: the member table, where only the cow names its
// range prefix.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Tarsen/animations/CGameAnimationTypeB000.h"
#include "support/AnimationFixture.h"

namespace {

// Creates standing figures from a table of ids and compares their body cell, range name, size,
// sounds and colour flags with the expected row. The cells of two figures are loaded first, since
// creation looks them up by name. The figures do not move, so the move scale is 0 and there is no
// walking sound in any row.
const BYTE TYPEB000_COLORS[7] = {10, 11, 12, 13, 14, 15, 16};

// Joins the four edges into one text, so a single comparison covers the box and a failure prints
// it whole.
std::string TypeB000Box(const RECT* p)
{
    return std::to_string(p->left) + "," + std::to_string(p->top) + "," + std::to_string(p->right) + "," +
           std::to_string(p->bottom);
}

} // namespace

// The fixture adds nothing of its own; the test has to register its cells and call Load itself.
class CGameAnimationTypeB000Test : public CAnimationFixture {};

TEST_F(CGameAnimationTypeB000Test, MembersFollowTheTable)
{
    for (const char* pszPrefix : {"ACOW", "NBEGL"})
        AddCells({pszPrefix, {"G1"}, 40, 1, 4, 4, 2, 2, 0});
    Load();
    struct Row {
        WORD nId;
        const char* pszRange; // GetRangeResRef(0): the cow alone names it
        const char* pszCell;
        BYTE nGore;
        const char* pszBox;
        BYTE nSpace;
        BOOL bFalseColor;
        const char* pszFall;
        BOOL bChild;
    };
    // 0xB000 and 0xB010 show the same ACOWG1 cell, yet the range name is expected for 0xB000
    // alone. Rows with an empty cell name still carry full member values, so these do not hang on
    // a loaded picture.
    const Row aRows[] = {
        {0xB000, "ACOW", "ACOWG1", 255, "-24,-18,24,18", 5, FALSE, "FAL_03B", FALSE},
        {0xB010, "", "ACOWG1", 255, "-24,-18,24,18", 5, FALSE, "FAL_03B", FALSE},
        {0xB100, "", "", 255, "-24,-18,24,18", 5, FALSE, "FAL_03B", FALSE},
        {0xB200, "", "NBEGLG1", 0, "-16,-12,16,12", 3, TRUE, "FAL_02B", FALSE},
        {0xB310, "", "", 0, "-16,-12,16,12", 3, TRUE, "FAL_01B", TRUE},
        {0xB700, "", "", 0, "-16,-12,16,12", 3, TRUE, "FAL_02B", FALSE},
        {0xB800, "", "", 0, "-16,-12,16,12", 3, TRUE, "FAL_02B", FALSE},
    };
    for (const Row& r : aRows) {
        SCOPED_TRACE(::testing::Message() << std::hex << r.nId);
        // A new figure is made for each row and freed at the end of it. The cast is unchecked and
        // relies on Create returning this class for the 0xB000 ids.
        std::unique_ptr<CGameAnimationTypeB000> p(
            static_cast<CGameAnimationTypeB000*>(CGameAnimationType::Create(r.nId, TYPEB000_COLORS, 0)));
        CString sName;
        EXPECT_EQ(p->GetRangeResRef(sName, 0), CString(r.pszRange));
        EXPECT_EQ(CellName(p->m_bodyCell), CString(r.pszCell));
        EXPECT_EQ(p->GetMoveScale(), 0);
        EXPECT_EQ(p->GetGoreColor(), r.nGore);
        EXPECT_EQ(TypeB000Box(p->GetBoundingBox()), r.pszBox);
        EXPECT_EQ(p->GetPersonalSpace(), r.nSpace);
        EXPECT_EQ(p->IsFalseColored(), r.bFalseColor);
        EXPECT_EQ(p->GetFallSound(), CString(r.pszFall));
        EXPECT_EQ(p->IsChild(), r.bChild);
        // No palette is handed out for layer 0, even in the rows where IsFalseColored is TRUE.
        EXPECT_EQ(p->GetLayerPalette(0), nullptr);
        EXPECT_TRUE(p->GetWalkingSound(1).IsEmpty());
    }
}
