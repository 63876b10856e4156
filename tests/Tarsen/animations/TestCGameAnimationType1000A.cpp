// The monsters drawn in pieces: the wyverns' and tanar'ri's four pieces in three groups
// with their east copies, the dragons' nine pieces named per group, sequence and direction,
// their members, sounds, range names and the frame rectangle of pieces laid together.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Tarsen/animations/CGameAnimationType1000A.h"
#include "Tarsen/animations/CGameAnimationType1000B.h"
#include "support/AnimationFixture.h"

namespace {

// Checks monsters whose picture is several cells drawn as one, built by Create without colours.
// Cells describes the made-up pieces and loads them, and must run before a body is built. The
// tests then set a sequence and direction and look at m_currentVidCell, the first cell of the
// group on show, to see which files were named and which cycle was chosen. The global
// g_nSpriteMirror is shared by all of them: Cells sets it at the start of each test, and later
// changes come before the body they are meant for.
std::unique_ptr<CGameAnimationType> MakeType1000A(WORD nId, WORD nDirection = 0)
{
    return std::unique_ptr<CGameAnimationType>(CGameAnimationType::Create(nId, nullptr, nDirection));
}

// Reads n cells in a row from pCells, which must point at no fewer than that many. The names come
// back in piece order, so a comparison also catches swapped pieces.
std::vector<std::string> Type1000ANames(CVidCell* pCells, int n)
{
    std::vector<std::string> a;
    for (int i = 0; i < n; ++i)
        a.push_back(pCells[i].m_cResCell.GetResRef().FormatResRef().Str());
    return a;
}

// Pieces count from 1: ("MTANG3", "E", 4) gives MTANG31E, MTANG32E, MTANG33E and MTANG34E.
std::vector<std::string> Type1000AExpected(const std::string& sHead, const std::string& sTail, int n)
{
    std::vector<std::string> a;
    for (int i = 1; i <= n; ++i)
        a.push_back(sHead + std::to_string(i) + sTail);
    return a;
}

} // namespace

class CGameAnimationType1000Test : public CAnimationFixture {
protected:
    // The setting is stored before anything is loaded or built, so a value left by an earlier test
    // has no effect. The method has to return void because ASSERT_TRUE leaves by a plain return; a
    // failure there ends this helper, not the test that called it.
    void Cells(int nSpriteMirror)
    {
        g_nSpriteMirror = nSpriteMirror;
        std::vector<std::string> aPieces;
        for (int g = 1; g <= 3; ++g)
            for (int i = 1; i <= 4; ++i) {
                aPieces.push_back("G" + std::to_string(g) + std::to_string(i));
                aPieces.push_back("G" + std::to_string(g) + std::to_string(i) + "E");
            }
        // Eighty cycles are five blocks of 16 directions. The highest one the tests ask for is 4 *
        // 16 + 3 = 67, for sequence 9 in direction 3. The wyverns get files ending in E as well,
        // so a wyvern that names no east copies does so by its own rule and not for want of files.
        AddCells({"MWYV", aPieces, 80, 2, 4, 4, 2, 2, 0});
        AddCells({"MWY2", aPieces, 80, 2, 4, 4, 2, 2, 0});
        AddCells({"MTAN", aPieces, 80, 2, 4, 4, 2, 2, 0});
        // Dragon pieces: piece i is i + 2 pixels wide and tall, its centre (i, 2i).
        for (const char* pszTail : {"00", "03", "14", "04"})
            for (int g = 1; g <= 5; ++g)
                for (int i = 1; i <= 9; ++i)
                    AddCells({"MDR1" + std::to_string(g) + std::to_string(i), {pszTail}, 27, 1, i + 2, i + 2, i,
                              2 * i, 0});
        // Only piece 1 of group 2 in direction 0 is described for these two, which is what the
        // member table compares for them.
        for (const char* pszDragon : {"MDR2", "MDR3"})
            AddCells({std::string(pszDragon) + "21", {"00"}, 27, 1, 4, 4, 2, 2, 0});
        // One single-pixel bitmap for each of the five groups, named MDR1_BL1 to MDR1_BL5, so that
        // the colour variants find a palette to load.
        for (int g = 1; g <= 5; ++g) {
            fixtures::BmpLayout layout;
            layout.grid = fixtures::PixelGrid{1, 1, 1, {0}};
            layout.aPalette = fixtures::RampPalette();
            ASSERT_TRUE(m_world.Resources().Add("MDR1_BL" + std::to_string(g) + ".BMP", fixtures::WriteBmp(layout)));
        }
        Load();
    }
};

