// The special character figures: the figure table and attack suffixes against their
// transcription, the cells each setting asks for, the direction and sequence table, the
// attack kinds of the weapon with the data they refuse, the layer colours, the range
// names, the draw order of every facing and every id of the two character families.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Tarsen/animations/CGameAnimationType5000A.h"
#include "Tarsen/animations/CGameAnimationType5000B.h"
#include "support/AnimationFixture.h"
#include "support/MonsterTables.h"

namespace {

const BYTE TYPE5000B_COLORS[7] = {10, 11, 12, 13, 14, 15, 16};
// The weapon has other colours than the body, so a palette check can tell which of the two arrays
// was used.
const BYTE TYPE5000B_WEAPON_COLORS[7] = {20, 21, 22, 23, 24, 25, 26};
const WORD TYPE5000B_MELEE[6] = {34, 33, 33, 0, 0, 0};
// The weights are for slash, backslash and jab. A zero in the middle means a weapon that never
// backslashes, so its file need not be asked for.
const WORD SLASH_JAB[6] = {50, 0, 50, 0, 0, 0};
const WORD TYPE5000B_BOW[6] = {0, 0, 0, 1, 0, 0};
const WORD TYPE5000B_SLING[6] = {0, 0, 0, 0, 0, 1};
using B = CGameAnimationType5000B;

// These are the file endings a figure may ask for: the stand and walk files, the cast, and the
// attack files that the weapon kind chooses among.
const std::vector<std::string> s_aSuffixes = {"G1", "W2", "CA", "A1", "A2", "A3", "A4", "A5", "A6", "SA", "SX"};

// Each ending is listed twice, plain and with the extra letter: "G1" is followed by "G1E". The
// cells made from it serve both mirror settings.
std::vector<std::string> WithEast(const char* pszLast)
{
    std::vector<std::string> a;
    for (const std::string& s : s_aSuffixes) {
        a.push_back(s);
        a.push_back(s + pszLast);
    }
    return a;
}

// The cast is unchecked, so it fits only ids for which Create builds this class. The tests that
// look at which class was built use dynamic_cast instead.
std::unique_ptr<B> MakeType5000B(WORD nId, WORD nDirection = 0)
{
    return std::unique_ptr<B>(static_cast<B*>(CGameAnimationType::Create(nId, TYPE5000B_COLORS, nDirection)));
}

// Cells of both arrays are searched, the plain and the east ones. A cell that has a name but was
// not asked for is left out, so the tests can tell the two apart. The set drops duplicates and
// order.
std::set<std::string> Type5000BRequested(B& a, int nLayer)
{
    std::set<std::string> aNames;
    for (int i = 0; i < B::NUM_SLOTS; ++i)
        for (const CVidCell* pCell : {&a.m_aLayers[nLayer].m_aCells[i], &a.m_aLayers[nLayer].m_aCellsE[i]})
            if (pCell->m_cResCell.IsKeepRequested())
                aNames.insert(pCell->m_cResCell.GetResRef().FormatResRef().Str());
    return aNames;
}

std::set<std::string> Type5000BNames(const char* pszPrefix, std::vector<std::string> aSuffixes)
{
    std::set<std::string> a;
    for (const std::string& s : aSuffixes)
        a.insert(pszPrefix + s);
    return a;
}

} // namespace

class CGameAnimationType5000BTest : public CAnimationFixture {
protected:
    // A test calls this before making its figures, as the fixture has no SetUp of its own to load
    // the cells. Shadows also get names ending in X, which the mirrored setting asks for. The 64
    // cycles are eight groups of eight facings.
    void Cells(int nSpriteMirror)
    {
        g_nSpriteMirror = nSpriteMirror;
        for (const char* pszBody : {"UDRZ1", "CMNK1", "USAR1", "MSKL1"})
            AddCells({pszBody, WithEast("E"), 64, 3, 8, 10, 4, 8, 0x40});
        std::vector<std::string> aShadow = WithEast("E");
        for (const std::string& s : s_aSuffixes)
            aShadow.push_back(s + "X");
        AddCells({"CSHD", aShadow, 64, 3, 8, 4, 4, 2, 0x10});
        AddCells({"SSHD", aShadow, 64, 3, 8, 4, 4, 2, 0x10});
        for (const char* pszLayer : {"WPMSW", "WPMSH", "WPMHL", "WPMBW"})
            AddCells({pszLayer, WithEast("E"), 64, 3, 12, 6, 6, 4, 0x80});
        Load();
    }
};

