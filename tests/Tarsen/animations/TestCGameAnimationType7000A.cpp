// The 0x7000 monsters: both classes' member tables, the split files of each sequence (the
// troll's names, the eye that keeps its two), the nine- and eight-cycle layouts with and
// without "Sprite Mirror", the range names, the steps and the translucency values.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "Tarsen/animations/CGameAnimationType7000A.h"
#include "Tarsen/animations/CGameAnimationType7000B.h"
#include "support/AnimationFixture.h"

namespace {

// The value at index n is 10 + n, so a range's expected colour can be read off its number: range 3
// holds 13, which the last test looks for in the palette.
const BYTE TYPE7000A_COLORS[7] = {10, 11, 12, 13, 14, 15, 16};

// Goes through the Create factory and not a constructor, so the id alone decides which of the two
// classes comes back. The unique_ptr takes ownership of the raw pointer.
std::unique_ptr<CGameAnimationType> MakeType7000A(WORD nId, WORD nDirection = 0)
{
    return std::unique_ptr<CGameAnimationType>(CGameAnimationType::Create(nId, TYPE7000A_COLORS, nDirection));
}

// Both classes keep their palette bitmap in members of their own, so the name is reached by trying
// a cast to each. The bitmap counts only when its flag is set; with the flag clear, or with
// another class, the result is an empty string, which the table writes as "".
CString PaletteName(CGameAnimationType& animation)
{
    CVidBitmap* pBitmap = nullptr;
    if (auto* pA = dynamic_cast<CGameAnimationType7000A*>(&animation))
        pBitmap = pA->m_hasPaletteBitmap ? &pA->m_paletteBitmap : nullptr;
    if (auto* pB = dynamic_cast<CGameAnimationType7000B*>(&animation))
        pBitmap = pB->m_hasPaletteBitmap ? &pB->m_paletteBitmap : nullptr;
    return pBitmap != nullptr ? pBitmap->m_cResBitmap.GetResRef().FormatResRef() : CString();
}

} // namespace

// Each test calls Cells before it makes an animation, because the resources and the mirror setting
// have to be in place when the factory runs.
class CGameAnimationType7000Test : public CAnimationFixture {
protected:
    // Puts the "Sprite Mirror" setting in its global, then registers the resources. It returns
    // void because ASSERT_TRUE needs that, and a failed assertion leaves only this function, not
    // the test that called it.
    void Cells(int nSpriteMirror)
    {
        g_nSpriteMirror = nSpriteMirror;
        // These prefixes get the full list of suffixes, split files and "E" copies included,
        // because the sequence and direction tests switch cells on MTRO, MEYE and MOGH. The
        // highest cycle those tests select is 6 * 9 + 3 = 57.
        for (const char* pszPrefix : {"MTRO", "MEYE", "MOGH", "MSLI", "MWLF"})
            AddCells({pszPrefix,
                      {"G1", "G2", "G1E", "G2E", "G11", "G12", "G13", "G14", "G15", "G16", "G21", "G22", "G23", "G25",
                       "G26"},
                      64, 3, 4, 4, 2, 2, 0});
        // The other members and colour variants of the table, named only.
        for (const char* pszPrefix : {"MOGN", "MBAS", "MBER", "MDOG", "MDOP", "METT", "MGHL", "MGIB", "MSPI",
                                      "MXVT", "MTAS", "MZOM", "MGWE", "MEAE", "MFIS", "MAIS", "MIGO", "MGCP"})
            AddCells({pszPrefix, {"G1"}, 1, 1, 4, 4, 2, 2, 0});
        // One pixel is enough, since the tests compare only the names of these bitmaps. All but
        // the last are palettes expected by the member table; RBZOMB1 is for the zombie's attack
        // timing. A new palette name in the table needs an entry here too.
        for (const char* pszBitmap : {"MBAS_GR", "MBER_BL", "MBER_PO", "MDOG_MO", "MGHL_GA", "MSLI_OL", "MSPI_WR",
                                      "MWLF_DR", "MEAE_SH", "RBZOMB1"}) {
            fixtures::BmpLayout layout;
            layout.grid = fixtures::PixelGrid{1, 1, 1, {0}};
            layout.aPalette = fixtures::RampPalette();
            ASSERT_TRUE(m_world.Resources().Add(std::string(pszBitmap) + ".BMP", fixtures::WriteBmp(layout)));
        }
        AddTimingTable(3, 4);
        // Loading comes last, once everything has been added.
        Load();
    }
};

