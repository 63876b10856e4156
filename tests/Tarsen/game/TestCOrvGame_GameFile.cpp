// The saved-game file: a game written, read into a fresh game and written again is the same
// image; the layout of an empty game; older entries converted; revisions and "V1.1"; the
// familiars that come back; the message panels' header bits; and every hostile image of the
// writer refused whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSaveCharacter.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/AreaWriter.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/GameImageWriter.h"
#include "fixtures/MapWriter.h"
#include "sarnic/core/CByteReader.h"
#include "support/AreaFiles.h"
#include "support/TestWorld.h"

namespace {

// A living level 1 character for the party or the other list. The readable name goes into the
// record, not the creature. keptValue 0x51 and stat3 77 are marks that the conversion test looks
// for afterwards.
fixtures::GameImageCharacter ImageCharacter(const std::string& sName, uint32_t nAllegiance = 2, uint32_t nXP = 0)
{
    fixtures::GameImageCharacter character;
    character.creature.aFields = {{"name", 0xFFFFFFFF}, {"allegiance", nAllegiance}, {"hp", 20}, {"maxHp", 20},
                                  {"level1", 1},        {"con", 14}};
    // With 0 the field is left out of the description altogether instead of being written as an
    // explicit 0.
    if (nXP != 0)
        character.creature.aFields["xp"] = nXP;
    // Tests that need the character standing in a real area replace this text and the flags below.
    character.record.aTexts = {{"name", sName}, {"area", "NO_AREA"}};
    character.record.aFields = {{"flags", 0x8000}, {"keptValue", 0x51}, {"stat3", 77}};
    return character;
}

// The game the round trip starts from.
fixtures::GameImageDescription FullImageGame()
{
    fixtures::GameImageDescription game;
    // Read back as m_gameTime in units of 1/15 second: 1234 * 15 = 18510.
    game.nSeconds = 1234;
    game.nGold = 987;
    game.nReputation = 120;
    game.nFormationIndex = 2;
    game.dwFlags = 0x80;
    game.sTravelArea = "AR0200";
    game.nTravelEntry = 3;
    for (const char* pszName : {"Aria", "Brand", "Corwin"})
        game.aParty.push_back(ImageCharacter(pszName));
    for (const char* pszName : {"Dain", "Edda", "Fenn"})
        game.aNonParty.push_back(ImageCharacter(pszName));
    // The fourth entry carries no creature of its own but names a creature file, so loading it
    // depends on NPCFILE.CRE, which CGameFileWorld adds. It is the reason the round trip counts 4
    // others and not 3.
    game.aNonParty.emplace_back();
    game.aNonParty.back().sCreatureFile = "NPCFILE";
    game.aNonParty.back().record.aTexts = {{"area", "AR0100"}};
    // The values run from -7 for VAR0 through 2 for VAR3 to 110 for VAR39, so negative numbers
    // have to survive the trip too.
    for (int n = 0; n < 40; ++n)
        game.aVariables.emplace_back("VAR" + std::to_string(n), n * 3 - 7);
    // The third number is the chapter. Entries 101 and 103 share chapter 2, which is why
    // GetChapter(2) must hold two.
    game.aJournal = {{100, 15, 0, 0, 0xFF}, {101, 30, 2, 1, 0x03}, {102, 45, 6, 2, 0x01}, {103, 60, 2, 0, 0xFF}};
    game.asDefaults[0] = "FAMDEF0";
    game.asDefaults[8] = "FAMDEF8";
    game.aPools[0] = {"FAMA", "FAMB"};
    game.aPools[80] = {"FAMZ"};
    // The last number is the change itself; the negative one shows that the sign is kept.
    game.aAdjustments = {{"AR0100", 2, -1}, {"AR0200", 1, 1}};
    return game;
}

// A world with the files that the images refer to. It also changes a static of COrvGame, so two of
// these must not overlap: the first to be destroyed would put the wait back to 60 while the other
// still runs. The tests keep to this by closing a block or loop body before they build the next.
struct CGameFileWorld {
    CGameFileWorld()
    {
        COrvGame::s_nLoadYieldMs = 0;
        fixtures::CreatureDescription creature;
        creature.aFields = {{"name", 0xFFFFFFFF}, {"allegiance", 2}, {"hp", 9}, {"maxHp", 9}, {"level1", 1}};
        // EXPECT and not ASSERT, because ASSERT returns from the function and so cannot be used in
        // a constructor.
        EXPECT_TRUE(world.Resources().Add("NPCFILE.CRE", fixtures::WriteCreature(creature)));
        // AR0100 and AR0200: small open areas the image may name.
        AddOpenAreaFiles(world);
        world.UseRules(world.Rules());
    }
    ~CGameFileWorld() { COrvGame::s_nLoadYieldMs = 60; }
    // Writes the current game and returns the image as a vector. Marshal hands over an array from
    // new[], which is copied and then freed here. If writing fails with nothing allocated, the
    // failure is recorded and the vector is empty.
    std::vector<BYTE> Marshal()
    {
        BYTE* pImage = nullptr;
        DWORD nImage = 0;
        EXPECT_TRUE(world.Game().Marshal(&pImage, &nImage, FALSE));
        std::vector<BYTE> aImage(pImage, pImage + nImage);
        delete[] pImage;
        return aImage;
    }
    // Passes the result on without checking it, since the tests of refused images expect FALSE.
    BOOL Unmarshal(const std::vector<BYTE>& aImage)
    {
        return world.Game().Unmarshal(aImage.data(), (DWORD)aImage.size(), FALSE);
    }
    CTestWorld world;
};

// Reads one 32-bit number at a byte offset counted from the start of the image. The layout tests
// use it to follow offsets stored in the header.
DWORD ImageU32At(const std::vector<BYTE>& aImage, DWORD nAt)
{
    CByteReader rd(aImage.data(), aImage.size());
    rd.Seek(nAt);
    return rd.ReadU32();
}

} // namespace

