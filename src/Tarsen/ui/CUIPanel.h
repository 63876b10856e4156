// CUIPanel.h — one panel of a screen: a rectangle in screen coordinates with an optional
// background mosaic and the controls it owns, in record order. It routes the manager's
// input to its controls, repaints what changed and, while deactivated, is drawn dimmed.
#pragma once
#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "sarnic/res/CResUI.h"
#include "sarnic/video/CVidMosaic.h"

class CUIControlBase;
class CUIManager;
class CVidFont;

// Panel flags of the record.
constexpr WORD CUIPANEL_NO_DIM = 0x0001; // activating it leaves the other panels undimmed

class CUIPanel {
public:
    // Asserts "manager != NULL && panelInfo != NULL".
    CUIPanel(CUIManager* pManager, const UI_PANEL_INFO* pPanelInfo);
    // Deletes every control, then the background.
    ~CUIPanel();
    CUIPanel(const CUIPanel&) = delete;
    CUIPanel& operator=(const CUIPanel&) = delete;

    // Asks the control factory for the record's control and keeps it when one comes back;
    // asserts "controlInfo != NULL".
    void AddControl(const UI_CONTROL_INFO* pControlInfo);
    // Takes a control made by code; the panel deletes it with itself.
    void AddControl(CUIControlBase* pControl);
    // The first control with the id is deleted (a capture it holds is dropped first);
    // FALSE when none has it.
    BOOL RemoveControl(DWORD nId);
    // The first control with that id, or null.
    CUIControlBase* GetControl(DWORD nId) const;
    const std::vector<CUIControlBase*>& GetControls() const { return m_aControls; }
    // The control with that id shown (active and drawn) or hidden (neither); nothing when absent.
    void ShowControl(DWORD nId, BOOL bShow);
    // The button with that id enabled or disabled; nothing when there is no such button.
    void EnableButton(DWORD nId, BOOL bEnable);
    // The control with that id drawn again; nothing when absent.
    void InvalidateControl(DWORD nId);
    // The label with that id given the text (cut past 4095 characters); nothing when there
    // is no such label.
    void SetLabelText(DWORD nId, const CString& sText);

    // Deactivated panels stay visible (dimmed) and take no input.
    void SetActive(BOOL bActive);
    // Shows and hides: no redraw, not hit, not drawn unless drawn while inactive.
    void SetEnabled(BOOL bEnabled);
    void SetInactiveRender(BOOL bRender);
    // Shows another mosaic behind the controls (the day and night pictures of a screen).
    void SetBackgroundMosaic(const CResRef& mosaic);
    BOOL EnableDimming();
    BOOL RestoreDimming();
    BOOL IsShown() const { return m_bActive || m_bInactiveRender; }

    // Null: everything. Screen coordinates, cut to the panel.
    void InvalidateRect(const RECT* pRect);
    // Repaints the dirty region; main thread, under the manager's render lock.
    void Render();
    // The screen rectangle Render would repaint now, empty when it would draw nothing.
    RECT RenderRegion();
    // Darkens every other pixel of the screen rectangle (OpenGL: half black).
    void RenderDimmed(const RECT& rRect);

    // The panel's screen rectangle after the owner's hook; right and bottom edges excluded.
    void GetScreenRect(RECT& rRect) const;
    BOOL IsPointInside(const POINT* pPoint) const;
    // Hover calls to the controls; the id of the last control under the pointer, or -1.
    LONG HoverTest();
    void OnMouseMove(const POINT& pt);
    BOOL OnLButtonDown(const POINT& pt);
    BOOL OnLButtonDblClk(const POINT& pt);
    BOOL OnRButtonDown(const POINT& pt);

    CUIManager* m_pManager;
    DWORD m_nID;
    LONG m_nX, m_nY;   // current screen position
    LONG m_nX0, m_nY0; // as loaded
    LONG m_nWidth, m_nHeight;
    WORD m_wFlags;
    CVidMosaic m_cBackground;
    WORD m_nRenderCount = 0;
    BOOL m_bActive = TRUE;
    RECT m_rDirty{0, 0, 0, 0};
    BYTE m_bHasHoverAlways = 0;
    BYTE m_bHasMouseMove = 0;
    BOOL m_bInactiveRender = FALSE;
    BOOL m_bEnabled = TRUE;
    BOOL m_bSavedNoDim = FALSE;
    // The input method's composition shows here, in the font of the edit that opened it.
    RECT m_rComposition{0, 0, 0, 0};
    CVidFont* m_pCompositionFont = nullptr;
    CString m_sCompositionShown;

private:
    // The first active control that takes a press at pt (panel-relative) through call.
    template <class CALL> BOOL OfferPress(const POINT& pt, CALL call);
    // The composition text inside m_rComposition, where it meets the repainted region.
    void RenderComposition(const RECT& rRegion);

    std::vector<CUIControlBase*> m_aControls;
    BOOL m_bHasBackground = FALSE;
};