TEST_F(CGameAnimationType7000Test, MembersFollowTheTables)
{
    Cells(1);
    // One expected animation a row. An empty pszPrefix means the current cell has no name, an
    // empty pszFall no fall sound, and an empty pszPalette no palette bitmap.
    struct Row {
        WORD nId;
        bool bClassA;
        const char* pszPrefix;
        BYTE nMoveScale;
        LONG nBoxRight;
        BYTE nSpace;
        const char* pszFall;
        BYTE nBlood, nGore;
        LONG nInterval;
        BOOL bFalseColor, bLit;
        LONG nPathSmooth;
        const char* pszPalette;
    };
    // The high byte does not settle the class: 0x7101 is class B while 0x7105 is class A, both
    // with the MBAS prefix. Low digits can change the palette alone, as with 0x7200 (MBER_BL),
    // 0x7201 (none) and 0x7213 (MBER_PO). The path smoothing follows the group even for unlisted
    // ids: 0x7301 and 0x7F09 give 1, 0x7002 gives 0.
    const Row aRows[] = {
        {0x7000, false, "MOGH", 7, 16, 3, "FAL_03B", 47, 0, 5, TRUE, TRUE, 0, ""},
        {0x7011, false, "MOGN", 6, 16, 3, "FAL_03B", 47, 0, 8, TRUE, TRUE, 0, ""},
        {0x7101, false, "MBAS", 6, 24, 5, "FAL_03B", 47, 255, 70, FALSE, TRUE, 0, "MBAS_GR"},
        {0x7200, false, "MBER", 10, 24, 3, "FAL_03B", 47, 255, 60, FALSE, TRUE, 0, "MBER_BL"},
        {0x7201, false, "MBER", 10, 24, 3, "FAL_03B", 47, 255, 60, FALSE, TRUE, 0, ""},
        {0x7213, false, "MBER", 10, 24, 3, "FAL_03B", 47, 255, 60, FALSE, TRUE, 0, "MBER_PO"},
        {0x7402, false, "MDOG", 8, 16, 3, "FAL_01B", 47, 255, 150, FALSE, TRUE, 0, "MDOG_MO"},
        {0x7500, false, "MDOP", 6, 16, 3, "FAL_02B", 60, 0, 5, FALSE, TRUE, 0, ""},
        {0x76FF, false, "METT", 6, 16, 3, "FAL_02B", 50, 0, 8, FALSE, TRUE, 0, ""},
        {0x7702, false, "MGHL", 4, 16, 3, "FAL_02B", 66, 0, 48, FALSE, FALSE, 0, "MGHL_GA"},
        {0x7805, false, "MGIB", 6, 16, 3, "FAL_01B", 47, 0, 8, FALSE, TRUE, 0, ""},
        {0x7901, false, "MSLI", 2, 16, 3, "", 36, 255, 24, FALSE, FALSE, 0, "MSLI_OL"},
        {0x7904, false, "MSLI", 2, 16, 3, "", 27, 255, 24, FALSE, FALSE, 0, ""},
        {0x7A04, false, "MSPI", 5, 16, 3, "FAL_02B", 51, 255, 20, FALSE, TRUE, 0, "MSPI_WR"},
        {0x7B00, false, "MWLF", 15, 16, 3, "FAL_01B", 47, 255, 150, FALSE, TRUE, 0, ""},
        {0x7B05, false, "MWLF", 15, 16, 3, "FAL_01B", 47, 255, 150, FALSE, TRUE, 0, "MWLF_DR"},
        {0x7C00, false, "MXVT", 6, 16, 3, "FAL_01B", 47, 0, 4, TRUE, TRUE, 0, ""},
        {0x7C01, false, "MTAS", 6, 16, 3, "FAL_01B", 47, 0, 4, FALSE, TRUE, 0, ""},
        {0x7D33, false, "MZOM", 3, 16, 3, "FAL_02B", 37, 0, 8, TRUE, FALSE, 0, ""},
        {0x7E01, false, "MGWE", 10, 24, 3, "FAL_02B", 47, 0, 5, FALSE, TRUE, 0, ""},
        {0x7300, true, "MEAE", 10, 24, 5, "FAL_03B", 50, 255, 8, FALSE, TRUE, 1, ""},
        {0x7302, true, "MEAE", 10, 36, 3, "FAL_03B", 50, 255, 6, FALSE, TRUE, 1, "MEAE_SH"},
        {0x7311, true, "MFIS", 7, 24, 3, "FAL_02B", 50, 255, 8, FALSE, TRUE, 1, ""},
        {0x7321, true, "MAIS", 7, 16, 3, "FAL_02B", 50, 255, 8, FALSE, TRUE, 1, ""},
        {0x7345, true, "", 0, 24, 3, "FAL_02B", 50, 255, -1, FALSE, TRUE, 1, ""},
        {0x7F00, true, "MTRO", 10, 24, 5, "FAL_03B", 50, 255, 8, FALSE, TRUE, 1, ""},
        {0x7F04, true, "MIGO", 13, 36, 7, "FAL_03B", 26, 255, 6, FALSE, FALSE, 1, ""},
        {0x7F0A, true, "MGCP", 15, 28, 3, "FAL_02B", 47, 0, 150, FALSE, TRUE, 1, ""},
        {0x7F38, true, "MEYE", 12, 24, 3, "FAL_01B", 47, 255, -1, FALSE, TRUE, 1, ""},
        {0x7105, true, "MBAS", 6, 24, 5, "FAL_03B", 47, 255, 70, FALSE, TRUE, 0, ""},
        {0x7909, true, "MSLI", 2, 24, 3, "", 47, 255, 24, FALSE, FALSE, 0, ""},
        {0x7A0F, true, "MSPI", 9, 24, 5, "FAL_02B", 51, 255, 20, FALSE, TRUE, 0, ""},
        {0x7B06, true, "MWLF", 15, 16, 3, "FAL_01B", 47, 255, 150, FALSE, TRUE, 0, ""},
        {0x7C02, true, "", 6, 16, 3, "FAL_01B", 47, 0, 4, TRUE, TRUE, 0, ""},
        // Ids that no row lists: the empty prefix and the defaults.
        {0x7002, true, "", 0, 16, 3, "FAL_02B", 47, 0, -1, TRUE, TRUE, 0, ""},
        {0x7301, true, "", 0, 16, 3, "FAL_02B", 47, 0, -1, TRUE, TRUE, 1, ""},
        {0x7F09, true, "", 0, 16, 3, "FAL_02B", 47, 0, -1, TRUE, TRUE, 1, ""},
    };
    for (const Row& r : aRows) {
        // Prints the id in hex with any failure in the loop, as the row could not be told from the
        // values alone.
        SCOPED_TRACE(::testing::Message() << std::hex << r.nId);
        auto p = MakeType7000A(r.nId);
        EXPECT_EQ(dynamic_cast<CGameAnimationType7000A*>(p.get()) != nullptr, r.bClassA);
        // A new animation of either class stands on its G1 cell before any sequence is set.
        EXPECT_EQ(CellName(*p->m_currentVidCell), r.pszPrefix[0] != '\0' ? CString(r.pszPrefix) + "G1" : CString());
        EXPECT_EQ(p->GetMoveScale(), r.nMoveScale);
        // Nothing has altered the scale yet, so the current and the default value must agree.
        EXPECT_EQ(p->GetMoveScaleDefault(), r.nMoveScale);
        EXPECT_EQ(p->GetBoundingBox()->right, r.nBoxRight);
        EXPECT_EQ(p->GetPersonalSpace(), r.nSpace);
        EXPECT_EQ(p->GetFallSound(), CString(r.pszFall));
        EXPECT_EQ(p->GetBloodColor(), r.nBlood);
        EXPECT_EQ(p->GetGoreColor(), r.nGore);
        EXPECT_EQ(p->GetFootstepInterval(), r.nInterval);
        EXPECT_EQ(p->IsFalseColored(), r.bFalseColor);
        EXPECT_EQ(p->IsAffectedByLighting(), r.bLit);
        EXPECT_EQ(p->GetPathSmooth(), r.nPathSmooth);
        EXPECT_EQ(PaletteName(*p), CString(r.pszPalette));
    }
    // The zombie's attack timing has names of its own.
    auto pZombie = MakeType7000A(0x7D00);
    EXPECT_EQ(pZombie->m_rndBase[0].m_cResBitmap.GetResRef().FormatResRef(), CString("RBZOMB1"));
    // Slot 2 still has a general name, numbered one above its index, so the zombie's names do not
    // fill every slot.
    EXPECT_EQ(pZombie->m_rndBase[2].m_cResBitmap.GetResRef().FormatResRef(), CString("RNDBASE3"));
}