TEST_F(CGameAnimationType1000Test, MembersFollowTheTable)
{
    Cells(1);
    struct Row {
        WORD nId;
        bool bClassA;
        const char* pszFirstPiece;
        BYTE nMoveScale;
        LONG nBoxRight, nBoxBottom;
        BYTE nSpace;
        LONG nInterval;
        const char* pszFall;
        BYTE nGore;
        WORD nReserved;
        LONG nPathSmooth;
        SHORT nProjectileHeight;
    };
    const Row aRows[] = {
        {0x1000, false, "MWYVG21", 8, 36, 24, 5, 8, "FAL_03B", 255, 4, 1, 35},
        {0x1001, false, "MWY2G21", 8, 36, 24, 5, 8, "FAL_03B", 255, 4, 1, 35},
        {0x1031, false, "MWY2G21", 8, 36, 24, 5, 8, "FAL_03B", 255, 4, 1, 35},
        {0x100F, false, "MWYVG21", 8, 36, 24, 5, 8, "FAL_03B", 255, 4, 1, 35},
        {0x11FF, false, "MTANG21", 8, 32, 24, 7, 8, "FAL_03B", 255, 4, 0, 35},
        {0x1200, true, "MDR12100", 14, 72, 54, 5, 8, "FAL_03B", 255, 9, 1, 144},
        {0x1211, true, "MDR22100", 14, 72, 54, 5, 8, "FAL_03B", 255, 9, 1, 144},
        {0x1202, true, "MDR32100", 14, 72, 54, 5, 8, "FAL_03B", 255, 9, 1, 144},
        {0x1208, true, "MDR12100", 14, 72, 54, 5, 8, "FAL_03B", 255, 9, 1, 144},
        // Ids past the dragons: the empty prefix (no such file), one piece, the defaults.
        {0x1209, true, "", 0, 16, 12, 3, -1, "FAL_02B", 255, 4, 1, 35},
        {0x1F00, true, "", 0, 16, 12, 3, -1, "FAL_02B", 255, 4, 1, 35},
    };
    for (const Row& r : aRows) {
        SCOPED_TRACE(::testing::Message() << std::hex << r.nId);
        auto p = MakeType1000A(r.nId);
        if (r.nId < 0x1200) // the walk's group is G1; construction shows G1
            p->SetSequence(CGameAnimationType::SEQ_READY);
        // Ids below 0x1200 must not be of class A, while those past the dragons, such as 0x1F00,
        // still are.
        EXPECT_EQ(dynamic_cast<CGameAnimationType1000A*>(p.get()) != nullptr, r.bClassA);
        EXPECT_EQ(CellName(*p->m_currentVidCell), CString(r.pszFirstPiece));
        EXPECT_EQ(p->GetMoveScale(), r.nMoveScale);
        EXPECT_EQ(p->GetBoundingBox()->right, r.nBoxRight);
        EXPECT_EQ(p->GetBoundingBox()->bottom, r.nBoxBottom);
        EXPECT_EQ(p->GetPersonalSpace(), r.nSpace);
        EXPECT_EQ(p->GetFootstepInterval(), r.nInterval);
        EXPECT_EQ(p->GetFallSound(), CString(r.pszFall));
        EXPECT_EQ(p->GetGoreColor(), r.nGore);
        EXPECT_EQ(p->GetReservedWord(), r.nReserved);
        EXPECT_EQ(p->GetPathSmooth(), r.nPathSmooth);
        EXPECT_EQ(p->GetProjectileHeight(), r.nProjectileHeight);
        EXPECT_FALSE(p->IsFalseColored());
    }
    // The colour variants take a palette bitmap per group.
    auto p = MakeType1000A(0x1205);
    auto* pA = dynamic_cast<CGameAnimationType1000A*>(p.get());
    ASSERT_NE(pA, nullptr);
    EXPECT_TRUE(pA->m_hasPaletteBitmap);
    // The array counts from 0 and the files from 1, so group 0 takes MDR1_BL1.
    for (int g = 0; g < CGameAnimationType1000A::NUM_GROUPS; ++g)
        EXPECT_EQ(pA->m_groupPaletteBitmaps[g].m_cResBitmap.GetResRef().FormatResRef(),
                  CString(("MDR1_BL" + std::to_string(g + 1)).c_str()));
    EXPECT_FALSE(dynamic_cast<CGameAnimationType1000A*>(MakeType1000A(0x1202).get())->m_hasPaletteBitmap);
}

