// Bytes split into "Skills", "Feats", "SplAutoP" and a wizard master list (as "ListSpll" rows),
// then the resets and updates of the skill, feat, learn and book pop-ups and the automatic choice
// over them: table cells a creature cannot hold, ids past the lists and spells that are not there
// end in a refusal or a skip, never in an assertion or a hang.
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
    COrvGame& game = *static_cast<CTarsenSarnic&>(s_app.App()).GetObjectGame();
    const std::vector<std::string> aParts = SplitFuzzInput(pData, nSize, 4);
    ParseRuleTable(game, CRuleTables::TABLE_SKILLS, aParts[0]);
    ParseRuleTable(game, CRuleTables::TABLE_FEATS, aParts[1]);
    ParseRuleTable(game, CRuleTables::TABLE_SPLAUTOP, aParts[2]);
    C2daTable list;
    list.ParseText(CString(aParts[3].c_str(), (int)aParts[3].size()), "FUZZ");
    const int nWizard = COrvGame::GetSpellCasterIndex(11);
    game.m_aCasterSpellLevels[nWizard] = CSpellLevelTable();
    // A row's index is its place in the spell index, which the same rows make.
    game.m_spells.Load(list, 7);
    game.BuildSpellLevelTable(&game.m_aCasterSpellLevels[nWizard], list, 6, 7, nullptr);
    s_pScreen->StartCreation(-1, CSCREENCREATECHAR_MODE_FILE);
    CGameObject* pObject = nullptr;
    const LONG nId = s_pScreen->GetSpriteId();
    if (game.GetObjectArray().GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) ==
        CGameObjectArray::SUCCESS) {
        auto& sprite = *static_cast<CGameSprite*>(pObject);
        const BYTE nClass = nSize > 0 ? (BYTE)(pData[0] % 11 + 1) : 11;
        sprite.m_typeAI.m_nRace = nSize > 1 ? (BYTE)(pData[1] % 7 + 1) : 1;
        sprite.m_typeAI.m_nClass = nClass;
        sprite.m_typeAI.m_dwClassMask = 1u << (nClass - 1);
        sprite.SetBaseClassLevel(nClass, 1);
        sprite.m_derivedStats.SetClassLevel(nClass, 1);
        CScreenCreateChar::SetCreatureKit(sprite, nSize > 2 ? 0x40u << (pData[2] % 9) : 0x4000);
        for (DWORD nPopup : {CSCREENCREATECHAR_POPUP_SKILLS, CSCREENCREATECHAR_POPUP_FEATS})
            s_pScreen->SummonPopup(nPopup, sprite);
        for (int nRow = 0; nRow < CSCREENCREATECHAR_LIST_ROWS; ++nRow)
            s_pScreen->GetFeatPip(36 + 5 * (DWORD)nRow);
        if (nClass == 11 || nClass == 10)
            s_pScreen->SummonPopup(CSCREENCREATECHAR_POPUP_LEARN_SPELLS, sprite);
        game.GetObjectArray().FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        // The steps and the automatic choice take the creature themselves.
        for (DWORD nStep = 14; nStep <= 35; ++nStep)
            s_pScreen->OnSkillStep(nStep);
        if (nClass == 11 || nClass == 10) {
            s_pScreen->AutoPickSpells();
            if (game.GetObjectArray().GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) ==
                CGameObjectArray::SUCCESS) {
                s_pScreen->SummonPopup(CSCREENCREATECHAR_POPUP_WIZARD_BOOK, *static_cast<CGameSprite*>(pObject));
                game.GetObjectArray().FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
            }
        }
    }
    while (!s_pScreen->GetPopups().empty())
        s_pScreen->OnPopupCancel();
    s_pScreen->DeleteCharacter();
    return 0;
}
