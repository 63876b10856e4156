// The creation screen's spell pop-ups and its automatic choice on the sample "GUICG", over a wizard
// list of 28 first-level spells whose rows each show one case: the conjurers' school, a spell whose
// file is missing, one closed to conjurers by its exclusion flags, one of their opposed school, the
// spell never chosen for the player; and a priest list of two spells with one domain spell.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenLearnSpell.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenMemorizePriestSpell.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/CreatureWriter.h"
#include "fixtures/GameFileWriter.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Random.h"
#include "support/CreateCharScreenTest.h"

namespace {

constexpr BYTE SPELLS_CLERIC = 3;
constexpr BYTE SPELLS_SORCERER = 10;
constexpr BYTE SPELLS_WIZARD = 11;
constexpr DWORD SPELLS_CONJURER = 0x80; // school 2; school 6 opposed
constexpr DWORD SPELLS_NO_SCHOOL = 0x4000;
constexpr DWORD SPELLS_DEITY = 0x8000; // the first domain
constexpr int SPELLS_WIZARD_SPELLS = 28;

std::string WizardSpell(int n)
{
    return "CGW" + std::to_string(100 + n);
}

struct SpellRow {
    int nSchool;
    DWORD dwExclusion;
    bool bFile;
};

// Spell 0 and 5 are conjurations, 1 has no file, 2 is closed to conjurers, 3 is of the opposed
// school; the rest are of school 1.
SpellRow WizardRow(int n)
{
    switch (n) {
    case 0:
    case 5: return {2, 0, true};
    case 1: return {1, 0, false};
    case 2: return {1, SPELLS_CONJURER, true};
    case 3: return {6, 0, true};
    default: return {1, 0, true};
    }
}

class CScreenCreateCharSpellsTest : public CCreateCharScreenTest {
protected:
    void SetUp() override
    {
        CMenuScreenTest::SetUp();
        WriteCreationFiles();
        std::string sList = "2DA V1.0\n0\n BARD CLERIC DRUID PALADIN RANGER "
                            "SORCERER WIZARD RESREF\n";
        for (int n = 0; n < SPELLS_WIZARD_SPELLS; ++n) {
            sList += std::to_string(n) + " 0 0 0 0 0 1 1 " + WizardSpell(n) + "\n";
            const SpellRow row = WizardRow(n);
            if (row.bFile)
                WriteSpell(WizardSpell(n), row.nSchool, row.dwExclusion, 2);
        }
        // The never-chosen spell is a first-level wizard spell here, past the toggles.
        sList += "28 0 1 0 0 0 0 0 CGP101\n29 0 1 0 0 0 0 0 CGP102\n30 0 0 0 0 0 0 "
                 "0 CGD101\n31 0 0 0 0 0 1 1 SPWI402\n";
        WriteSpell("CGP101", 4, 0, 1);
        WriteSpell("CGP102", 4, 0, 1);
        WriteSpell("CGD101", 4, 0, 1);
        WriteText("override/LISTSPLL.2DA", sList);
        WriteText("override/LISTDOMN.2DA", "2DA V1.0\n0\n AIR ANIMAL DEATH EARTH EVIL FIRE GOOD HEALING "
                                           "KNOWLEDGE RESREF\n"
                                           "0 1 1 0 0 0 0 0 0 0 CGD101\n");
        WriteText("override/MXSPLWIZ.2DA", "2DA V1.0\n0\n 1 2\n1 1 0\n");
        WriteText("override/MXSPLCLR.2DA", "2DA V1.0\n0\n 1 2\n1 3 0\n");
        WriteText("override/MXSPLSOR.2DA", "2DA V1.0\n0\n 1 2\n1 3 0\n");
        WriteText("override/SPLSRCKN.2DA", "2DA V1.0\n0\n 1 2\n1 2 0\n");
        // The order of the automatic choice: the never-chosen spell, a spell closed to conjurers,
        // one of their opposed school, then school 1 spells out of the list order.
        WriteText("override/SPLAUTOP.2DA", "2DA V1.0\n****\n 1\n0 SPWI402\n1 " + WizardSpell(2) + "\n2 " +
                                               WizardSpell(3) + "\n3 " + WizardSpell(9) + "\n4 " + WizardSpell(7) +
                                               "\n5 " + WizardSpell(8) + "\n");
        WriteSpell("SPWI402", 1, 0, 2);
        WriteStartAreaAndMakeTheGame();
        CGameSprite::s_nConstructionYield = 0;
        OpenSampleTalkTable();
        StartCreationFromFile();
    }
    void WriteSpell(const std::string& sName, int nSchool, DWORD dwExclusion, uint16_t nType)
    {
        fixtures::AbilityFile spell;
        spell.bSpell = true;
        spell.spell.nLevel = 1;
        spell.spell.nSchool = (uint8_t)nSchool;
        spell.spell.dwExclusion = dwExclusion;
        spell.spell.nType = nType;
        spell.spell.sIcon = sName.substr(0, 7) + "A";
        Write(sName + ".SPL", fixtures::WriteAbilityFile(spell));
    }
    void Make(BYTE nClass, DWORD dwKit)
    {
        CGameSprite* pSprite = Sprite();
        ASSERT_NE(pSprite, nullptr);
        while (!m_create.GetPopups().empty())
            m_create.OnPopupCancel();
        pSprite->m_typeAI.m_nRace = 1;
        MakeFirstLevel(*pSprite, nClass, dwKit);
    }
    // The step's chain from the feat pop-up's done, as the class takes it.
    void FromFeats()
    {
        CGameSprite* pSprite = Sprite();
        {
            CCriticalSectionGuard guard(m_create.m_cUIManager.m_csLock);
            m_create.SummonPopup(CSCREENCREATECHAR_POPUP_FEATS, *pSprite);
        }
        m_create.m_nFeatPointsLeft = 0;
        m_create.OnPopupDone();
    }
    DWORD TopId() { return m_create.GetTopPopup() != nullptr ? m_create.GetTopPopup()->m_nID : 0; }
    CUIPanel* Panel(DWORD nId) { return m_create.m_cUIManager.GetPanel(nId); }
    std::vector<std::string> Offered(DWORD nPanel, DWORD nToggles)
    {
        std::vector<std::string> a;
        for (DWORD n = 0; n < nToggles; ++n) {
            CResRef spell;
            if (auto* p = dynamic_cast<CUIControlButtonCharGenLearnSpell*>(Panel(nPanel)->GetControl(2 + n)))
                spell = p->GetSpell();
            else if (auto* q =
                         dynamic_cast<CUIControlButtonCharGenMemorizePriestSpell*>(Panel(nPanel)->GetControl(2 + n)))
                spell = q->GetSpell();
            CString s;
            spell.GetResRefStr(s);
            a.push_back(Text(s));
        }
        return a;
    }
    std::set<std::string> Known(BYTE nClass)
    {
        std::set<std::string> a;
        const CSpellListLevel* pLevel = Sprite()->GetSpellListLevel(nClass, 0);
        for (DWORD n = 0; pLevel != nullptr && n < pLevel->GetCount(); ++n) {
            CString s;
            Game().m_spells.GetResRef(pLevel->GetAt(n).m_nId).GetResRefStr(s);
            a.insert(Text(s));
        }
        return a;
    }
};

std::string Upper(std::string s)
{
    for (char& c : s)
        c = (char)toupper((unsigned char)c);
    return s;
}

} // namespace

