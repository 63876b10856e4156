// The characters folder: which files the list takes and how it names them, and the import of
// one into a party creature found by its name in any case.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "sarnic/sound/CTlkString.h"
#include "fixtures/CharacterWriter.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"

namespace fs = std::filesystem;

// Fills a fresh characters folder with names and contents that should and should not be listed,
// compares the whole list, then imports from the same folder. The second half relies on the files
// written for the first.
TEST(COrvGame_Characters, ListsSignedFilesByTheirShortUpperCaseBaseNames)
{
    CTestApplication app;
    auto& game = static_cast<CTarsenSarnic&>(app.App());
    AddGameAndCursor(game);
    const fs::path folder = app.Folder().Path() / "characters";
    // A directory whose name would pass as a character file. FOLDER is absent from the expected
    // list, so the extension alone does not earn an entry.
    fs::create_directories(folder / "FOLDER.chr");
    fixtures::CharacterDescription character;
    character.sName = "Hero";
    struct Case {
        const char* pszFile;
        fixtures::CharacterFault fault;
    };
    const Case aCases[] = {
        {"hero.txt.chr", fixtures::CharacterFault::None},     // HERO: the name ends at the first point
        {"zed.CHR", fixtures::CharacterFault::None},          // ZED: the extension in any case
        {"NINECHARS.chr", fixtures::CharacterFault::None},    // nine characters: not listed
        {"OLD.chr", fixtures::CharacterFault::BadSignature},  // not listed
        {"abcdefgh.chr", fixtures::CharacterFault::SizePastEnd}, // listed: only the signature counts
        {"notes.txt", fixtures::CharacterFault::None},        // no character file name
    };
    for (const Case& c : aCases) {
        // One description serves every case, so the fault is set each time, None included.
        // Otherwise OLD's bad signature would carry over into the next file.
        character.fault = c.fault;
        ASSERT_TRUE(fixtures::WriteFile((folder / c.pszFile).string(), fixtures::WriteCharacter(character)));
    }
    std::ofstream(folder / "SHORT.chr") << "CHR V2"; // shorter than the signature
    // The vectors compare in order, so this also pins the sorting: ABCDEFGH is written fifth but
    // comes first.
    EXPECT_EQ(game.GetObjectGame()->GetCharacterFiles(), (std::vector<CString>{"ABCDEFGH", "HERO", "ZED"}));
    // The import opens the file the folder holds, whatever the case of the name asked for.
    const LONG nId = game.GetObjectGame()->ImportCharacter("Zed", 2);
    ASSERT_NE(nId, -1);
    CGameObject* pObject = nullptr;
    // GetShare fills pObject and takes a share that the FreeShare below gives back with the same
    // thread constant. The assertion stops the test before a null pointer could be cast and read.
    ASSERT_EQ(game.GetObjectGame()->GetObjectArray().GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1),
              CGameObjectArray::SUCCESS);
    auto* pSprite = static_cast<CGameSprite*>(pObject);
    EXPECT_EQ(std::string(pSprite->m_sName.GetString()), "Hero");
    // Every file written above holds the name Hero, so only the resource name shows which one was
    // opened. It is the upper-case base name, neither the "Zed" asked for nor anything stored in
    // the file.
    EXPECT_EQ(pSprite->m_resRef, CResRef("ZED"));
    // Import creates the creature in the object array without placing it in an area.
    EXPECT_EQ(pSprite->GetArea(), nullptr);
    game.GetObjectGame()->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    // This name is in the list above, because listing looks only at the signature while import
    // also checks the sizes. A listed name can therefore still give -1.
    EXPECT_EQ(game.GetObjectGame()->ImportCharacter("ABCDEFGH", 0), -1) << "a damaged file is refused";
    EXPECT_EQ(game.GetObjectGame()->ImportCharacter("MISSING", 0), -1);
}

