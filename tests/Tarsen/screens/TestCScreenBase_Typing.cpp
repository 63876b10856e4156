// Typing into an edit on every screen that has one: the input poll gives a screen Shift and
// Caps Lock while an edit holds its keyboard, whatever the screen takes otherwise, so capitals
// and shifted punctuation stay as typed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/screens/inventory/CScreenInventory.h"
#include "Tarsen/screens/journal/CScreenJournal.h"
#include "Tarsen/screens/map/CScreenMap.h"
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"
#include "Tarsen/screens/save/CScreenSave.h"
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/screens/worldmap/CScreenWorldMap.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "Tarsen/ui/CUIControlEditMultiLine.h"
#include "support/EditFixture.h"
#include "support/EveryScreen.h"

namespace {

// The keys of "ABC: Def" as a person types them, Shift held for the capitals and the colon.
const struct {
    SHORT nKey;
    BOOL bShift;
} TYPED_KEYS[] = {{'A', TRUE}, {'B', TRUE}, {'C', TRUE}, {0xBA, TRUE}, {' ', FALSE},
                  {'D', TRUE}, {'E', FALSE}, {'F', FALSE}};

class CScreenTypingTest : public CEditTest {};

} // namespace

TEST_F(CScreenTypingTest, EveryScreenWithAnEditKeepsShiftedKeys)
{
    const struct {
        const char* pszPanelFile; // the screen's panel file, as the control table names it
        std::function<CScreenBase*()> fnMake;
    } aScreens[] = {
        {"GUISAVE", [] { return new CScreenSave; }},
        {"GUICONN", [] { return new CScreenConnection; }},
        {"GUIMP", [] { return new CScreenMultiPlayer; }},
        {"GUISP", [] { return new CScreenSinglePlayer; }},
        {"GUIW", [] { return new CScreenWorld; }},
        {"GUISTORE", [] { return new CScreenStore; }},
        {"GUIJRNL", [] { return new CScreenJournal; }},
        {"GUIINV", [] { return new CScreenInventory; }},
        {"GUIREC", [] { return new CScreenCharacter; }},
        {"GUIMAP", [] { return new CScreenMap; }},
        {"GUIWMAP", [] { return new CScreenWorldMap; }},
        {"GUICG", [] { return new CScreenCreateChar; }},
    };
    // Every screen whose panels hold an edit is in the table.
    std::set<std::string> asCovered;
    for (const auto& screen : aScreens)
        asCovered.insert(screen.pszPanelFile);
    {
        CEveryScreen screens(App());
        int nTables = 0;
        const CGameControlTable* pTables = GetGameControlTables(nTables);
        for (int t = 0; t < nTables; ++t)
            for (int i = 0; i < pTables[t].nRows; ++i) {
                const CGameControlRow& row = pTables[t].pRows[i];
                if (row.pfnBuild == RefuseGameControl)
                    continue;
                CUIManager manager;
                manager.m_resRef = CResRef(row.pszPanelFile);
                UI_PANEL_INFO info{};
                info.nId = row.nFirstPanel;
                CUIPanel panel(&manager, &info);
                const std::string sId = std::to_string(row.nFirstControl);
                for (const std::string& sRecord :
                     {"edit " + sId + " 0 0 100 20 - EDIT EDIT CARET 0 0 2 2 NORMAL 32 0 0",
                      "multiline-edit " + sId + " 0 0 100 100 CARET 0 0 2 2 NORMAL 0 0 scrollbar 3"}) {
                    CUIRecord record(sRecord);
                    testing::internal::CaptureStderr();
                    std::unique_ptr<CUIControlBase> pControl(row.pfnBuild(&panel, record.Info()));
                    testing::internal::GetCapturedStderr();
                    if (dynamic_cast<CUIControlEdit*>(pControl.get()) != nullptr ||
                        dynamic_cast<CUIControlEditMultiLine*>(pControl.get()) != nullptr)
                        EXPECT_EQ(asCovered.count(row.pszPanelFile), 1u)
                            << row.pszPanelFile << " panel " << row.nFirstPanel << " control " << row.nFirstControl;
                }
            }
    }
    for (const auto& entry : aScreens) {
        SCOPED_TRACE(entry.pszPanelFile);
        std::unique_ptr<CScreenBase> pScreen(entry.fnMake());
        pScreen->m_cUIManager.Load(pScreen.get(), CResRef("EDITS"), FALSE);
        ASSERT_TRUE(pScreen->m_cUIManager.m_bLoaded);
        auto* pEdit = dynamic_cast<CUIControlEdit*>(pScreen->m_cUIManager.GetPanel(0)->GetControl(EDIT_CHAT));
        ASSERT_NE(pEdit, nullptr);
        pScreen->m_cUIManager.SetCapture(pEdit, CUIManager::KEYBOARD);
        for (const auto& key : TYPED_KEYS) {
            // As the input poll does before each key: the modifiers the screen asks for.
            if (pScreen->WantsShiftKey())
                pScreen->SetShiftKeyState(key.bShift);
            if (pScreen->WantsCapsLock())
                pScreen->SetCapsLockState(FALSE);
            pScreen->m_cUIManager.OnKeyDown(key.nKey);
        }
        EXPECT_EQ(std::string(pEdit->GetText().GetString()), "ABC: Def");
        // With the edit let go, the screen takes only its own keys again.
        pScreen->m_cUIManager.ReleaseCapture();
        EXPECT_EQ(pScreen->WantsShiftKey(), (pScreen->KeysTaken() & CSCREENBASE_KEY_SHIFT) != 0);
    }
}