TEST_F(CGameAnimationType1000Test, FourPiecesInThreeGroupsWithEastCopies)
{
    Cells(0);
    // Built with "Sprite Mirror" off, the tanar'ri names its east copies; the wyvern has none.
    auto pTanarri = MakeType1000A(0x1100);
    auto* pT = dynamic_cast<CGameAnimationType1000B*>(pTanarri.get());
    ASSERT_NE(pT, nullptr);
    // Twelve names are read from the start of group 1 because the three groups of four lie one
    // after another in a single array.
    EXPECT_EQ(Type1000ANames(pT->m_g1VidCellBase.get(), 12),
              (std::vector<std::string>{"MTANG11", "MTANG12", "MTANG13", "MTANG14", "MTANG21", "MTANG22", "MTANG23",
                                        "MTANG24", "MTANG31", "MTANG32", "MTANG33", "MTANG34"}));
    ASSERT_NE(pT->m_g1VidCellExtend, nullptr);
    EXPECT_EQ(Type1000ANames(pT->m_g3VidCellExtend, 4), Type1000AExpected("MTANG3", "E", 4));
    auto pWyvern = MakeType1000A(0x1000);
    EXPECT_EQ(dynamic_cast<CGameAnimationType1000B*>(pWyvern.get())->m_g1VidCellExtend, nullptr);

    struct Case {
        int nSpriteMirror;
        WORD nId, nSequence, nDirection;
        const char* pszGroup; // first piece shown
        WORD nCycle;
        BOOL bMirrored;
        WORD nResult;
    };
    // The cycle is 16 times a block plus the direction. Mirrored directions fold in two ways: for
    // sequence 10, 10 becomes 16 - 10 = 6, but for sequences 6 and 7 the fold is from 17, so 10
    // becomes 7, 12 becomes 5, and 9 is still drawn unmirrored. With the setting at 0 the tanar'ri
    // uses its east copy in cycle 16 + 12 = 28, while the wyvern, having none, is mirrored all the
    // same. The last column is what SetSequence returns, which can differ from the request: 8 and
    // 15 come back as 7.
    const Case aCases[] = {
        {1, 0x1000, 10, 10, "MWYVG11", 6, TRUE, 10},       {1, 0x1000, 6, 10, "MWYVG21", 7, TRUE, 6},
        {1, 0x1000, 6, 9, "MWYVG21", 9, FALSE, 6},         {1, 0x1000, 10, 15, "MWYVG11", 1, TRUE, 10},
        {0, 0x1000, 7, 12, "MWYVG21", 16 + 5, TRUE, 7},    {0, 0x1100, 7, 12, "MTANG21E", 16 + 12, FALSE, 7},
        {1, 0x1100, 7, 12, "MTANG21", 16 + 5, TRUE, 7},    {0, 0x1100, 2, 3, "MTANG31", 2 * 16 + 3, FALSE, 2},
        {0, 0x1000, 2, 3, "MWYVG21", 16 + 3, FALSE, 2},    {0, 0x1100, 13, 3, "MTANG31", 3, FALSE, 0},
        {0, 0x1000, 13, 3, "MWYVG31", 2 * 16 + 3, FALSE, 0}, {0, 0x1000, 12, 3, "MWYVG31", 16 + 3, FALSE, 0},
        {0, 0x1000, 8, 3, "MWYVG21", 16 + 3, FALSE, 7},    {0, 0x1000, 15, 3, "MWYVG21", 16 + 3, FALSE, 7},
        {0, 0x1000, 9, 3, "MWYVG21", 4 * 16 + 3, FALSE, 9}, {0, 0x1000, 17, 3, "MWYVG21", 3 * 16 + 3, FALSE, 17},
        {0, 0x1000, 4, 3, "MWYVG21", 2 * 16 + 3, FALSE, 4},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.nId << std::dec << " setting " << c.nSpriteMirror
                                          << " sequence " << c.nSequence << " direction " << c.nDirection);
        // Has to precede the construction below, since that is when the east copies are named.
        g_nSpriteMirror = c.nSpriteMirror;
        auto p = MakeType1000A(c.nId, c.nDirection);
        EXPECT_EQ(p->SetSequence(c.nSequence), c.nResult);
        EXPECT_EQ(CellName(*p->m_currentVidCell), CString(c.pszGroup));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(p->m_currentVidCell[i].m_nCurrentSequence, c.nCycle) << "piece " << i;
        EXPECT_EQ(p->IsMirrored(), c.bMirrored);
    }
    // Every piece steps together; Awake starts before the first frame.
    g_nSpriteMirror = 0;
    auto p = MakeType1000A(0x1100, 2);
    p->SetSequence(CGameAnimationType::SEQ_DIE);
    p->IncrementFrame();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(p->m_currentVidCell[i].m_nCurrentFrame, 1);
    p->SetSequence(CGameAnimationType::SEQ_AWAKE);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(p->m_currentVidCell[i].m_nCurrentFrame, -1);
    // The frame was -1 after Awake; another sequence must bring it back to 0.
    EXPECT_EQ(p->SetSequence(16), 16);
    EXPECT_EQ(p->GetCurrentFrame(), 0);
}

