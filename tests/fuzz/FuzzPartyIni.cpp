// Bytes as ".\Party.ini" beside a fixed characters folder, then the party screen's pop-up: its
// opening (the count), scrolling both ways, a row, and the import of the selected party. The
// file may hold anything: the screen must count, show and import without reading past what
// the profile functions give it, and never start a game.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"
#include "fixtures/ByteAppend.h"
#include "fixtures/CharacterWriter.h"
#include "support/TestPaths.h"
#include "support/UIFixture.h"

namespace {

// Sets up the one screen that every input shares. The art, the key file and the two characters are
// all on disk before OnInitialize runs. The screen is also stored in the game's
// m_pScreenSinglePlayer, and the caller keeps the returned pointer without freeing it.
CScreenSinglePlayer* MakeScreen(CTestApplication& app)
{
    auto& game = static_cast<CTarsenSarnic&>(app.App());
    AddGameAndCursor(game);
    const std::string sFolder = app.Folder().Directory();
    const std::string sOverride = sFolder + "override/";
    std::filesystem::create_directories(sOverride);
    std::filesystem::create_directories(sFolder + "characters");
    std::string sPanels;
    fixtures::ReadTextFile(VKR2_SOURCE_DIR + "/tools/sample/archives/GUISP.panels", sPanels);
    fixtures::WriteFile(sOverride + "GUISP.SNU", PanelFileBytes(sPanels));
    for (const char* pszCell : {"GUIBUTT", "GUICHECK", "GUIPORT", "GUINAME", "GUISBAR"})
        fixtures::WriteFile(sOverride + pszCell + ".BAM", SolidCell(6, 3, 20, 20, 0, 0, {0x808080, 0xA0A0A0, 0x404040}));
    fixtures::FontFiles font = TestFontFiles();
    fixtures::WriteFile(sOverride + "NORMAL.BAM", font.bam);
    fixtures::WriteFile(sOverride + "NORMAL.BAH", font.bah);
    fixtures::KeyManifest manifest;
    manifest.aArchives.push_back({"data\\NONE.BIF", 0, 0x0001});
    fixtures::WriteFile(sFolder + "Sarnic.key", fixtures::WriteKeyFile(manifest));
    game.cDimm.AddToDirectoryList(sOverride.c_str(), TRUE);
    game.cDimm.LoadKeyTable((sFolder + "Sarnic.key").c_str());
    fixtures::CharacterDescription character;
    character.sName = "One";
    fixtures::WriteFile(sFolder + "characters/ONE.chr", fixtures::WriteCharacter(character));
    // Only the fault differs from the character just written, so the folder offers one plain
    // character, ONE, and one damaged one, two. A party that names the second takes the import
    // down its failure path.
    character.fault = fixtures::CharacterFault::SizePastEnd;
    fixtures::WriteFile(sFolder + "characters/two.chr", fixtures::WriteCharacter(character));
    auto* pScreen = new CScreenSinglePlayer;
    game.m_pScreenSinglePlayer = pScreen;
    pScreen->OnInitialize();
    pScreen->m_nScreenMode = CSCREENSINGLEPLAYER_MODE_FORMATION;
    return pScreen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestApplication s_app;
    static CScreenSinglePlayer* s_pScreen = MakeScreen(s_app);
    COrvGame& game = *static_cast<CTarsenSarnic&>(s_app.App()).GetObjectGame();
    // Written before the pop-up is summoned, because the opening takes the count from this file.
    fixtures::WriteFile(s_app.Folder().Directory() + "Party.ini", fixtures::Bytes(pData, pData + nSize));
    s_pScreen->SummonPopup(CSCREENSINGLEPLAYER_PARTY_PANEL);
    // The argument is a new top row, not a distance: from a top of 0 this asks for row 7, and the
    // next call asks for a row before the first.
    s_pScreen->ScrollPartyList(s_pScreen->m_nPartyTop + 7);
    s_pScreen->ScrollPartyList(-1);
    // The remainder keeps the row within the visible ones, though it may still be a row with no
    // party on it. The scroll that follows then moves the list while a row is selected.
    s_pScreen->m_nPartyRow = nSize % CSCREENSINGLEPLAYER_PARTY_ROWS;
    s_pScreen->ScrollPartyList(s_pScreen->m_nPartyTop + 1);
    // Enter: the pop-up's done as modify, which imports and never starts.
    s_pScreen->m_nPartyButton = (int)CSCREENSINGLEPLAYER_PARTY_MODIFY;
    s_pScreen->OnPopupDone();
    s_pScreen->DismissAllPopups();
    // The game object outlives the run, so characters imported by this input are taken out again,
    // or they would fill the slots for the next one.
    for (int nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot) {
        const LONG nId = game.GetCharacterId(nSlot);
        game.m_cMultiplayerSettings.SignalCharacterStatus(nSlot, CMultiplayerSettings::SIGNAL_REMOVED, FALSE);
        if (nId == -1)
            continue;
        // The id was read into nId beforehand, so the slot can be emptied first and does not name
        // an object that is being deleted.
        game.m_aCharacterSlots[nSlot] = -1;
        CGameObject* pObject = nullptr;
        if (game.GetObjectArray().Delete(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) ==
            CGameObjectArray::SUCCESS)
            delete pObject;
    }
    return 0;
}
