// Bytes split into "AbRaceRq", "AbRaceAd", "AbClasRq" and a race's subrace table, then the
// point-buy start, a roll and the subrace pop-up over them: the roll gives up within its bounds on
// tables nothing satisfies, and no cell or row read leaves its table.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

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
    // The files the inputs rewrite exist from the start, so that the resource list knows them.
    for (const char* pszName : {"SRFUZZ0", "SRFUZZ1"})
        fixtures::WriteFile(sOverride + pszName + ".2DA", fixtures::Bytes());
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

// The input cut into nParts pieces at its bytes 0x1F (the last piece takes the rest).
std::vector<std::string> SplitInput(const uint8_t* pData, size_t nSize, size_t nParts)
{
    std::vector<std::string> aParts(nParts);
    size_t nPart = 0;
    for (size_t i = 0; i < nSize; ++i) {
        if (pData[i] == 0x1F && nPart + 1 < nParts)
            ++nPart;
        else
            aParts[nPart] += (char)pData[i];
    }
    return aParts;
}

void ParseInto(COrvGame& game, CRuleTables::Table nTable, const std::string& sText)
{
    const_cast<C2daTable&>(game.m_cRuleTables.GetTable(nTable))
        .ParseText(CString(sText.c_str(), (int)sText.size()), "FUZZ");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestApplication s_app;
    static CScreenCreateChar* s_pScreen = MakeScreen(s_app);
    static int s_nInput = 0;
    COrvGame& game = *static_cast<CTarsenSarnic&>(s_app.App()).GetObjectGame();
    const std::vector<std::string> aParts = SplitInput(pData, nSize, 4);
    ParseInto(game, CRuleTables::TABLE_ABRACERQ, aParts[0]);
    ParseInto(game, CRuleTables::TABLE_ABRACEAD, aParts[1]);
    ParseInto(game, CRuleTables::TABLE_ABCLASRQ, aParts[2]);
    // The subrace table comes by name: the name alternates, so that every input is read anew.
    const std::string sName = "SRFUZZ" + std::to_string(s_nInput++ % 2);
    fixtures::WriteFile(s_app.Folder().Directory() + "override/" + sName + ".2DA",
                        fixtures::Bytes(aParts[3].begin(), aParts[3].end()));
    ParseInto(game, CRuleTables::TABLE_SRTABLE, "2DA V1.0\n*\n SRFILE\nHUMAN " + sName + "\nELF " + sName + "\n");
    s_pScreen->StartCreation(-1, CSCREENCREATECHAR_MODE_FILE);
    CGameObject* pObject = nullptr;
    const LONG nId = s_pScreen->GetSpriteId();
    if (game.GetObjectArray().GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) ==
        CGameObjectArray::SUCCESS) {
        auto& sprite = *static_cast<CGameSprite*>(pObject);
        // The subrace pop-up opens only on a race button's choice: races 1-7.
        sprite.m_typeAI.m_nRace = nSize > 0 ? (BYTE)(pData[0] % 7 + 1) : 1;
        sprite.m_typeAI.m_nClass = nSize > 1 ? (BYTE)(pData[1] % 13) : 1;
        s_pScreen->ResetAbilityPoints(sprite);
        s_pScreen->RollAbilities(sprite);
        s_pScreen->UpdateAbilityPopup(sprite);
        s_pScreen->ResetSubracePopup(sprite);
        s_pScreen->UpdateSubracePopup(sprite);
        game.GetObjectArray().FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    s_pScreen->DeleteCharacter();
    return 0;
}
