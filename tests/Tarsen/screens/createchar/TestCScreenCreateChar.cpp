// The character creation screen on the sample set's "GUICG": the start from the template
// creature, the pop-up table walked by class, the main panel at its first step, the
// automatic export's names, the sound set's prefix and folder, the accept of a new game, and
// the faults of a damaged import, the file-only biography and export, and leaving with an
// unreachable creature.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/messages/CMessageChangePartyGold.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageWatcher.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/scripts/CScript.h"
#include "Tarsen/ui/COrvButtonArray.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/ui/CUIControlEditMultiLine.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "fixtures/AreaWriter.h"
#include "fixtures/CharacterWriter.h"
#include "fixtures/CreatureWriter.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/MapWriter.h"
#include "platform/TimingTest.h"
#include "sarnic/core/SnResType.h"
#include "support/CreateCharScreenTest.h"

namespace {

namespace fs = std::filesystem;

// All bits set marks a creature without a biography: the tests expect it on a freshly started
// creature, and expect anything but it once a biography has been written.
constexpr DWORD CREATETEST_NO_STRREF = 0xFFFFFFFF;

// The fixture is also the dispatcher's watcher, so a message queued while a test runs reaches
// OnQueued. The application holds plain pointers to this object and to the three screens; SetUp
// hands them out and TearDown must take them back before the objects go.
class CScreenCreateCharTest : public CCreateCharScreenTest, public CMessageWatcher {
protected:
    // The order matters: the panels, the template creature and the rule tables are written first,
    // then the game is made, then the screens and the watcher are registered. The creation screen
    // is initialised and made the active engine only after that, so whatever it looks up is
    // already in place.
    void SetUp() override
    {
        CMenuScreenTest::SetUp();
        WriteSamplePanels("GUICG");
        fixtures::CreatureDescription base;
        // Only these four fields are given. A test that depends on class, race or alignment sets
        // them on the creature itself after StartCreation.
        base.aFields = {{"allegiance", 2}, {"con", 14}, {"hp", 8}, {"maxHp", 8}};
        Write("CHARBASE.CRE", fixtures::WriteCreature(base));
        WriteText("override/REPSTART.2DA", "2DA V1.0\n10\n VALUE\nL_G 30\nN_N 8\n");
        // The fighter's row has no sides, so the result does not hang on chance. The tests expect
        // 50 gold, which is (1 + 4) * 10 with the single roll counting as 1.
        WriteText("override/STRTGOLD.2DA", "2DA V1.0\n0\n SIDES ROLLS MODIFIER MULTIPLIER\n"
                                           "FIGHTER 0 1 4 10\nMONK 0 1 1 10\nCLERIC 0 1 2 10\n");
        WriteText("override/RACERSMD.2DA", "2DA V1.0\n0\n FIRE COLD\nHUMAN 5 0\n");
        WriteText("override/CLSSRSMD.2DA", "2DA V1.0\n0\n FIRE COLD\nFIGHTER 2 3\n");
        // The fighter's nine values differ from the row of ones the other classes have, so a test
        // that finds 14, 80, 81 and so on knows that the fighter's own row was used.
        WriteText("override/QSLOTS.2DA", "2DA V1.0\n0\n S0 S1 S2 S3 S4 S5 S6 S7 S8\nBARBARIAN 1 1 1 1 1 1 1 1 1\n"
                                         "BARD 1 1 1 1 1 1 1 1 1\nCLERIC 1 1 1 1 1 1 1 1 1\nDRUID 1 1 1 1 1 1 1 1 1\n"
                                         "FIGHTER 14 80 81 82 90 91 5 100 10\n");
        WriteStartAreaAndMakeTheGame();
        CGameSprite::s_nConstructionYield = 0;
        // Each string is its own number behind a "#", so a control's text tells which string the
        // screen chose.
        OpenSampleTalkTable({{16575, "#16575"}, {13727, "#13727"}, {36788, "#36788"}, {13956, "#13956"},
                             {28210, "#28210"}, {39695, "#39695"}});
        fs::create_directories(m_app.Folder().Path() / "characters");
        App().m_pScreenCreateChar = &m_create;
        App().m_pScreenConnection = &m_connection;
        App().m_pScreenWorld = &m_world;
        App().m_cMessageDispatcher.SetWatcher(this);
        m_create.OnInitialize();
        App().SelectEngine(&m_create);
        UseHandClock();
    }
    void TearDown() override
    {
        // The clock settings are not members of this fixture, so they are put back here; otherwise
        // the hand clock would still be in force for the next test.
        TimingSleepsAdvanceHandClock(FALSE);
        TimingUseHandClock(FALSE);
        // The watcher goes before the session is closed, so nothing queued by the closing reaches
        // this object. The screen pointers are cleared while the screens still exist: m_connection
        // and m_world are destroyed as soon as this class's own part of the fixture is.
        App().m_cMessageDispatcher.SetWatcher(nullptr);
        App().cNetwork.CloseSession(TRUE);
        App().m_pActiveEngine = nullptr;
        App().m_pScreenCreateChar = nullptr;
        App().m_pScreenConnection = nullptr;
        App().m_pScreenWorld = nullptr;
    }
    void OnQueued(const CMessage& message, WORD nKind) override
    {
        // Gold changes are kept by amount in the order they are queued; a message of another type
        // makes the cast null and is passed over.
        if (auto* pGold = dynamic_cast<const CMessageChangePartyGold*>(&message))
            m_aGold.push_back(pGold->m_nAmount);
    }
    // The character files of the characters folder, by name without ".chr", in name order.
    std::vector<std::string> CharacterFiles()
    {
        std::vector<std::string> asFiles;
        // With an error code the iterator does not throw when the folder is missing: it starts at
        // its end and the list comes back empty.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(m_app.Folder().Path() / "characters", error))
            if (entry.path().extension() == ".chr")
                asFiles.push_back(entry.path().stem().string());
        // A directory is walked in no fixed order, so the names are sorted before they are
        // compared with a list. The sort goes by character code, with capitals before small
        // letters.
        std::sort(asFiles.begin(), asFiles.end());
        return asFiles;
    }
    void WriteCharacterFile(const std::string& sFile, fixtures::CharacterFault fault = fixtures::CharacterFault::None)
    {
        // The name inside the file differs from the file's own name, and gender 3, race 9 and
        // class 0 are the same odd numbers as in the last case of the animation test. A failed
        // assertion here ends only this helper; the calling test goes on.
        fixtures::CharacterDescription character;
        character.sName = "Imported";
        character.creature.aFields = {{"name", 0xFFFFFFFF}, {"allegiance", 2}, {"hp", 20}, {"maxHp", 20},
                                      {"gender", 3}, {"race", 9}, {"class", 0}};
        character.fault = fault;
        ASSERT_TRUE(fixtures::WriteFile((m_app.Folder().Path() / "characters" / (sFile + ".chr")).string(),
                                        fixtures::WriteCharacter(character)));
    }
    BOOL IsLive(LONG nId)
    {
        // The id -1, which the screen reports when it holds no creature, is answered without
        // asking the array. Otherwise a share is taken only to see whether the object is there and
        // is given back at once, so the check leaves no share behind.
        CGameObject* pObject = nullptr;
        if (nId == -1 ||
            Game().GetObjectArray().GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) !=
                CGameObjectArray::SUCCESS)
            return FALSE;
        Game().GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        return TRUE;
    }
    std::vector<DWORD> Stack()
    {
        // The ids run from the lowest pop-up to the top one: {4, 53} is the question 53 lying over
        // the abilities pop-up 4.
        std::vector<DWORD> aIds;
        for (CUIPanel* pPanel : m_create.GetPopups())
            aIds.push_back(pPanel->m_nID);
        return aIds;
    }
    CUIPanel* Panel(DWORD nId) { return m_create.m_cUIManager.GetPanel(nId); }
    CUIControlButton* Button(DWORD nPanel, DWORD nId)
    {
        // The panel must exist, since it is used unchecked; a control that is missing or of
        // another type gives null.
        return dynamic_cast<CUIControlButton*>(Panel(nPanel)->GetControl(nId));
    }
    CUIControlTextDisplay* TextArea(DWORD nPanel, DWORD nId)
    {
        return dynamic_cast<CUIControlTextDisplay*>(Panel(nPanel)->GetControl(nId));
    }
    void SetEdit(DWORD nPanel, DWORD nId, const char* pszText)
    {
        auto* pEdit = dynamic_cast<CUIControlEdit*>(Panel(nPanel)->GetControl(nId));
        ASSERT_NE(pEdit, nullptr);
        pEdit->SetText(pszText);
    }
    // A single-player session hosted here on the null provider, its six slots this player's.
    void HostLocalSession()
    {
        // A fatal assertion inside HostNullSession would return only from that function. This
        // wrapper makes the helper stop as well, before it hands out the slots.
        ASSERT_NO_FATAL_FAILURE(HostNullSession());
        for (int nSlot = 0; nSlot < 6; ++nSlot)
            Game().m_cMultiplayerSettings.SetCharacterControlledByPlayer(nSlot, 0);
    }