TEST_F(CGameAnimationType1000Test, DragonPiecesAreNamedBySequenceAndDirection)
{
    Cells(1);
    auto p = MakeType1000A(0x1200, 3);
    auto* pA = dynamic_cast<CGameAnimationType1000A*>(p.get());
    ASSERT_NE(pA, nullptr);
    // Group 2 already carries names for direction 3 before any sequence is set.
    EXPECT_EQ(Type1000ANames(pA->m_g2VidCellBase, 9), Type1000AExpected("MDR12", "03", 9));
    EXPECT_EQ(p->SetSequence(CGameAnimationType::SEQ_WALK), CGameAnimationType::SEQ_WALK);
    EXPECT_EQ(Type1000ANames(p->m_currentVidCell, 9), Type1000AExpected("MDR11", "03", 9));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(p->m_currentVidCell[i].m_nCurrentSequence, 3);
    // Direction 13 draws the same files mirrored.
    p->SetDirection(13);
    EXPECT_EQ(Type1000ANames(p->m_currentVidCell, 9), Type1000AExpected("MDR11", "03", 9));
    EXPECT_EQ(p->m_currentVidCell[8].m_nCurrentSequence, 3);
    EXPECT_TRUE(p->IsMirrored());
    p->SetDirection(12);
    EXPECT_EQ(p->SetSequence(CGameAnimationType::SEQ_DIE), CGameAnimationType::SEQ_DIE);
    // Direction 12 folds to 4. In the tail 14 the second digit is that direction and the first is
    // the block of nine cycles, so the cycle is 1 * 9 + 4 = 13; a tail of 03 goes with cycle 3 in
    // the same way.
    EXPECT_EQ(Type1000ANames(p->m_currentVidCell, 9), Type1000AExpected("MDR14", "14", 9));
    EXPECT_EQ(p->m_currentVidCell[0].m_nCurrentSequence, 9 + 4);
    EXPECT_EQ(p->SetSequence(CGameAnimationType::SEQ_SHOOT), CGameAnimationType::SEQ_SHOOT);
    EXPECT_EQ(Type1000ANames(p->m_currentVidCell, 1), Type1000AExpected("MDR15", "14", 1));
    // A jab is shown and reported as the plain attack, from group 3. Its tail begins with 0 again,
    // although the direction has not changed since the death sequence.
    EXPECT_EQ(p->SetSequence(CGameAnimationType::SEQ_JAB), CGameAnimationType::SEQ_ATTACK);
    EXPECT_EQ(Type1000ANames(p->m_currentVidCell, 1), Type1000AExpected("MDR13", "04", 1));
    EXPECT_EQ(p->SetSequence(CGameAnimationType::SEQ_STATE_ON), CGameAnimationType::SEQ_READY);
    EXPECT_EQ(Type1000ANames(p->m_currentVidCell, 1), Type1000AExpected("MDR12", "04", 1));
    // The other groups keep the names they had when last shown.
    EXPECT_EQ(Type1000ANames(pA->m_g4VidCellBase, 1), Type1000AExpected("MDR14", "14", 1));

    // Pieces laid together: the centre is the largest of theirs, the rectangle holds them all.
    p->SetDirection(3);
    RECT rFrame{};
    POINT ptCenter{};
    // Piece 9 has the largest centre, (9, 18), and the others are shifted to meet it. Each piece
    // then ends at x = 11. The bottom edge is 20 - i, so the smallest piece decides it: piece 1
    // covers y 16 to 19, while piece 9 ends at 11.
    p->GetCurrentFrameRect(rFrame, ptCenter, 0);
    EXPECT_EQ(ptCenter.x, 9);
    EXPECT_EQ(ptCenter.y, 18);
    // Piece i: width i + 2 from x = 9 - i, so 11 + 0 at most; height i + 2 from y = 18 - 2i.
    EXPECT_EQ(rFrame.right, 11);
    EXPECT_EQ(rFrame.bottom, 18 - 2 + 3);
    RECT rBox{};
    p->GetBoxTable(rBox, ptCenter, 0);
    EXPECT_EQ(rBox.right, rFrame.right);
}

