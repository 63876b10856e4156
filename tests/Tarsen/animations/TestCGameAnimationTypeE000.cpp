// The 0xE000 monsters: every kind of the table against its transcription, the cells each
// id asks for, the empty and refused ids, directions and sequences by "Sprite Mirror", the
// range names, the steps, the colours on the whole image and the render flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "Tarsen/animations/CGameAnimationTypeE000.h"
#include "Tarsen/animations/CGameAnimationTypeF000.h"
#include "support/AnimationFixture.h"
#include "support/MonsterTables.h"

namespace {

const BYTE TYPEE000_COLORS[7] = {10, 11, 12, 13, 14, 15, 16};
using E000 = CGameAnimationTypeE000;

// The cast is unchecked, so it holds only for ids that Create turns into an E000. EveryIdBuilds,
// which also runs through the 0xF000 ids, keeps the base pointer and asks for the type instead.
std::unique_ptr<E000> MakeTypeE000(WORD nId, WORD nDirection = 0)
{
    return std::unique_ptr<E000>(static_cast<E000*>(CGameAnimationType::Create(nId, TYPEE000_COLORS, nDirection)));
}

// Gives two names for each line of the 'S' table, the plain one and the same with "E" for the east
// cell: "Wk" yields "Wk" and "WkE".
std::vector<std::string> AllSuffixes()
{
    std::vector<std::string> a;
    for (const auto& line : MonsterTableLines::Read('S')) {
        a.push_back(line[0]);
        a.push_back(line[0] + "E");
    }
    return a;
}

// The names the object's cells ask the resource manager for.
std::set<std::string> TypeE000Requested(E000& a)
{
    // A cell can hold a name without asking for it, so the request flag decides. The set drops
    // order and repeats, which lets the tests compare it directly with the names they expect.
    std::set<std::string> aNames;
    for (int i = 0; i < E000::NUM_CELLS; ++i)
        for (const CVidCell* pCell : {&a.m_aCells[i], &a.m_aCellsE[i]})
            if (pCell->m_cResCell.IsKeepRequested())
                aNames.insert(pCell->m_cResCell.GetResRef().FormatResRef().Str());
    return aNames;
}

// Resource names are kept in upper case.
std::string TypeE000Up(std::string s)
{
    // toupper is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char first.
    for (char& c : s)
        c = (char)std::toupper((unsigned char)c);
    return s;
}
CString TypeE000Up(const char* psz)
{
    return CString(TypeE000Up(std::string(psz)).c_str());
}

} // namespace

class CGameAnimationTypeE000Test : public CAnimationFixture {
protected:
    // Sets the mirror setting and registers the art. Objects read the setting while they are
    // built, so a test calls this before it makes one, and writes g_nSpriteMirror again before
    // building under the other setting.
    void Cells(int nSpriteMirror, std::vector<std::string> aSkip = {})
    {
        g_nSpriteMirror = nSpriteMirror;
        std::vector<std::string> aSuffixes;
        for (const std::string& s : AllSuffixes())
            if (std::find(aSkip.begin(), aSkip.end(), s) == aSkip.end())
                aSuffixes.push_back(s);
        // Every cell has 8 cycles of 3 frames, each frame 6 x 8 with its centre at (3, 7). Ids
        // whose prefix is not among these four find no art in the fixture.
        for (const char* pszPrefix : {"MSEE", "MFIR", "MBET", "MHAR"})
            AddCells({pszPrefix, aSuffixes, 8, 3, 6, 8, 3, 7, 0x40});
        Load();
    }
};