namespace {

// A character file with a quick bar, a sound set and folder, a song and weapon states.
fixtures::CharacterDescription DescribedCharacterFile()
{
    fixtures::CharacterDescription character;
    character.sName = "Mira of the Vale";
    character.sSoundSet = "MIRA";
    character.sSoundFolder = "Mira";
    character.sBiography = "Born by the river.";
    character.creature.aFields = {{"name", 0xFFFFFFFF}, {"allegiance", 2}, {"hp", 12}, {"maxHp", 12}, {"level1", 1}};
    // Slots and states run from 0 to 7. The state is nonzero so that the export test can tell a
    // dropped value from a kept one.
    for (int n = 0; n < 8; ++n) {
        character.aFields["quickWeaponSlot" + std::to_string(n)] = 0xFFFF;
        character.aFields["weaponState" + std::to_string(n)] = 11;
    }
    for (int n = 0; n < 3; ++n)
        character.aFields["quickItemSlot" + std::to_string(n)] = 0xFFFF;
    // The nine buttons get the distinct values 30 to 38, so a shifted or swapped button changes
    // the bytes compared later.
    for (int n = 0; n < 9; ++n)
        character.aFields["customButton" + std::to_string(n)] = 30 + n;
    character.aFields["spellbook0"] = 2;
    character.aFields["spellbook1"] = 5;
    character.aFields["song"] = 7;
    return character;
}

// Binary mode keeps line-end translation from altering the bytes. A file that cannot be opened
// gives an empty vector rather than an error, so callers have to check the size where that
// matters.
std::vector<BYTE> CharacterFileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

// Imports a written file, exports the creature under another name and compares the two files by
// byte ranges, so a field survives only if both import and export handle it.
TEST(COrvGame_Characters, ExportThenImportRestoresNameQuickBarAndSoundSet)
{
    CTestApplication app;
    auto& game = static_cast<CTarsenSarnic&>(app.App());
    AddGameAndCursor(game);
    COrvGame& orv = *game.GetObjectGame();
    const fs::path folder = app.Folder().Path() / "characters";
    fs::create_directories(folder);
    // The sound folder has to exist on disk before the import. A name without a matching folder is
    // ignored, and the sound range compared below would then differ.
    fs::create_directories(app.Folder().Path() / "sounds" / "Mira");
    const fixtures::CharacterDescription character = DescribedCharacterFile();
    ASSERT_TRUE(fixtures::WriteFile((folder / "MIRA.chr").string(), fixtures::WriteCharacter(character)));
    ASSERT_TRUE(fixtures::WriteFile((folder / "MIRA.res").string(), fixtures::WriteCharacterBiography(character)));
    fs::create_directories(app.Folder().Path() / "temp");
    // The table is opened before the import because the biography is fetched from it afterwards,
    // and the temp folder is made first because both override files lie in it.
    game.m_tlkTable.OpenOverride("temp/default.toh", "temp/default.tot"); // as a new game opens it

    const LONG nId = orv.ImportCharacter("mira", 2);
    ASSERT_NE(nId, -1);
    ASSERT_TRUE(orv.ExportCharacter(nId, "COPY"));
    const std::vector<BYTE> aWritten = CharacterFileBytes(folder / "MIRA.chr");
    const std::vector<BYTE> aCopy = CharacterFileBytes(folder / "COPY.chr");
    // Besides proving that the copy was written, this keeps the indexes below in range, the
    // highest being 420.
    ASSERT_GT(aCopy.size(), 548u);
    struct Range {
        const char* pszName;
        size_t nFrom, nBytes;
    };
    // Offsets count from the start of the file. The nine buttons take 4 bytes each, so 318 + 36 =
    // 354, where the two spellbook bytes begin; the sound set and folder end at 380 + 40 = 420.
    const Range aKept[] = {{"name", 8, 32}, {"custom buttons", 318, 36}, {"spellbook", 354, 2},
                           {"sound set and folder", 380, 40}};
    for (const Range& range : aKept) {
        SCOPED_TRACE(range.pszName);
        EXPECT_TRUE(std::equal(aCopy.begin() + range.nFrom, aCopy.begin() + range.nFrom + range.nBytes,
                               aWritten.begin() + range.nFrom));
    }
    // The description sets the song to 7 and the weapon states to 11, so a zero here means that
    // the value was lost on the way through the creature.
    EXPECT_EQ(aCopy[376], 0) << "the song is written but not taken back";
    EXPECT_EQ(aCopy[420], 0) << "nor are the weapon states";
    EXPECT_EQ(CharacterFileBytes(folder / "COPY.res"), CharacterFileBytes(folder / "MIRA.res"));

    // Importing into slot 2 puts the biography at 62016 + 2.
    CTlkString text;
    ASSERT_TRUE(game.m_tlkTable.Fetch(62018, text));
    EXPECT_EQ(std::string(text.m_sText.GetString()), "Born by the river.");
    EXPECT_FALSE(orv.ExportCharacter(nId, "..\\OUT")) << "a name with separators is refused";
    // Nine characters are one too many for export, the same limit that keeps such a file out of
    // the list.
    EXPECT_FALSE(orv.ExportCharacter(nId, "NINECHARS"));
}

TEST(COrvGame_Characters, DamagedFilesAreRefusedAndStrangeSoundFoldersIgnored)
{
    CTestApplication app;
    auto& game = static_cast<CTarsenSarnic&>(app.App());
    AddGameAndCursor(game);
    COrvGame& orv = *game.GetObjectGame();
    const fs::path folder = app.Folder().Path() / "characters";
    fs::create_directories(folder);
    struct Case {
        const char* pszFile;
        const char* pszFault;
        bool bImported;
    };
    // The three structural faults make the import fail, while a bad sound folder costs only the
    // folder and the character still arrives.
    const Case aCases[] = {
        {"WHOLE", "", true},
        {"HEADER", "size-548", false},
        {"SIZE", "size-mismatch", false},
        {"OFFSET", "offset-not-548", false},
        {"DOTDOT", "sound-folder-dotdot", true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszFault);
        fixtures::CharacterDescription character = DescribedCharacterFile();
        // No sounds folder is made in this test, so even the undamaged file must end up with an
        // empty sound folder.
        character.sSoundFolder = "NotThere";
        character.fault = fixtures::CharacterFaultByName(c.pszFault);
        ASSERT_TRUE(fixtures::WriteFile((folder / (std::string(c.pszFile) + ".chr")).string(),
                                        fixtures::WriteCharacter(character)));
        const LONG nId = orv.ImportCharacter(c.pszFile, 0);
        EXPECT_EQ(nId != -1, c.bImported);
        // A refused file leaves no creature to look up, so the loop moves on before GetShare.
        if (nId == -1)
            continue;
        CGameObject* pObject = nullptr;
        ASSERT_EQ(orv.GetObjectArray().GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1),
                  CGameObjectArray::SUCCESS);
        // EXPECT rather than ASSERT, so a failure here still reaches FreeShare and the remaining
        // cases run.
        EXPECT_TRUE(static_cast<CGameSprite*>(pObject)->m_sSoundSetFolder.IsEmpty())
            << "a folder that is not one plain sub-folder of the sounds folder is ignored";
        orv.GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    EXPECT_EQ(orv.ImportCharacter("..\\WHOLE", 0), -1);
}

TEST(COrvGame_Characters, AnImportedWomanStaysAWoman)
{
    // The raise needs the gender and race of the one it raises: the import keeps them in
    // every type the creature holds.
    CTestApplication app;
    auto& game = static_cast<CTarsenSarnic&>(app.App());
    AddGameAndCursor(game);
    COrvGame& orv = *game.GetObjectGame();
    const fs::path folder = app.Folder().Path() / "characters";
    fs::create_directories(folder);
    fixtures::CharacterDescription character = DescribedCharacterFile();
    character.sSoundFolder.clear();
    // Gender is 2 while race and class are 1, so a gender taken from either of those fields would
    // fail the checks below.
    character.creature.aFields["gender"] = 2;
    character.creature.aFields["race"] = 1;
    character.creature.aFields["class"] = 1;
    ASSERT_TRUE(fixtures::WriteFile((folder / "MIRA.chr").string(), fixtures::WriteCharacter(character)));
    const LONG nId = orv.ImportCharacter("MIRA", 0);
    ASSERT_NE(nId, -1);
    CGameObject* pObject = nullptr;
    ASSERT_EQ(orv.GetObjectArray().GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1),
              CGameObjectArray::SUCCESS);
    auto* pSprite = static_cast<CGameSprite*>(pObject);
    // The gender is read from the current, base and default types in turn, since a value set in
    // one does not show that the others hold it.
    EXPECT_EQ(pSprite->GetAIType().m_nGender, 2);
    EXPECT_EQ(pSprite->m_baseTypeAI.m_nGender, 2);
    EXPECT_EQ(pSprite->m_defaultTypeAI.m_nGender, 2);
    EXPECT_EQ(pSprite->GetAIType().m_nRace, 1);
    orv.GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
}
