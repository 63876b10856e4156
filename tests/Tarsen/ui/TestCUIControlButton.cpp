// Buttons: their text, presses and clicks, auto-repeat, toggles and the disabled state.
#include <gtest/gtest.h>

#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlButtonAutoRepeat.h"
#include "Tarsen/ui/CUIControlButtonToggle.h"
#include "support/GameControlRows.h"
#include "platform/System.h"
#include "support/UIFixture.h"

namespace {

// Counts its sounds and clicks instead of playing them.
template <class T> class CCounting : public T {
public:
    using T::T;
    // The base version is not called, so no sound resource is needed.
    void PlayPressSound(const CResRef& sound) override { ++m_nSounds; }
    // The click is passed on after counting, since a toggle changes its selection there.
    void OnLButtonClick(LONG x, LONG y) override
    {
        ++m_nClicks;
        T::OnLButtonClick(x, y);
    }
    int m_nSounds = 0;
    int m_nClicks = 0;
};

class CRepeating : public CCounting<CUIControlButtonAutoRepeat> {
public:
    using CCounting<CUIControlButtonAutoRepeat>::CCounting;
    void OnAutoRepeat() override { ++m_nRepeats; }
    int m_nRepeats = 0;
};

class CRightOnly : public CCounting<CUIControlButton> {
public:
    // The button mask is fixed here because the rows build their controls from a panel and a
    // record alone.
    CRightOnly(CUIPanel* pPanel, const UI_CONTROL_INFO* pInfo)
        : CCounting<CUIControlButton>(pPanel, pInfo, CUICONTROLBUTTON_RIGHT)
    {
    }
};

// Button 0 plain, 1 right-only over recording control 9, 2 auto-repeat, 3 a toggle, 4 with
// its text as given.
const char* const BUTTON_PANELS = R"(
panel 0 0 0 400 100
button 0 10 10 50 30 BUTTON 0 0 1 3
button 1 70 10 50 30 BUTTON 0 0 1 3
control 9 70 10 50 30 0
button 2 130 10 50 30 BUTTON 0 0 1 3
button 3 190 10 50 30 BUTTON 0 0 1 3
button 4 250 10 80 30 BUTTON 0 0 1 3 text 0x20
)";

class CUIControlButtonTest : public CUIFolderTest {
protected:
    // Font and panel file are both written before LoadKey, and the manager loads last, when the
    // rows can already supply the test classes.
    void SetUp() override
    {
        CUIFolderTest::SetUp();
        WriteNormalFont();
        Write("BUTTONS.SNU", PanelFileBytes(BUTTON_PANELS));
        LoadKey();
        m_manager.Load(nullptr, CResRef("BUTTONS"), FALSE);
        ASSERT_TRUE(m_manager.m_bLoaded);
    }
    // Gives null when the control was built as another class, so a wrong row shows up at the first
    // use of the result.
    template <class T> T* Get(DWORD nId) { return dynamic_cast<T*>(m_manager.GetPanel(0)->GetControl(nId)); }
    void Press(LONG x, LONG y) { m_manager.OnLButtonDown(POINT{x, y}); }
    void Move(LONG x, LONG y) { m_manager.OnMouseMove(POINT{x, y}); }
    void Release(LONG x, LONG y) { m_manager.OnLButtonUp(POINT{x, y}); }

    // Each id has a row of its own, since the tests need different classes side by side. Button 4
    // has the same class as button 0 and differs only in its record's text flag.
    CGameControlRowsScope m_rows{{{"BUTTONS", 0, 0, 0, 0, &BuildGameControl<CCounting<CUIControlButton>>},
                                  {"BUTTONS", 0, 0, 1, 1, &BuildGameControl<CRightOnly>},
                                  {"BUTTONS", 0, 0, 2, 2, &BuildGameControl<CRepeating>},
                                  {"BUTTONS", 0, 0, 3, 3, &BuildGameControl<CCounting<CUIControlButtonToggle>>},
                                  {"BUTTONS", 0, 0, 4, 4, &BuildGameControl<CCounting<CUIControlButton>>},
                                  {"BUTTONS", 0, 0, 9, 9, &BuildGameControl<CRecordingControl>}}};
    CUIManager m_manager;
};