TEST_F(CGameAnimationTypeE000Test, KindsFollowTheTable)
{
    Cells(1);
    const auto aLines = MonsterTableLines::Read('E');
    // A table read short would let the loop below pass with fewer rows, so the count is asserted
    // first.
    ASSERT_EQ(aLines.size(), 121u);
    for (const auto& w : aLines) {
        // The second id sets the low bits: key 0xE000 is also tried as 0xE00B. In the 0xEB5x group
        // both ids are the key itself.
        const WORD nKey = (WORD)MonsterTableLines::Hex(w[0]);
        // Every last digit of the row, but in the 0xEB5x group, where it picks the row.
        for (WORD nId : {nKey, (WORD)((nKey & 0xFFF0) == 0xEB50 ? nKey : nKey | 0x0B)}) {
            SCOPED_TRACE(::testing::Message() << std::hex << nId);
            auto p = MakeTypeE000(nId);
            EXPECT_EQ(p->m_resRef, CString(w[1].c_str()));
            // Default and starting scale have separate columns because they can differ, as for the
            // drake below.
            EXPECT_EQ(p->GetMoveScaleDefault(), MonsterTableLines::Int(w[2]));
            EXPECT_EQ(p->GetMoveScale(), MonsterTableLines::Int(w[3]));
            const RECT& box = *p->GetBoundingBox();
            // The table holds half extents: the box runs from -w[4] to w[4] across and from -w[5]
            // to w[5] down, centred on the origin.
            EXPECT_EQ(box.left, -MonsterTableLines::Int(w[4]));
            EXPECT_EQ(box.right, MonsterTableLines::Int(w[4]));
            EXPECT_EQ(box.top, -MonsterTableLines::Int(w[5]));
            EXPECT_EQ(box.bottom, MonsterTableLines::Int(w[5]));
            EXPECT_EQ(p->GetPersonalSpace(), MonsterTableLines::Int(w[6]));
            EXPECT_EQ(p->GetBloodColor(), MonsterTableLines::Int(w[7]));
            EXPECT_EQ(p->GetGoreColor(), MonsterTableLines::Int(w[8]));
            EXPECT_EQ(p->GetFootstepInterval(), MonsterTableLines::Int(w[9]));
            EXPECT_EQ(p->IsAffectedByLighting(), MonsterTableLines::Int(w[10]));
            EXPECT_EQ(p->m_hitDelay, MonsterTableLines::Int(w[11]));
            EXPECT_EQ(p->GetFallSound(), CString(w[12].c_str()));
            EXPECT_EQ(p->m_attackStart, -1);
        }
    }
    // The drake resets to its own scale after starting slower.
    auto pDrake = MakeTypeE000(0xEC00);
    pDrake->ResetMoveScale();
    EXPECT_EQ(pDrake->GetMoveScale(), 9);
    // The fourteen cells in slot order, with the bit that makes each optional.
    const auto aSlots = MonsterTableLines::Read('S');
    // The loop indexes aSlots by slot number, so a differing size has to end the test here.
    ASSERT_EQ(aSlots.size(), (size_t)E000::NUM_CELLS);
    for (int i = 0; i < E000::NUM_CELLS; ++i) {
        EXPECT_EQ(std::string(E000::CELL_SLOTS[i].pszSuffix), aSlots[i][0]);
        EXPECT_EQ(E000::CELL_SLOTS[i].nOptionalBit, MonsterTableLines::Int(aSlots[i][1]));
    }
}

TEST_F(CGameAnimationTypeE000Test, CellsAskedForByTheSetting)
{
    Cells(0);
    std::set<std::string> aAll;
    for (const std::string& s : AllSuffixes())
        aAll.insert(TypeE000Up("MSEE" + s));
    // With the setting at 0 this id asks for all fourteen west cells and their fourteen east
    // partners, optional ones included.
    auto p = MakeTypeE000(0xEB51);
    EXPECT_EQ(TypeE000Requested(*p), aAll);
    // With the setting at 1 the next object asks for the plain names alone, since its east is
    // drawn by mirroring them.
    g_nSpriteMirror = 1;
    std::set<std::string> aWest;
    for (const auto& line : MonsterTableLines::Read('S'))
        aWest.insert(TypeE000Up("MFIR" + line[0]));
    p = MakeTypeE000(0xEB52);
    EXPECT_EQ(TypeE000Requested(*p), aWest);
    // Setting changed after building: the object keeps the cells it was built with.
    g_nSpriteMirror = 0;
    // Direction 12 lies in the east. The global now says 0, yet the object still mirrors its west
    // walk cell and does not turn to MFIRWkE.
    p->SetDirection(12);
    EXPECT_EQ(CellName(*p->m_currentVidCell), TypeE000Up("MFIRWk"));
    EXPECT_TRUE(p->IsMirrored());
}