// In each row the id and the requested sequence come first, then the sequence expected, the cell
// and the cycle. Cycle numbers run on across split files: sequence 2 of the troll is in MTROG26 at
// 6 * 9 + 3 = 57, not at 3. The eye has the same cycle in plain MEYEG2. With eight cycles a group,
// direction 3 is halved to 1, so sequence 8 of 0x7000 gives 2 * 8 + 1 = 17.
TEST_F(CGameAnimationType7000Test, SplitFilesFollowTheSequence)
{
    Cells(1);
    // The cycles of direction 3.
    ExpectSequenceRows({
        {0x7F00, 10, 10, "MTROG11", 0 * 9 + 3}, {0x7F00, 7, 7, "MTROG1", 1 * 9 + 3},
        {0x7F00, 14, 7, "MTROG1", 1 * 9 + 3},   {0x7F00, 15, 7, "MTROG1", 1 * 9 + 3},
        {0x7F00, 11, 0, "MTROG2", 0 * 9 + 3},   {0x7F00, 12, 0, "MTROG21", 1 * 9 + 3},
        {0x7F00, 13, 0, "MTROG22", 2 * 9 + 3},  {0x7F00, 4, 4, "MTROG13", 3 * 9 + 3},
        {0x7F00, 5, 5, "MTROG14", 4 * 9 + 3},   {0x7F00, 17, 17, "MTROG14", 4 * 9 + 3},
        {0x7F00, 6, 6, "MTROG12", 2 * 9 + 3},   {0x7F00, 9, 9, "MTROG15", 5 * 9 + 3},
        {0x7F00, 2, 2, "MTROG26", 6 * 9 + 3},   {0x7F00, 3, 3, "MTROG25", 5 * 9 + 3},
        {0x7F00, 8, 8, "MTROG23", 3 * 9 + 3},   {0x7F38, 10, 10, "MEYEG1", 0 * 9 + 3},
        {0x7F38, 13, 0, "MEYEG2", 2 * 9 + 3},   {0x7F38, 2, 2, "MEYEG2", 6 * 9 + 3},
        // The older groups keep their two cells and eight cycles a group.
        {0x7000, 13, 0, "MOGHG2", 0 * 8 + 1},   {0x7000, 8, 8, "MOGHG2", 2 * 8 + 1},
        {0x7000, 2, 2, "MOGHG1", 1 * 8 + 1},    {0x7000, 9, 9, "MOGHG1", 5 * 8 + 1},
        },
        [&](WORD nId) { return MakeType7000A(nId, 3); });
    // A refused sequence keeps the file and group and starts the cycle again.
    auto p = MakeType7000A(0x7F00, 3);
    p->SetSequence(CGameAnimationType::SEQ_JAB);
    // Moves off frame 0, so that the 0 expected below shows a restart and not a frame that never
    // moved.
    p->IncrementFrame();
    // These values are still returned as the sequence, although the cell and cycle stay those of
    // the jab: MTROG22 at 2 * 9 + 3 = 21.
    for (WORD s : {0, 16, 18}) {
        EXPECT_EQ(p->SetSequence(s), s);
        EXPECT_EQ(CellName(*p->m_currentVidCell), CString("MTROG22"));
        EXPECT_EQ(p->m_currentVidCell->m_nCurrentSequence, 2 * 9 + 3);
        EXPECT_EQ(p->GetCurrentFrame(), 0);
    }
    // Awake plays from before the first frame; Ready again in the same group starts at 0.
    EXPECT_EQ(p->SetSequence(CGameAnimationType::SEQ_AWAKE), CGameAnimationType::SEQ_AWAKE);
    EXPECT_EQ(p->GetCurrentFrame(), -1);
    // After a walk, Ready is seen to start on each of the three frames and not on one fixed frame.
    EXPECT_EQ(ReadyStartsAfterWalk(*p), (std::set<SHORT>{0, 1, 2}));
}

