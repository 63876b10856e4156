// The character animation: names by id and armour, the sequence table with its stand
// files, mirroring, the equip paths of the weapon, shield and helmet layers, sounds,
// colour ranges, the layer order and the frame rectangle. Every cell comes from the
// animation writer; a name the folder lacks would read back empty.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Tarsen/animations/CGameAnimationType5000A.h"
#include "platform/Random.h"
#include "support/AnimationFixture.h"

namespace {

const BYTE TYPE5000A_COLORS[7] = {10, 11, 12, 13, 14, 15, 16};
// The six numbers are the weights of a weapon's attacks: the first three for the swings, the
// fourth for the bow and the last for the sling. EquipWeapon derives the weapon kind from them
// together with its flags.
const WORD TYPE5000A_MELEE[6] = {34, 33, 33, 0, 0, 0};
const WORD TYPE5000A_BOW[6] = {0, 0, 0, 1, 0, 0};
const WORD TYPE5000A_SLING[6] = {0, 0, 0, 0, 0, 1};

using C5000A = CGameAnimationType5000A;

} // namespace

class CGameAnimationType5000ATest : public CAnimationFixture {
protected:
    // The 99 cycles are 11 groups of nine facings, and each has two frames. Only the bodies get
    // the numbered stand files G11 to G19; the layers have G1 alone. Layers are larger than bodies
    // and have another centre, so the frame rectangle shows whether a layer was counted.
    void SetUp() override
    {
        CAnimationFixture::SetUp();
        for (const char* pszBody : {"CHMB1", "CHFB1", "CHMC4", "CHMF4", "CDMB1", "CHMM1", "CTES1", "CHMB2"})
            AddCells({pszBody,
                      {"G1", "CA", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "SA", "SX", "SS", "G11",
                       "G12", "G13", "G14", "G15", "G16", "G17", "G18", "G19"},
                      99, 2, 8, 10, 4, 8, 1});
        for (const char* pszLayer : {"WQLSW", "WQLSWO", "WQLBW", "WQLHB", "WQLSH", "WQLHL", "WQLSL"})
            AddCells({pszLayer, {"G1", "CA", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "SA", "SX", "SS"},
                      99, 2, 14, 20, 6, 12, 2});
        Load();
    }
    // The cast is unchecked, so the id must belong to this class. The caller owns the figure
    // through the unique_ptr.
    std::unique_ptr<C5000A> MakeType5000A(WORD nId, WORD nDirection = 0)
    {
        return std::unique_ptr<C5000A>(
            static_cast<C5000A*>(CGameAnimationType::Create(nId, TYPE5000A_COLORS, nDirection)));
    }
    // A missing cell reads as "-", which keeps it apart from a cell that exists but has no name.
    static CString Name(const CVidCell* pCell) { return pCell != nullptr ? CellName(*pCell) : CString("-"); }
    // The names follow the order of the cell array: stand, cast, then the three attacks. A space
    // follows each name, including the last, so the expected strings need that closing space too.
    static std::string BodyNames(const C5000A& a)
    {
        std::string s;
        for (const CVidCell& cell : a.m_aBodyCells)
            s += CellName(cell).Str() + " ";
        return s;
    }
    // Only the three attack cells are listed, since they are the ones that change with the weapon
    // kind. The loop relies on CELL_ATTACK1 to CELL_ATTACK3 being consecutive.
    static std::string AttackNames(const C5000A& a, int nLayer)
    {
        std::string s;
        for (int i = C5000A::CELL_ATTACK1; i <= C5000A::CELL_ATTACK3; ++i)
            s += CellName(a.m_aLayers[nLayer].m_aCells[i]).Str() + " ";
        return s;
    }
};

