// The armed monsters of 0x8000 and 0x2000: their figures, the weapon cells an appearance
// code picks (or drops), the sequence table with the weapon shown or hidden, the cycles by
// "Sprite Mirror", the colours of both layers and the answers of the 0x2000 figures.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "Tarsen/animations/CGameAnimationType2000.h"
#include "Tarsen/animations/CGameAnimationType8000.h"
#include "support/AnimationFixture.h"

namespace {

// Creates armed figures from their ids and checks the members that hold their state: the current
// body cell, the current weapon cell, the cycle numbers, the palettes and the colour effect masks.
// The cells and the mirror setting are prepared first, then a figure is made, and weapon, sequence
// and direction are applied to it. Body and weapon keep separate cells but must stay on the same
// cycle. A cycle is the group times eight plus a column taken from the direction, so direction 2
// in group 2 gives 2 * 8 + 1 = 17.
const BYTE TYPE8000_COLORS[7] = {10, 11, 12, 13, 14, 15, 16};
// These differ from the body colours, so a test can tell which palette a value came from: range 2
// is 12 on the body and 22 on the weapon.
const BYTE TYPE8000_WEAPON_COLORS[7] = {20, 21, 22, 23, 24, 25, 26};
const WORD TYPE8000_MELEE[6] = {34, 33, 33, 0, 0, 0};

// The cast is unchecked, so the id must be one for which Create returns this class or one derived
// from it; the 0x2000 ids pass through here as well. The caller owns the result.
std::unique_ptr<CGameAnimationType8000> MakeType8000(WORD nId, WORD nDirection = 0)
{
    return std::unique_ptr<CGameAnimationType8000>(
        static_cast<CGameAnimationType8000*>(CGameAnimationType::Create(nId, TYPE8000_COLORS, nDirection)));
}

} // namespace

class CGameAnimationType8000Test : public CAnimationFixture {
protected:
    // The prefixes with a further letter, such as MGNLH and MOGMS, supply weapon cells: prefix and
    // suffix join to names like MGNLHG2E. Call this before making a figure, which looks up its
    // cells by these names.
    void Cells(int nSpriteMirror)
    {
        g_nSpriteMirror = nSpriteMirror;
        for (const char* pszPrefix : {"MGNL", "MGNLH", "MGNLS", "MHOB", "MKOB", "MSIR", "MOGM", "MOGMS", "MDKN",
                                      "UVOL", "UVOLM"})
            AddCells({pszPrefix, {"G1", "G2", "G1E", "G2E"}, 48, 3, 4, 4, 2, 2, 0});
        Load();
    }
};