TEST_F(CGameAnimationType7000Test, DirectionsByLayoutAndSetting)
{
    struct Case {
        int nSpriteMirror;
        WORD nId, nSequence, nDirection;
        const char* pszCell;
        WORD nCycle;
        BOOL bMirrored;
    };
    // With nine cycles, a direction past 8 becomes 16 - d: 12 gives 4, so 1 * 9 + 4 = 13. With
    // eight, the direction is halved first, and only results above 4 count as west. Direction 10
    // gives 5, which is mirrored cycle 8 - 5 = 3 or cycle 5 of the "E" cell. Direction 9 gives 4
    // and stays in the plain cell under both settings.
    const Case aCases[] = {
        // Nine cycles a group, mirrored past 8 whatever the setting.
        {1, 0x7F38, 7, 12, "MEYEG1", 1 * 9 + 4, TRUE},  {0, 0x7F38, 7, 12, "MEYEG1", 1 * 9 + 4, TRUE},
        {1, 0x7F38, 7, 8, "MEYEG1", 1 * 9 + 8, FALSE},  {0, 0x7F38, 10, 15, "MEYEG1", 1, TRUE},
        // Eight a group: mirrored west cycles with the setting on, "E" copies with it off.
        {1, 0x7000, 10, 9, "MOGHG1", 4, FALSE},         {1, 0x7000, 10, 10, "MOGHG1", 3, TRUE},
        {1, 0x7000, 10, 15, "MOGHG1", 1, TRUE},         {0, 0x7000, 10, 10, "MOGHG1E", 5, FALSE},
        {0, 0x7000, 10, 15, "MOGHG1E", 7, FALSE},       {0, 0x7000, 11, 12, "MOGHG2E", 6, FALSE},
        {0, 0x7000, 11, 9, "MOGHG2", 4, FALSE},
    };
    Cells(1);
    for (const Case& c : aCases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.nId << std::dec << " setting " << c.nSpriteMirror
                                          << " direction " << c.nDirection);
        // Set before the animation is made, so that both its creation and SetSequence run under
        // the setting of this case.
        g_nSpriteMirror = c.nSpriteMirror;
        auto p = MakeType7000A(c.nId, c.nDirection);
        p->SetSequence(c.nSequence);
        EXPECT_EQ(CellName(*p->m_currentVidCell), CString(c.pszCell));
        EXPECT_EQ(p->m_currentVidCell->m_nCurrentSequence, c.nCycle);
        EXPECT_EQ(p->IsMirrored(), c.bMirrored);
    }
}