TEST_F(CGameAnimationType5000ATest, BodyNamesAndDefaultsFollowGroupRaceAndSex)
{
    struct Case {
        WORD nId;
        const char* pszBody;
        const char* pszRace;
        const char* pszShieldRange;
        const char* pszFall;
        LONG nFootsteps;
        char chMaxArmor;
        BOOL bChild;
    };
    // The race prefix is kept apart from the body name: 0x5004 shows CDMB1 cells but has the race
    // prefix CGMB. The child 0x5401 has no race prefix, and like 0x5500 it stops at armour level
    // '1'.
    const Case aCases[] = {
        {0x5000, "CHMB1G1 CHMB1CA CHMB1A1 CHMB1A3 CHMB1A5 ", "CHMB", "", "FAL_02B", 5, '4', FALSE},
        {0x5010, "CHFB1G1 CHFB1CA CHFB1A1 CHFB1A3 CHFB1A5 ", "CHFB", "", "FAL_02B", 5, '4', FALSE},
        {0x5004, "CDMB1G1 CDMB1CA CDMB1A1 CDMB1A3 CDMB1A5 ", "CGMB", "WQH", "FAL_01B", 4, '4', FALSE},
        {0x5500, "CHMM1G1 CHMM1CA CHMM1A1 CHMM1A3 CHMM1A5 ", "CHMM", "", "FAL_02B", 5, '1', FALSE},
        {0x5401, "CTES1G1 CTES1CA CTES1A1 CTES1A3 CTES1A5 ", "", "", "FAL_02B", 4, '1', TRUE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::to_string(c.nId));
        auto p = MakeType5000A(c.nId);
        EXPECT_EQ(BodyNames(*p), c.pszBody);
        EXPECT_EQ(p->m_racePrefix, c.pszRace);
        EXPECT_EQ(p->m_shieldRangePrefix, c.pszShieldRange);
        EXPECT_EQ(p->GetFallSound(), c.pszFall);
        EXPECT_EQ(p->GetFootstepInterval(), c.nFootsteps);
        EXPECT_EQ(p->m_maxArmorLevel, c.chMaxArmor);
        EXPECT_EQ(p->IsChild(), c.bChild);
        EXPECT_EQ(p->GetMoveScale(), 9);
        // Colour range 6 holds 16, the last entry of the colour array given at making.
        EXPECT_TRUE(HasRangeColor(p->m_palette, 6, 16));
        // The addresses are compared, not the colours: the cell must use the figure's own palette,
        // so that a later colour change reaches it without being copied.
        EXPECT_EQ(&p->m_aBodyCells[0].m_cPalette.GetPalette()[0], &p->m_palette.GetPalette()[0]);
    }
}

TEST_F(CGameAnimationType5000ATest, ArmourRewritesTheBodyAndItsRangeName)
{
    auto p = MakeType5000A(0x5000);
    // Armour changes both the level digit and the letter before it: CHMB1 becomes CHMC4, in all
    // five body cells at once.
    p->EquipArmor('4', TYPE5000A_COLORS);
    EXPECT_EQ(BodyNames(*p), "CHMC4G1 CHMC4CA CHMC4A1 CHMC4A3 CHMC4A5 ");
    CString sName;
    EXPECT_EQ(p->GetRangeResRef(sName, 0x00), "CHMC4");
    // Walk puts its own file G11 into the stand cell, so the name of cell 0 depends on the
    // sequence as well as on the armour.
    p->SetSequence(C5000A::SEQ_WALK);
    EXPECT_EQ(CellName(p->m_aBodyCells[0]), "CHMC4G11");

    // The letter for level '4' depends on the id: 0x5100 gets CHMF4 where 0x5000 gets CHMC4.
    auto pF = MakeType5000A(0x5100);
    pF->EquipArmor('4', TYPE5000A_COLORS);
    EXPECT_EQ(CellName(pF->m_aBodyCells[0]), "CHMF4G1");

    // This figure's highest armour level is '1', so asking for '2' leaves both its level and its
    // cell names as they were.
    auto pMonk = MakeType5000A(0x5500);
    pMonk->EquipArmor('2', TYPE5000A_COLORS);
    EXPECT_EQ(CellName(pMonk->m_aBodyCells[0]), "CHMM1G1");
    EXPECT_EQ(pMonk->armorLevel, '1');

    // The child keeps G1 even when walking, where other figures load a numbered stand file. It has
    // no range name for any of the four layers, not even for the weapon it is given here.
    auto pChild = MakeType5000A(0x5401);
    pChild->SetSequence(C5000A::SEQ_WALK);
    EXPECT_EQ(CellName(pChild->m_aBodyCells[0]), "CTES1G1");
    pChild->EquipWeapon("SW", TYPE5000A_COLORS, 0, TYPE5000A_MELEE);
    for (BYTE nLayer : {0x00, 0x10, 0x20, 0x30})
        EXPECT_TRUE(pChild->GetRangeResRef(sName, nLayer).IsEmpty()) << (int)nLayer;
}