TEST_F(CGameAnimationTypeE000Test, EmptyAndRefusedIds)
{
    Cells(0);
    struct Case {
        WORD nId;
        bool bReported;
    };
    // The first five ids are empty by design and must stay quiet; the other four have to be named
    // in the log. Both kinds then have to behave alike in the checks below.
    const Case aCases[] = {{0xEB50, false}, {0xEB53, false}, {0xEB5F, false}, {0xEC60, false}, {0xEF85, false},
                           {0xE070, true},  {0xE12A, true},  {0xE741, true},  {0xEA30, true}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.nId);
        ::testing::internal::CaptureStderr();
        // The capture spans the construction alone, so whatever is found in the log was written
        // while the object was built.
        auto p = MakeTypeE000(c.nId, 12);
        const std::string sLog = ::testing::internal::GetCapturedStderr();
        // Four hex digits and the terminator fit in the buffer. The digits are lower case, the
        // form in which the id is looked for in the log.
        char szId[8];
        std::snprintf(szId, sizeof(szId), "%x", c.nId);
        EXPECT_EQ(sLog.find(szId) != std::string::npos, c.bReported) << sLog;
        EXPECT_TRUE(p->m_resRef.IsEmpty());
        EXPECT_TRUE(TypeE000Requested(*p).empty());
        // Even without art the object must point at some cell, because the test goes on to set
        // sequences and ask for the end.
        ASSERT_NE(p->m_currentVidCell, nullptr);
        EXPECT_EQ(p->SetSequence(CGameAnimationType::SEQ_READY), CGameAnimationType::SEQ_READY);
        EXPECT_TRUE(p->IsEndOfSequence());
        // Starts non-empty, so a result that merely handed the argument back would fail the check.
        CString sName("x");
        EXPECT_TRUE(p->GetRangeResRef(sName, 0).IsEmpty());
    }
    // The group's fall sound stays.
    EXPECT_EQ(MakeTypeE000(0xEB50)->GetFallSound(), CString("FAL_03B"));
    EXPECT_EQ(MakeTypeE000(0xEC60)->GetFallSound(), CString("FAL_02B"));
}

