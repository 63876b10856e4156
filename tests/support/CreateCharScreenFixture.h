// The creation screen the character-creation fuzzers drive: its panels from the sample, a base
// creature, an empty key table and the override folder, in the test application's folder.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "fixtures/ByteAppend.h"
#include "fixtures/CreatureWriter.h"
#include "support/TestPaths.h"
#include "support/UIFixture.h"

// aEmptyTables: override tables an input rewrites later, written empty now so that the resource
// list knows them.
inline CScreenCreateChar* MakeCreateCharScreen(CTestApplication& app,
                                               std::initializer_list<const char*> aEmptyTables = {})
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
    for (const char* pszName : aEmptyTables)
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
inline std::vector<std::string> SplitFuzzInput(const uint8_t* pData, size_t nSize, size_t nParts)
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

inline void ParseRuleTable(COrvGame& game, CRuleTables::Table nTable, const std::string& sText)
{
    const_cast<C2daTable&>(game.m_cRuleTables.GetTable(nTable))
        .ParseText(CString(sText.c_str(), (int)sText.size()), "FUZZ");
}
