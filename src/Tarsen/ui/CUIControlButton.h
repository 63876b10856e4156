// CUIControlButton.h — the clickable control: one sequence of a cell with a normal, a pressed
// and a disabled frame, and an optional text in the "NORMAL" font. A click needs the press and
// the release both inside; the screens' buttons derive from it and act in OnLButtonClick and
// its kin.
#pragma once
#include <vector>

#include "Tarsen/ui/CUIControlBase.h"
#include "sarnic/res/CResRef.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidFont.h"

class CVidMode;

constexpr DWORD CUICONTROLBUTTON_RECORD_BYTES = 32;
// Mouse buttons a button takes.
constexpr BYTE CUICONTROLBUTTON_LEFT = 0x01;
constexpr BYTE CUICONTROLBUTTON_RIGHT = 0x02;
// Text flags of the record.
constexpr BYTE CUICONTROLBUTTON_TEXT_LEFT = 0x01;
constexpr BYTE CUICONTROLBUTTON_TEXT_RIGHT = 0x02;
constexpr BYTE CUICONTROLBUTTON_TEXT_TOP = 0x04;
constexpr BYTE CUICONTROLBUTTON_TEXT_BOTTOM = 0x08;
constexpr BYTE CUICONTROLBUTTON_TEXT_ANCHOR = 0x10;
constexpr BYTE CUICONTROLBUTTON_TEXT_AS_GIVEN = 0x20;
constexpr BYTE CUICONTROLBUTTON_TEXT_ONE_LINE = 0x40;

class CUIControlButton : public CUIControlBase {
public:
    // Asserts "panel != NULL && controlInfo != NULL"; the factory checked the record.
    CUIControlButton(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo, BYTE nMouseButtons);
    CUIControlButton(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
    {
    }
    ~CUIControlButton() override = default;

    // A button record is 32 bytes.
    static BOOL CheckRecord(const UI_CONTROL_INFO& info, CString& sReason);

    void KillFocus() override;
    void OnMouseMove(LONG x, LONG y) override;
    BOOL OnLButtonDown(LONG x, LONG y) override;
    void OnLButtonUp(LONG x, LONG y) override;
    BOOL OnLButtonDblClk(LONG x, LONG y) override;
    BOOL OnRButtonDown(LONG x, LONG y) override;
    void OnRButtonUp(LONG x, LONG y) override;

    virtual void OnLButtonClick(LONG x, LONG y) {}
    virtual void OnLButtonDoubleClick(LONG x, LONG y) {}
    virtual void OnRButtonClick(LONG x, LONG y) {}
    // A text without capitals is shown in capitals (unless the record says as given), wrapped
    // into the button.
    virtual void SetText(const CString& sText);

    // Disabled buttons are drawn (their disabled frame, grey text) and take no input.
    void SetEnabled(BOOL bEnabled);
    void SetUsable(BOOL bUsable);
    // The frame shown: normal, pressed or disabled.
    void ShowFrame(WORD nFrame);
    int GetLinesUsed() const { return m_nLinesUsed; }
    const CString& GetLine(int n) const { return m_aText[(size_t)n]; }

    CVidCell m_cCell;
    WORD m_nNormalFrame = 0, m_nPressedFrame = 0, m_nDisabledFrame = 0;
    BOOL m_bPressed = FALSE;
    BYTE m_nMouseButtons = CUICONTROLBUTTON_LEFT;
    CVidFont m_font;
    LONG m_nPressedShiftX = 1, m_nPressedShiftY = 2;
    BOOL m_bEnabled = TRUE;
    BOOL m_bGrey = FALSE;
    BOOL m_bUsable = TRUE;
    WORD m_nWrap = 0x100;
    BYTE m_nMaxLines = 1;
    BYTE m_nTextFlags = 0;
    LONG m_nAnchorX = 0, m_nAnchorY = 0;
    BOOL m_bPressSound = TRUE;
    CString m_sText; // the text as given

protected:
    // The icon drawn over the whole control moved by shift, at the manager's size, with nCount
    // on it when not 0.
    void DrawIcon(const RECT& rClip, const CResRef& icon, WORD nCount, POINT shift = {0, 0});
    BOOL Draw(const RECT& rClip) override;
    // The frame to show while not pressed: the disabled one or the normal one.
    virtual WORD RestingFrame() const;
    // The interface sound of a press; subclasses and tests hear it here.
    virtual void PlayPressSound(const CResRef& sound);
    // The press shared by both mouse buttons.
    BOOL Press(BYTE nButton, BYTE nCaptureKind, const CResRef& sound, BOOL bSound);
    // The lines drawn into the locked back surface, the control's corner at (x, y) of it.
    void DrawText(CVidMode* pMode, LONG x, LONG y, const RECT& rLockClip);

    std::vector<CString> m_aText;
    int m_nLinesUsed = 0;
    BOOL m_bReportedDraw = FALSE; // a frame that cannot be drawn is reported once
};