TEST_F(CGameAnimationType5000ATest, SequencesPickCellsGroupsAndStandFiles)
{
    // Some sequences pick their group at random, so a case lists every group allowed. A null
    // pszStand means that the stand file follows the group that was picked.
    struct Case {
        WORD nSequence;
        WORD nResult;
        int nBodyCell;
        std::set<WORD> aGroups;
        const char* pszStand;
        BOOL bWeapon, bHelmet;
    };
    // The attacks 11 to 13 each have a cell of their own and return 0, while 14 and 15 fall back
    // to 7. Sequences 5 and 9 hide weapon, shield and helmet; the two casting sequences 2 and 3
    // keep the helmet.
    const Case aCases[] = {
        {1, 1, C5000A::CELL_STAND, {9}, "CHMB1G19", TRUE, TRUE},
        {2, 2, C5000A::CELL_CAST, {1, 3, 5, 7}, "CHMB1G1", FALSE, TRUE},
        {3, 3, C5000A::CELL_CAST, {0, 2, 4, 6}, "CHMB1G1", FALSE, TRUE},
        {4, 4, C5000A::CELL_STAND, {4}, "CHMB1G14", TRUE, TRUE},
        {5, 5, C5000A::CELL_STAND, {5}, "CHMB1G15", FALSE, FALSE},
        {6, 6, C5000A::CELL_STAND, {2, 7, 8}, nullptr, TRUE, TRUE},
        {7, 7, C5000A::CELL_STAND, {1}, "CHMB1G1", TRUE, TRUE},
        {8, 8, C5000A::CELL_ATTACK1, {0}, "CHMB1G1", TRUE, TRUE},
        {9, 9, C5000A::CELL_STAND, {6}, "CHMB1G16", FALSE, FALSE},
        {10, 10, C5000A::CELL_STAND, {0}, "CHMB1G11", TRUE, TRUE},
        {11, 0, C5000A::CELL_ATTACK1, {0}, "CHMB1G1", TRUE, TRUE},
        {12, 0, C5000A::CELL_ATTACK2, {0}, "CHMB1G1", TRUE, TRUE},
        {13, 0, C5000A::CELL_ATTACK3, {0}, "CHMB1G1", TRUE, TRUE},
        {14, 7, C5000A::CELL_STAND, {1}, "CHMB1G1", TRUE, TRUE},
        {15, 7, C5000A::CELL_STAND, {1}, "CHMB1G1", TRUE, TRUE},
        {17, 17, C5000A::CELL_STAND, {10}, "CHMB1G19", TRUE, TRUE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nSequence);
        // Several seeds let the random groups vary while each run stays repeatable. The generator
        // is seeded before the figure is made, so any draw during making comes from the known seed
        // too.
        for (UINT nSeed : {1u, 2u, 3u, 4u, 5u, 6u}) {
            CrtSrand(nSeed);
            auto p = MakeType5000A(0x5000, 3);
            EXPECT_EQ(p->SetSequence(c.nSequence), c.nResult);
            EXPECT_EQ(p->m_currentVidCell, &p->m_aBodyCells[c.nBodyCell]);
            EXPECT_TRUE(c.aGroups.count(p->m_currentSequenceGroup)) << p->m_currentSequenceGroup;
            // A group has nine facings and direction 3 is used as it is, so group 9 gives cycle 9
            // * 9 + 3 = 84.
            EXPECT_EQ(p->m_currentVidCell->m_nCurrentSequence, p->m_currentSequenceGroup * 9 + 3);
            if (c.pszStand != nullptr)
                EXPECT_EQ(CellName(p->m_aBodyCells[0]), c.pszStand);
            else
                EXPECT_EQ(CellName(p->m_aBodyCells[0]), CString("CHMB1G1") + (char)('0' + p->m_currentSequenceGroup));
            EXPECT_EQ(p->m_drawWeaponAndShield, c.bWeapon);
            EXPECT_EQ(p->m_drawHelmet, c.bHelmet);
        }
    }
}