TEST_F(CGameAnimationType5000BTest, FiguresAndAttackSuffixesFollowTheTables)
{
    Cells(1);
    const auto aLines = MonsterTableLines::Read('B');
    // The digit of a line is used directly as the index into FIGURES, so a missing or extra line
    // is stopped here before the rows are compared.
    ASSERT_EQ(aLines.size(), 6u);
    for (const auto& w : aLines) {
        const int nDigit = MonsterTableLines::Int(w[0]);
        // The family's own rows; digit 1 belongs to the first character family.
        const B::Figure& f = B::FIGURES[nDigit];
        EXPECT_EQ(std::string(f.pszPrefix), w[1]);
        if (nDigit == 1)
            continue;
        // One digit is tried through both families and with two different third digits: figure 3
        // as 0x5403 and as 0x64F3. Everything compared below must be the same for both.
        for (WORD nId : {(WORD)(0x5400 + nDigit), (WORD)(0x64F0 + nDigit)}) {
            SCOPED_TRACE(::testing::Message() << std::hex << nId);
            auto p = MakeType5000B(nId);
            std::unique_ptr<CGameAnimationType> pMade(CGameAnimationType::Create(nId, TYPE5000B_COLORS, 0));
            ASSERT_NE(dynamic_cast<B*>(pMade.get()), nullptr);
            EXPECT_EQ(p->m_resRef, CString(w[1].c_str()));
            EXPECT_EQ(p->m_resRefEquip, CString(w[2].c_str()));
            // Helmets use the same name as the other equipment, so both are compared with the same
            // column of the table.
            EXPECT_EQ(p->m_resRefHelmet, CString(w[2].c_str()));
            EXPECT_EQ(p->m_resRefShadow, CString(w[3].c_str()));
            EXPECT_EQ(p->GetFallSound(), CString(w[4].c_str()));
            EXPECT_EQ(p->GetBloodColor(), MonsterTableLines::Int(w[5]));
            EXPECT_EQ(p->GetGoreColor(), MonsterTableLines::Int(w[6]));
            EXPECT_EQ(p->m_bHelmetAllowed, MonsterTableLines::Int(w[7]));
            EXPECT_EQ(p->IsFalseColored(), MonsterTableLines::Int(w[8]));
            EXPECT_EQ(p->IsAffectedByLighting(), MonsterTableLines::Int(w[9]));
            EXPECT_EQ(p->IsCorpseKept(), MonsterTableLines::Int(w[10]));
            EXPECT_EQ(p->GetFootstepInterval(), MonsterTableLines::Int(w[11]));
            EXPECT_EQ(p->GetMoveScale(), 9);
            EXPECT_EQ(p->GetDirectionOffset(2).x, -10);
            EXPECT_EQ(p->m_weaponCode, B::KIND_ONE_HANDED);
        }
    }
    // Each line holds a weapon code in hex and its three endings. A null pointer is written as "-"
    // in the table, for an attack the kind does not have.
    for (const auto& w : MonsterTableLines::Read('A')) {
        SCOPED_TRACE(w[0]);
        LPCSTR apsz[3];
        B::AttackSuffixes((BYTE)MonsterTableLines::Hex(w[0]), apsz);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(apsz[i] != nullptr ? std::string(apsz[i]) : std::string("-"), w[1 + i]);
    }
}

TEST_F(CGameAnimationType5000BTest, CellsAskedForBySetting)
{
    Cells(0);
    // A figure without a weapon already asks for the one-handed files A1, A3 and A5. With setting
    // 0 it needs the E files, as east is not mirrored.
    auto p = MakeType5000B(0x5400);
    EXPECT_EQ(Type5000BRequested(*p, B::LAYER_BODY), Type5000BNames("UDRZ1", {"G1", "W2", "CA", "A1", "A3", "A5", "G1E", "W2E", "CAE",
                                                            "A1E", "A3E", "A5E"}));
    EXPECT_EQ(Type5000BRequested(*p, B::LAYER_SHADOW), Type5000BNames("CSHD", {"G1", "W2", "CA", "A1", "A3", "A5", "G1E", "W2E", "CAE",
                                                             "A1E", "A3E", "A5E"}));
    EXPECT_TRUE(Type5000BRequested(*p, B::LAYER_WEAPON).empty());
    g_nSpriteMirror = 1;
    // The body now needs no E files. The shadow is not simply mirrored with it: it asks for
    // separate X files beside the plain ones.
    p = MakeType5000B(0x5400);
    EXPECT_EQ(Type5000BRequested(*p, B::LAYER_BODY), Type5000BNames("UDRZ1", {"G1", "W2", "CA", "A1", "A3", "A5"}));
    EXPECT_EQ(Type5000BRequested(*p, B::LAYER_SHADOW), Type5000BNames("CSHD", {"G1", "W2", "CA", "A1", "A3", "A5", "G1X", "W2X", "CAX",
                                                             "A1X", "A3X", "A5X"}));
    // The weapon asks for no CA file, since it is not drawn while casting.
    p->EquipWeapon("SW", TYPE5000B_WEAPON_COLORS, 0, TYPE5000B_MELEE);
    EXPECT_EQ(Type5000BRequested(*p, B::LAYER_WEAPON), Type5000BNames("WPMSW", {"G1", "W2", "A1", "A3", "A5"}));
    // The setting changed after building: the figure keeps what it was built with.
    g_nSpriteMirror = 0;
    // Direction 12 must still be mirrored from the plain G1. A figure that read the setting again
    // would look for G1E, which it never asked for.
    p->SetDirection(12);
    EXPECT_TRUE(p->IsMirrored());
    EXPECT_EQ(CellName(*p->m_currentVidCell), CString("UDRZ1G1"));
}

