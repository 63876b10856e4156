// The 0xF000 monsters: the kinds and weapon codes against their transcription, the weapon
// cells a wielded code asks for, codes without art, Awake before its first frame, the
// frame rectangle of both layers, the steps, the colours of body and weapon, and the flags.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "Tarsen/animations/CGameAnimationTypeF000.h"
#include "support/AnimationFixture.h"
#include "support/MonsterTables.h"

namespace {

const BYTE TYPEF000_COLORS[7] = {10, 11, 12, 13, 14, 15, 16};
const BYTE TYPEF000_WEAPON_COLORS[7] = {20, 21, 22, 23, 24, 25, 26};
const WORD TYPEF000_MELEE[6] = {34, 33, 33, 0, 0, 0};
using F000 = CGameAnimationTypeF000;

// The cast is unchecked: nId must be one for which Create builds an F000. The caller owns the
// result.
std::unique_ptr<F000> MakeTypeF000(WORD nId, WORD nDirection = 0)
{
    return std::unique_ptr<F000>(static_cast<F000*>(CGameAnimationType::Create(nId, TYPEF000_COLORS, nDirection)));
}

// Looks at the weapon arrays alone, so the body's own requests do not show up. Cells that keep a
// name but no longer ask for it are left out.
std::set<std::string> RequestedWeapon(F000& a)
{
    std::set<std::string> aNames;
    for (int i = 0; i < F000::NUM_CELLS; ++i)
        for (const CVidCell* pCell : {&a.m_aWeaponCells[i], &a.m_aWeaponCellsE[i]})
            if (pCell->m_cResCell.IsKeepRequested())
                aNames.insert(pCell->m_cResCell.GetResRef().FormatResRef().Str());
    return aNames;
}

std::vector<std::string> WeaponSuffixes()
{
    std::vector<std::string> a;
    for (const auto& line : MonsterTableLines::Read('S')) {
        // The weapon art breaks the pattern in one place: the west cell for "De" is named "SDe",
        // while its east partner stays "DeE".
        a.push_back(line[0] == "De" ? "SDe" : line[0]);
        a.push_back(line[0] + "E");
    }
    return a;
}

// Resource names are kept in upper case.
std::string TypeF000Up(std::string s)
{
    for (char& c : s)
        c = (char)std::toupper((unsigned char)c);
    return s;
}
CString TypeF000Up(const char* psz)
{
    return CString(TypeF000Up(std::string(psz)).c_str());
}
// Lets the expected names be written in mixed case, as in the tables, and still match the
// upper-case names read from the cells.
std::set<std::string> TypeF000Up(const std::set<std::string>& aNames)
{
    std::set<std::string> a;
    for (const std::string& s : aNames)
        a.insert(TypeF000Up(s));
    return a;
}

} // namespace

class CGameAnimationTypeF000Test : public CAnimationFixture {
protected:
    // Registers two bodies and three weapons for MSKA. A weapon's prefix is the body's name plus
    // the first letter of the wielded code: "MS" leads to MSKAM, "AX" to MSKAA and "S1" to MSKAS.
    // The setting is written here because objects read it when they are built.
    void Cells(int nSpriteMirror)
    {
        g_nSpriteMirror = nSpriteMirror;
        std::vector<std::string> aBody;
        for (const auto& line : MonsterTableLines::Read('S')) {
            aBody.push_back(line[0]);
            aBody.push_back(line[0] + "E");
        }
        AddCells({"MSKA", aBody, 8, 3, 6, 8, 3, 7, 0x40});
        AddCells({"MLIZ", aBody, 8, 3, 6, 8, 3, 7, 0x40});
        // The weapon reaches past the body on both sides of the common centre.
        AddCells({"MSKAM", WeaponSuffixes(), 8, 3, 10, 4, 5, 2, 0x80});
        AddCells({"MSKAA", WeaponSuffixes(), 8, 3, 10, 4, 5, 2, 0x80});
        // A weapon whose art lacks its east cells.
        std::vector<std::string> aWestOnly;
        // The test for a capital E drops only the east names; west ones such as "SDe" end in a
        // small e and stay.
        for (const std::string& sSuffix : WeaponSuffixes())
            if (sSuffix.back() != 'E')
                aWestOnly.push_back(sSuffix);
        AddCells({"MSKAS", aWestOnly, 8, 3, 10, 4, 5, 2, 0x80});
        Load();
    }
};