TEST_F(CGameAnimationType5000ATest, RefusedSequencesKeepTheGroup)
{
    // Walk uses group 0, so the cycle is 0 * 9 + 4 = 4. The unknown sequences run one after
    // another on the same figure, and none may move it off that group or facing.
    auto p = MakeType5000A(0x5000, 4);
    p->SetSequence(C5000A::SEQ_WALK);
    for (WORD nSequence : {0, 16, 18, 300}) {
        p->SetSequence(nSequence);
        EXPECT_EQ(p->m_currentSequenceGroup, 0) << nSequence;
        EXPECT_EQ(p->m_currentVidCell->m_nCurrentSequence, 4);
    }
}

TEST_F(CGameAnimationType5000ATest, WalkEastIsTheWestCycleMirrored)
{
    auto p = MakeType5000A(0x5000);
    p->SetSequence(C5000A::SEQ_WALK);
    // East is made from west by 16 - 12 = 4: cycle 4 is played mirrored. Direction 8 has a cycle
    // of its own, and turning there must also switch the mirroring off again.
    p->SetDirection(12);
    EXPECT_EQ(p->m_currentVidCell->m_nCurrentSequence, 4);
    EXPECT_TRUE(p->IsMirrored());
    p->SetDirection(8);
    EXPECT_EQ(p->m_currentVidCell->m_nCurrentSequence, 8);
    EXPECT_FALSE(p->IsMirrored());
}

TEST_F(CGameAnimationType5000ATest, BowShootsFromItsOwnCells)
{
    auto p = MakeType5000A(0x5000);
    // A bow is taken only with the two-handed flag; another test passes the same bow without it
    // and is refused.
    p->EquipWeapon("BW", TYPE5000A_COLORS, CGAMEANIMATIONTYPE_TWOHANDED, TYPE5000A_BOW);
    EXPECT_EQ(p->m_weaponCode, C5000A::WEAPON_BOW);
    EXPECT_EQ(p->SetSequence(C5000A::SEQ_SHOOT), C5000A::SEQ_SHOOT);
    EXPECT_EQ(Name(p->m_currentVidCell), "CHMB1SA");
    EXPECT_EQ(Name(p->m_aLayers[C5000A::LAYER_WEAPON].m_current), "WQLBWSA");
    // Body and weapon must be on the same cycle, or the bow would be drawn for another facing or
    // movement than the arms.
    EXPECT_EQ(p->m_aLayers[C5000A::LAYER_WEAPON].m_current->m_nCurrentSequence, p->m_currentVidCell->m_nCurrentSequence);
}

TEST_F(CGameAnimationType5000ATest, OffHandWeaponSwitchesToTwoWeaponSwingsAndBack)
{
    auto p = MakeType5000A(0x5000);
    p->EquipWeapon("SW", TYPE5000A_COLORS, 0, TYPE5000A_MELEE);
    // The off-hand weapon goes into the shield layer, not the weapon layer. Its arrival changes
    // the attack files of the body and of both layers to A7, A8 and A9 so that they swing
    // together.
    p->EquipWeapon("SWO", TYPE5000A_COLORS, CGAMEANIMATIONTYPE_OFF_HAND, TYPE5000A_MELEE);
    EXPECT_EQ(p->m_weaponCode, C5000A::WEAPON_TWO_WEAPONS);
    EXPECT_EQ(BodyNames(*p), "CHMB1G1 CHMB1CA CHMB1A7 CHMB1A8 CHMB1A9 ");
    EXPECT_EQ(AttackNames(*p, C5000A::LAYER_WEAPON), "WQLSWA7 WQLSWA8 WQLSWA9 ");
    EXPECT_EQ(AttackNames(*p, C5000A::LAYER_SHIELD), "WQLSWOA7 WQLSWOA8 WQLSWOA9 ");
    CString sBody, sWeapon, sShield, sHelmet;
    // The caller receives the off-hand weapon's file under the shield's name.
    ASSERT_TRUE(p->GetLayerResRefs(sBody, sWeapon, sShield, sHelmet));
    EXPECT_EQ(sShield, "WQLSWOG1");

    // An empty code takes the item off, and the palette may then be null. The main weapon must
    // return to the one-handed files A1, A3 and A5 without being equipped again.
    p->EquipWeapon(CString(), nullptr, CGAMEANIMATIONTYPE_OFF_HAND, TYPE5000A_MELEE);
    p->EquipShield(CString(), nullptr);
    EXPECT_EQ(p->m_weaponCode, C5000A::WEAPON_ONE_HANDED);
    EXPECT_EQ(BodyNames(*p), "CHMB1G1 CHMB1CA CHMB1A1 CHMB1A3 CHMB1A5 ");
    EXPECT_EQ(AttackNames(*p, C5000A::LAYER_WEAPON), "WQLSWA1 WQLSWA3 WQLSWA5 ");
    EXPECT_EQ(p->m_aLayers[C5000A::LAYER_SHIELD].m_current, nullptr);
    p->GetLayerResRefs(sBody, sWeapon, sShield, sHelmet);
    EXPECT_EQ(sWeapon, "WQLSWG1");
    EXPECT_TRUE(sShield.IsEmpty());
}

