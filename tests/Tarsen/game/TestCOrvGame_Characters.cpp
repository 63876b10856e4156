// The characters folder: which files the list takes and how it names them, and the import of
// one into a party creature found by its name in any case.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "fixtures/CharacterWriter.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"

namespace fs = std::filesystem;

TEST(COrvGame_Characters, ListsSignedFilesByTheirShortUpperCaseBaseNames)
{
    CTestApplication app;
    auto& game = static_cast<CTarsenSarnic&>(app.App());
    AddGameAndCursor(game);
    const fs::path folder = app.Folder().Path() / "characters";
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
        character.fault = c.fault;
        ASSERT_TRUE(fixtures::WriteFile((folder / c.pszFile).string(), fixtures::WriteCharacter(character)));
    }
    std::ofstream(folder / "SHORT.chr") << "CHR V2"; // shorter than the signature
    EXPECT_EQ(game.GetObjectGame()->GetCharacterFiles(), (std::vector<CString>{"ABCDEFGH", "HERO", "ZED"}));
    // The import opens the file the folder holds, whatever the case of the name asked for.
    const LONG nId = game.GetObjectGame()->ImportCharacter("Zed", 2);
    ASSERT_NE(nId, -1);
    CGameObject* pObject = nullptr;
    ASSERT_EQ(game.GetObjectGame()->GetObjectArray().GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1),
              CGameObjectArray::SUCCESS);
    auto* pSprite = static_cast<CGameSprite*>(pObject);
    EXPECT_EQ(std::string(pSprite->m_sName.GetString()), "Hero");
    EXPECT_EQ(pSprite->m_resRef, CResRef("ZED"));
    EXPECT_EQ(pSprite->GetArea(), nullptr);
    game.GetObjectGame()->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    EXPECT_EQ(game.GetObjectGame()->ImportCharacter("ABCDEFGH", 0), -1) << "a damaged file is refused";
    EXPECT_EQ(game.GetObjectGame()->ImportCharacter("MISSING", 0), -1);
}