TEST_F(CGameAnimationTypeF000Test, KindsFollowTheTable)
{
    Cells(1);
    const auto aLines = MonsterTableLines::Read('F');
    ASSERT_EQ(aLines.size(), 15u);
    // A row covers a span of ids from w[0] to w[1] in steps of 0x10, and each step is tried with
    // two last digits: 0xF000 goes with 0xF009.
    for (const auto& w : aLines)
        for (int nKey = MonsterTableLines::Hex(w[0]); nKey <= MonsterTableLines::Hex(w[1]); nKey += 0x10)
            for (WORD nId : {(WORD)nKey, (WORD)(nKey | 0x09)}) {
                SCOPED_TRACE(::testing::Message() << std::hex << nId);
                auto p = MakeTypeF000(nId);
                EXPECT_EQ(p->m_resRef, CString(w[2].c_str()));
                // Columns 3 to 5 hold the weapon codes, with "-" for an empty place.
                for (int i = 0; i < 3; ++i)
                    EXPECT_EQ(p->m_weaponCodes[i], CString(w[3 + i] == "-" ? "" : w[3 + i].c_str()));
                // One column serves both checks, since in this family the starting scale equals
                // the default.
                EXPECT_EQ(p->GetMoveScale(), MonsterTableLines::Int(w[6]));
                EXPECT_EQ(p->GetMoveScaleDefault(), MonsterTableLines::Int(w[6]));
                EXPECT_EQ(p->GetBoundingBox()->right, MonsterTableLines::Int(w[7]));
                EXPECT_EQ(p->GetBoundingBox()->top, -MonsterTableLines::Int(w[8]));
                EXPECT_EQ(p->GetBloodColor(), MonsterTableLines::Int(w[9]));
                EXPECT_EQ(p->GetGoreColor(), MonsterTableLines::Int(w[10]));
                EXPECT_EQ(p->GetFootstepInterval(), MonsterTableLines::Int(w[11]));
                EXPECT_EQ(p->GetFallSound(), CString(w[12].c_str()));
                // These last values have no column: they are the same for every kind in the table.
                EXPECT_EQ(p->GetPersonalSpace(), 3);
                EXPECT_EQ(p->m_hitDelay, 23);
                EXPECT_EQ(p->m_attackStart, -1);
                EXPECT_TRUE(p->IsAffectedByLighting());
            }
}

TEST_F(CGameAnimationTypeF000Test, EmptyAndRefusedIds)
{
    Cells(1);
    struct Case {
        WORD nId;
        const char* pszReport; // "" none
        const char* pszFall;
        const char* pszFirstCode;
    };
    // The first five ids lack art by design and must log nothing at all; the other four must log
    // the whole sentence, id included. 0xF125 shows that an id without a body can still carry a
    // weapon code.
    const Case aCases[] = {
        {0xF030, "", "FAL_03B", ""},   {0xF125, "", "FAL_02B", "AX"}, {0xF2F0, "", "FAL_01B", ""},
        {0xF420, "", "FAL_03B", ""},   {0xF5F3, "", "FAL_03B", ""},
        {0xF600, "Monster has a bad animation id f600", "FAL_02B", ""},
        {0xF7A1, "Barbarian has a bad animation id f7a1", "FAL_02B", ""},
        {0xF760, "Barbarian has a bad animation id f760", "FAL_02B", ""},
        {0xFFFF, "Monster has a bad animation id ffff", "FAL_02B", ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.nId);
        ::testing::internal::CaptureStderr();
        auto p = MakeTypeF000(c.nId, 11);
        const std::string sLog = ::testing::internal::GetCapturedStderr();
        if (c.pszReport[0] != '\0')
            EXPECT_NE(sLog.find(c.pszReport), std::string::npos) << sLog;
        else
            EXPECT_EQ(sLog, "");
        EXPECT_TRUE(p->m_resRef.IsEmpty());
        EXPECT_EQ(p->GetFallSound(), CString(c.pszFall));
        EXPECT_EQ(p->m_weaponCodes[0], CString(c.pszFirstCode));
        // Without a body there is no weapon layer either, not even for 0xF125, whose own list
        // begins with this code.
        p->EquipWeapon("AX", TYPEF000_WEAPON_COLORS, 0, TYPEF000_MELEE);
        EXPECT_FALSE(p->IsWeaponDrawn());
        // A slash is answered as the plain attack even though there is nothing to show, and it
        // counts as finished at once.
        EXPECT_EQ(p->SetSequence(CGameAnimationType::SEQ_SLASH), CGameAnimationType::SEQ_ATTACK);
        EXPECT_TRUE(p->IsEndOfSequence());
    }
}