TEST(COrvGame_GameFile, GameWrittenReadAndWrittenAgainIsTheSameImage)
{
    // Kept outside the block so that the first world is gone before the second is built; nothing
    // can reach the second game except through these bytes.
    std::vector<BYTE> aFirst;
    {
        CGameFileWorld w;
        ASSERT_TRUE(w.Unmarshal(fixtures::WriteGameImage(FullImageGame())));
        COrvGame& game = w.world.Game();
        EXPECT_EQ(game.m_nCharacters, 3);
        EXPECT_EQ(game.m_aNonPartyIds.size(), 4u);
        EXPECT_EQ(game.m_nPartyGold, 987u);
        // The image stores an index and the game keeps the formation found there, so 2 in the file
        // becomes 3 in memory.
        EXPECT_EQ(game.m_nCurrentFormation, 3) << "the slot at index 2";
        EXPECT_EQ(game.m_worldTime.m_gameTime, 1234u * 15);
        EXPECT_EQ(game.m_bMapNotes, 0);
        EXPECT_EQ(game.m_cJournal.GetChapter(2).size(), 2u);
        EXPECT_EQ(game.m_aRandomCreatures[0].size(), 2u);
        EXPECT_EQ(game.m_aRandomCreatureDefaults[8], CResRef("FAMDEF8"));
        ASSERT_EQ(game.m_aDifficultyChanges.size(), 2u);
        EXPECT_EQ(game.m_aDifficultyChanges[0].nValue, -1);
        ASSERT_NE(game.GetVariables()->Find("VAR39"), nullptr);
        EXPECT_EQ(game.GetVariables()->Find("VAR39")->m_intValue, 39 * 3 - 7);
        aFirst = w.Marshal();
    }
    CGameFileWorld w;
    ASSERT_TRUE(w.Unmarshal(aFirst));
    // Both sides are images the game wrote itself. The fixture's image is not compared, so its
    // writer is free to lay out the same game differently.
    EXPECT_EQ(w.Marshal(), aFirst);
}