TEST_F(CGameAnimationType5000ATest, ShieldStaysHiddenUnderATwoHandedWeapon)
{
    auto p = MakeType5000A(0x5000);
    // The two-handed flag with the same swing weights selects A2, A4 and A6 instead of A1, A3 and
    // A5.
    p->EquipWeapon("HB", TYPE5000A_COLORS, CGAMEANIMATIONTYPE_TWOHANDED, TYPE5000A_MELEE);
    EXPECT_EQ(p->m_weaponCode, C5000A::WEAPON_TWO_HANDED);
    EXPECT_EQ(BodyNames(*p), "CHMB1G1 CHMB1CA CHMB1A2 CHMB1A4 CHMB1A6 ");
    p->EquipShield("SH", TYPE5000A_COLORS);
    // The shield must not come back when a sequence sets the layers up again, so three different
    // sequences are tried with it equipped.
    for (WORD nSequence : {C5000A::SEQ_READY, C5000A::SEQ_WALK, C5000A::SEQ_SLASH}) {
        p->SetSequence(nSequence);
        EXPECT_EQ(p->m_aLayers[C5000A::LAYER_SHIELD].m_current, nullptr) << nSequence;
    }
    EXPECT_EQ(CellName(p->m_aBodyCells[0]), "CHMB1G11"); // attacks keep the stand file Walk loaded
    p->SetSequence(C5000A::SEQ_READY);
    // With a two-handed weapon Ready uses group 3 and its file G13; with other weapons it uses
    // group 1 and G1.
    EXPECT_EQ(p->m_currentSequenceGroup, 3);
    EXPECT_EQ(CellName(p->m_aBodyCells[0]), "CHMB1G13");
}