TEST_F(CGameAnimationTypeF000Test, WieldedCodeNamesTheWeaponCells)
{
    Cells(0);
    auto p = MakeTypeF000(0xF000, 3);
    p->EquipWeapon("MS", TYPEF000_WEAPON_COLORS, 0, TYPEF000_MELEE);
    // Nine west names and their nine east partners. "Sp" and "Ca" are missing because 0xF000 does
    // not ask for them; 0xF001 below adds these two and their east cells, which makes 22.
    const std::set<std::string> aNames = {
        "MSKAMA1",  "MSKAMSDe", "MSKAMGH",  "MSKAMSl",  "MSKAMGu",  "MSKAMSc",  "MSKAMSd",  "MSKAMTw",  "MSKAMWk",
        "MSKAMA1E", "MSKAMDeE", "MSKAMGHE", "MSKAMSlE", "MSKAMGuE", "MSKAMScE", "MSKAMSdE", "MSKAMTwE", "MSKAMWkE"};
    EXPECT_EQ(RequestedWeapon(*p), TypeF000Up(aNames));
    EXPECT_TRUE(p->IsWeaponDrawn());
    EXPECT_EQ(CellName(*p->m_currentVidCellWeapon), TypeF000Up("MSKAMWk"));
    // Range 3 has to hold entry 3 of the weapon's colours, 23, and not the body's 13.
    EXPECT_TRUE(HasRangeColor(p->m_weaponPalette, 3, 23));
    auto p1 = MakeTypeF000(0xF001, 3);
    p1->EquipWeapon("MS", TYPEF000_WEAPON_COLORS, 0, TYPEF000_MELEE);
    std::set<std::string> aMore = aNames;
    aMore.insert({"MSKAMSp", "MSKAMCa", "MSKAMSpE", "MSKAMCaE"});
    EXPECT_EQ(RequestedWeapon(*p1), TypeF000Up(aMore));
    // West only while "Sprite Mirror" is on.
    g_nSpriteMirror = 1;
    auto pWest = MakeTypeF000(0xF000, 3);
    pWest->EquipWeapon("AX", TYPEF000_WEAPON_COLORS, 0, TYPEF000_MELEE);
    // Half of the eighteen names above, since the east partners are not asked for.
    EXPECT_EQ(RequestedWeapon(*pWest).size(), 9u);
    EXPECT_EQ(RequestedWeapon(*pWest).count(TypeF000Up(std::string("MSKAASDe"))), 1u);
    // A code without art, or none: no layer, and the old cells stop asking.
    for (const char* pszCode : {"BW", ""}) {
        // Equipped anew on each pass, so that both codes are tried on an object that really has a
        // weapon to lose.
        p->EquipWeapon("MS", TYPEF000_WEAPON_COLORS, 0, TYPEF000_MELEE);
        // No colours are passed here, so equipping a code that yields no layer has to work with a
        // null pointer.
        p->EquipWeapon(pszCode, nullptr, 0, TYPEF000_MELEE);
        EXPECT_EQ(p->m_currentVidCellWeapon, nullptr);
        EXPECT_FALSE(p->IsWeaponDrawn());
        EXPECT_TRUE(RequestedWeapon(*p).empty());
        // Only the request is withdrawn: the cell still carries its old name. The name alone
        // therefore says nothing about whether a weapon is in use.
        EXPECT_EQ(CellName(p->m_aWeaponCells[CGameAnimationTypeE000::CELL_WK]), TypeF000Up("MSKAMWk"));
    }
    // The same weapon again asks for its cells again.
    p->EquipWeapon("MS", TYPEF000_WEAPON_COLORS, 0, TYPEF000_MELEE);
    // The setting is 1 by now, but p was built while it was 0, so it asks for the east cells again
    // too.
    EXPECT_EQ(RequestedWeapon(*p), TypeF000Up(aNames));
}

