// Bytes as a character file, summarised by the creation screen's import preview: once from
// memory, and every other input also from the characters folder through a temporary key. The
// file may hold anything; the preview prints a summary of what it held or string 39695.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/CScreenCreateChar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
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
    CUIPanel* pPanel = s_pScreen->m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_IMPORT);
    auto* pText = pPanel != nullptr ? dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(4)) : nullptr;
    if (pText == nullptr)
        return 0;
    pText->RemoveAll();
    s_pScreen->PrintImportSummary(pData, (DWORD)nSize, pText);
    if ((nSize & 1) != 0) {
        fixtures::WriteFile(s_app.Folder().Directory() + "characters/FUZZ.chr", fixtures::Bytes(pData, pData + nSize));
        s_pScreen->ShowImportPreview("FUZZ", pText);
    }
    return 0;
}