TEST_F(CGameAnimationType5000ATest, EquipCombinationsItemDataCanBringAreRefusedUnchanged)
{
    {
        auto p = MakeType5000A(0x5000);
        p->EquipWeapon("BW", TYPE5000A_COLORS, CGAMEANIMATIONTYPE_TWOHANDED, TYPE5000A_BOW);
        // With a bow the shield is refused outright: the layer gets neither cells nor a code.
        // Under a two-handed melee weapon it is only not shown.
        p->EquipShield("SH", TYPE5000A_COLORS);
        EXPECT_EQ(p->m_aLayers[C5000A::LAYER_SHIELD].m_base, nullptr);
        EXPECT_TRUE(p->m_aLayers[C5000A::LAYER_SHIELD].m_appearance.IsEmpty());
        EXPECT_EQ(p->m_weaponCode, C5000A::WEAPON_BOW);
    }
    {
        auto p = MakeType5000A(0x5000);
        p->EquipWeapon("SW", TYPE5000A_COLORS, 0, TYPE5000A_MELEE);
        p->EquipShield("SH", TYPE5000A_COLORS);
        // All body and weapon names are taken down first, so a refused weapon that had renamed
        // even one cell would be noticed. The three refused calls follow each other without a
        // reset.
        const std::string sBefore = BodyNames(*p) + AttackNames(*p, C5000A::LAYER_WEAPON);
        p->EquipWeapon("HB", TYPE5000A_COLORS, CGAMEANIMATIONTYPE_TWOHANDED, TYPE5000A_MELEE); // no hand for it
        p->EquipWeapon("BW", TYPE5000A_COLORS, CGAMEANIMATIONTYPE_TWOHANDED, TYPE5000A_BOW);
        p->EquipWeapon("BW", TYPE5000A_COLORS, 0, TYPE5000A_BOW); // a bow must be two-handed
        EXPECT_EQ(p->m_weaponCode, C5000A::WEAPON_ONE_HANDED);
        EXPECT_EQ(p->m_aLayers[C5000A::LAYER_WEAPON].m_appearance, "SW");
        EXPECT_EQ(BodyNames(*p) + AttackNames(*p, C5000A::LAYER_WEAPON), sBefore);
        EXPECT_NE(p->m_aLayers[C5000A::LAYER_SHIELD].m_current, nullptr);
    }
    {
        auto p = MakeType5000A(0x5000);
        p->EquipWeapon("SW", TYPE5000A_COLORS, 0, TYPE5000A_MELEE);
        p->EquipWeapon("SWO", TYPE5000A_COLORS, CGAMEANIMATIONTYPE_OFF_HAND, TYPE5000A_MELEE);
        // The off-hand weapon already fills the shield layer, so the shield is refused and "SWO"
        // stays there.
        p->EquipShield("SH", TYPE5000A_COLORS);
        EXPECT_EQ(p->m_aLayers[C5000A::LAYER_SHIELD].m_appearance, "SWO");
        p->EquipWeapon("SL", TYPE5000A_COLORS, 0, TYPE5000A_SLING); // not beside an off-hand weapon
        EXPECT_EQ(p->m_weaponCode, C5000A::WEAPON_TWO_WEAPONS);
        // Levels start at '1', so '0' is refused and the figure keeps its level.
        p->EquipArmor('0', TYPE5000A_COLORS);
        EXPECT_EQ(p->armorLevel, '1');
    }
    {
        // Ids a creature file can hold that name no member: built, named by group code alone.
        auto p = MakeType5000A(0x5007);
        ASSERT_NE(p, nullptr);
        // The figure has no art, yet Walk is still accepted and returned, so callers can run such
        // an id like any other.
        EXPECT_EQ(CellName(p->m_aBodyCells[0]), "");
        EXPECT_EQ(p->SetSequence(C5000A::SEQ_WALK), C5000A::SEQ_WALK);
    }
}

TEST_F(CGameAnimationType5000ATest, SlingKeepsTheShieldAndSharesItsShot)
{
    auto p = MakeType5000A(0x5000);
    // The shield comes first here, so the sling has to rename the attack cell of a layer that is
    // already filled. Both body and shield get the SS file for the shot.
    p->EquipShield("SH", TYPE5000A_COLORS);
    p->EquipWeapon("SL", TYPE5000A_COLORS, 0, TYPE5000A_SLING);
    EXPECT_EQ(p->m_weaponCode, C5000A::WEAPON_SLING);
    EXPECT_EQ(CellName(p->m_aBodyCells[C5000A::CELL_ATTACK1]), "CHMB1SS");
    EXPECT_EQ(CellName(p->m_aLayers[C5000A::LAYER_SHIELD].m_aCells[C5000A::CELL_ATTACK1]), "WQLSHSS");
    // Going back to a sword gives the shield its A1, A3 and A5 files again: the shield's attack
    // cells follow the weapon, not the shield's own code.
    p->EquipWeapon("SW", TYPE5000A_COLORS, 0, TYPE5000A_MELEE);
    EXPECT_EQ(AttackNames(*p, C5000A::LAYER_SHIELD), "WQLSHA1 WQLSHA3 WQLSHA5 ");
}

TEST_F(CGameAnimationType5000ATest, ArmourSoundsByLevelNeverRepeat)
{
    auto p = MakeType5000A(0x5000);
    // Level '1' makes no armour sound.
    EXPECT_TRUE(p->GetArmorSound().IsEmpty());
    struct Case {
        char chLevel;
        const char* pszStem;
        int nVariants;
    };
    for (const Case& c : {Case{'2', "A_Lthr", 6}, Case{'3', "A_Chain", 6}, Case{'4', "A_Plate", 8}}) {
        p->EquipArmor(c.chLevel, TYPE5000A_COLORS);
        std::set<std::string> aSeen;
        CString sLast;
        // Each sound must differ from the one before it. As sLast starts empty, the first draw
        // must also give a name. With at most eight variants, 300 draws are enough to meet every
        // one.
        for (int i = 0; i < 300; ++i) {
            CString s = p->GetArmorSound();
            EXPECT_NE(s, sLast);
            sLast = s;
            aSeen.insert(s.Str());
        }
        std::set<std::string> aAll;
        for (int n = 1; n <= c.nVariants; ++n)
            aAll.insert(c.pszStem + std::to_string(n));
        // Comparing the sets works both ways: a variant that never came up fails, and so does a
        // number outside 1 to nVariants.
        EXPECT_EQ(aSeen, aAll);
    }
}