TEST_F(CGameAnimationTypeF000Test, WeaponFollowsSequenceDirectionAndFrame)
{
    Cells(0);
    auto p = MakeTypeF000(0xF000, 12);
    p->EquipWeapon("MS", TYPEF000_WEAPON_COLORS, 0, TYPEF000_MELEE);
    EXPECT_EQ(CellName(*p->m_currentVidCellWeapon), TypeF000Up("MSKAMWkE"));
    // The weapon picks its cycle as the body does: direction 12 halved is 6, in the east cell.
    EXPECT_EQ(p->m_currentVidCellWeapon->m_nCurrentSequence, 6);
    EXPECT_EQ(p->SetSequence(CGameAnimationType::SEQ_SLASH), CGameAnimationType::SEQ_ATTACK);
    EXPECT_EQ(CellName(*p->m_currentVidCellWeapon), TypeF000Up("MSKAMA1E"));
    p->IncrementFrame();
    // The turn moves body and weapon from their east cells to their west ones. Both must land on
    // cycle 4 / 2 = 2 and keep frame 1, or the weapon would drift away from the hand.
    p->SetDirection(4);
    EXPECT_EQ(CellName(*p->m_currentVidCell), TypeF000Up("MSKAA1"));
    EXPECT_EQ(CellName(*p->m_currentVidCellWeapon), TypeF000Up("MSKAMA1"));
    EXPECT_EQ(p->m_currentVidCellWeapon->m_nCurrentSequence, 2);
    EXPECT_EQ(p->m_currentVidCellWeapon->m_nCurrentFrame, 1);
    // Awake starts before the first frame: read as frame 0, shown as frame 0 one step on.
    EXPECT_EQ(p->SetSequence(CGameAnimationType::SEQ_AWAKE), CGameAnimationType::SEQ_AWAKE);
    // The stored frame is -1 in both layers while GetCurrentFrame reports 0. Code that reads
    // m_nCurrentFrame directly has to allow for the negative value.
    EXPECT_EQ(p->m_currentVidCell->m_nCurrentFrame, -1);
    EXPECT_EQ(p->m_currentVidCellWeapon->m_nCurrentFrame, -1);
    EXPECT_EQ(p->GetCurrentFrame(), 0);
    EXPECT_TRUE(p->IsBeginningOfSequence());
    RECT rFrame{};
    POINT ptCenter{};
    // Asks for the rectangle while the stored frame is still -1; the call has to manage without a
    // real frame number.
    p->GetCurrentFrameRect(rFrame, ptCenter, 0);
    p->IncrementFrame();
    EXPECT_EQ(p->m_currentVidCell->m_nCurrentFrame, 0);
    EXPECT_EQ(p->m_currentVidCellWeapon->m_nCurrentFrame, 0);
    // Both frames from their common centre: body 6 x 8 about (3, 7), weapon 10 x 4 about (5, 2).
    p->GetCurrentFrameRect(rFrame, ptCenter, 0);
    // From the centre the body reaches 3 left, 3 right, 7 up and 1 down, the weapon 5, 5, 2 and 2.
    // The larger reach wins on each side: the centre lies at (5, 7), the width is 5 + 5 = 10 and
    // the height 7 + 2 = 9.
    EXPECT_EQ(ptCenter.x, 5);
    EXPECT_EQ(ptCenter.y, 7);
    EXPECT_EQ(rFrame.right, 10);
    EXPECT_EQ(rFrame.bottom, 9);
    // Taking the weapon away has to shrink the rectangle back to the body's 6 with its centre at
    // 3.
    p->EquipWeapon("", TYPEF000_WEAPON_COLORS, 0, TYPEF000_MELEE);
    p->GetCurrentFrameRect(rFrame, ptCenter, 0);
    EXPECT_EQ(ptCenter.x, 3);
    EXPECT_EQ(rFrame.right, 6);
}

