// Bytes split into "AbRaceRq", "AbRaceAd", "AbClasRq" and a race's subrace table, then the
// point-buy start, a roll and the subrace pop-up over them: the roll gives up within its bounds on
// tables nothing satisfies, and no cell or row read leaves its table.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/CreateCharScreenFixture.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestApplication s_app;
    static CScreenCreateChar* s_pScreen = MakeCreateCharScreen(s_app, {"SRFUZZ0", "SRFUZZ1"});
    static int s_nInput = 0;
    COrvGame& game = *static_cast<CTarsenSarnic&>(s_app.App()).GetObjectGame();
    const std::vector<std::string> aParts = SplitFuzzInput(pData, nSize, 4);
    ParseRuleTable(game, CRuleTables::TABLE_ABRACERQ, aParts[0]);
    ParseRuleTable(game, CRuleTables::TABLE_ABRACEAD, aParts[1]);
    ParseRuleTable(game, CRuleTables::TABLE_ABCLASRQ, aParts[2]);
    // The subrace table comes by name: the name alternates, so that every input is read anew.
    const std::string sName = "SRFUZZ" + std::to_string(s_nInput++ % 2);
    fixtures::WriteFile(s_app.Folder().Directory() + "override/" + sName + ".2DA",
                        fixtures::Bytes(aParts[3].begin(), aParts[3].end()));
    ParseRuleTable(game, CRuleTables::TABLE_SRTABLE, "2DA V1.0\n*\n SRFILE\nHUMAN " + sName + "\nELF " + sName + "\n");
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
