// The connection screen's setting edits as drawn: the password edit shows a star for each
// character it holds and keeps the text itself; the other kinds show what was typed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Tarsen/ui/CUIControlEditConnectionSetting.h"
#include "support/EditFixture.h"
#include "support/VideoFixture.h"

namespace {

// Two edits in the edit tests' art: a password at (10, 10), a player name at (10, 50).
const char* const SETTING_PANELS = "panel 0 0 0 400 400\n"
                                   "edit 1 10 10 200 30 - EFRAME EFRAME ECARET 0 0 5 5 EDITFNT 32 0 0\n"
                                   "edit 2 10 50 200 30 - EFRAME EFRAME ECARET 0 0 5 5 EDITFNT 32 0 0\n";

} // namespace

TEST(CUIControlEditConnectionSetting, ThePasswordIsDrawnAsStars)
{
    CVideoFixture video(32);
    ASSERT_TRUE(video.Ok());
    CTarsenSarnic& app = GameApp(video);
    AddGameAndCursor(app);
    COverrideFolder folder(video.Folder().Path(), app.cDimm);
    bool bOk = folder.Add("SETTINGS.SNU", PanelFileBytes(SETTING_PANELS));
    for (const auto& file : EditArt())
        bOk = bOk && folder.Add(file.first, file.second);
    ASSERT_TRUE(bOk && folder.Load());
    CGameControlRowsScope rows({{"SETTINGS", 0, 0, 1, 1, &BuildGameControl<CUIControlEditConnectionSettingOf<1>>},
                                {"SETTINGS", 0, 0, 2, 2, &BuildGameControl<CUIControlEditConnectionSettingOf<2>>}});
    CEditScreen screen;
    CUIManager& manager = screen.m_cUIManager;
    manager.Load(&screen, CResRef("SETTINGS"), FALSE);
    ASSERT_TRUE(manager.m_bLoaded);
    auto* pPassword = dynamic_cast<CUIControlEdit*>(manager.GetPanel(0)->GetControl(1));
    auto* pName = dynamic_cast<CUIControlEdit*>(manager.GetPanel(0)->GetControl(2));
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
TEST(CUIControlEditConnectionSetting, ATypedNameReplacesTheRememberedOne)
{
    CVideoFixture video(32);
    ASSERT_TRUE(video.Ok());
    CTarsenSarnic& app = GameApp(video);
    AddGameAndCursor(app);
    COverrideFolder folder(video.Folder().Path(), app.cDimm);
    bool bOk = folder.Add("SETTINGS.SNU", PanelFileBytes(SETTING_PANELS));
    for (const auto& file : EditArt())
        bOk = bOk && folder.Add(file.first, file.second);
    ASSERT_TRUE(bOk && folder.Load());
    CGameControlRowsScope rows({{"SETTINGS", 0, 0, 1, 1, &BuildGameControl<CUIControlEditConnectionSettingOf<1>>},
                                {"SETTINGS", 0, 0, 2, 2, &BuildGameControl<CUIControlEditConnectionSettingOf<2>>}});
    CEditScreen screen;
    CUIManager& manager = screen.m_cUIManager;
    manager.Load(&screen, CResRef("SETTINGS"), FALSE);
    ASSERT_TRUE(manager.m_bLoaded);
    auto* pName = dynamic_cast<CUIControlEdit*>(manager.GetPanel(0)->GetControl(2));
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
