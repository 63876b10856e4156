// Arbitrary bytes read as a creature file; a creature that is built has the four pages of its
// record sheet written into a text display and its text export built in memory: the sheet reads
// what the file gave, never trusts it.
#include <cstddef>
#include <cstdint>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "support/TestWorld.h"
#include "support/UIFixture.h"

namespace {

struct CSheetWorld {
    CSheetWorld()
    {
        manager.m_bLoaded = TRUE;
        UI_PANEL_INFO panel{};
        panel.nWidth = panel.nHeight = 400;
        pPanel = manager.AddPanel(&panel);
        CUIRecord record("textdisplay 1 0 0 400 400 NORMAL - colors 0xFFFFFF 0x00C8FF 0");
        pText = new CUIControlTextDisplay(pPanel, record.Info());
        pPanel->AddControl(pText);
        world.App().m_pScreenCharacter = &screen;
        world.App().m_pActiveEngine = &screen;
    }
    CTestWorld world;
    CScreenCharacter screen;
    CUIManager manager;
    CUIPanel* pPanel = nullptr;
    CUIControlTextDisplay* pText = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CSheetWorld* s_pWorld = new CSheetWorld;
    BYTE nStatus = 0;
    CGameSprite* pSprite =
        CGameSprite::Create(pData, (DWORD)nSize, TRUE, 0, -1, 0, 0, 0xFFFFFF, 0, 0, 0, nStatus);
    if (pSprite == nullptr)
        return 0;
    CScreenCharacter& screen = s_pWorld->screen;
    CUIControlTextDisplay* pText = s_pWorld->pText;
    pText->RemoveAll();
    screen.UpdateGeneralPage(pText, *pSprite);
    pText->RemoveAll();
    screen.UpdateCombatPage(pText, *pSprite);
    pText->RemoveAll();
    screen.UpdateSkillsPage(pText, *pSprite);
    pText->RemoveAll();
    screen.UpdateStatisticsPage(pText, *pSprite);
    (void)screen.BuildExportText(*pSprite, (nSize & 1) != 0);
    CGameObject* pObject = nullptr;
    s_pWorld->world.Objects().Delete(pSprite->GetId(), CGameObjectArray::THREAD_ASYNCH, &pObject, -1);
    delete pSprite;
    return 0;
}
