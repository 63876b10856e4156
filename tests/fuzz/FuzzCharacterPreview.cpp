// Bytes as a character file, summarised by the creation screen's import preview: once from
// memory, and every other input also from the characters folder through a temporary key. The
// file may hold anything; the preview prints a summary of what it held or string 39695.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "support/CreateCharScreenFixture.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestApplication s_app;
    static CScreenCreateChar* s_pScreen = MakeCreateCharScreen(s_app);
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