TEST_F(CScreenCreateCharSpellsTest, CountToChooseFollowsTheCasterAndWhatItKnows)
{
    struct Case {
        const char* pszName;
        BYTE nClass;
        DWORD dwKit;
        int nRound; // pop-up 17's pass to reach
        DWORD nPopup;
        int nCount;
    };
    const Case aCases[] = {
        {"specialist wizard, no bonus", SPELLS_WIZARD, SPELLS_CONJURER, 0, 7, 3},
        {"wizard without a school", SPELLS_WIZARD, SPELLS_NO_SCHOOL, 0, 7, 2},
        {"sorcerer, from its known table", SPELLS_SORCERER, 0, 0, 7, 2},
        // Three a day, two priest spells known.
        {"priest knowing fewer than a day's", SPELLS_CLERIC, SPELLS_DEITY, 0, 17, 2},
        {"cleric, second pass", SPELLS_CLERIC, SPELLS_DEITY, 1, 17, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        Make(c.nClass, c.dwKit);
        FromFeats();
        if (c.nRound == 1) {
            m_create.m_nSpellChoicesLeft = 0;
            m_create.OnPopupDone();
            EXPECT_EQ(m_create.m_bSecondMemorizeRound, 1);
        }
        EXPECT_EQ(TopId(), c.nPopup);
        EXPECT_EQ(m_create.m_nSpellChoicesLeft, c.nCount);
        EXPECT_EQ(m_create.m_nSpellLevel, 1);
    }
}

TEST_F(CScreenCreateCharSpellsTest, LearnOffersUsableSpellsInListOrderUpToTheToggles)
{
    Make(SPELLS_WIZARD, SPELLS_CONJURER);
    FromFeats();
    ASSERT_EQ(TopId(), 7u);
    // 1 has no file, 2 and 3 the conjurer may not use: 0, 4, 5, ... fill the 24 toggles and the
    // 28th spell finds none left.
    std::vector<std::string> aExpected = {Upper(WizardSpell(0))};
    for (int n = 4; (int)aExpected.size() < 24; ++n)
        aExpected.push_back(Upper(WizardSpell(n)));
    EXPECT_EQ(Offered(7, 24), aExpected);
    auto* pToggle = dynamic_cast<CUIControlButtonCharGenLearnSpell*>(Panel(7)->GetControl(2));
    ASSERT_NE(pToggle, nullptr);
    EXPECT_EQ(Text([&] {
                  CString s;
                  pToggle->GetIcon().GetResRefStr(s);
                  return s;
              }()),
              "CGW100B");
    EXPECT_TRUE(dynamic_cast<CUIControlButton*>(Panel(7)->GetControl(30))->m_bEnabled);
    // Three taken, a fourth refused; taking one back gives its choice back.
    for (DWORD n : {2, 3, 4, 5})
        dynamic_cast<CUIControlButtonCharGenLearnSpell*>(Panel(7)->GetControl(n))->OnLButtonClick(0, 0);
    EXPECT_EQ(m_create.m_nSpellChoicesLeft, 0);
    EXPECT_EQ(Known(SPELLS_WIZARD).size(), 3u);
    EXPECT_FALSE(dynamic_cast<CUIControlButton*>(Panel(7)->GetControl(30))->m_bEnabled);
    dynamic_cast<CUIControlButtonCharGenLearnSpell*>(Panel(7)->GetControl(3))->OnLButtonClick(0, 0);
    EXPECT_EQ(m_create.m_nSpellChoicesLeft, 1);
    EXPECT_EQ(Known(SPELLS_WIZARD).size(), 2u);
}

TEST_F(CScreenCreateCharSpellsTest, AutomaticChoiceTakesASchoolSpellThenTheTableOrder)
{
    struct Case {
        const char* pszName;
        DWORD dwKit;
        int nKnownFirst; // a spell learnt by hand first, -1 none
        std::set<std::string> aKnown;
        std::set<std::string> aSchool; // one of these is among the known
    };
    const Case aCases[] = {
        {"conjurer: a conjuration, then the table",
         SPELLS_CONJURER,
         -1,
         {Upper(WizardSpell(9)), Upper(WizardSpell(7))},
         {Upper(WizardSpell(0)), Upper(WizardSpell(5))}},
        {"conjurer who knows one keeps it",
         SPELLS_CONJURER,
         5,
         {Upper(WizardSpell(9)), Upper(WizardSpell(7))},
         {Upper(WizardSpell(5))}},
        // Closed and opposed spells are the conjurer's only: the generalist may take them.
        {"no school: the table only", SPELLS_NO_SCHOOL, -1, {Upper(WizardSpell(2)), Upper(WizardSpell(3))}, {}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        for (UINT nSeed : {1u, 7u, 12345u}) {
            CrtSrand(nSeed);
            Make(SPELLS_WIZARD, c.dwKit);
            FromFeats();
            ASSERT_EQ(TopId(), 7u);
            if (c.nKnownFirst >= 0) {
                // Toggle 2 + n holds spell 0, then 4, 5, ...
                dynamic_cast<CUIControlButtonCharGenLearnSpell*>(Panel(7)->GetControl(2 + 2))->OnLButtonClick(0, 0);
                ASSERT_EQ(Known(SPELLS_WIZARD).count(Upper(WizardSpell(c.nKnownFirst))), 1u);
            }
            m_create.m_nSpellLevel = 4;
            m_create.AutoPickSpells();
            EXPECT_EQ(m_create.m_nSpellChoicesLeft, 0);
            EXPECT_EQ(m_create.m_nSpellLevel, 1);
            std::set<std::string> aKnown = Known(SPELLS_WIZARD);
            EXPECT_EQ(aKnown.count("SPWI402"), 0u);
            int nSchool = 0;
            for (const std::string& s : c.aSchool)
                nSchool += (int)aKnown.count(s);
            EXPECT_EQ(nSchool, c.aSchool.empty() ? 0 : 1);
            for (const std::string& s : c.aSchool)
                aKnown.erase(s);
            EXPECT_EQ(aKnown, c.aKnown);
        }
    }
}

TEST_F(CScreenCreateCharSpellsTest, ClericsPassesGoBackInOrder)
{
    Make(SPELLS_CLERIC, SPELLS_DEITY);
    FromFeats();
    ASSERT_EQ(TopId(), 17u);
    EXPECT_EQ(Offered(17, 3), (std::vector<std::string>{"CGP101", "CGP102", ""}));
    dynamic_cast<CUIControlButtonCharGenMemorizePriestSpell*>(Panel(17)->GetControl(3))->OnLButtonClick(0, 0);
    EXPECT_EQ(m_create.m_nSpellChoicesLeft, 1);
    m_create.m_nSpellChoicesLeft = 0;
    m_create.OnPopupDone();
    ASSERT_EQ(TopId(), 17u);
    EXPECT_EQ(m_create.m_bSecondMemorizeRound, 1);
    EXPECT_EQ(Offered(17, 2), (std::vector<std::string>{"CGD101", ""}));
    // Round 2's cancel returns to round 1, whose cancel returns to the feats.
    m_create.OnPopupCancel();
    EXPECT_EQ(TopId(), 17u);
    EXPECT_EQ(m_create.m_bSecondMemorizeRound, 0);
    EXPECT_EQ(Offered(17, 1), (std::vector<std::string>{"CGP101"}));
    m_create.OnPopupCancel();
    EXPECT_EQ(TopId(), (DWORD)CSCREENCREATECHAR_POPUP_FEATS);
}

// The summary's last step lists each known spell by its name, one a line, under its class's
// heading, in level order; an entry past the master list names nothing and is left out.
TEST_F(CScreenCreateCharSpellsTest, TheSummaryNamesTheKnownSpells)
{
    for (int n : {0, 4}) {
        fixtures::AbilityFile spell;
        spell.bSpell = true;
        spell.spell.nLevel = 1;
        spell.spell.nNameRef = n == 0 ? 22 : 34; // "Half-orc" and "Barbarian": texts the sample has
        Write(WizardSpell(n) + ".SPL", fixtures::WriteAbilityFile(spell));
    }
    Make(SPELLS_WIZARD, SPELLS_NO_SCHOOL);
    CGameSprite* pSprite = Sprite();
    ASSERT_TRUE(pSprite->AddSpell(SPELLS_WIZARD, 0, CResRef(WizardSpell(4).c_str()), 1, 1, 0));
    ASSERT_TRUE(pSprite->AddSpell(SPELLS_WIZARD, 0, CResRef(WizardSpell(0).c_str()), 1, 1, 0));
    const int nCaster = COrvGame::GetSpellCasterIndex(SPELLS_WIZARD);
    CSpellListEntry stray;
    stray.m_nId = 100000;
    pSprite->m_spells[nCaster].GetLevel(0).m_List.push_back(stray);
    m_create.m_nCurrentStep = 6;
    m_create.UpdateMainPanel(*pSprite);
    auto* pText = dynamic_cast<CUIControlTextDisplay*>(Panel(0)->GetControl(CSCREENCREATECHAR_SUMMARY));
    ASSERT_NE(pText, nullptr);
    const std::vector<std::string> aItems = Items(pText);
    ASSERT_GE(aItems.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(aItems.end() - 3, aItems.end()),
              (std::vector<std::string>{"Wizard Spells", "Barbarian", "Half-orc"}));
}