// Rows with an empty prefix, such as 0x8300 and 0x2400, stand for ids without a figure: no cells,
// a move scale of 0 and a footstep interval of -1.
TEST_F(CGameAnimationType8000Test, FiguresFollowTheTable)
{
    Cells(0);
    struct Row {
        WORD nId;
        const char* pszPrefix;
        BYTE nMoveScale;
        LONG nInterval, nBoxRight;
        BYTE nSpace;
        const char* pszFall;
        BOOL bFalseColor, bChild;
    };
    const Row aRows[] = {
        {0x8000, "MGNL", 5, 7, 24, 3, "FAL_03B", TRUE, FALSE}, {0x8123, "MHOB", 5, 7, 16, 3, "FAL_02B", TRUE, FALSE},
        {0x8200, "MKOB", 6, 9, 16, 3, "FAL_01B", TRUE, FALSE}, {0x8300, "", 0, -1, 16, 3, "FAL_02B", TRUE, FALSE},
        {0x2000, "MSIR", 6, 5, 16, 3, "FAL_02B", TRUE, FALSE}, {0x2100, "UVOL", 6, 5, 16, 3, "FAL_02B", FALSE, TRUE},
        {0x2200, "MOGM", 6, 7, 24, 5, "FAL_03B", TRUE, FALSE}, {0x2300, "MDKN", 7, 7, 24, 5, "FAL_03B", FALSE, FALSE},
        {0x2400, "", 0, -1, 16, 3, "FAL_02B", TRUE, FALSE},
    };
    for (const Row& r : aRows) {
        SCOPED_TRACE(::testing::Message() << std::hex << r.nId);
        auto p = MakeType8000(r.nId);
        // Without a prefix the expected name is empty as a whole, not a bare "G1" or "G2E".
        const bool bNamed = r.pszPrefix[0] != '\0';
        EXPECT_EQ(CellName(p->m_g1VidCellBase), bNamed ? CString(r.pszPrefix) + "G1" : CString());
        EXPECT_EQ(CellName(p->m_g2VidCellExtend), bNamed ? CString(r.pszPrefix) + "G2E" : CString());
        EXPECT_EQ(p->GetMoveScale(), r.nMoveScale);
        EXPECT_EQ(p->GetFootstepInterval(), r.nInterval);
        EXPECT_EQ(p->GetBoundingBox()->right, r.nBoxRight);
        EXPECT_EQ(p->GetPersonalSpace(), r.nSpace);
        EXPECT_EQ(p->GetFallSound(), CString(r.pszFall));
        EXPECT_EQ(p->IsFalseColored(), r.bFalseColor);
        EXPECT_EQ(p->IsChild(), r.bChild);
    }
    // The ghost knight steps silently and names its own ranges.
    auto pKnight = MakeType8000(0x2300);
    EXPECT_TRUE(pKnight->GetWalkingSound(1).IsEmpty());
    CString sName;
    // The knight gives the same name whatever the layer or range digit, while the gnoll below
    // answers for layer 0 and returns nothing for 0x10.
    for (BYTE nLayer : {0x00, 0x10, 0x05})
        EXPECT_EQ(pKnight->GetRangeResRef(sName, nLayer), CString("MDKN"));
    // The last digit counts here: 0x2301 has no range name although 0x2300 has one.
    EXPECT_TRUE(MakeType8000(0x2301)->GetRangeResRef(sName, 0).IsEmpty());
    EXPECT_EQ(MakeType8000(0x8000)->GetRangeResRef(sName, 0), CString("MGNL"));
    EXPECT_TRUE(MakeType8000(0x8000)->GetRangeResRef(sName, 0x10).IsEmpty());
    // The first seven letters are compared, which leaves the ending of the sound name open.
    EXPECT_EQ(MakeType8000(0x8000)->GetWalkingSound(1).Left(7), CString("FS_Dirt"));
    // Not false-coloured: colour ranges change nothing.
    auto pChild = MakeType8000(0x2100);
    pChild->SetColorRange(0, 30);
    EXPECT_FALSE(HasRangeColor(pChild->m_palette, 0, 30));
    auto pGnoll = MakeType8000(0x8000);
    // Range 0 takes the new colour 30, while range 1 must keep the 11 it was created with.
    pGnoll->SetColorRange(0, 30);
    EXPECT_TRUE(HasRangeColor(pGnoll->m_palette, 0, 30));
    EXPECT_TRUE(HasRangeColor(pGnoll->m_palette, 1, 11));
}

// The first letter of the code shows up in the cell names: "HB" leads to MGNLH and "S1" to MGNLS.
// The fixed melee weights are passed throughout, so the difference in attack group comes from the
// code.
TEST_F(CGameAnimationType8000Test, WeaponCodesPickTheWeaponCells)
{
    Cells(0);
    auto p = MakeType8000(0x8000, 2);
    p->EquipWeapon("HB", TYPE8000_WEAPON_COLORS, CGAMEANIMATIONTYPE_IN_FRONT, TYPE8000_MELEE);
    EXPECT_EQ(CellName(p->m_g1VidCellWeapon), CString("MGNLHG1"));
    EXPECT_EQ(CellName(p->m_g2VidCellWeapon), CString("MGNLHG2"));
    EXPECT_EQ(CellName(p->m_g2VidCellWeaponExtend), CString("MGNLHG2E"));
    EXPECT_TRUE(p->m_weaponInFront);
    EXPECT_TRUE(HasRangeColor(p->m_paletteWeapon, 2, 22));
    // A slash is reported as SEQ_ATTACK, so callers must not expect to get back the number they
    // passed.
    EXPECT_EQ(p->SetSequence(CGameAnimationType::SEQ_SLASH), CGameAnimationType::SEQ_ATTACK);
    EXPECT_EQ(p->m_currentVidCell->m_nCurrentSequence, 2 * 8 + 1); // the second weapon attacks from group 2
    // The current weapon cell is a pointer to one of the figure's own members; it has to move to
    // G2 together with the body, on the same cycle.
    EXPECT_EQ(p->m_currentVidCellWeapon, &p->m_g2VidCellWeapon);
    EXPECT_EQ(p->m_currentVidCellWeapon->m_nCurrentSequence, 2 * 8 + 1);
    CString sBody, sWeapon, s2, s3;
    EXPECT_TRUE(p->GetLayerResRefs(sBody, sWeapon, s2, s3));
    EXPECT_EQ(sBody, CString("MGNLG2"));
    EXPECT_EQ(sWeapon, CString("MGNLHG2"));

    // Changing weapons needs no unequip in between. The flag argument 0 also has to clear the
    // in-front state left by the first weapon.
    p->EquipWeapon("S1", TYPE8000_WEAPON_COLORS, 0, TYPE8000_MELEE);
    EXPECT_FALSE(p->m_weaponInFront);
    EXPECT_EQ(p->SetSequence(CGameAnimationType::SEQ_SLASH), CGameAnimationType::SEQ_ATTACK);
    // The same slash now lands in group 0, cycle 0 * 8 + 1 = 1, instead of 17.
    EXPECT_EQ(p->m_currentVidCell->m_nCurrentSequence, 0 * 8 + 1);
    EXPECT_EQ(CellName(*p->m_currentVidCellWeapon), CString("MGNLSG2"));
    // A code the figure does not carry takes the weapon off.
    for (const char* pszCode : {"BW", "", "hb"}) {
        // The weapon is put on again in each round, so that it is this round's code that takes it
        // off. "hb" shows that the match depends on case.
        p->EquipWeapon("HB", TYPE8000_WEAPON_COLORS, 0, TYPE8000_MELEE);
        p->EquipWeapon(pszCode, TYPE8000_WEAPON_COLORS, 0, TYPE8000_MELEE);
        // Taking the weapon off must clear the current pointer, release the cell's resource and
        // reset the index; a leftover in one of them would leave the figure half armed.
        EXPECT_EQ(p->m_currentVidCellWeapon, nullptr) << pszCode;
        EXPECT_EQ(p->m_g1VidCellWeapon.m_cResCell.GetRes(), nullptr) << pszCode;
        EXPECT_EQ(p->m_weaponIndex, 0);
    }
    // The knight's empty codes never match.
    auto pKnight = MakeType8000(0x2300);
    // An empty code would equal an empty entry in a plain comparison, so this case guards the rule
    // that empty entries are skipped.
    pKnight->EquipWeapon("", TYPE8000_WEAPON_COLORS, 0, TYPE8000_MELEE);
    EXPECT_EQ(pKnight->m_currentVidCellWeapon, nullptr);
}

