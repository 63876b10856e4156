// The connection screen's setting edits as drawn: the password edit shows a star for each
// character it holds and keeps the text itself; the other kinds show what was typed.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Tarsen/screens/connection/CUIControlEditConnectionSetting.h"
#include "support/EditFixture.h"
#include "support/VideoFixture.h"

namespace {

// Two edits in the edit tests' art: a password at (10, 10), a player name at (10, 50).
const char* const SETTING_PANELS = "panel 0 0 0 400 400\n"
                                   "edit 1 10 10 200 30 - EFRAME EFRAME ECARET 0 0 5 5 EDITFNT 32 0 0\n"
                                   "edit 2 10 50 200 30 - EFRAME EFRAME ECARET 0 0 5 5 EDITFNT 32 0 0\n";

// The two edits on a screen whose key states the tests set, in a mode of 32 bits.
class CSettingEdits : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_video.Ok());
        CTarsenSarnic& app = GameApp(m_video);
        AddGameAndCursor(app);
        m_pFolder = std::make_unique<COverrideFolder>(m_video.Folder().Path(), app.cDimm);
        bool bOk = m_pFolder->Add("SETTINGS.SNU", PanelFileBytes(SETTING_PANELS));
        for (const auto& file : EditArt())
            bOk = bOk && m_pFolder->Add(file.first, file.second);
        ASSERT_TRUE(bOk && m_pFolder->Load());
        m_screen.m_cUIManager.Load(&m_screen, CResRef("SETTINGS"), FALSE);
        ASSERT_TRUE(m_screen.m_cUIManager.m_bLoaded);
    }
    CUIControlEdit* Edit(DWORD nId)
    {
        return dynamic_cast<CUIControlEdit*>(m_screen.m_cUIManager.GetPanel(0)->GetControl(nId));
    }

    CVideoFixture m_video{32};
    std::unique_ptr<COverrideFolder> m_pFolder;
    CGameControlRowsScope m_rows{{{"SETTINGS", 0, 0, 1, 1, &BuildGameControl<CUIControlEditConnectionSettingOf<1>>},
                                  {"SETTINGS", 0, 0, 2, 2, &BuildGameControl<CUIControlEditConnectionSettingOf<2>>}}};
    CEditScreen m_screen;
};

} // namespace

TEST_F(CSettingEdits, ThePasswordIsDrawnAsStars)
{
    CVideoFixture& video = m_video;
    CUIManager& manager = m_screen.m_cUIManager;
    auto* pPassword = Edit(1);
    auto* pName = Edit(2);
    ASSERT_TRUE(pPassword != nullptr && pName != nullptr);
    pPassword->SetText("a b");
    pName->SetText("a b");
    video.ClearBack();
    manager.InvalidateRect(nullptr);
    manager.Render();
    // Each edit's text starts 1 pixel inside its frame at (15, top + 5), in the middle of the
    // 18 rows it has: a glyph is 10 solid pixels, the blank 5 empty ones.
    auto lit = [&video](int x, int y) {
        return (video.Pixel(CVIDORV_SURFACE_BACK, x, y) & 0xFFFFFF) != EDIT_FRAME_COLOR;
    };
    struct Case {
        const char* pszName;
        int nTop;
        bool bBlankLit;
    };
    const Case aCases[] = {{"the password: three stars", 10, true}, {"the name: a, the blank, b", 50, false}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const int y = c.nTop + 5 + 1 + 9;
        EXPECT_TRUE(lit(15 + 1 + 5, y));               // the first glyph
        EXPECT_EQ(lit(15 + 1 + 12, y), c.bBlankLit);   // the blank, or the second star
        EXPECT_TRUE(lit(15 + 1 + (c.bBlankLit ? 25 : 20), y)); // the last glyph
    }
    EXPECT_STREQ(pPassword->GetText(), "a b");
}

// A remembered player name is offered whole each time the edit takes the keyboard: the first
// typed character replaces it, an editing key keeps it to edit.
TEST_F(CSettingEdits, ATypedNameReplacesTheRememberedOne)
{
    CUIManager& manager = m_screen.m_cUIManager;
    auto* pName = Edit(2);
    ASSERT_NE(pName, nullptr);
    const struct {
        const char* pszName;
        std::vector<SHORT> aKeys;
        const char* pszText;
    } aCases[] = {
        {"typed over", {'B', 'O'}, "bo"},
        {"an editing key first", {VK_BACK, 'X'}, "arix"},
        {"the caret moved first", {VK_HOME, 'X'}, "xaria"},
        {"nothing typed", {}, "aria"},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        pName->SetText("aria");
        manager.SetCapture(pName, CUIManager::KEYBOARD);
        for (SHORT nKey : c.aKeys)
            manager.OnKeyDown(nKey);
        EXPECT_EQ(std::string(pName->GetText().GetString()), c.pszText);
        manager.ReleaseCapture();
    }
}