    // A new game's first character, a level-1 fighter named Hero, made and accepted in a
    // local session: her id, and the creature.
    LONG AcceptNewGamesHero(CGameSprite*& pSprite)
    {
        HostLocalSession();
        m_create.StartCreation(0, CSCREENCREATECHAR_MODE_NEW_GAME);
        // The id and the creature are fetched before the accept, because afterwards the screen has
        // let go of the creature and reports -1.
        const LONG nId = m_create.GetSpriteId();
        pSprite = Sprite();
        // Alignment 0x22 and a level-1 fighter select the table rows behind the numbers the
        // callers expect: reputation 80, 50 gold and the fighter's buttons.
        pSprite->m_typeAI.m_nAlignment = 0x22;
        pSprite->m_typeAI.m_nClass = 5;
        pSprite->m_derivedStats.SetClassLevel(5, 1);
        pSprite->m_sName = "Hero";
        m_create.OnAccept();
        return nId;
    }

    CScreenConnection m_connection;
    CScreenWorld m_world;
    // The amounts of the party gold messages seen so far. An empty list therefore proves that an
    // accept paid nothing out.
    std::vector<LONG> m_aGold;
};

TEST_F(CScreenCreateCharTest, StartsFromTheTemplateWithTheNewCharacterDefaults)
{
    m_create.StartCreation(2, CSCREENCREATECHAR_MODE_PARTY);
    const LONG nFirst = m_create.GetSpriteId();
    CGameSprite* pSprite = Sprite();
    ASSERT_NE(pSprite, nullptr);
    const CCreatureFileBaseStats& base = pSprite->m_baseStats;
    EXPECT_EQ(base.U32(0x10), 0x800u);
    EXPECT_EQ(base.U8(0x44), 100);
    EXPECT_EQ(base.U16(0x46), 10);
    EXPECT_EQ(base.U8(0x51), 1);
    EXPECT_EQ(base.U8(0x26C), 10);
    EXPECT_EQ(base.U16(0x26E), 1);
    EXPECT_EQ(pSprite->m_aDialog[0], CResRef("MULTIG"));
    EXPECT_EQ(pSprite->m_nFacing, 6);
    EXPECT_EQ(m_create.m_nPartySlot, 2);
    EXPECT_EQ(m_create.m_nCurrentStep, 0);
    // The accept button's text follows the mode: string 28210 when the character is to join a
    // party, and 13956 below, when it is only written to a file.
    EXPECT_EQ(Text(Button(0, CSCREENCREATECHAR_ACCEPT)->m_sText), "#28210");
    // A creation for a file only: the accept exports, and the stale creature is gone.
    m_create.StartCreation(-1, CSCREENCREATECHAR_MODE_FILE);
    EXPECT_FALSE(IsLive(nFirst));
    EXPECT_TRUE(IsLive(m_create.GetSpriteId()));
    EXPECT_EQ(Text(Button(0, CSCREENCREATECHAR_ACCEPT)->m_sText), "#13956");
}