TEST_F(CGameAnimationType5000ATest, LayerColoursAndRangeNames)
{
    auto p = MakeType5000A(0x5004);
    CString sName;
    // The high digit of the layer byte picks the layer: 0 body, 1 weapon, 2 shield, 3 helmet.
    // Nothing is equipped yet, so the shield has no range name and the weapon no palette.
    EXPECT_TRUE(p->GetRangeResRef(sName, 0x20).IsEmpty());
    EXPECT_EQ(p->GetLayerPalette(0x10), nullptr);
    p->SetColorRange(0x12, 30); // no weapon: nothing to colour
    p->EquipWeapon("SW", TYPE5000A_COLORS, 0, TYPE5000A_MELEE);
    p->EquipShield("SH", TYPE5000A_COLORS);
    p->EquipHelmet("HL", TYPE5000A_COLORS);
    EXPECT_EQ(p->GetRangeResRef(sName, 0x00), "CGMC1"); // the race's own name with the top letter
    EXPECT_EQ(p->GetRangeResRef(sName, 0x10), "WPSSW");
    EXPECT_EQ(p->GetRangeResRef(sName, 0x20), "WPHSH");
    EXPECT_EQ(p->GetRangeResRef(sName, 0x30), "WPSHL");
    EXPECT_TRUE(p->GetRangeResRef(sName, 0x40).IsEmpty());
    ASSERT_NE(p->GetLayerPalette(0x10), nullptr);
    EXPECT_TRUE(HasRangeColor(*p->GetLayerPalette(0x10), 3, 13));
    // 0x12 means range 2 of layer 1. The weapon's range 2 becomes 30 while the body's range 2
    // keeps its 12, so the two palettes are separate.
    p->SetColorRange(0x12, 30);
    EXPECT_TRUE(HasRangeColor(*p->GetLayerPalette(0x10), 2, 30));
    EXPECT_TRUE(HasRangeColor(p->m_palette, 2, 12));
    // A layer's palette is given out only when the low digit is 0: 0x10 finds it, 0x11 returns
    // null.
    EXPECT_EQ(p->GetLayerPalette(0x11), nullptr);

    // 0x33 is range 3 of the helmet, so the helmet's mask becomes 1 << 3 = 8 and the body's
    // remains 0.
    p->SetColorEffect(1, 0x33, 0x0000FF, 5);
    EXPECT_EQ(p->m_aLayers[C5000A::LAYER_HELMET].m_aCells[0].m_cColorEffects.m_nRangeMask, 1 << 3);
    EXPECT_EQ(p->m_aBodyCells[0].m_cColorEffects.m_nRangeMask, 0);
    p->ClearColorEffectsAll();
    EXPECT_EQ(p->m_aLayers[C5000A::LAYER_HELMET].m_aCells[0].m_cColorEffects.m_nRangeMask, 0);
}

