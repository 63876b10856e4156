// Bytes as a character file in the characters folder, imported by the creation screen and
// shown in its main panel: the file may hold anything, and the import must refuse it or give
// a creature whose summary reads within what the file held; a refusal leaves a fresh creature.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/CScreenCreateChar.h"
#include "fixtures/ByteAppend.h"
#include "fixtures/CreatureWriter.h"
#include "support/TestPaths.h"
#include "support/UIFixture.h"

namespace {

CScreenCreateChar* MakeScreen(CTestApplication& app)
{
    auto& game = static_cast<CTarsenSarnic&>(app.App());
    AddGameAndCursor(game);
    CGameSprite::s_nConstructionYield = 0;
    const std::string sFolder = app.Folder().Directory();
    const std::string sOverride = sFolder + "override/";
    std::filesystem::create_directories(sOverride);
    std::filesystem::create_directories(sFolder + "characters");
    std::string sPanels;
    fixtures::ReadTextFile(VKR2_SOURCE_DIR + "/tools/sample/archives/GUICG.panels", sPanels);
    fixtures::WriteFile(sOverride + "GUICG.SNU", PanelFileBytes(sPanels));
    fixtures::WriteFile(sOverride + "GUIBUTT.BAM", SolidCell(6, 3, 20, 20, 0, 0, {0x808080, 0xA0A0A0, 0x404040}));
    fixtures::WriteFile(sOverride + "GUISBAR.BAM", SolidCell(6, 3, 20, 20, 0, 0, {0x808080, 0xA0A0A0, 0x404040}));
    fixtures::FontFiles font = TestFontFiles();
    fixtures::WriteFile(sOverride + "NORMAL.BAM", font.bam);
    fixtures::WriteFile(sOverride + "NORMAL.BAH", font.bah);
    fixtures::CreatureDescription base;
    base.aFields = {{"allegiance", 2}, {"gender", 1}, {"race", 1}};
    fixtures::WriteFile(sOverride + "CHARBASE.CRE", fixtures::WriteCreature(base));
    fixtures::KeyManifest manifest;
    manifest.aArchives.push_back({"data\\NONE.BIF", 0, 0x0001});
    fixtures::WriteFile(sFolder + "Sarnic.key", fixtures::WriteKeyFile(manifest));
    game.cDimm.AddToDirectoryList(sOverride.c_str(), TRUE);
    game.cDimm.LoadKeyTable((sFolder + "Sarnic.key").c_str());
    auto* pScreen = new CScreenCreateChar;
    game.m_pScreenCreateChar = pScreen;
    pScreen->OnInitialize();
    game.SelectEngine(pScreen);
    return pScreen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestApplication s_app;
    static CScreenCreateChar* s_pScreen = MakeScreen(s_app);
    COrvGame& game = *static_cast<CTarsenSarnic&>(s_app.App()).GetObjectGame();
    fixtures::WriteFile(s_app.Folder().Directory() + "characters/FUZZ.chr", fixtures::Bytes(pData, pData + nSize));
    s_pScreen->StartCreation(nSize % 6, CSCREENCREATECHAR_MODE_PARTY);
    s_pScreen->ImportCharacter("FUZZ");
    CGameObject* pObject = nullptr;
    const LONG nId = s_pScreen->GetSpriteId();
    if (game.GetObjectArray().GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) ==
        CGameObjectArray::SUCCESS) {
        // Every step's summary: the file's values reach each line.
        for (int nStep = 0; nStep <= 8; ++nStep) {
            s_pScreen->m_nCurrentStep = nStep;
            s_pScreen->UpdateMainPanel(*static_cast<CGameSprite*>(pObject));
        }
        game.GetObjectArray().FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    s_pScreen->DeleteCharacter();
    return 0;
}