TEST_F(CGameAnimationTypeE000Test, DirectionsAndSequences)
{
    Cells(0);
    struct Case {
        int nSpriteMirror;
        // Direction runs from 0 to 15 while a cell has 8 cycles, so two neighbouring directions
        // share a cycle.
        WORD nId, nDirection, nSequence;
        const char* pszCell;
        WORD nCycle;
        BOOL bMirrored;
        // What SetSequence returns, which need not be the request: the attacks 11, 12 and 13
        // answer 0, while 14 and 15 answer 7.
        WORD nResult;
    };
    // The cycle is the direction halved, rounding down: 3 gives 1, 9 gives 4, 15 gives 7. From
    // direction 10 on, setting 0 switches to the "E" cell and keeps that number, so 12 shows cycle
    // 6. Setting 1 stays on the west cell, mirrored, with 8 minus it: 12 gives 8 - 6 = 2 and 11
    // gives 8 - 5 = 3. For 0xE00F note the crossed order: sequence 12 shows A3 and 13 shows A2.
    const Case aCases[] = {
        {0, 0xEB51, 12, 7, "MSEEScE", 6, FALSE, 7},  {1, 0xEB51, 12, 7, "MSEESc", 2, TRUE, 7},
        {0, 0xEB51, 9, 7, "MSEESc", 4, FALSE, 7},    {1, 0xEB51, 9, 7, "MSEESc", 4, FALSE, 7},
        {1, 0xEB51, 10, 10, "MSEEWk", 3, TRUE, 10},  {1, 0xEB51, 11, 10, "MSEEWk", 3, TRUE, 10},
        {1, 0xEB51, 13, 10, "MSEEWk", 2, TRUE, 10},  {1, 0xEB51, 15, 10, "MSEEWk", 1, TRUE, 10},
        {0, 0xEB51, 15, 10, "MSEEWkE", 7, FALSE, 10}, {0, 0xEB51, 3, 10, "MSEEWk", 1, FALSE, 10},
        // Optional sequences the id lacks keep the cells; the attacks fall back to the first.
        {0, 0xEB51, 2, 8, "MSEEWk", 1, FALSE, 8},    {0, 0xEB51, 2, 12, "MSEEA1", 1, FALSE, 0},
        {0, 0xEB51, 2, 13, "MSEEA1", 1, FALSE, 0},   {0, 0xEB51, 2, 2, "MSEECa", 1, FALSE, 2},
        {0, 0xEB51, 2, 3, "MSEESp", 1, FALSE, 3},    {0, 0xE000, 2, 2, "MBETWk", 1, FALSE, 2},
        {0, 0xE000, 2, 3, "MBETWk", 1, FALSE, 3},    {0, 0xE00F, 2, 8, "MBETA4", 1, FALSE, 8},
        {0, 0xE00F, 2, 12, "MBETA3", 1, FALSE, 0},   {0, 0xE00F, 2, 13, "MBETA2", 1, FALSE, 0},
        {0, 0xE00F, 2, 11, "MBETA1", 1, FALSE, 0},   {0, 0xE00F, 2, 1, "MBETGu", 1, FALSE, 1},
        {0, 0xE00F, 2, 4, "MBETGH", 1, FALSE, 4},    {0, 0xE00F, 2, 5, "MBETDe", 1, FALSE, 5},
        {0, 0xE00F, 2, 6, "MBETSd", 1, FALSE, 6},    {0, 0xE00F, 2, 9, "MBETTw", 1, FALSE, 9},
        {0, 0xE00F, 2, 14, "MBETSc", 1, FALSE, 7},   {0, 0xE00F, 2, 15, "MBETSc", 1, FALSE, 7},
        {0, 0xE00F, 2, 17, "MBETSl", 1, FALSE, 17},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(::testing::Message() << "setting " << c.nSpriteMirror << " id " << std::hex << c.nId
                                          << std::dec << " direction " << c.nDirection << " sequence "
                                          << c.nSequence);
        // Has to come before the object is made, which fixes its choice of cells.
        g_nSpriteMirror = c.nSpriteMirror;
        auto p = MakeTypeE000(c.nId, c.nDirection);
        EXPECT_EQ(p->SetSequence(c.nSequence), c.nResult);
        EXPECT_EQ(CellName(*p->m_currentVidCell), TypeE000Up(c.pszCell));
        EXPECT_EQ(p->m_currentVidCell->m_nCurrentSequence, c.nCycle);
        EXPECT_EQ(p->IsMirrored(), c.bMirrored);
        // Ready, which 14 and 15 turn into, can start at a random frame when it follows Walk, so
        // its frame is not fixed here. Sequence 6 is left out of the check as well.
        if (c.nSequence != 6 && c.nSequence != 7 && c.nSequence != 14 && c.nSequence != 15) {
            EXPECT_EQ(p->GetCurrentFrame(), 0);
        }
    }
    // Ready twice starts the second time at 0; Walk then Ready at a random frame.
    g_nSpriteMirror = 0;
    auto p = MakeTypeE000(0xEB51, 4);
    // The cells have three frames, so over the helper's tries each of 0, 1 and 2 has to turn up as
    // a start.
    EXPECT_EQ(ReadyStartsAfterWalk(*p), (std::set<SHORT>{0, 1, 2}));
    // A turn of the figure keeps the frame.
    p->IncrementFrame();
    // Direction 13 changes from the west cell to the east one, a different CVidCell with its own
    // frame counter, so the frame has to be carried across: 1 before the turn and 1 after it.
    p->SetDirection(13);
    EXPECT_EQ(p->GetCurrentFrame(), 1);
    EXPECT_EQ(CellName(*p->m_currentVidCell), TypeE000Up("MSEEScE"));
}

