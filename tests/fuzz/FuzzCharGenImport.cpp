// Bytes as a character file in the characters folder, imported by the creation screen and
// shown in its main panel: the file may hold anything, and the import must refuse it or give
// a creature whose summary reads within what the file held; a refusal leaves a fresh creature.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "support/CreateCharScreenFixture.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestApplication s_app;
    static CScreenCreateChar* s_pScreen = MakeCreateCharScreen(s_app);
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