TEST_F(CGameAnimationType1000Test, SoundsAndRangeNames)
{
    Cells(1);
    // Collects the different names heard in 100 calls, as the sounds are picked at random. With
    // four names drawn evenly, the chance of missing one is far below one in a billion. A set
    // holding just the empty string means that all 100 calls were silent.
    auto steps = [](CGameAnimationType& a, bool bMove) {
        std::set<std::string> aNames;
        for (int i = 0; i < 100; ++i)
            aNames.insert((bMove ? a.GetMoveSound() : a.GetWalkingSound(1)).Str());
        return aNames;
    };
    EXPECT_EQ(steps(*MakeType1000A(0x1000), true), (std::set<std::string>{"WAL_77a", "WAL_77"}));
    EXPECT_EQ(steps(*MakeType1000A(0x1100), true), (std::set<std::string>{""}));
    EXPECT_EQ(steps(*MakeType1000A(0x1200), true), (std::set<std::string>{""}));
    EXPECT_EQ(steps(*MakeType1000A(0x1000), false), (std::set<std::string>{""}));
    // Only the first seven letters are compared, leaving out whatever ending the name was given.
    EXPECT_EQ(MakeType1000A(0x1100)->GetWalkingSound(1).Left(7), CString("FS_Dirt"));
    EXPECT_EQ(steps(*MakeType1000A(0x1203), false), (std::set<std::string>{"WAL_09a", "WAL_09b", "WAL_09c", "WAL_09"}));
    EXPECT_EQ(steps(*MakeType1000A(0x1300), false), (std::set<std::string>{""}));

    struct Range {
        WORD nId;
        BYTE nRange;
        const char* pszName;
    };
    const Range aRanges[] = {
        {0x1201, 0, "MDR2"}, {0x1201, 0x25, "MDR2"}, {0x1200, 0, ""}, {0x1100, 0, "MTAN"},
        {0x1100, 0x10, ""},  {0x1100, 0x03, ""},     {0x1001, 0, "MWY2"},
    };
    for (const Range& r : aRanges) {
        // Starts as "x", so an expected empty name cannot simply be the argument's initial
        // content.
        CString sName("x");
        EXPECT_EQ(MakeType1000A(r.nId)->GetRangeResRef(sName, r.nRange), CString(r.pszName)) << std::hex << r.nId;
    }
    // Effects reach every piece of every group, and the east copies.
    g_nSpriteMirror = 0;
    auto p = MakeType1000A(0x1100);
    p->SetColorEffect(0, 0, RGB(10, 20, 30), 1);
    auto* pB = dynamic_cast<CGameAnimationType1000B*>(p.get());
    // Index 3 is the last piece of the last group, in the base cells here and in the east copies
    // below, so a loop that stops early would show.
    EXPECT_EQ(pB->m_g3VidCellBase[3].GetTintColor(), RGB(10, 20, 30));
    EXPECT_EQ(pB->m_g3VidCellExtend[3].GetTintColor(), RGB(10, 20, 30));
    // A range of 0x12 must leave the tint of the whole body alone, so the earlier colour is still
    // expected.
    p->SetColorEffect(0, 0x12, RGB(1, 1, 1), 1);
    EXPECT_EQ(pB->m_g1VidCellBase[0].GetTintColor(), RGB(10, 20, 30));
    p->ClearColorEffectsAll();
    // Clearing returns the tint to white, on the east copies too.
    EXPECT_EQ(pB->m_g2VidCellExtend[1].GetTintColor(), RGB(255, 255, 255));
    WORD nCycle = 0;
    SHORT nFrame = 0;
    EXPECT_TRUE(p->GetCurrentCycleAndFrame(nCycle, nFrame));
    CString sBody, s1, s2, s3;
    EXPECT_TRUE(p->GetLayerResRefs(sBody, s1, s2, s3));
    // No sequence has been set on this body, so it still shows group 1 from its construction, and
    // the name reported is that of the first piece.
    EXPECT_EQ(sBody, CString("MTANG11"));
}