// No weapon is equipped here, so m_drawWeapon is seen to follow from the sequence alone. Some
// requests come back changed: 14 on 0x8000 and 8 on 0x2300 become 7, and 12 on 0x8000 becomes 0.
TEST_F(CGameAnimationType8000Test, SequencesShowOrHideTheWeapon)
{
    Cells(1);
    struct Case {
        WORD nId, nSequence, nResult;
        bool bG2;
        WORD nGroup;
        BOOL bDrawWeapon;
    };
    const Case aCases[] = {
        {0x8000, 1, 1, false, 4, FALSE}, {0x8000, 17, 17, false, 4, FALSE}, {0x8000, 2, 2, false, 1, TRUE},
        {0x8000, 3, 3, false, 1, TRUE},  {0x8000, 14, 7, false, 1, TRUE},   {0x8000, 4, 4, false, 3, TRUE},
        {0x8000, 6, 6, false, 2, TRUE},  {0x8000, 8, 8, true, 2, TRUE},     {0x8000, 9, 9, false, 5, FALSE},
        {0x8000, 10, 10, false, 0, TRUE}, {0x8000, 12, 0, true, 1, TRUE},
        {0x2000, 2, 2, true, 1, TRUE},   {0x2000, 7, 7, false, 2, TRUE},    {0x2000, 6, 6, false, 1, TRUE},
        {0x2000, 8, 8, true, 2, TRUE},   {0x2300, 8, 7, false, 2, TRUE},    {0x2000, 11, 0, true, 0, TRUE},
        {0x2000, 13, 0, true, 0, TRUE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.nId << std::dec << " sequence " << c.nSequence);
        auto p = MakeType8000(c.nId, 4);
        EXPECT_EQ(p->SetSequence(c.nSequence), c.nResult);
        EXPECT_EQ(p->m_currentVidCellBase, c.bG2 ? &p->m_g2VidCellBase : &p->m_g1VidCellBase);
        // Direction 4 is column 2, so sequence 4 of 0x8000, in group 3, must show cycle 3 * 8 + 2
        // = 26.
        EXPECT_EQ(p->m_currentVidCell->m_nCurrentSequence, c.nGroup * 8 + 2);
        EXPECT_EQ(p->m_drawWeapon, c.bDrawWeapon);
    }
    // The second melee attack of the ogre mage: group 0 or 2 by the draw.
    auto pMage = MakeType8000(0x2200, 0);
    // Facing 0 adds nothing to the cycle, so groups 0 and 2 appear as 0 and 16. Forty draws give
    // both a chance to turn up, and comparing the whole set also rejects a third group.
    std::set<WORD> aCycles;
    for (int i = 0; i < 40; ++i) {
        pMage->SetSequence(CGameAnimationType::SEQ_JAB);
        aCycles.insert(pMage->m_currentVidCell->m_nCurrentSequence);
    }
    EXPECT_EQ(aCycles, (std::set<WORD>{0, 16}));
    // The gnoll's jab picks group 0 or 1.
    auto pGnoll = MakeType8000(0x8000, 0);
    // The mage's cycles must go first, or its 16 would spoil the gnoll's set.
    aCycles.clear();
    for (int i = 0; i < 40; ++i) {
        pGnoll->SetSequence(CGameAnimationType::SEQ_JAB);
        aCycles.insert(pGnoll->m_currentVidCell->m_nCurrentSequence);
    }
    EXPECT_EQ(aCycles, (std::set<WORD>{0, 8}));
    // Ready from another group starts at random; Ready again keeps frame 0.
    EXPECT_EQ(ReadyStartsAfterWalk(*pGnoll), (std::set<SHORT>{0, 1, 2}));
    EXPECT_EQ(pGnoll->SetSequence(16), 16);
}