TEST_F(CGameAnimationType5000ATest, LayersDrawInTheOrderOfTheFacing)
{
    auto p = MakeType5000A(0x5000);
    p->EquipWeapon("SW", TYPE5000A_COLORS, 0, TYPE5000A_MELEE);
    p->EquipShield("SH", TYPE5000A_COLORS);
    p->EquipHelmet("HL", TYPE5000A_COLORS);
    // The pointers are taken after all three items are on and are used for every case. The checks
    // therefore also require that turning keeps each layer on the same cell.
    CVidCell* pBody = p->m_currentVidCell;
    CVidCell* pWeapon = p->m_aLayers[C5000A::LAYER_WEAPON].m_current;
    CVidCell* pShield = p->m_aLayers[C5000A::LAYER_SHIELD].m_current;
    CVidCell* pHelmet = p->m_aLayers[C5000A::LAYER_HELMET].m_current;
    struct Case {
        WORD nDirection;
        BOOL bInFront;
        std::vector<CVidCell*> aOrder;
    };
    // The first cell in an order is drawn first and so lies at the back. Directions 14 and 12 draw
    // in the same order as 2 and 4, the directions they mirror. At direction 4 the m_weaponInFront
    // flag moves the weapon from the back to the front.
    const Case aCases[] = {
        {0, FALSE, {pBody, pHelmet, pShield, pWeapon}}, {2, FALSE, {pBody, pHelmet, pShield, pWeapon}},
        {14, FALSE, {pBody, pHelmet, pShield, pWeapon}}, {8, FALSE, {pShield, pWeapon, pBody, pHelmet}},
        {4, FALSE, {pWeapon, pBody, pHelmet, pShield}},  {4, TRUE, {pBody, pHelmet, pShield, pWeapon}},
        {12, FALSE, {pWeapon, pBody, pHelmet, pShield}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nDirection);
        p->m_weaponInFront = c.bInFront;
        p->SetDirection(c.nDirection);
        CVidCell* apCells[4] = {};
        // GetDrawOrder fills the array from the start and returns how many entries it used; the
        // rest must not be read.
        const int n = p->GetDrawOrder(apCells);
        EXPECT_EQ(std::vector<CVidCell*>(apCells, apCells + n), c.aOrder);
    }
    // Die leaves the body alone, although all three items are still equipped.
    p->SetSequence(C5000A::SEQ_DIE);
    CVidCell* apCells[4] = {};
    EXPECT_EQ(p->GetDrawOrder(apCells), 1);
}

TEST_F(CGameAnimationType5000ATest, FrameRectAlignsTheLayersOnTheirCentres)
{
    auto p = MakeType5000A(0x5000);
    RECT r{};
    POINT pt{};
    p->GetCurrentFrameRect(r, pt, 0);
    EXPECT_EQ(std::make_tuple(r.left, r.top, r.right, r.bottom, pt.x, pt.y), std::make_tuple(0, 0, 8, 10, 4, 8));
    // Weapon 14 x 20 centred (6, 12) over the body 8 x 10 centred (4, 8).
    p->EquipWeapon("SW", TYPE5000A_COLORS, 0, TYPE5000A_MELEE);
    p->GetCurrentFrameRect(r, pt, 0);
    // The larger reach from the centre wins on each side: left max(4, 6) = 6, up max(8, 12) = 12,
    // right max(4, 8) = 8, down max(2, 8) = 8. That gives 14 by 20 with the centre at (6, 12).
    EXPECT_EQ(std::make_tuple(r.left, r.top, r.right, r.bottom, pt.x, pt.y), std::make_tuple(0, 0, 14, 20, 6, 12));
    // A layer that is not drawn must not widen the rectangle, so it shrinks back to the body's own
    // size.
    p->SetSequence(C5000A::SEQ_CAST); // the weapon is not drawn
    p->GetCurrentFrameRect(r, pt, 0);
    EXPECT_EQ(std::make_tuple(r.right, r.bottom, pt.x, pt.y), std::make_tuple(8, 10, 4, 8));
}

TEST_F(CGameAnimationType5000ATest, FramesStepTogetherAndAwakeStartsOneBack)
{
    auto p = MakeType5000A(0x5000);
    p->EquipWeapon("SW", TYPE5000A_COLORS, 0, TYPE5000A_MELEE);
    p->SetSequence(C5000A::SEQ_AWAKE);
    // The first step after the start lands on frame 0, so a caller that steps before drawing does
    // not skip it.
    EXPECT_EQ(p->GetCurrentFrame(), -1);
    p->IncrementFrame();
    EXPECT_TRUE(p->IsBeginningOfSequence());
    EXPECT_FALSE(p->IsEndOfSequence());
    p->IncrementFrame();
    // The cells have two frames, so frame 1 is the last.
    EXPECT_TRUE(p->IsEndOfSequence());
    EXPECT_EQ(p->m_aLayers[C5000A::LAYER_WEAPON].m_current->m_nCurrentFrame, 1);
    WORD nCycle = 0;
    SHORT nFrame = 0;
    EXPECT_TRUE(p->GetCurrentCycleAndFrame(nCycle, nFrame));
    // Group 9 at direction 0 is cycle 9 * 9 + 0 = 81.
    EXPECT_EQ(nCycle, 9 * 9);
    EXPECT_EQ(nFrame, 1);
}