TEST_F(CGameAnimationType7000Test, RangeNamesStepsAndTranslucency)
{
    Cells(1);
    struct Range {
        WORD nId;
        BYTE nRange;
        const char* pszName;
    };
    // A name depends on the id as well as the range: 0x7B00 and 0x7B03 give MWLF, 0x7B01 and
    // 0x7B07 nothing. Ranges other than 0 give an empty name in these rows, even for ids that have
    // one at 0.
    const Range aRanges[] = {
        {0x7F13, 0, "MMI2"}, {0x7B03, 0, "MWLF"}, {0x7B00, 0, "MWLF"}, {0x7B01, 0, ""},  {0x7B07, 0, ""},
        {0x7205, 0, ""},     {0x7909, 0, ""},     {0x7105, 0, "MBAS"}, {0x7000, 0, "MOGH"}, {0x7000, 3, ""},
        {0x7000, 0x10, ""},  {0x7F13, 5, ""},
    };
    for (const Range& r : aRanges) {
        // No row expects "x", so a call that merely handed its argument back unchanged would fail,
        // even where an empty name is due.
        CString sName("x");
        EXPECT_EQ(MakeType7000A(r.nId)->GetRangeResRef(sName, r.nRange), CString(r.pszName)) << std::hex << r.nId;
    }

    struct Steps {
        WORD nId;
        std::set<std::string> aNames; // over many draws on terrain 1
    };
    // A set holding one empty string means a silent step. It is not an empty set, because every
    // draw inserts something.
    const Steps aSteps[] = {
        {0x7302, {"WAL_30a", "WAL_30b", "WAL_30c", "WAL_30"}},
        {0x7400, {"WAL_31"}},
        {0x7903, {"WAL_15a", "WAL_15b", "WAL_15c", "WAL_15d", "WAL_15"}},
        {0x7A00, {"WAL_14a", "WAL_14b", "WAL_14c", "WAL_14d", "WAL_14"}},
        {0x7200, {""}}, {0x7B00, {""}}, {0x7F02, {""}}, {0x7F06, {""}}, {0x7F10, {""}},
    };
    for (const Steps& s : aSteps) {
        auto p = MakeType7000A(s.nId);
        std::set<std::string> aNames;
        // The sets must match exactly, so a variant that never turns up fails as surely as an
        // unexpected one. If five names were equally likely, the chance of missing a given one in
        // 200 draws would be 0.8^200, about 4e-20.
        for (int i = 0; i < 200; ++i)
            aNames.insert(p->GetWalkingSound(1).Str());
        EXPECT_EQ(aNames, s.aNames) << std::hex << s.nId;
    }
    // The great monsters without names of their own step by the terrain.
    EXPECT_EQ(MakeType7000A(0x7F00)->GetWalkingSound(1).Left(7), CString("FS_Dirt"));
    EXPECT_EQ(MakeType7000A(0x7000)->GetWalkingSound(1).Left(7), CString("FS_Dirt"));
    EXPECT_EQ(MakeType7000A(0x7300)->GetWalkingSound(7).Left(7), CString("FS_Ston"));

    // The expected values fit 128 + n / 2 rounded down, which maps 0..255 onto 128..255: 128 gives
    // 128 + 64 = 192, and 254 and 255 both give 255.
    EXPECT_EQ(CGameAnimationType7000A::TranslucentValue(0), 128);
    EXPECT_EQ(CGameAnimationType7000A::TranslucentValue(1), 128);
    EXPECT_EQ(CGameAnimationType7000A::TranslucentValue(128), 192);
    EXPECT_EQ(CGameAnimationType7000A::TranslucentValue(254), 255);
    EXPECT_EQ(CGameAnimationType7000A::TranslucentValue(255), 255);
}