TEST_F(CGameAnimationTypeE000Test, RangeNamesAndSteps)
{
    Cells(1);
    for (const auto& w : MonsterTableLines::Read('R')) {
        SCOPED_TRACE(w[0]);
        CString sName("x");
        // A "-" in the table stands for an id without a range name. Only layer 0 can answer with
        // one; the three other layers must come back empty for every row.
        EXPECT_EQ(MakeTypeE000((WORD)MonsterTableLines::Hex(w[0]))->GetRangeResRef(sName, 0),
                  CString(w[1] == "-" ? "" : w[1].c_str()));
        for (BYTE nLayer : {0x10, 0x20, 0x30})
            EXPECT_TRUE(MakeTypeE000((WORD)MonsterTableLines::Hex(w[0]))->GetRangeResRef(sName, nLayer).IsEmpty());
    }
    // The silent walkers, at both ends of their digit.
    std::set<int> aSilent;
    // The table lists ids without their last digit, so the set is searched with n and not with
    // nId: 0xE10 stands for 0xE100 up to 0xE10F.
    for (const auto& w : MonsterTableLines::Read('W'))
        for (const std::string& s : w)
            aSilent.insert(MonsterTableLines::Hex(s));
    for (int n = 0xE00; n <= 0xEFF; ++n)
        for (WORD nId : {(WORD)(n << 4), (WORD)(n << 4 | 0xF)}) {
            if (nId == 0xEC0B)
                continue;
            ::testing::internal::CaptureStderr(); // refused ids report themselves
            auto p = MakeTypeE000(nId);
            ::testing::internal::GetCapturedStderr();
            EXPECT_EQ(p->GetWalkingSound(1).IsEmpty(), aSilent.count(n) != 0) << std::hex << nId;
        }
    // Terrain 0 is silent for the ordinary walker below, but this id still answers with its own
    // sound.
    EXPECT_EQ(MakeTypeE000(0xEC0B)->GetWalkingSound(0), CString("DRAGON12"));
    // The terrain's names, never the same twice in a row.
    auto p = MakeTypeE000(0xE100);
    const std::set<std::string> aLegal = {"FS_Dirt1", "FS_Dirt2", "FS_Dirt3", "FS_Dirt4", "FS_Dirt5", "FS_Dirt6"};
    // Empty at first, which matches no legal name, so the first step cannot fail the comparison
    // with the one before it.
    std::string sLast;
    std::set<std::string> aSeen;
    // The same object is asked every time, because the rule concerns consecutive steps. A thousand
    // of them leave practically no chance that one of the six names is missed by bad luck.
    for (int i = 0; i < 1000; ++i) {
        const std::string s = p->GetWalkingSound(1).Str();
        EXPECT_TRUE(aLegal.count(s) != 0) << s;
        EXPECT_NE(s, sLast);
        aSeen.insert(s);
        sLast = s;
    }
    EXPECT_EQ(aSeen, aLegal);
    for (BYTE nTerrain : {0, 5, 6, 8, 10, 12, 13, 14})
        EXPECT_TRUE(p->GetWalkingSound(nTerrain).IsEmpty()) << (int)nTerrain;
    // Only the seven letters of the stem are compared, as the digit behind them varies from step
    // to step.
    EXPECT_EQ(p->GetWalkingSound(15).Left(7), CString("FS_Gras"));
}