TEST_F(CScreenCreateCharTest, MainPanelAtTheFirstStepShowsOnlyTheIntroduction)
{
    m_create.StartCreation(0, CSCREENCREATECHAR_MODE_NEW_GAME);
    m_create.OnActivate();
    EXPECT_EQ(Items(TextArea(0, CSCREENCREATECHAR_SUMMARY)), std::vector<std::string>{"#16575"});
    EXPECT_EQ(Sprite()->m_nBiographyStrref, CREATETEST_NO_STRREF);
    EXPECT_EQ(Text(Button(0, CSCREENCREATECHAR_CANCEL)->m_sText), "#13727");
    EXPECT_FALSE(Button(0, CSCREENCREATECHAR_BACK)->m_bEnabled);
    EXPECT_FALSE(Button(0, CSCREENCREATECHAR_ACCEPT)->m_bEnabled);
    // The ids 0 to 7 of the main panel are the buttons of the steps with the same numbers, so at
    // step 0 only button 0 may be enabled.
    for (DWORD nStep = 0; nStep < 8; ++nStep)
        EXPECT_EQ(Button(0, nStep)->m_bEnabled, nStep == 0) << nStep;
}

TEST_F(CScreenCreateCharTest, PopupTableLeadsEachClassThroughItsChain)
{
    // From the skill step on, each done ('d') or cancel ('c') with the stack and step after it.
    struct Move {
        char cAction;
        std::vector<DWORD> aStack;
        int nStep;
    };
    struct Case {
        const char* pszName;
        BYTE nClass;
        // The mask repeats the class as a single bit, 1 << (class - 1): class 3 gives 0x4 and
        // class 11 gives 0x400. Both are set on the creature so that they agree whichever one is
        // read.
        DWORD dwClassMask;
        std::vector<Move> aMoves;
    };
    // A following pop-up replaces the one before it, so the stack holds one id at a time. The
    // cleric passes through pop-up 17 twice: the first cancel goes from the second round to the
    // first with the stack unchanged, and only the next one returns to the feats at 55.
    const Case aCases[] = {
        {"cleric memorises twice", 3, 0x4,
         {{'d', {55}, 5}, {'d', {17}, 5}, {'d', {17}, 5}, {'c', {17}, 5}, {'c', {55}, 5}, {'d', {17}, 5},
          {'d', {17}, 5}, {'d', {}, 6}}},
        {"wizard learns, then fills its book", 11, 0x400,
         {{'d', {55}, 5}, {'d', {7}, 5}, {'d', {16}, 5}, {'c', {7}, 5}, {'d', {16}, 5}, {'d', {}, 6}}},
        {"sorcerer is done at its spells", 10, 0x200, {{'d', {55}, 5}, {'d', {7}, 5}, {'d', {}, 6}}},
        {"ranger picks a hated race", 8, 0x80, {{'d', {55}, 5}, {'d', {15}, 5}, {'h', {15}, 5}, {'d', {}, 6}}},
        {"fighter ends with its feats", 5, 0x10, {{'c', {}, 5}}},
        {"feats cancel back to the skills", 5, 0x10, {{'d', {55}, 5}, {'c', {6}, 5}, {'d', {55}, 5}, {'d', {}, 6}}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        m_create.StartCreation(1, CSCREENCREATECHAR_MODE_PARTY);
        Sprite()->m_typeAI.m_nClass = c.nClass;
        Sprite()->m_typeAI.m_dwClassMask = c.dwClassMask;
        // The step is set directly instead of walking through the earlier ones; NextStep then
        // opens the skills pop-up, 6, from which every chain starts.
        m_create.m_nCurrentStep = 5;
        m_create.NextStep();
        ASSERT_EQ(Stack(), std::vector<DWORD>{6});
        for (const Move& move : c.aMoves) {
            // The chain, not the choices: every count the pop-ups wait on is spent.
            m_create.m_nSkillPointsLeft = m_create.m_nFeatPointsLeft = m_create.m_nSpellChoicesLeft = 0;
            if (move.cAction == 'd') {
                m_create.OnPopupDone();
            } else if (move.cAction == 'c') {
                m_create.OnPopupCancel();
            } else {
                // The hated race pop-up's done waits for a choice, then counts it.
                m_create.OnPopupDone();
                EXPECT_EQ(Stack(), move.aStack);
                // The choice is written straight into the creature's record, as a pick in the
                // pop-up would leave it. The done before it had to keep pop-up 15 open because no
                // race was chosen yet.
                Sprite()->m_baseStats.GetHatedRaces()[0] = 155;
                // This skips the shared checks, so the step given for an 'h' move is not compared.
                // The 'd' that follows shows that the choice counted, by closing the pop-up and
                // reaching step 6.
                continue;
            }
            EXPECT_EQ(Stack(), move.aStack) << move.cAction;
            EXPECT_EQ(m_create.m_nCurrentStep, move.nStep) << move.cAction;
        }
    }
}

TEST_F(CScreenCreateCharTest, UnspentPointsStartOverAndBackFollowTheirRules)
{
    m_create.StartCreation(1, CSCREENCREATECHAR_MODE_PARTY);
    // Abilities with points left ask first; cancel returns, done closes both.
    m_create.m_nCurrentStep = 4;
    // Two points left make done raise the question 53 on top of pop-up 4 instead of finishing the
    // step.
    m_create.m_nAbilityPointsLeft = 2;
    m_create.NextStep();
    m_create.OnPopupDone();
    EXPECT_EQ(Stack(), (std::vector<DWORD>{4, 53}));
    m_create.OnPopupCancel();
    EXPECT_EQ(Stack(), std::vector<DWORD>{4});
    // The points are still unspent, so the first done raises the question again. The second one
    // answers it, which closes both pop-ups and moves the step from 4 to 5.
    m_create.OnPopupDone();
    m_create.OnPopupDone();
    EXPECT_EQ(Stack(), std::vector<DWORD>{});
    EXPECT_EQ(m_create.m_nCurrentStep, 5);
    // Back stops at the lowest step.
    m_create.m_nLowestStep = 5;
    m_create.OnBack();
    EXPECT_EQ(m_create.m_nCurrentStep, 5);
    m_create.m_nLowestStep = 0;
    m_create.OnBack();
    EXPECT_EQ(m_create.m_nCurrentStep, 4);
    // Cancelling the creation past step 0 asks to start over; its done starts afresh.
    m_create.m_nCurrentStep = 3;
    const LONG nOld = m_create.GetSpriteId();
    m_create.OnCancelCreation();
    // Panel 53 is the same one that asked about the unspent points, so what its done does depends
    // on who raised it: here it restarts the creation instead of going on to the next step.
    EXPECT_EQ(Stack(), std::vector<DWORD>{53});
    m_create.OnPopupDone();
    EXPECT_EQ(Stack(), std::vector<DWORD>{});
    EXPECT_EQ(m_create.m_nCurrentStep, 0);
    EXPECT_FALSE(IsLive(nOld));
    EXPECT_TRUE(IsLive(m_create.GetSpriteId()));
    // Starting over replaces the creature but must keep what StartCreation was first told, the
    // slot and the mode, or the new character would end up in the wrong place.
    EXPECT_EQ(m_create.m_nPartySlot, 1);
    EXPECT_EQ(m_create.m_nCreationMode, CSCREENCREATECHAR_MODE_PARTY);
}

TEST_F(CScreenCreateCharTest, AutomaticExportFindsAFreeFileName)
{
    struct Case {
        const char* pszName;
        const char* pszCreature;
        std::vector<std::string> aTaken;
        const char* pszFile; // "" none
    };
    // Every name the export can try is taken: the first eight letters as they are, and the first
    // six followed by 00 to 99.
    std::vector<std::string> aAll;
    for (int n = 0; n < 100; ++n)
        aAll.push_back("ABCDEF" + std::string(n < 10 ? "0" : "") + std::to_string(n));
    aAll.push_back("ABCDEFGH");
    // The rule runs from the first eight letters to six letters and a two-digit number, taking the
    // lowest free one. Names are compared without regard to case, so "ABCDEFGH" on disk blocks
    // "Abcdefgh". A device name gets an underscore added, and a blank is turned into one.
    const Case aCases[] = {
        {"12 characters", "Abcdefghijkl", {}, "Abcdefgh"},
        {"first 8 taken", "Abcdefghijkl", {"ABCDEFGH"}, "Abcdef00"},
        {"then the next number", "Abcdefghijkl", {"ABCDEFGH", "ABCDEF00"}, "Abcdef01"},
        {"a device name", "con", {}, "con_"},
        {"a blank", "a b", {}, "a_b"},
        {"all 100 taken", "Abcdefghijkl", aAll, ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        fs::remove_all(m_app.Folder().Path() / "characters");
        fs::create_directories(m_app.Folder().Path() / "characters");
        for (const std::string& sTaken : c.aTaken)
            WriteCharacterFile(sTaken);
        m_create.StartCreation(0, CSCREENCREATECHAR_MODE_NEW_GAME);
        CGameSprite* pSprite = Sprite();
        pSprite->m_sName = c.pszCreature;
        // Read after the taken files are written, so the expected list is those files plus at most
        // one more. When no name is free, the folder must list exactly what it did before.
        std::vector<std::string> asExpected = CharacterFiles();
        EXPECT_EQ(m_create.AutoExportCharacter(*pSprite) == TRUE, c.pszFile[0] != '\0');
        if (c.pszFile[0] != '\0') {
            asExpected.push_back(c.pszFile);
            std::sort(asExpected.begin(), asExpected.end());
        }
        EXPECT_EQ(CharacterFiles(), asExpected);
        // The automatic export must not leave the character list of the import and export pop-ups
        // behind.
        EXPECT_EQ(m_create.m_pCharacters, nullptr);
    }
}

TEST_F(CScreenCreateCharTest, FinishingSetsReputationAndGold)
{
    struct Case {
        const char* pszName;
        BYTE nAlignment;
        DWORD nGold;
        int nReputation;
        DWORD nGoldAfter;
    };
    // The reputation is the alignment's table value times ten: 0x22 reads the N_N row, 8 * 10 =
    // 80. For 0x11 the L_G row gives 30 * 10 = 300, which does not fit a byte and is held at 255.
    // Starting gold is given only to a creature that has none, so 7 stays 7.
    const Case aCases[] = {
        {"ten times the table", 0x22, 0, 80, 50},
        {"held to the byte", 0x11, 0, 255, 50},
        {"gold kept", 0x22, 7, 80, 7},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        m_create.StartCreation(0, CSCREENCREATECHAR_MODE_NEW_GAME);
        CGameSprite& sprite = *Sprite();
        sprite.m_typeAI.m_nAlignment = c.nAlignment;
        sprite.m_typeAI.m_nClass = 5;
        sprite.m_derivedStats.SetClassLevel(5, 1);
        sprite.m_baseStats.SetU32(CCreatureFileBaseStats::STAT45, c.nGold);
        m_create.FinalizeCharacter(sprite);
        EXPECT_EQ(sprite.m_baseStats.U8(CCreatureFileBaseStats::REPUTATION), c.nReputation);
        EXPECT_EQ(sprite.m_baseStats.U32(CCreatureFileBaseStats::STAT45), c.nGoldAfter);
        ASSERT_NE(sprite.GetScript(6), nullptr);
        EXPECT_EQ(sprite.GetScript(6)->m_resRef, CResRef("DPLAYER3"));
    }
}

// The finished character carries its race's flags: a dwarf flag 0x20000, race 6 of subrace 1
// two flags and its own armour class; a human of no subrace none.
TEST_F(CScreenCreateCharTest, FinishingGivesTheRacesFlags)
{
    struct Case {
        const char* pszName;
        BYTE nRace, nSubRace;
        DWORD dwFlags;
        int nArmorClass; // -1: as it was
    };
    const Case aCases[] = {
        {"human", 1, 0, 0, -1},
        {"dwarf", 4, 0, 0x20000, -1},
        {"race 6, subrace 1", 6, 1, 0x220000, 14},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        m_create.StartCreation(0, CSCREENCREATECHAR_MODE_NEW_GAME);
        CGameSprite& sprite = *Sprite();
        sprite.m_typeAI.m_nRace = c.nRace;
        sprite.m_typeAI.m_nSubRace = c.nSubRace;
        sprite.m_typeAI.m_nClass = 5;
        sprite.m_derivedStats.SetClassLevel(5, 1);
        // Flags and armour class are given known values first, so whatever is found afterwards
        // comes from FinalizeCharacter. The 10 is also what the cases marked -1 expect to find
        // untouched.
        sprite.m_baseStats.SetStateFlags(0);
        sprite.m_baseStats.SetU16(CCreatureFileBaseStats::ARMOR_CLASS, 10);
        m_create.FinalizeCharacter(sprite);
        // The mask covers both flags, 0x200000 and 0x20000, so a flag set by mistake fails the
        // comparison just as a missing one does.
        EXPECT_EQ(sprite.m_baseStats.GetStateFlags() & 0x220000, c.dwFlags);
        EXPECT_EQ(sprite.m_baseStats.U16(CCreatureFileBaseStats::ARMOR_CLASS), c.nArmorClass == -1 ? 10 : c.nArmorClass);
    }
}

TEST_F(CScreenCreateCharTest, StartingEquipmentGivesTheStaffToAllButTheMonk)
{
    struct Case {
        BYTE nClass;
        bool bStaff;
    };
    for (const Case& c : {Case{5, true}, Case{6, false}}) {
        SCOPED_TRACE(c.nClass);
        m_create.StartCreation(0, CSCREENCREATECHAR_MODE_NEW_GAME);
        CGameSprite& sprite = *Sprite();
        sprite.m_typeAI.m_nClass = c.nClass;
        sprite.m_derivedStats.SetClassLevel(c.nClass, 1);
        m_create.ApplyStartingEquipment(sprite);
        // Each case starts a new creation, so slot 43 belongs to a fresh creature and cannot still
        // hold the staff of the case before.
        CItem* pStaff = sprite.m_equipment.m_items[43];
        EXPECT_EQ(pStaff != nullptr, c.bStaff);
        if (pStaff != nullptr)
            EXPECT_EQ(pStaff->GetResRef(), CResRef("00STAF01"));
    }
}

TEST_F(CScreenCreateCharTest, AnimationIdOfAnyGenderRaceAndClass)
{
    struct Case {
        BYTE nGender, nRace, nClass;
        WORD nId;
    };
    const Case aCases[] = {
        {1, 1, 5, 0x6100}, {2, 2, 2, 0x6311}, {2, 7, 11, 0x6215}, {1, 4, 3, 0x6002},
        // An imported file may hold anything: every unknown part counts as group 0.
        {3, 9, 0, 0x6000},
    };
    // The function is static and works on the three numbers alone, so no creation has to be
    // started.
    for (const Case& c : aCases)
        EXPECT_EQ(CScreenCreateChar::GetAnimationId(c.nGender, c.nRace, c.nClass), c.nId)
            << (int)c.nGender << " " << (int)c.nRace << " " << (int)c.nClass;
}

TEST_F(CScreenCreateCharTest, SoundSetChoiceTakesItsPrefixAndLendsOnlyItsSounds)
{
    struct Case {
        const char* pszName;
        const char* pszSet;
        const char* pszSample; // "" none
        const char* pszPrefix; // "" the old prefix stays
    };
    // The prefix is the sample's name without its two digits: "abcde01" gives ABCDE. What is left
    // of "ab01" is two letters and of "abcdefghi01" nine, and both leave the old prefix alone. The
    // last case writes no sample because the one from the first case is still in the HERO folder.
    const Case aCases[] = {
        {"the sample less its number", "HERO", "abcde01.wav", "ABCDE"},
        {"too short a name", "SHORT", "ab01.wav", ""},
        {"too long a name", "LONG", "abcdefghi01.wav", ""},
        {"no sample", "EMPTY", "", ""},
        {"the same set again", "HERO", "", "ABCDE"},
    };
    const fs::path sounds = m_app.Folder().Path() / "sounds";
    Game().m_sSoundsDir = CString(sounds.string().c_str()) + "/";
    CDimm& dimm = g_pSarnic->cDimm;
    // Counted before any set is chosen. The five cases use four different folders, so the count
    // may grow by four only; choosing HERO a second time must not add its folder again.
    const int nFolders = dimm.GetDirectoryCount();
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        fs::create_directories(sounds / c.pszSet);
        if (c.pszSample[0] != '\0')
            std::ofstream(sounds / c.pszSet / c.pszSample) << "RIFF";
        // A creature file in a sound folder must not replace the game's.
        std::ofstream(sounds / c.pszSet / "SNDCRE.CRE") << "CRE ";
        m_create.StartCreation(0, CSCREENCREATECHAR_MODE_NEW_GAME);
        CGameSprite& sprite = *Sprite();
        sprite.m_typeAI.m_nClass = 5;
        sprite.m_derivedStats.SetClassLevel(5, 1);
        // Read before the pop-up opens, as the value that must survive when the set offers no
        // usable sample.
        const CResRef oldPrefix = sprite.m_soundSetPrefix;
        m_create.SummonPopup(CSCREENCREATECHAR_POPUP_SOUNDS, sprite);
        // The list is replaced once the pop-up is open, so that done works on this one. The wanted
        // set stands second, so taking the first entry whatever the index says would fail the name
        // check.
        m_create.m_pSounds = std::make_unique<std::vector<CString>>(std::vector<CString>{"OTHER", c.pszSet});
        m_create.m_nCustomSoundSetIndex = 1;
        m_create.OnPopupDone();
        EXPECT_EQ(Stack(), std::vector<DWORD>{});
        EXPECT_EQ(sprite.m_soundSetName, CString(c.pszSet));
        EXPECT_EQ(sprite.m_soundSetPrefix, c.pszPrefix[0] != '\0' ? CResRef(c.pszPrefix) : oldPrefix);
        EXPECT_EQ(sprite.m_nBiographyStrref, 19423u);
        EXPECT_EQ(dimm.GetResLocator(CResRef("SNDCRE"), TARSEN_RESTYPE_CRE), CKEYTABLE_NO_LOCATION);
    }
    // Each set's folder joined once.
    EXPECT_EQ(dimm.GetDirectoryCount(), nFolders + 4);
    // The sound from the set's folder is found while the creature file beside it is not: the
    // folder is joined, but only for its sounds.
    EXPECT_NE(dimm.GetResLocator(CResRef("ABCDE01"), SARNIC_RESTYPE_WAV), CKEYTABLE_NO_LOCATION);
}

TEST_F(CScreenCreateCharTest, AcceptOfANewGameFillsSlotZeroAndEntersTheWorld)
{
    CGameSprite* pSprite = nullptr;
    const LONG nId = AcceptNewGamesHero(pSprite);
    CGameSprite& sprite = *pSprite;
    EXPECT_EQ(Game().GetCharacterId(0), nId);
    // The creature now belongs to the party: the screen has dropped its id, yet the object is
    // still live. If the screen kept the id, its next creation would remove a party member as a
    // stale creature.
    EXPECT_EQ(m_create.GetSpriteId(), -1);
    EXPECT_EQ(m_create.m_nCreationMode, CSCREENCREATECHAR_MODE_NONE);
    ASSERT_TRUE(IsLive(nId));
    EXPECT_EQ(sprite.GetScript(6)->m_resRef, CResRef("DPLAYER3"));
    EXPECT_EQ(sprite.m_baseStats.U8(CCreatureFileBaseStats::REPUTATION), 80);
    std::vector<DWORD> aOpcodes;
    for (CGameEffect* pEffect : sprite.m_aEffects)
        aOpcodes.push_back(pEffect->m_opcode);
    // The full heal (17) and the rest (292) are instant: applied on being laid, then gone; the
    // new character starts rested.
    EXPECT_EQ(aOpcodes, std::vector<DWORD>{});
    EXPECT_EQ(sprite.m_baseStats.U8(0x65), 0);
    EXPECT_GT(sprite.m_nHitPoints, 0);
    // After the heal the hit points equal derived stat 1; the cast brings that stat to the type of
    // the hit points.
    EXPECT_EQ(sprite.m_nHitPoints, (SHORT)sprite.m_derivedStats.GetStat(1));
    // The 50 is seen as a queued message, and exactly one of them: a second payment would show up
    // as a second entry.
    EXPECT_EQ(m_aGold, std::vector<LONG>{50});
    EXPECT_EQ(CharacterFiles(), std::vector<std::string>{"Hero"});
    EXPECT_EQ(App().GetActiveEngine(), &m_world);
}

TEST_F(CScreenCreateCharTest, AcceptedNewGamesCharacterLeadsTheBarWithHerClasssButtons)
{
    // She comes into the game with no saved record: nothing else would select her or give her
    // the class's buttons, and the bar would stay empty.
    CGameSprite* pSprite = nullptr;
    const LONG nId = AcceptNewGamesHero(pSprite);
    CGameSprite& sprite = *pSprite;
    ASSERT_TRUE(IsLive(nId));
    // These are the nine numbers of the FIGHTER row written in SetUp. They are looked for twice,
    // first on the creature and then on the button bar that shows it.
    const std::vector<DWORD> aFighters{14, 80, 81, 82, 90, 91, 5, 100, 10};
    EXPECT_EQ(std::vector<DWORD>(std::begin(sprite.m_quickSpellClasses), std::end(sprite.m_quickSpellClasses)),
              aFighters);
    EXPECT_TRUE(sprite.m_bSelected);
    EXPECT_EQ(Game().GetGroup()->GetLeader(), nId);
    const COrvButtonArray& bar = Game().m_cButtonArray;
    EXPECT_EQ(bar.m_nState, COrvButtonArray::STATE_CHARACTER);
    EXPECT_EQ(std::vector<DWORD>(std::begin(bar.m_aCustomButtons), std::end(bar.m_aCustomButtons)), aFighters);
}

TEST_F(CScreenCreateCharTest, AcceptedCharacterKeepsItsChoicesInItsFileAndAfterATypeReset)
{
    HostLocalSession();
    m_create.StartCreation(0, CSCREENCREATECHAR_MODE_NEW_GAME);
    CGameSprite& sprite = *Sprite();
    CAIObjectType& type = sprite.m_typeAI;
    type.m_nGender = 2;
    type.m_nRace = 1;
    type.m_nSubRace = 2;
    type.m_nClass = 7;
    type.m_nAlignment = 0x11;
    sprite.m_derivedStats.SetClassLevel(7, 1);
    sprite.m_sName = "Hero";
    m_create.OnAccept();
    // The test stops here if the file is missing, since the second half reads the character back
    // from it.
    ASSERT_EQ(CharacterFiles(), std::vector<std::string>{"Hero"});
    // The party member's type resets (as a status change does) to the choices, not the template's.
    sprite.ResetTypeAI();
    EXPECT_EQ(sprite.m_typeAI.m_nClass, 7);
    EXPECT_EQ(sprite.m_typeAI.m_nGender, 2);
    // Read back from the file, the character is the one made.
    m_create.StartCreation(1, CSCREENCREATECHAR_MODE_PARTY);
    // The import goes through a creation for slot 1, so the party member accepted into slot 0 is
    // left alone. From here Sprite() is the creature read from the file, not the one that was
    // made.
    ASSERT_NE(m_create.ImportCharacter("Hero"), CGameObjectArray::INVALID_INDEX);
    const CAIObjectType& back = Sprite()->m_typeAI;
    EXPECT_EQ(back.m_nGender, 2);
    EXPECT_EQ(back.m_nRace, 1);
    EXPECT_EQ(back.m_nSubRace, 2);
    EXPECT_EQ(back.m_nClass, 7);
    EXPECT_EQ(back.m_nAlignment, 0x11);
}

TEST_F(CScreenCreateCharTest, AcceptWithoutTheLocalPlayerEndsTheSession)
{
    HostLocalSession();
    m_create.StartCreation(0, CSCREENCREATECHAR_MODE_NEW_GAME);
    const LONG nId = m_create.GetSpriteId();
    // The session lost this machine's player under the screen.
    App().cNetwork.m_nLocalPlayerId = 0x7777;
    m_create.OnAccept();
    EXPECT_EQ(Game().GetCharacterId(0), -1);
    // A refused accept is the reverse of a successful one: slot 0 stays empty, and the screen
    // still holds the creature, which is still live.
    EXPECT_EQ(m_create.GetSpriteId(), nId);
    EXPECT_TRUE(IsLive(nId));
    EXPECT_TRUE(m_aGold.empty());
    EXPECT_FALSE(App().cNetwork.GetSessionOpen());
    // With the session closed there is no game to enter, so the player is back at the connection
    // screen and not in the world.
    EXPECT_EQ(App().GetActiveEngine(), &m_connection);
}

TEST_F(CScreenCreateCharTest, DamagedCharacterFileLeavesAFreshCreature)
{
    struct Case {
        const char* pszName;
        fixtures::CharacterFault fault;
        bool bImports;
    };
    // The faults fall into three groups: a wrong signature keeps the file out of the list, the
    // next three are listed but fail to load, and a name without its end still imports.
    const Case aCases[] = {
        {"bad-signature", fixtures::CharacterFault::BadSignature, false},
        {"offset-past-end", fixtures::CharacterFault::OffsetPastEnd, false},
        {"length-overflow", fixtures::CharacterFault::LengthOverflow, false},
        {"header-only", fixtures::CharacterFault::HeaderOnly, false},
        {"name-unterminated", fixtures::CharacterFault::NameUnterminated, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        fs::remove_all(m_app.Folder().Path() / "characters");
        fs::create_directories(m_app.Folder().Path() / "characters");
        WriteCharacterFile("DAMAGED", c.fault);
        m_create.StartCreation(3, CSCREENCREATECHAR_MODE_PARTY);
        const LONG nOld = m_create.GetSpriteId();
        m_create.OnImportButton();
        ASSERT_EQ(Stack(), std::vector<DWORD>{20});
        ASSERT_NE(m_create.m_pCharacters, nullptr);
        // Index 0 is set even when the list is empty, as it is for the wrong signature; done must
        // then find nothing to import and leave the pop-up open.
        m_create.m_nCharacterIndex = 0;
        // Noted before done runs, because a successful import closes the pop-up the list belongs
        // to.
        const bool bListed = !m_create.m_pCharacters->empty();
        m_create.OnPopupDone();
        // A file the list leaves out (its signature is wrong) is never read: the creature stays.
        EXPECT_EQ(IsLive(nOld) == TRUE, !bListed);
        ASSERT_TRUE(IsLive(m_create.GetSpriteId()));
        if (c.bImports) {
            EXPECT_TRUE(bListed);
            EXPECT_EQ(Stack(), std::vector<DWORD>{});
            EXPECT_EQ(m_create.m_nCurrentStep, 6);
            // The name fills its 32 characters with no terminating zero, so reading must stop at
            // the field's end and not run on into the data behind it.
            EXPECT_EQ(Sprite()->m_sName, CString(std::string(32, 'N').c_str()));
            continue;
        }
        EXPECT_EQ(Stack(), std::vector<DWORD>{20});
        EXPECT_EQ(m_create.m_nCurrentStep, 0);
        EXPECT_EQ(m_create.m_nPartySlot, 3);
        // The replacement is a properly started creature, not a half-read one: this is the same
        // default that the test of StartCreation finds at 0x10.
        EXPECT_EQ(Sprite()->m_baseStats.U32(0x10), 0x800u);
        EXPECT_NE(m_create.m_pCharacters, nullptr);
        // The error text appears only if a file was really tried; with an empty list there is
        // nothing to report.
        if (bListed)
            EXPECT_EQ(Items(TextArea(20, 4)), std::vector<std::string>{"#39695"});
        m_create.OnPopupCancel();
    }
}

TEST_F(CScreenCreateCharTest, FileOnlyCreationKeepsItsOwnBiographyAndLeavesNoCreature)
{
    m_create.StartCreation(-1, CSCREENCREATECHAR_MODE_FILE);
    const LONG nId = m_create.GetSpriteId();
    m_create.m_nCurrentStep = 8;
    m_create.OnBiographyButton();
    ASSERT_EQ(Stack(), std::vector<DWORD>{51});
    auto* pEdit = dynamic_cast<CUIControlEditMultiLine*>(Panel(51)->GetControl(4));
    ASSERT_NE(pEdit, nullptr);
    pEdit->SetText("Born in the hills.");
    m_create.OnPopupDone();
    EXPECT_EQ(Stack(), std::vector<DWORD>{});
    // A biography of the player's own gets a number of 3000000 or more. The unset value 0xFFFFFFFF
    // would pass this check as well, so it is ruled out separately on the next line.
    EXPECT_GT(Sprite()->m_nBiographyStrref, 2999999u);
    EXPECT_NE(Sprite()->m_nBiographyStrref, CREATETEST_NO_STRREF);
    m_create.OnAccept();
    ASSERT_EQ(Stack(), std::vector<DWORD>{21});
    // The blanks around the name are dropped and the dot becomes an underscore, which gives
    // file_one.
    SetEdit(21, 7, "  file.one ");
    m_create.OnPopupDone();
    EXPECT_EQ(CharacterFiles(), std::vector<std::string>{"file_one"});
    // No party takes over a character made only for a file, so once it is exported the screen
    // deletes the creature and returns to the connection screen.
    EXPECT_EQ(m_create.GetSpriteId(), -1);
    EXPECT_FALSE(IsLive(nId));
    EXPECT_EQ(App().GetActiveEngine(), &m_connection);
}

TEST_F(CScreenCreateCharTest, LeavingEndsWhenTheCreatureCannotBeReached)
{
    m_create.StartCreation(0, CSCREENCREATECHAR_MODE_NEW_GAME);
    m_create.NextStep();
    m_create.OnPopupDone(); // gender 0: done stays disabled
    Sprite()->m_typeAI.m_nGender = 1;
    m_create.OnPopupDone();
    ASSERT_EQ(Stack(), std::vector<DWORD>{11});
    // The creature goes from the object table under the screen.
    CGameObject* pObject = nullptr;
    // Delete takes the object out of the table and hands back its pointer, so the test frees it.
    // The screen still holds the id, which now leads to nothing.
    ASSERT_EQ(Game().GetObjectArray().Delete(m_create.GetSpriteId(), CGameObjectArray::THREAD_ASYNCH, &pObject, -1),
              CGameObjectArray::SUCCESS);
    delete pObject;
    // Leaving has to close the open pop-up 11 without a creature to work on. The stack must still
    // become empty and the main panel active again, and the call must return instead of trying the
    // same pop-up forever.
    m_create.OnLeave();
    EXPECT_EQ(Stack(), std::vector<DWORD>{});
    EXPECT_TRUE(Panel(0)->m_bActive);
}

} // namespace