TEST_F(CGameAnimationType5000BTest, DirectionsAndSequences)
{
    Cells(0);
    struct Case {
        int nSpriteMirror;
        WORD nDirection, nSequence;
        const char* pszCell;
        WORD nCycle;
        BOOL bMirrored;
        WORD nResult;
    };
    // Walk has its even directions in G1 and its odd ones in W2. Mirrored Walk at direction 11
    // takes 16 - 11 = 5 and halves it to 2. Standing halves first: 11 / 2 = 5, then 8 - 5 = 3. So
    // the same direction gives cycle 2 in one and facing 3 in the other. Direction 9 is not
    // mirrored under either setting.
    const Case aCases[] = {
        {0, 11, 10, "UDRZ1W2E", 5, FALSE, 10}, {1, 11, 10, "UDRZ1W2", 2, TRUE, 10},
        {0, 9, 10, "UDRZ1W2", 4, FALSE, 10},   {1, 9, 10, "UDRZ1W2", 4, FALSE, 10},
        {1, 12, 10, "UDRZ1G1", 2, TRUE, 10},   {0, 12, 10, "UDRZ1G1E", 6, FALSE, 10},
        {0, 11, 7, "UDRZ1G1E", 8 + 5, FALSE, 7}, {1, 11, 7, "UDRZ1G1", 8 + 3, TRUE, 7},
        {0, 3, 14, "UDRZ1G1", 8 + 1, FALSE, 7}, {0, 3, 15, "UDRZ1G1", 8 + 1, FALSE, 7},
        {0, 3, 11, "UDRZ1A1", 1, FALSE, 0},    {0, 3, 12, "UDRZ1A3", 1, FALSE, 0},
        {0, 3, 13, "UDRZ1A5", 1, FALSE, 0},    {0, 3, 8, "UDRZ1A1", 1, FALSE, 8},
        {0, 3, 4, "UDRZ1G1", 5 * 8 + 1, FALSE, 4}, {0, 3, 5, "UDRZ1G1", 6 * 8 + 1, FALSE, 5},
        {0, 3, 17, "UDRZ1G1", 6 * 8 + 1, FALSE, 17}, {0, 3, 9, "UDRZ1G1", 7 * 8 + 1, FALSE, 9},
        {0, 3, 6, "UDRZ1G1", 2 * 8 + 1, FALSE, 6}, {0, 3, 1, "UDRZ1G1", 6 * 8 + 1, FALSE, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(::testing::Message() << "setting " << c.nSpriteMirror << " direction " << c.nDirection
                                          << " sequence " << c.nSequence);
        g_nSpriteMirror = c.nSpriteMirror;
        auto p = MakeType5000B(0x5400, c.nDirection);
        // The direction was given at making, so choosing the sequence must work out the facing
        // again from it and not from the cell shown before.
        EXPECT_EQ(p->SetSequence(c.nSequence), c.nResult);
        EXPECT_EQ(CellName(*p->m_currentVidCell), CString(c.pszCell));
        EXPECT_EQ(p->m_currentVidCell->m_nCurrentSequence, c.nCycle);
        EXPECT_EQ(p->IsMirrored(), c.bMirrored);
    }
    // Cast and Conjure pick odd and even groups of the CA cell.
    g_nSpriteMirror = 0;
    auto p = MakeType5000B(0x5400, 2);
    std::set<WORD> aCast, aConjure;
    // The group is drawn at random on each call. Sixty rounds are enough to meet all four groups
    // of each kind, and the set comparison also catches a group of the wrong parity.
    for (int i = 0; i < 60; ++i) {
        p->SetSequence(CGameAnimationType::SEQ_CAST);
        aCast.insert(p->m_currentSequenceGroup);
        EXPECT_EQ(CellName(*p->m_currentVidCell), CString("UDRZ1CA"));
        p->SetSequence(CGameAnimationType::SEQ_CONJURE);
        aConjure.insert(p->m_currentSequenceGroup);
    }
    EXPECT_EQ(aCast, (std::set<WORD>{1, 3, 5, 7}));
    EXPECT_EQ(aConjure, (std::set<WORD>{0, 2, 4, 6}));
    // Ready after Walk starts at random; twice, or after Cast group 1, at frame 0.
    EXPECT_EQ(ReadyStartsAfterWalk(*p), (std::set<SHORT>{0, 1, 2}));
    // Cast is repeated until it draws group 1, the same group number that Ready uses. The step
    // then moves it off frame 0, so Ready must really go back to the start and not carry on
    // because the group is unchanged.
    for (int i = 0; i < 30; ++i) {
        do
            p->SetSequence(CGameAnimationType::SEQ_CAST);
        while (p->m_currentSequenceGroup != 1);
        p->IncrementFrame();
        p->SetSequence(CGameAnimationType::SEQ_READY);
        EXPECT_EQ(p->GetCurrentFrame(), 0);
    }
    // Awake plays from before its first frame: read as 0, shown as 0 one step on.
    p->EquipWeapon("SW", TYPE5000B_WEAPON_COLORS, 0, TYPE5000B_MELEE);
    EXPECT_EQ(p->SetSequence(CGameAnimationType::SEQ_AWAKE), CGameAnimationType::SEQ_AWAKE);
    // The cell itself holds -1 while GetCurrentFrame reports 0, so code that reads the cell
    // directly has to expect the negative value.
    EXPECT_EQ(p->m_currentVidCell->m_nCurrentFrame, -1);
    EXPECT_EQ(p->GetCurrentFrame(), 0);
    EXPECT_TRUE(p->IsBeginningOfSequence());
    EXPECT_FALSE(p->m_renderWeapons);
    p->IncrementFrame();
    EXPECT_EQ(p->m_currentVidCell->m_nCurrentFrame, 0);
    EXPECT_EQ(p->m_aLayers[B::LAYER_SHADOW].m_current->m_nCurrentFrame, 0);
    // The weapon is not drawn during Awake, but its frame still steps. Otherwise it would be out
    // of time with the body when it is shown again.
    EXPECT_EQ(p->m_aLayers[B::LAYER_WEAPON].m_current->m_nCurrentFrame, 0);
}

TEST_F(CGameAnimationType5000BTest, AttackKindsChooseTheCells)
{
    Cells(0);
    auto p = MakeType5000B(0x5400, 4);
    // Shield and helmet are put on before the weapon, so the weapon has to set up their attack
    // files as well as its own.
    p->EquipShield("SH", TYPE5000B_COLORS);
    p->EquipHelmet("HL", TYPE5000B_COLORS);
    p->EquipWeapon("SW", TYPE5000B_WEAPON_COLORS, 0, TYPE5000B_MELEE);
    EXPECT_EQ(p->m_weaponCode, B::KIND_ONE_HANDED);
    EXPECT_EQ(Type5000BRequested(*p, B::LAYER_SHIELD), Type5000BNames("WPMSH", {"G1", "W2", "A1", "A3", "A5", "G1E", "W2E", "A1E",
                                                              "A3E", "A5E"}));
    // A two-handed sword: slash and jab, the backslash slot keeps its names unrequested.
    p->EquipShield("", TYPE5000B_COLORS);
    p->EquipWeapon("SW", TYPE5000B_WEAPON_COLORS, CGAMEANIMATIONTYPE_TWOHANDED, SLASH_JAB);
    EXPECT_EQ(p->m_weaponCode, 0xA0);
    // Two-handed swings use A2 for the slash and A6 for the jab. A4 is missing because the
    // backslash weight is 0, and that slot still carries the one-handed name A3.
    EXPECT_EQ(Type5000BRequested(*p, B::LAYER_BODY), Type5000BNames("UDRZ1", {"G1", "W2", "CA", "A2", "A6", "G1E", "W2E", "CAE",
                                                            "A2E", "A6E"}));
    EXPECT_EQ(CellName(p->m_aLayers[B::LAYER_BODY].m_aCells[B::SLOT_ATTACK2]), CString("UDRZ1A3"));
    EXPECT_EQ(Type5000BRequested(*p, B::LAYER_HELMET), Type5000BNames("WPMHL", {"G1", "W2", "CA", "A2", "A6", "G1E", "W2E", "CAE",
                                                              "A2E", "A6E"}));
    p->SetSequence(CGameAnimationType::SEQ_READY);
    // Ready moves from group 1 to group 3 with a two-handed weapon. The attack after it starts at
    // group 0 of its own cell.
    EXPECT_EQ(p->m_currentSequenceGroup, 3);
    EXPECT_EQ(p->SetSequence(CGameAnimationType::SEQ_SLASH), 0);
    EXPECT_EQ(CellName(*p->m_aLayers[B::LAYER_WEAPON].m_current), CString("WPMSWA2"));
    // A bow: "SA" in the first slot, group 0 for Shoot; the shield has no attack art.
    p->EquipShield("SH", TYPE5000B_COLORS);
    // The shield was put on before the bow and stays equipped. It keeps its stand and walk files
    // but gives up its attack files.
    p->EquipWeapon("BW", TYPE5000B_WEAPON_COLORS, CGAMEANIMATIONTYPE_TWOHANDED, TYPE5000B_BOW);
    EXPECT_EQ(p->m_weaponCode, B::KIND_BOW);
    EXPECT_EQ(p->SetSequence(CGameAnimationType::SEQ_SHOOT), CGameAnimationType::SEQ_SHOOT);
    EXPECT_EQ(p->m_currentSequenceGroup, 0);
    EXPECT_EQ(CellName(*p->m_currentVidCell), CString("UDRZ1SA"));
    EXPECT_EQ(CellName(*p->m_aLayers[B::LAYER_WEAPON].m_current), CString("WPMBWSA"));
    EXPECT_EQ(Type5000BRequested(*p, B::LAYER_SHIELD), Type5000BNames("WPMSH", {"G1", "W2", "G1E", "W2E"}));
    // The sling kind: "A1" in the first slot, group 1 for Shoot, group 0 for Slash.
    p->EquipWeapon("SW", TYPE5000B_WEAPON_COLORS, 0, TYPE5000B_SLING);
    // The sling kind borrows the A1 file for both attacks, and only the group tells them apart:
    // Shoot plays group 1 and Slash group 0.
    EXPECT_EQ(p->m_weaponCode, B::KIND_SLING);
    p->SetSequence(CGameAnimationType::SEQ_SHOOT);
    EXPECT_EQ(p->m_currentSequenceGroup, 1);
    EXPECT_EQ(CellName(*p->m_currentVidCell), CString("UDRZ1A1"));
    p->SetSequence(CGameAnimationType::SEQ_SLASH);
    EXPECT_EQ(p->m_currentSequenceGroup, 0);
    // No weapon code: the attack cells of the other layers still follow, no weapon overlay.
    p->EquipWeapon("", TYPE5000B_WEAPON_COLORS, 0, TYPE5000B_MELEE);
    // Only the overlay goes. The weights still make the figure one-handed, so the shield asks for
    // its A3 file again, which the bow and sling had no use for.
    EXPECT_EQ(p->m_aLayers[B::LAYER_WEAPON].m_current, nullptr);
    EXPECT_EQ(p->m_weaponCode, B::KIND_ONE_HANDED);
    EXPECT_EQ(Type5000BRequested(*p, B::LAYER_SHIELD).count("WPMSHA3"), 1u);
    EXPECT_TRUE(Type5000BRequested(*p, B::LAYER_WEAPON).empty());
}

TEST_F(CGameAnimationType5000BTest, DataTheFiguresRefuse)
{
    Cells(0);
    auto p = MakeType5000B(0x5400, 4);
    // The sword gives a known starting point: each refused weapon must leave the kind, the code
    // and the requested files of this one in place.
    p->EquipWeapon("SW", TYPE5000B_WEAPON_COLORS, 0, TYPE5000B_MELEE);
    struct Case {
        const char* pszName;
        const char* pszCode;
        DWORD dwFlags;
        WORD aProb[6];
    };
    // A bow must be two-handed, have a code for its art and carry no other attack weight, and a
    // sling must not be two-handed. Weights that are all zero leave no attack to choose.
    const Case aCases[] = {
        {"bow with a slash", "BW", CGAMEANIMATIONTYPE_TWOHANDED, {1, 0, 0, 1, 0, 0}},
        {"bow and crossbow", "BW", CGAMEANIMATIONTYPE_TWOHANDED, {0, 0, 0, 1, 1, 0}},
        {"one-handed bow", "BW", 0, {0, 0, 0, 1, 0, 0}},
        {"bow without art", "", CGAMEANIMATIONTYPE_TWOHANDED, {0, 0, 0, 1, 0, 0}},
        {"two-handed sling", "SW", CGAMEANIMATIONTYPE_TWOHANDED, {0, 0, 0, 0, 0, 1}},
        {"no attack kind", "SW", 0, {0, 0, 0, 0, 0, 0}},
    };
    const std::set<std::string> aBefore = Type5000BRequested(*p, B::LAYER_BODY);
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        ::testing::internal::CaptureStderr();
        // The log is captured around this one call, so the lines belong to the case being tried
        // and not to making the figure.
        p->EquipWeapon(c.pszCode, TYPE5000B_WEAPON_COLORS, c.dwFlags, c.aProb);
        const std::string sLog = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(sLog, "");
        // The first line break must be the last character, which proves exactly one line. The
        // check before it is needed, because with an empty log both sides would be the same huge
        // number and match.
        EXPECT_EQ(sLog.find('\n'), sLog.size() - 1) << sLog; // one line
        EXPECT_EQ(p->m_weaponCode, B::KIND_ONE_HANDED);
        EXPECT_EQ(p->m_aLayers[B::LAYER_WEAPON].m_appearance, CString("SW"));
        EXPECT_EQ(Type5000BRequested(*p, B::LAYER_BODY), aBefore);
    }
    // An armour level below '1', layer digits above 3, range digits above 6.
    ::testing::internal::CaptureStderr();
    // Six calls are made and six lines expected. 0x59 has both digits out of range, layer 5 and
    // range 9, and still counts once. 0x17 names a real layer and fails on its range alone.
    p->EquipArmor('0', TYPE5000B_COLORS);
    p->SetColorRange(0x45, 3);
    p->SetColorEffect(1, 0x17, RGB(1, 1, 1), 2);
    p->ClearColorEffects(0x59);
    EXPECT_EQ(p->GetLayerPalette(0x40), nullptr);
    CString sName;
    p->GetRangeResRef(sName, 0x44);
    const std::string sLog = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(sLog.begin(), sLog.end(), '\n'), 6) << sLog;
    EXPECT_EQ(p->m_armorLevel, '1');
    // Higher armour changes nothing either.
    p->EquipArmor('3', TYPE5000B_COLORS);
    EXPECT_EQ(p->m_armorLevel, '1');
    EXPECT_TRUE(p->GetArmorSound().IsEmpty());
}