TEST_F(CGameAnimationType7000Test, ColoursReachBothCellsOnlyOnTheBody)
{
    Cells(0);
    auto p = MakeType7000A(0x7000, 0);
    auto* pB = dynamic_cast<CGameAnimationType7000B*>(p.get());
    // The lines below use pB without a check, so the test must stop here if the cast fails. pB
    // only borrows the object and is valid as long as p is.
    ASSERT_NE(pB, nullptr);
    // The high digit of the range byte picks the layer and the low digit the range: 0x02 is range
    // 2 of the body, seen as bit 1 << 2 in the mask. All four cells must take it, so the colour
    // holds when the sequence or direction changes the cell.
    p->SetColorEffect(1, 0x02, RGB(1, 2, 3), 4);
    for (CVidCell* pCell : {&pB->m_g1VidCellBase, &pB->m_g2VidCellBase, &pB->m_g1VidCellExtend,
                            &pB->m_g2VidCellExtend})
        EXPECT_NE(pCell->m_cColorEffects.m_nRangeMask & (1 << 2), 0);
    p->SetColorEffect(1, 0x13, RGB(1, 2, 3), 4); // the weapon layer: nothing to colour
    EXPECT_EQ(pB->m_g2VidCellBase.m_cColorEffects.m_nRangeMask & (1 << 3), 0);
    // 0x12 names range 2 again, but on the weapon layer, so the body's effect on that range has to
    // survive.
    p->ClearColorEffects(0x12);
    EXPECT_NE(pB->m_g2VidCellBase.m_cColorEffects.m_nRangeMask & (1 << 2), 0);
    p->ClearColorEffectsAll();
    EXPECT_EQ(pB->m_g2VidCellExtend.m_cColorEffects.m_nRangeMask, 0);
    // Clearing the effects leaves the palette's own colours alone: range 3 still has the 13 it was
    // created with.
    EXPECT_TRUE(HasRangeColor(pB->m_palette, 3, 13));
    EXPECT_EQ(p->GetLayerPalette(0), &pB->m_palette);
    EXPECT_EQ(p->GetLayerPalette(0x10), nullptr);
    // The troll is class A, which offers no layer palette even for the body.
    EXPECT_EQ(MakeType7000A(0x7F00)->GetLayerPalette(0), nullptr);
}