TEST_F(CGameAnimationType8000Test, DirectionsMoveBodyAndWeaponTogether)
{
    struct Case {
        int nSpriteMirror;
        WORD nDirection;
        bool bEast;
        WORD nCycle; // Ready, group 1
        BOOL bMirrored;
    };
    // With mirroring on, an east direction is folded back: 12 becomes (16 - 12) / 2 = 2 and 10
    // becomes 3. With it off, the east cell is used with direction / 2, so 12 gives 6. Direction 9
    // still maps to column 4 and is not mirrored.
    const Case aCases[] = {
        {1, 12, false, 8 + 2, TRUE}, {0, 12, true, 8 + 6, FALSE}, {1, 9, false, 8 + 4, FALSE},
        {1, 10, false, 8 + 3, TRUE}, {0, 15, true, 8 + 7, FALSE}, {0, 3, false, 8 + 1, FALSE},
    };
    Cells(1);
    for (const Case& c : aCases) {
        SCOPED_TRACE(::testing::Message() << "setting " << c.nSpriteMirror << " direction " << c.nDirection);
        // The setting is changed before the figure is made, because it decides which cells the
        // figure will use.
        g_nSpriteMirror = c.nSpriteMirror;
        auto p = MakeType8000(0x8000, 0);
        p->EquipWeapon("HB", TYPE8000_WEAPON_COLORS, 0, TYPE8000_MELEE);
        p->SetSequence(CGameAnimationType::SEQ_READY);
        p->SetDirection(c.nDirection);
        EXPECT_EQ(p->m_currentVidCell, c.bEast ? &p->m_g1VidCellExtend : &p->m_g1VidCellBase);
        // The weapon has to switch to its own east cell along with the body; otherwise the two
        // layers would face different ways.
        EXPECT_EQ(p->m_currentVidCellWeapon, c.bEast ? &p->m_g1VidCellWeaponExtend : &p->m_g1VidCellWeapon);
        EXPECT_EQ(p->m_currentVidCell->m_nCurrentSequence, c.nCycle);
        EXPECT_EQ(p->m_currentVidCellWeapon->m_nCurrentSequence, c.nCycle);
        EXPECT_EQ(p->IsMirrored(), c.bMirrored);
    }
    // Colours of the weapon layer reach its cells only while it is worn.
    g_nSpriteMirror = 1;
    auto p = MakeType8000(0x8000, 0);
    // In 0x12 the upper digit picks the weapon layer and the lower one range 2. With no weapon
    // worn, the mask must stay 0.
    p->SetColorEffect(1, 0x12, RGB(1, 2, 3), 2);
    EXPECT_EQ(p->m_g1VidCellWeapon.m_cColorEffects.m_nRangeMask, 0);
    p->EquipWeapon("HB", TYPE8000_WEAPON_COLORS, 0, TYPE8000_MELEE);
    p->SetColorEffect(1, 0x12, RGB(1, 2, 3), 2);
    // Range 2 is bit 1 << 2 of the mask. It must be set in the weapon's cell and stay clear in the
    // body's.
    EXPECT_NE(p->m_g2VidCellWeapon.m_cColorEffects.m_nRangeMask & (1 << 2), 0);
    EXPECT_EQ(p->m_g2VidCellBase.m_cColorEffects.m_nRangeMask & (1 << 2), 0);
    p->SetColorEffect(1, 0x19, RGB(1, 2, 3), 2); // a digit past the seven ranges: reported, nothing else
    p->ClearColorEffectsAll();
    EXPECT_EQ(p->m_g2VidCellWeapon.m_cColorEffects.m_nRangeMask, 0);
    // The digit 0x13 addresses range 3 of the weapon: its palette takes 30 while the body keeps
    // 13.
    p->SetColorRange(0x13, 30);
    EXPECT_TRUE(HasRangeColor(p->m_paletteWeapon, 3, 30));
    EXPECT_TRUE(HasRangeColor(p->m_palette, 3, 13));
}