TEST_F(CGameAnimationType5000BTest, LayerColoursAndRangeNames)
{
    Cells(0);
    auto p = MakeType5000B(0x5400);
    EXPECT_TRUE(HasRangeColor(p->m_palette, 2, 12));
    // A layer without an item has no palette to give out. Setting its colour is ignored, and
    // equipping the weapon afterwards brings the weapon's own colours, so range 3 is 23 and not
    // 30.
    EXPECT_EQ(p->GetLayerPalette(0x10), nullptr);
    p->SetColorRange(0x13, 30); // no weapon yet
    p->EquipWeapon("SW", TYPE5000B_WEAPON_COLORS, 0, TYPE5000B_MELEE);
    EXPECT_TRUE(HasRangeColor(p->m_aLayers[B::LAYER_WEAPON].m_palette, 3, 23));
    // The pointer leads to the layer's own palette and not to a copy.
    EXPECT_EQ(p->GetLayerPalette(0x10), &p->m_aLayers[B::LAYER_WEAPON].m_palette);
    p->SetColorRange(0x13, 30);
    EXPECT_TRUE(HasRangeColor(p->m_aLayers[B::LAYER_WEAPON].m_palette, 3, 30));
    p->SetColorRange(0x04, 31);
    EXPECT_TRUE(HasRangeColor(p->m_palette, 4, 31));
    p->SetColorEffect(1, 0x12, RGB(5, 5, 5), 3);
    // The effect is read from an east walk cell that is not being shown. It must be on all cells
    // of the layer, or it would vanish when the figure turned or changed its sequence.
    EXPECT_EQ(p->m_aLayers[B::LAYER_WEAPON].m_aCellsE[B::SLOT_W2].m_cColorEffects.m_nRangeMask, 1 << 2);
    p->ClearColorEffectsAll();
    EXPECT_EQ(p->m_aLayers[B::LAYER_WEAPON].m_aCellsE[B::SLOT_W2].m_cColorEffects.m_nRangeMask, 0);
    // The figure without colour ranges: effects on the whole body, ranges ignored.
    auto pSar = MakeType5000B(0x5404);
    // This figure has no palette for its body, which callers must expect as null. An effect given
    // for range 3 cannot be limited to that range, so it tints the whole cell.
    EXPECT_EQ(pSar->GetLayerPalette(0x00), nullptr);
    pSar->SetColorRange(0x03, 40);
    EXPECT_FALSE(HasRangeColor(pSar->m_palette, 3, 40));
    pSar->SetColorEffect(0, 0x03, RGB(1, 2, 3), 0);
    EXPECT_EQ(pSar->m_aLayers[B::LAYER_BODY].m_aCells[B::SLOT_CA].GetTintColor(), RGB(1, 2, 3));
    pSar->ClearColorEffects(0x00);
    // Clearing sets the tint back to white, which leaves the picture's colours as they are.
    EXPECT_EQ(pSar->m_aLayers[B::LAYER_BODY].m_aCells[B::SLOT_CA].GetTintColor(), (COLORREF)0xFFFFFF);
    // Helmets only where the figure wears them.
    for (WORD nId : {0x5402, 0x5404}) {
        auto pBare = MakeType5000B(nId);
        pBare->EquipHelmet("HL", TYPE5000B_COLORS);
        EXPECT_TRUE(pBare->m_aLayers[B::LAYER_HELMET].m_appearance.IsEmpty());
        EXPECT_EQ(pBare->m_aLayers[B::LAYER_HELMET].m_current, nullptr);
    }
    struct Range {
        WORD nId;
        BYTE nLayer;
        const char* pszName;
    };
    // The third digit of the id matters here, though not for the figure's art: 0x6403 has the
    // range name MSKL and 0x64F3 has none. The family matters too: 0x6405 has MDGU and 0x5405
    // nothing. A weapon has a range name on 0x5402 but not on 0x5400.
    const Range aRanges[] = {{0x6403, 0, "MSKL"}, {0x64F3, 0, ""},      {0x6405, 0, "MDGU"}, {0x5405, 0, ""},
                             {0x5402, 0, "CMNK1"}, {0x5402, 0x10, "WPMSW"}, {0x5400, 0x10, ""}, {0x5402, 0x30, ""}};
    for (const Range& r : aRanges) {
        SCOPED_TRACE(::testing::Message() << std::hex << r.nId << " " << (int)r.nLayer);
        auto pR = MakeType5000B(r.nId);
        pR->EquipWeapon("SW", TYPE5000B_WEAPON_COLORS, 0, TYPE5000B_MELEE);
        // The string starts as "x", so the cases that expect an empty name show that old text is
        // cleared.
        CString sName("x");
        EXPECT_EQ(pR->GetRangeResRef(sName, r.nLayer), CString(r.pszName));
    }
}