// A field an entry's reader refuses falls back to one value, which is written back and read as
// written: a load, save, load, save gives one image (a refused weapon set once left the quick
// weapons as the entry held them, written as zeros and rebuilt at the next load).
TEST(COrvGame_GameFile, EntriesWithRefusedFieldsReadBackAsTheyWereWritten)
{
    using Fault = fixtures::SaveCharacterFault;
    // The weapon set is set through its own field because 9 is an ordinary written value; the
    // other cases have the fixture's writer damage the record.
    struct Case {
        const char* pszName;
        Fault fault;
        uint32_t nWeaponSet;
    };
    const Case aCases[] = {
        {"weapon set 9", Fault::None, 9},
        {"weapon set 7", Fault::WeaponSet7, 0},
        {"slot 65535", Fault::Slot65535, 0},
        {"ability past the count", Fault::AbilityPastCount, 0},
        {"party slot 9", Fault::PartySlot9, 0},
        {"feat level out of range", Fault::FeatLevelOutOfRange, 0},
        {"folder ..", Fault::FolderDotDot, 0},
        {"absolute folder", Fault::FolderAbsolute, 0},
        {"texts without an end", Fault::NameWithoutEnd, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        fixtures::GameImageDescription game = FullImageGame();
        // One party member and one other character get the same damage, so both lists of entries
        // are covered. The pointers stay valid because nothing is added to the vectors meanwhile.
        for (fixtures::GameImageCharacter* pCharacter : {&game.aParty[0], &game.aNonParty[0]}) {
            // The quick weapons name slot 0, which a rebuild from the weapon set empties.
            pCharacter->record.aFields["weaponSet"] = c.nWeaponSet;
            pCharacter->record.fault = c.fault;
        }
        std::vector<BYTE> aFirst;
        {
            CGameFileWorld w;
            // The load has to succeed: a bad field inside an entry costs that field, not the game.
            // Compare HostileImagesAreRefusedWhole, where the load fails.
            ASSERT_TRUE(w.Unmarshal(fixtures::WriteGameImage(game)));
            aFirst = w.Marshal();
        }
        CGameFileWorld w;
        ASSERT_TRUE(w.Unmarshal(aFirst));
        EXPECT_EQ(w.Marshal(), aFirst);
    }
}

// Pins the byte offsets of the written header. A change to any of these numbers changes the file
// format, so saves already written would be read wrongly.
TEST(COrvGame_GameFile, EmptyGameKeepsItsFixedOffsets)
{
    CGameFileWorld w;
    // Makes the variable count surely 0, which the fields at 56 and 60 are checked for.
    w.world.Game().GetVariables()->Clear();
    const std::vector<BYTE> aImage = w.Marshal();
    // The party entries start right behind the 180-byte header. This offset is written even with a
    // count of 0 at 36, while the variables' offset becomes 0 when there are none.
    EXPECT_EQ(ImageU32At(aImage, 32), 180u) << "the party offset";
    EXPECT_EQ(ImageU32At(aImage, 36), 0u);
    EXPECT_EQ(ImageU32At(aImage, 56), 0u) << "no variables: no offset";
    EXPECT_EQ(ImageU32At(aImage, 60), 0u);
    // Taken from the header instead of being fixed, so the checks below hold wherever the block
    // lies.
    const DWORD nFamiliarAt = ImageU32At(aImage, 104);
    EXPECT_EQ(ImageU32At(aImage, nFamiliarAt + 72), nFamiliarAt + 400) << "the names follow the whole block";
    // The 400-byte block and 4 more bytes end the image; an empty game has no names to add.
    EXPECT_EQ(aImage.size(), (size_t)nFamiliarAt + 400 + 4);
}

// Each version is written from the same full character, converted and read as a V2.2 record. Slots
// the old entry had must keep their value, and the rest must come out empty and not hold stray
// bytes.
TEST(COrvGame, ConvertSaveEntryEmptiesWhatOlderEntriesLack)
{
    fixtures::GameImageDescription game;
    fixtures::GameImageCharacter character = ImageCharacter("Mira");
    // Each slot gets its own value, and none of the numbers is 0, so a slot that was shifted,
    // copied from a neighbour or wrongly emptied shows up.
    for (int n = 0; n < 9; ++n) {
        character.record.aTexts["quickSpell" + std::to_string(n)] = "SPL" + std::to_string(n);
        character.record.aTexts["quickSong" + std::to_string(n)] = "SNG" + std::to_string(n);
        character.record.aTexts["quickAbility" + std::to_string(n)] = "ABL" + std::to_string(n);
        character.record.aFields["quickSlotKind" + std::to_string(n)] = 10 + n;
        character.record.aFields["quickSpellLevel" + std::to_string(n)] = 1;
    }
    for (int n = 0; n < 8; ++n)
        character.record.aFields["quickWeaponSlot" + std::to_string(n)] = 20 + n;
    character.record.aFields["featUseLevel0"] = 2;
    character.record.aTexts["soundFolder"] = "Voice";
    game.aParty = {character};
    struct Case {
        const char* pszVersion;
        DWORD nEntryBytes;
        // Counts of leading slots: 3 spells means SPL0 to SPL2 stay and slots 3 to 8 are empty.
        int nWeapons, nSpells, nAbilities, nButtons; // slots kept
    };
    const Case aCases[] = {
        {"V2.2", 832, 8, 9, 9, 9},
        {"V2.1", 544, 8, 6, 6, 6},
        {"V2.0", 384, 4, 3, 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszVersion);
        game.sVersion = c.pszVersion;
        const fixtures::Bytes image = fixtures::WriteGameImage(game);
        // The result is read as 832 bytes whatever the version, so a 544 or 384 byte entry needs
        // room to grow. The buffers are zeroed anew for each case and stay alive until the record
        // has been read.
        BYTE aScratch21[544] = {};
        BYTE aScratch22[832] = {};
        CGameSaveCharacter record;
        // Byte 180 is where the header ends and the first party entry begins.
        ASSERT_TRUE(record.Read(COrvGame::ConvertSaveEntry(image.data() + 180, c.nEntryBytes, aScratch21, aScratch22),
                                832));
        EXPECT_EQ(record.m_sName, "Mira");
        EXPECT_EQ(record.m_dwKeptValue, 0x51u);
        EXPECT_EQ(record.m_aStats[3], 77u);
        EXPECT_EQ(record.m_sSoundSetFolder, "Voice");
        for (int n = 0; n < 8; ++n)
            EXPECT_EQ(record.m_aQuickWeaponSlots[n], n < c.nWeapons ? 20 + n : 0) << n;
        for (int n = 0; n < 9; ++n) {
            EXPECT_EQ(record.m_aQuickSpells[n], n < c.nSpells ? CResRef(("SPL" + std::to_string(n)).c_str()) : CResRef())
                << n;
            // Songs and abilities share one count: six of each in V2.1, none in V2.0.
            EXPECT_EQ(record.m_aQuickSongs[n].IsEmpty(), n >= c.nAbilities) << n;
            EXPECT_EQ(record.m_aQuickAbilities[n].IsEmpty(), n >= c.nAbilities) << n;
            EXPECT_EQ(record.m_aQuickSlotKinds[n], n < c.nButtons ? 10u + n : 0u) << n;
            // Just the full 832-byte entry brings levels. A V2.1 entry keeps six spells, yet their
            // levels read 0.
            EXPECT_EQ(record.m_aQuickSpellLevels[n], c.nEntryBytes == 832 ? 1 : 0) << "description bytes";
        }
        EXPECT_EQ(record.m_aFeatUseLevels[0], c.nEntryBytes == 832 ? 2u : 0u);
    }
}

// Each image holds 200000 experience and a reputation of 150. Revision 0 cuts them to 89000 and
// 100, revision 1 to 161000 and 100, and revision 3 leaves both alone.
TEST(COrvGame_GameFile, RevisionsCapExperienceAndShortVersionKeepsTheChanges)
{
    struct Case {
        const char* pszName;
        const char* pszVersion;
        uint32_t nRevision;
        DWORD nXP;
        SHORT nReputation;
        size_t nChanges; // the one in memory stays unless the image brings its own list
    };
    const Case aCases[] = {
        {"revision 0", "V2.2", 0, 89000, 100, 0},
        {"revision 1", "V2.2", 1, 161000, 100, 0},
        {"revision 3", "V2.2", 3, 200000, 150, 0},
        {"v1.1 ends after the familiar names", "v1.1", 3, 200000, 150, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CGameFileWorld w;
        // Put in before loading to tell two outcomes apart: a V2.2 image without changes replaces
        // the list with an empty one, while the short version does not touch it and this entry
        // stays.
        w.world.Game().m_aDifficultyChanges.push_back({CResRef("AR0300"), CAreaDifficultyChange::ADD, 1});
        fixtures::GameImageDescription game;
        game.sVersion = c.pszVersion;
        game.nRevision = c.nRevision;
        game.nReputation = 150;
        game.aParty = {ImageCharacter("Aria", 2, 200000)};
        ASSERT_TRUE(w.Unmarshal(fixtures::WriteGameImage(game)));
        CGameSprite* pSprite = w.world.Creature(w.world.Game().m_aCharacterIds[0]);
        ASSERT_NE(pSprite, nullptr);
        // The experience is read straight from the base stats, at byte 0x18.
        EXPECT_EQ(pSprite->m_baseStats.U32(0x18), c.nXP);
        EXPECT_EQ(w.world.Game().m_nReputation, c.nReputation);
        EXPECT_EQ(w.world.Game().m_aDifficultyChanges.size(), c.nChanges);
    }
}

// The place counts from 0, so with one member 0 is valid and 1 is already past the end. A valid
// place overrides the visible area named in the image.
TEST(COrvGame_GameFile, StoredPartyPlaceChoosesTheVisibleAreaOnlyBelowThePartyCount)
{
    struct Case {
        const char* pszName;
        uint16_t nPartyPlace;
        const char* pszVisible;
    };
    const Case aCases[] = {
        {"place 0: the member's area", 0, "AR0200"},
        {"place 1 of one member: as loaded", 1, "AR0100"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CGameFileWorld w;
        fixtures::GameImageDescription game;
        game.sVisibleArea = "AR0100";
        game.nPartyPlace = c.nPartyPlace;
        game.aParty = {ImageCharacter("Aria")};
        game.aParty[0].record.aTexts["area"] = "AR0200";
        // Assigning the map drops the flags 0x8000 and the marks set by ImageCharacter, and gives
        // the member a position in AR0200.
        game.aParty[0].record.aFields = {{"flags", 0}, {"x", 50}, {"y", 60}};
        ASSERT_TRUE(w.Unmarshal(fixtures::WriteGameImage(game)));
        ASSERT_NE(w.world.Game().GetVisibleArea(), nullptr);
        EXPECT_EQ(w.world.Game().GetVisibleArea()->m_resRef, CResRef(c.pszVisible));
        CGameSprite* pSprite = w.world.Creature(w.world.Game().m_aCharacterIds[0]);
        ASSERT_NE(pSprite, nullptr);
        // The same in both cases: the place decides which area is shown, not where the member
        // stands.
        EXPECT_EQ(pSprite->GetArea()->m_resRef, CResRef("AR0200"));
    }
}

// Both characters stay in the list of others; the one with allegiance 3 is entered among the
// familiars as well.
TEST(COrvGame_GameFile, OtherCharactersOfAllegianceThreeComeBackAsFamiliars)
{
    CGameFileWorld w;
    fixtures::GameImageDescription game;
    game.aNonParty = {ImageCharacter("Imp", 3), ImageCharacter("Guard", 2)};
    ASSERT_TRUE(w.Unmarshal(fixtures::WriteGameImage(game)));
    const COrvGame& game0 = w.world.Game();
    ASSERT_EQ(game0.m_aNonPartyIds.size(), 2u);
    EXPECT_EQ(game0.m_aFamiliars, std::vector<LONG>{game0.m_aNonPartyIds[0]});
}

TEST(COrvGame_GameFile, HostileImagesAreRefusedWhole)
{
    for (const std::string& sFault : fixtures::GameImageFaults()) {
        SCOPED_TRACE(sFault);
        // A fresh world for each fault, so the zeros below show that nothing of the image got in,
        // not even the parts that precede the damage.
        CGameFileWorld w;
        // The full game gives a partial load something to leave behind, such as 987 gold, three
        // members and four journal entries.
        fixtures::GameImageDescription game = FullImageGame();
        game.sFault = sFault;
        EXPECT_FALSE(w.Unmarshal(fixtures::WriteGameImage(game)));
        const COrvGame& game0 = w.world.Game();
        EXPECT_EQ(game0.m_nCharacters, 0);
        EXPECT_TRUE(game0.m_aNonPartyIds.empty());
        EXPECT_EQ(game0.m_nPartyGold, 0u);
        EXPECT_TRUE(game0.m_cJournal.GetEntries().empty());
    }
    // A creature file the image names but the game does not hold.
    CGameFileWorld w;
    fixtures::GameImageDescription game;
    game.aNonParty = {ImageCharacter("Gone")};
    // No MISSING.CRE is added to the resources, so the image itself is well formed and the refusal
    // comes from the lookup.
    game.aNonParty[0].sCreatureFile = "MISSING";
    EXPECT_FALSE(w.Unmarshal(fixtures::WriteGameImage(game)));
    EXPECT_TRUE(w.world.Game().m_aNonPartyIds.empty());
}

TEST(COrvGame_GameFile, FirstActiveMessagePanelGivesItsButtonToTheHeader)
{
    // Panels 7 (dialogue) and 19 (session chat); -1 leaves the panel out.
    struct Case { const char* pszName; int nDialog; int nDialogButton; int nChat; int nChatButton; DWORD dwBits; };
    const Case aCases[] = {
        {"no message panel", -1, 0, -1, 0, 0},
        {"dialogue panel, button active", 1, 1, -1, 0, 0x06},
        {"dialogue panel, button inactive", 1, 0, -1, 0, 0},
        {"inactive dialogue panel passes to the chat", 0, 1, 1, 1, 0x06},
        {"the active dialogue panel decides before the chat", 1, 0, 1, 1, 0},
        {"both inactive", 0, 1, 0, 1, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CGameFileWorld w;
        // Declared after w and so destroyed before it. The application must let go of the pointer
        // before the loop body ends, which is why it is set back to nullptr below.
        CScreenWorld screen;
        w.world.App().m_pScreenWorld = &screen;
        screen.m_cUIManager.m_bLoaded = TRUE;
        // Builds one panel with a single control. nActive is three-valued: below 0 adds no panel,
        // 0 adds an inactive one and 1 an active one.
        auto add = [&](DWORD nId, int nActive, int nButton) {
            if (nActive < 0)
                return;
            UI_PANEL_INFO info{};
            info.nId = nId;
            info.nWidth = info.nHeight = 50;
            CUIPanel* pPanel = screen.m_cUIManager.AddPanel(&info);
            ASSERT_NE(pPanel, nullptr);
            // The cast keeps 0 a number, since a bare 0 is also a null pointer constant. It is the
            // id that GetControl(0) asks for.
            pPanel->AddControl(new CUIControlBase(pPanel, (DWORD)0));
            pPanel->GetControl(0)->SetActive((BYTE)nButton);
            pPanel->m_bActive = nActive != 0;
        };
        add(7, c.nDialog, c.nDialogButton);
        add(19, c.nChat, c.nChatButton);
        // Nothing between setting the screen and clearing it can leave the test early, because
        // Marshal uses EXPECT.
        const std::vector<BYTE> aImage = w.Marshal();
        w.world.App().m_pScreenWorld = nullptr;
        // The two bits are set or cleared together. The mask leaves out the rest of this header
        // field, which the panels do not decide here.
        EXPECT_EQ(ImageU32At(aImage, 96) & 0x06, c.dwBits);
    }
}