TEST_F(CGameAnimationTypeE000Test, ColoursReachTheWholeImage)
{
    Cells(0);
    auto p = MakeTypeE000(0xEB51);
    // This family hands out no palette for any layer, so colours can only act on the image as a
    // whole, through the cell's tint and effects.
    for (BYTE nLayer : {0x00, 0x10, 0x20, 0x30})
        EXPECT_EQ(p->GetLayerPalette(nLayer), nullptr);
    // The high digit of the code is the layer and the low digit the range. The range makes no
    // difference here: 0x03 tints every cell, west and east, whichever is on show.
    p->SetColorEffect(0, 0x03, RGB(10, 20, 30), 0);
    for (int i = 0; i < E000::NUM_CELLS; ++i) {
        EXPECT_EQ(p->m_aCells[i].GetTintColor(), RGB(10, 20, 30));
        EXPECT_EQ(p->m_aCellsE[i].GetTintColor(), RGB(10, 20, 30));
    }
    p->SetColorEffect(0, 0x13, RGB(1, 2, 3), 0); // no such layer here
    EXPECT_EQ(p->m_aCells[0].GetTintColor(), RGB(10, 20, 30));
    // An effect likewise sets bit 0 whatever its range digit, so 0x05 gives a mask of 1 and not 1
    // << 5.
    p->SetColorEffect(2, 0x05, RGB(40, 50, 60), 4);
    EXPECT_EQ(p->m_aCellsE[7].m_cColorEffects.m_nRangeMask, 1);
    // Clearing with range 6 removes both the tint set through 0x03 and the effect set through
    // 0x05, and the tint returns to white.
    p->ClearColorEffects(0x06);
    EXPECT_EQ(p->m_aCells[3].GetTintColor(), (COLORREF)0xFFFFFF);
    EXPECT_EQ(p->m_aCellsE[7].m_cColorEffects.m_nRangeMask, 0);
    // Codes outside the layers are the data's: reported, nothing changes.
    ::testing::internal::CaptureStderr();
    p->SetColorEffect(0, 0x45, RGB(1, 1, 1), 0);
    p->ClearColorEffects(0x70);
    // One capture covers both calls, so this holds as soon as either of them reports.
    EXPECT_NE(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(p->m_aCells[3].GetTintColor(), (COLORREF)0xFFFFFF);
    // Without a palette these two calls leave nothing to compare; the test asks only that they
    // return.
    p->SetColorRangeAll(5);
    p->SetColorRange(0x02, 5);
}

TEST_F(CGameAnimationTypeE000Test, RenderFlagsBySetting)
{
    Cells(0);
    struct Case {
        int nSpriteMirror;
        WORD nDirection;
        BYTE nTransVal;
        DWORD dwFlags;
    };
    // With the setting at 1, mirroring adds 0x10: 0x101 becomes 0x111, and 0x82 becomes 0x92. A
    // translucent value replaces 0x101 by 0x82. With the setting at 0 east and west share 0x84,
    // and translucency adds 0x02.
    const Case aCases[] = {
        {1, 12, 0, 0x111}, {1, 12, 90, 0x92}, {1, 9, 0, 0x101}, {1, 3, 90, 0x82},
        {0, 12, 0, 0x84},  {0, 12, 90, 0x86}, {0, 2, 0, 0x84},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(::testing::Message() << c.nSpriteMirror << " " << c.nDirection << " " << (int)c.nTransVal);
        g_nSpriteMirror = c.nSpriteMirror;
        auto p = MakeTypeE000(0xEB51, c.nDirection);
        // The caller's own bit has to survive next to the computed ones: 0x111 comes back as
        // 0x20111.
        EXPECT_EQ(p->RenderFlags(0x20000, c.nTransVal), c.dwFlags | 0x20000);
    }
}

TEST_F(CGameAnimationTypeE000Test, HostileCells)
{
    // The walk cell is missing, the attack has one frame, the stand none at all.
    g_nSpriteMirror = 1;
    // Cells() is not called here, so these two are the only MSEE cells this test adds.
    AddCells({"MSEE", {"A1"}, 8, 1, 6, 8, 3, 7, 0x40});
    AddCells({"MSEE", {"Sc"}, 0, 0, 6, 8, 3, 7, 0x40});
    Load();
    auto p = MakeTypeE000(0xEB51, 3);
    // A new object starts on its walk cell, which was not added. It shows an empty name and counts
    // as finished, so code waiting for the end of the sequence is not held up.
    EXPECT_TRUE(CellName(*p->m_currentVidCell).IsEmpty());
    EXPECT_TRUE(p->IsEndOfSequence());
    // Filled with ones, so the 0 expected below proves that the call wrote to the rectangle.
    RECT rFrame{1, 1, 1, 1};
    POINT ptCenter{1, 1};
    p->GetCurrentFrameRect(rFrame, ptCenter, 0);
    EXPECT_EQ(rFrame.right, 0);
    p->SetSequence(CGameAnimationType::SEQ_SLASH);
    // With a single frame, frame 0 is both the first and the last.
    EXPECT_TRUE(p->IsEndOfSequence());
    // Steps beyond the only frame, then changes to a cell with no cycles; the frame must still
    // read 0 there.
    p->IncrementFrame();
    p->SetSequence(CGameAnimationType::SEQ_READY);
    EXPECT_EQ(p->GetCurrentFrame(), 0);
    p->IncrementFrame();
    // No value is expected of this last call; it has to cope with a cell that has no frame to
    // measure.
    p->GetCurrentFrameRect(rFrame, ptCenter, 0);
}

// The id is the only outside data of these families: every one builds and answers every
// call, and an id without art shows no cell.
TEST_F(CGameAnimationTypeE000Test, EveryIdBuilds)
{
    Cells(0);
    const WORD aMelee[6] = {34, 33, 33, 0, 0, 0};
    for (int nSpriteMirror : {0, 1}) {
        g_nSpriteMirror = nSpriteMirror;
        ::testing::internal::CaptureStderr();
        // The counter is an int because a WORD would wrap from 0xFFFF to 0 and the loop would not
        // end. The id also serves as the direction, which feeds the constructor values far beyond
        // 15.
        for (int n = 0xE000; n <= 0xFFFF; ++n) {
            std::unique_ptr<CGameAnimationType> p(CGameAnimationType::Create((WORD)n, TYPEE000_COLORS, (WORD)n));
            ASSERT_NE(p, nullptr);
            p->EquipWeapon("AX", TYPEE000_COLORS, 0, aMelee);
            for (WORD s : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17}) {
                p->SetSequence(s);
                // Turns between sequences, so that cells change by both routes; sequence 17 is
                // masked to direction 1.
                p->SetDirection((WORD)(s & 0x0F));
                p->IncrementFrame();
            }
            RECT rFrame{};
            POINT ptCenter{};
            p->GetCurrentFrameRect(rFrame, ptCenter, 0);
            p->GetWalkingSound((BYTE)(n & 0x0F));
            CString sName;
            p->GetRangeResRef(sName, 0);
            // Ids in this span build one of two classes. If the object is not an E000 it is taken
            // for an F000 without a further check, so widening the span would need another branch.
            const bool bArt = dynamic_cast<E000*>(p.get()) != nullptr
                                  ? !static_cast<E000*>(p.get())->m_resRef.IsEmpty()
                                  : !static_cast<CGameAnimationTypeF000*>(p.get())->m_resRef.IsEmpty();
            if (!bArt)
                EXPECT_TRUE(CellName(*p->m_currentVidCell).IsEmpty()) << std::hex << n;
        }
        ::testing::internal::GetCapturedStderr();
    }
}