TEST_F(CGameAnimationType5000BTest, DrawOrderOfEveryFacing)
{
    for (int nSpriteMirror : {0, 1})
        for (BOOL bInFront : {FALSE, TRUE}) {
            g_nSpriteMirror = nSpriteMirror;
            // The cells are added and loaded only on the first pass. Cells also sets the mirror
            // setting, and the 0 it sets is the value this pass needs.
            if (nSpriteMirror == 0 && bInFront == FALSE)
                Cells(0);
            auto p = MakeType5000B(0x5400);
            p->EquipShield("SH", TYPE5000B_COLORS);
            p->EquipHelmet("HL", TYPE5000B_COLORS);
            p->EquipWeapon("SW", TYPE5000B_WEAPON_COLORS, bInFront ? CGAMEANIMATIONTYPE_IN_FRONT : 0, TYPE5000B_MELEE);
            for (WORD d = 0; d < 16; ++d) {
                SCOPED_TRACE(::testing::Message() << "setting " << nSpriteMirror << " in front " << bInFront
                                                  << " direction " << d);
                p->SetDirection(d);
                // Mirrored directions take the order of the west facing whose picture they use: 10
                // becomes 6 and 15 becomes 1. Directions up to 9 stand for themselves, as does
                // every direction when the setting is 0.
                const int e = nSpriteMirror != 0 && d > 9 ? (16 - d) % 16 : d;
                std::string sExpected;
                // The letters run from back to front. The weapon flag makes no difference near
                // south (up to 2) or at north (8). Elsewhere it decides whether the weapon lies
                // over the body or under it, or before or after the shield.
                if (e <= 2)
                    sExpected = "BHSW";
                else if (e <= 7)
                    sExpected = bInFront ? "BHSW" : "WBHS";
                else if (e == 8)
                    sExpected = "SWBH";
                else
                    sExpected = bInFront ? "SWBH" : "SBHW";
                CVidCell* apCells[4] = {};
                const int n = p->GetDrawOrder(apCells);
                std::string sOrder;
                // The cells are turned into letters so that a failure can be read at once. Body,
                // weapon and shield are recognised by their pointers, and whatever is left counts
                // as the helmet.
                for (int i = 0; i < n; ++i)
                    sOrder += apCells[i] == p->m_currentVidCell                            ? 'B'
                              : apCells[i] == p->m_aLayers[B::LAYER_WEAPON].m_current ? 'W'
                              : apCells[i] == p->m_aLayers[B::LAYER_SHIELD].m_current ? 'S'
                                                                                        : 'H';
                EXPECT_EQ(sOrder, sExpected);
            }
            // Cast draws body and helmet only; Die the body alone.
            p->SetSequence(CGameAnimationType::SEQ_CAST);
            CVidCell* apCells[4] = {};
            EXPECT_EQ(p->GetDrawOrder(apCells), 2);
            p->SetSequence(CGameAnimationType::SEQ_DIE);
            EXPECT_EQ(p->GetDrawOrder(apCells), 1);
        }
}