TEST_F(CUIControlButtonTest, ShowsTextsWithoutCapitalsInCapitals)
{
    struct Case {
        const char* pszName;
        DWORD nButton;
        const char* pszText;
        const char* pszShown;
    };
    const Case aCases[] = {
        {"no capitals", 0, "open", "OPEN"},
        {"a capital keeps the text", 0, "Open", "Open"},
        {"digits and marks alone", 0, "1-2", "1-2"},
        {"as given with flag 0x20", 4, "open", "open"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CUIControlButton* pButton = Get<CUIControlButton>(c.nButton);
        pButton->SetText(c.pszText);
        // The line count is asserted first because GetLine(0) needs a line to read.
        ASSERT_EQ(pButton->GetLinesUsed(), 1);
        EXPECT_STREQ(pButton->GetLine(0), c.pszShown);
    }
    // A double-byte pair whose trail byte looks like a letter is left alone.
    m_app.App().m_bDoubleByte = 1;
    SetActiveCodePage(932);
    CUIControlButton* pButton = Get<CUIControlButton>(0);
    // In code page 932 the byte 0x82 leads a pair, and its trail byte 0x61 equals an ASCII "a".
    // Capitalising byte by byte would turn it into 0x41 and break the pair; only the single "x"
    // after it may change.
    pButton->SetText("\x82\x61x");
    EXPECT_STREQ(pButton->GetLine(0), "\x82\x61X");
    // Code page and double-byte flag go back together, so the empty text below is handled with
    // single-byte settings again.
    SetActiveCodePage(1252);
    m_app.App().m_bDoubleByte = 0;
    pButton->SetText("");
    EXPECT_EQ(pButton->GetLinesUsed(), 0);
}

TEST_F(CUIControlButtonTest, ClicksNeedPressAndReleaseInside)
{
    auto* pButton = Get<CCounting<CUIControlButton>>(0);
    // Button 0 covers x 10 to 59 and y 10 to 39. The press takes the mouse capture, which is why
    // the moves outside below still reach the button.
    Press(20, 20);
    EXPECT_TRUE(pButton->m_bPressed);
    EXPECT_EQ(m_manager.m_pCapture, pButton);
    EXPECT_EQ(pButton->m_cCell.m_nCurrentFrame, 1);
    // (100, 90) lies on no button. The press shows as undone, but the capture stays until the
    // release.
    Move(100, 90);
    EXPECT_FALSE(pButton->m_bPressed);
    EXPECT_EQ(pButton->m_cCell.m_nCurrentFrame, 0);
    Move(20, 20); // back in while held: pressed and sounding again
    EXPECT_TRUE(pButton->m_bPressed);
    Release(20, 20);
    // One sound for the press and one for coming back in; the release adds the single click and no
    // sound.
    EXPECT_EQ(pButton->m_nSounds, 2);
    EXPECT_EQ(pButton->m_nClicks, 1);
    EXPECT_EQ(m_manager.m_pCapture, nullptr);

    Press(20, 20);
    Move(100, 90);
    Release(100, 90); // outside: no click
    EXPECT_EQ(pButton->m_nClicks, 1);
    EXPECT_EQ(pButton->m_cCell.m_nCurrentFrame, 0);
}

TEST_F(CUIControlButtonTest, ARightOnlyButtonLetsALeftPressThrough)
{
    auto* pButton = Get<CRightOnly>(1);
    // Button 1 and control 9 have the same rectangle, so the point hits both. The button refuses
    // the left press without swallowing it, and the control beneath records it.
    Press(80, 20);
    EXPECT_FALSE(pButton->m_bPressed);
    EXPECT_EQ(UICalls(), std::vector<std::string>{"9 LDown"});
    m_manager.OnRButtonDown(POINT{80, 20});
    EXPECT_TRUE(pButton->m_bPressed);
    EXPECT_EQ(pButton->m_nSounds, 1); // the right press always sounds
}

TEST_F(CUIControlButtonTest, AutoRepeatFiresAtThePressAndFromThe20thPass)
{
    auto* pButton = Get<CRepeating>(2);
    SetPointer(140, 20);
    Press(140, 20);
    EXPECT_EQ(pButton->m_nRepeats, 1);
    SetPointer(390, 90); // held outside: it goes on
    // The press fired once. Of the 25 passes, numbers 20 to 25 fire once each, which makes 1 + 6 =
    // 7.
    for (int i = 0; i < 25; ++i)
        m_manager.UpdateHover();
    EXPECT_EQ(pButton->m_nRepeats, 7);
    Release(390, 90);
    // Without the release this pass would be the 26th and bring the count to 8.
    m_manager.UpdateHover();
    EXPECT_EQ(pButton->m_nRepeats, 7);
}

TEST_F(CUIControlButtonTest, TogglesShowFrame2WhenSelectedAndDisabledButtonsTakeNothing)
{
    auto* pToggle = Get<CCounting<CUIControlButtonToggle>>(3);
    Press(200, 20);
    Release(200, 20);
    EXPECT_TRUE(pToggle->m_bSelected);
    // Render is called directly and not through the manager, so the test sets the clip rectangle
    // itself.
    pToggle->m_rClip = RECT{0, 0, 800, 600};
    pToggle->Render(TRUE);
    // The record lists only frames 0, 1 and 3; frame 2 is the toggle's own choice for its selected
    // state.
    EXPECT_EQ(pToggle->m_cCell.m_nCurrentFrame, 2);

    auto* pButton = Get<CCounting<CUIControlButton>>(0);
    pButton->SetEnabled(FALSE);
    // Disabling sets the frame at once, without a render: 3 is the last number of the button's
    // record.
    EXPECT_EQ(pButton->m_cCell.m_nCurrentFrame, 3);
    EXPECT_TRUE(pButton->IsShown()); // still drawn
    Press(20, 20);
    Release(20, 20);
    EXPECT_EQ(pButton->m_nSounds, 0);
    EXPECT_EQ(pButton->m_nClicks, 0);
    // Enabling restores frame 0, and the clicks tried while disabled leave nothing behind.
    pButton->SetEnabled(TRUE);
    EXPECT_EQ(pButton->m_cCell.m_nCurrentFrame, 0);
}

} // namespace