TEST_F(CGameAnimationTypeF000Test, StepsColoursAndFlags)
{
    Cells(0);
    // 0xF105 and 0xF11A are silent even on terrain 1, where 0xF200 has a step.
    EXPECT_TRUE(MakeTypeF000(0xF105)->GetWalkingSound(1).IsEmpty());
    EXPECT_TRUE(MakeTypeF000(0xF11A)->GetWalkingSound(1).IsEmpty());
    EXPECT_EQ(MakeTypeF000(0xF200)->GetWalkingSound(1).Left(7), CString("FS_Dirt"));
    for (BYTE nTerrain : {0, 5, 6, 8, 10, 12, 13, 14})
        EXPECT_TRUE(MakeTypeF000(0xF200)->GetWalkingSound(nTerrain).IsEmpty());

    auto p = MakeTypeF000(0xF000);
    // Unlike the 0xE000 family, the body has a real palette, so single ranges can be coloured. The
    // weapon layer, 0x10, offers none while nothing is wielded.
    EXPECT_EQ(p->GetLayerPalette(0x00), &p->m_palette);
    EXPECT_EQ(p->GetLayerPalette(0x10), nullptr);
    CString sName;
    EXPECT_EQ(p->GetRangeResRef(sName, 0x00), CString("MSKA"));
    EXPECT_TRUE(p->GetRangeResRef(sName, 0x10).IsEmpty());
    // The high digit picks the layer, 0 for the body and 1 for the weapon, and the low digit the
    // range: 0x03 and 0x13 both mean range 3.
    p->SetColorRange(0x03, 33);
    EXPECT_TRUE(HasRangeColor(p->m_palette, 3, 33));
    p->SetColorRange(0x13, 33); // no weapon yet
    EXPECT_FALSE(HasRangeColor(p->m_weaponPalette, 3, 33));
    p->EquipWeapon("MS", TYPEF000_WEAPON_COLORS, 0, TYPEF000_MELEE);
    p->SetColorRange(0x13, 34);
    EXPECT_TRUE(HasRangeColor(p->m_weaponPalette, 3, 34));
    p->SetColorEffect(1, 0x12, RGB(9, 9, 9), 3);
    // Range 2 sets bit 2, a mask of 4, and reaches the east cells as well, although p faces west.
    // The body's mask must stay 0.
    EXPECT_EQ(p->m_aWeaponCellsE[3].m_cColorEffects.m_nRangeMask, 1 << 2);
    EXPECT_EQ(p->m_aCells[3].m_cColorEffects.m_nRangeMask, 0);
    p->SetColorEffectAll(1, RGB(9, 9, 9), 3);
    // Seven ranges give bits 0 to 6, which is 0x7F.
    EXPECT_EQ(p->m_aCellsE[0].m_cColorEffects.m_nRangeMask, 0x7F);
    p->ClearColorEffectsAll();
    EXPECT_EQ(p->m_aCellsE[0].m_cColorEffects.m_nRangeMask, 0);
    EXPECT_EQ(p->m_aWeaponCellsE[3].m_cColorEffects.m_nRangeMask, 0);
    // Digits past the seven ranges are the data's: reported, nothing set.
    ::testing::internal::CaptureStderr();
    // Here the layer is valid but range 9 lies beyond the last one, 6. In 0x4A below, both the
    // layer 4 and the range 10 are out of bounds.
    p->SetColorEffect(1, 0x09, RGB(9, 9, 9), 3);
    p->SetColorRange(0x4A, 3);
    EXPECT_NE(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(p->m_aCells[0].m_cColorEffects.m_nRangeMask, 0);

    struct Case {
        int nSpriteMirror;
        WORD nDirection;
        BYTE nTransVal;
        DWORD dwFlags;
    };
    // Mirroring adds 0x10, as 0x100 against 0x110 shows, and a translucent value changes 0x110 to
    // 0x90. With the setting at 0 the flags stay 0x84 for either value.
    const Case aCases[] = {{1, 12, 0, 0x110}, {1, 12, 90, 0x90}, {1, 9, 0, 0x100}, {0, 12, 0, 0x84}, {0, 12, 90, 0x84}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(::testing::Message() << c.nSpriteMirror << " " << c.nDirection << " " << (int)c.nTransVal);
        g_nSpriteMirror = c.nSpriteMirror;
        EXPECT_EQ(MakeTypeF000(0xF000, c.nDirection)->RenderFlags(0, c.nTransVal), c.dwFlags);
    }
}

TEST_F(CGameAnimationTypeF000Test, WeaponWithoutEastArtIsLeftOutInTheEast)
{
    Cells(0);
    auto p = MakeTypeF000(0xF000, 12);
    p->EquipWeapon("S1", TYPEF000_WEAPON_COLORS, 0, TYPEF000_MELEE);
    // Having a current weapon cell is not the same as drawing it: the pointer is set, but the east
    // cell behind it has no art. Callers have to ask IsWeaponDrawn.
    ASSERT_NE(p->m_currentVidCellWeapon, nullptr);
    EXPECT_FALSE(p->IsWeaponDrawn());
    RECT rFrame{};
    POINT ptCenter{};
    p->GetCurrentFrameRect(rFrame, ptCenter, 0);
    // The width is the body's alone, so the missing art adds nothing to the rectangle.
    EXPECT_EQ(rFrame.right, 6);
    p->SetColorRange(0x13, 30); // the layer takes no colours while it is not drawn
    EXPECT_FALSE(HasRangeColor(p->m_weaponPalette, 3, 30));
    p->SetDirection(3);
    // Turning west reaches a cell that has art, so the layer returns without equipping again and
    // the width grows to the weapon's 10.
    EXPECT_TRUE(p->IsWeaponDrawn());
    p->GetCurrentFrameRect(rFrame, ptCenter, 0);
    EXPECT_EQ(rFrame.right, 10);
}