TEST_F(CGameAnimationType5000BTest, StepsAndFrameRectangle)
{
    Cells(0);
    auto p = MakeType5000B(0x5400, 2);
    std::string sLast;
    // The number after FS_Ston must lie in 1 to 6 and must not be the one just used. The long run
    // makes a rare repeat or a number outside the range likely to show.
    for (int i = 0; i < 1000; ++i) {
        const std::string s = p->GetWalkingSound(7).Str();
        EXPECT_EQ(s.substr(0, 7), "FS_Ston");
        EXPECT_TRUE(s[7] >= '1' && s[7] <= '6') << s;
        EXPECT_NE(s, sLast);
        sLast = s;
    }
    // These terrains have no step sound, and an empty name is the answer callers get for them.
    for (BYTE nTerrain : {0, 5, 6, 8, 10, 12, 13, 14})
        EXPECT_TRUE(p->GetWalkingSound(nTerrain).IsEmpty());
    // Body 8 x 10 about (4, 8), shadow 8 x 4 about (4, 2), weapon 12 x 6 about (6, 4).
    RECT rFrame{};
    POINT ptCenter{};
    p->GetCurrentFrameRect(rFrame, ptCenter, 0);
    EXPECT_EQ(ptCenter.x, 4);
    EXPECT_EQ(ptCenter.y, 8);
    EXPECT_EQ(rFrame.right, 8);
    EXPECT_EQ(rFrame.bottom, 10);
    p->EquipWeapon("SW", TYPE5000B_WEAPON_COLORS, 0, TYPE5000B_MELEE);
    p->GetCurrentFrameRect(rFrame, ptCenter, 0);
    // With the weapon the left reach is max(4, 6) = 6 and the right max(4, 6) = 6, so the width is
    // 12. Upwards max(8, 4) = 8 and downwards max(2, 2) = 2, so the height stays 10.
    EXPECT_EQ(ptCenter.x, 6);
    EXPECT_EQ(rFrame.right, 12);
    EXPECT_EQ(rFrame.bottom, 10);
    // Shield and helmet start as "x" to show that the call empties the names of layers that are
    // not equipped.
    CString sBody, sWeapon, sShield("x"), sHelmet("x");
    EXPECT_TRUE(p->GetLayerResRefs(sBody, sWeapon, sShield, sHelmet));
    EXPECT_EQ(sBody, CString("UDRZ1G1"));
    EXPECT_EQ(sWeapon, CString("WPMSWG1"));
    EXPECT_TRUE(sShield.IsEmpty() && sHelmet.IsEmpty());
}

// The id is the only outside data: every id of both character families builds, and ids
// that name no figure are reported once and show no art.
TEST_F(CGameAnimationType5000BTest, EveryCharacterIdBuilds)
{
    Cells(0);
    // The cells are loaded once and only the setting changes, as a figure reads the setting when
    // it is built.
    for (int nSpriteMirror : {0, 1}) {
        g_nSpriteMirror = nSpriteMirror;
        for (int n = 0x5000; n <= 0x6FFF; ++n) {
            // In groups 0x000 to 0x300 the last digit names a figure only up to 5: 0x5007 has
            // none. In the higher groups any last digit is accepted, so 0x5407 is not counted
            // here.
            const bool bNoFigure = (n & 0x0F00) <= 0x300 && (n & 0x0F) > 5;
            ::testing::internal::CaptureStderr();
            // The id also serves as the direction, so making a figure has to cope with values far
            // above 15.
            std::unique_ptr<CGameAnimationType> p(CGameAnimationType::Create((WORD)n, TYPE5000B_COLORS, (WORD)n));
            const std::string sLog = ::testing::internal::GetCapturedStderr();
            ASSERT_NE(p, nullptr);
            if (bNoFigure) {
                EXPECT_EQ(std::count(sLog.begin(), sLog.end(), '\n'), 1) << std::hex << n << sLog;
                EXPECT_TRUE(CellName(*p->m_currentVidCell).IsEmpty()) << std::hex << n;
            }
            // This family takes group 0x400 with the last digits 0 and 2 to 5; the first the rest.
            const int nDigit = n & 0x0F;
            const bool bSecond = (n & 0x0F00) == 0x400 && (nDigit == 0 || (nDigit >= 2 && nDigit <= 5));
            // The two checks must agree for each id: it belongs to this class or to the first
            // family, never to both or neither.
            EXPECT_EQ(dynamic_cast<B*>(p.get()) != nullptr, bSecond) << std::hex << n;
            EXPECT_EQ(CGameAnimationType5000A::IsType((WORD)n), !bSecond) << std::hex << n;
            if (!bSecond)
                continue;
            p->EquipWeapon("SW", TYPE5000B_WEAPON_COLORS, 0, TYPE5000B_MELEE);
            p->EquipShield("SH", TYPE5000B_COLORS);
            // Nothing is compared in this loop; the calls only have to run for each figure,
            // sequence and facing. Sequence 16 is left out, and masking 17 with 0x0F gives
            // direction 1, so the direction stays within 0 to 15.
            for (WORD s : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17}) {
                p->SetSequence(s);
                p->SetDirection((WORD)(s & 0x0F));
                p->IncrementFrame();
            }
        }
    }
}
