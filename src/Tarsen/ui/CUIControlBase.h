// CUIControlBase.h — the base of every control of an interface panel: its id and rectangle
// (relative to its panel, doubled in double-size mode), its active and drawn-while-inactive
// state, the clip its panel allows for the next draw, its tooltip, and the virtual operations
// by which the panel and the manager drive it.
// Redraw pattern: Invalidate sets the render count to the application's render count under
// the manager's count lock; each draw lowers it by one; NeedsRender asks the panel to
// repaint the control while it is above 0. Render keeps the pattern and calls Draw, which
// each kind defines.
#pragma once
#include <atomic>

#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "sarnic/res/CResUI.h"

class CUIManager;
class CUIPanel;
class CVidMode;

// String references of a control without a tooltip, prefix or suffix; key-map entries of none.
constexpr DWORD CUICONTROL_NO_STRREF = 0xFFFFFFFF;
constexpr WORD CUICONTROL_NO_KEY = 0xFFFF;
// The cursor state while a tooltip is shown, and the ordinary one.
constexpr BYTE CUICONTROL_CURSOR_TOOLTIP = 101;
constexpr BYTE CUICONTROL_CURSOR_NORMAL = 4;
// The tooltip delay that means tooltips are off.
constexpr int CUICONTROL_TOOLTIPS_OFF = 0x7FFFFFFF;

class CUIControlBase {
public:
    // From a control record; asserts "controlInfo != NULL". The panel may be null for a
    // control made by code (its rectangle is then taken as it stands).
    CUIControlBase(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    // A control made by code without a record: an empty rectangle.
    CUIControlBase(CUIPanel* pPanel, DWORD nId);
    // A cursor still remembering this control as its tooltip's owner forgets it.
    virtual ~CUIControlBase();
    CUIControlBase(const CUIControlBase&) = delete;
    CUIControlBase& operator=(const CUIControlBase&) = delete;

    // Whether a record can make a control of this kind; the factory asks each kind before it
    // builds one, so that panel data never stops the program. The base needs the common part.
    static BOOL CheckRecord(const UI_CONTROL_INFO& info, CString& sReason);

    // Slots in the panels' calling order; coordinates are relative to the panel.
    virtual void SetActive(BYTE bActive) { m_bActive = bActive; }
    virtual BOOL IsOver(const POINT* pPoint) { return TRUE; }
    virtual void KillFocus() {}
    virtual void SetFocus() {}
    virtual void OnMouseMove(LONG x, LONG y) {}
    virtual BOOL OnLButtonDown(LONG x, LONG y) { return FALSE; }
    virtual void OnLButtonUp(LONG x, LONG y) {}
    virtual BOOL OnLButtonDblClk(LONG x, LONG y) { return FALSE; }
    virtual BOOL OnRButtonDown(LONG x, LONG y) { return FALSE; }
    virtual void OnRButtonUp(LONG x, LONG y) {}
    virtual void OnKeyDown(SHORT nKey) {}
    // Tooltip timing: shows the tooltip once the pointer rested on the control for the delay.
    virtual void OnMouseHover(BYTE bOver);
    virtual DWORD GetToolTipStrRef() { return m_nToolTip; }
    virtual DWORD GetToolTipPrefix() { return m_nToolTipPrefix; }
    virtual DWORD GetToolTipSuffix() { return m_nToolTipSuffix; }
    virtual void ResetToolTip() { m_bToolTipShown = FALSE; }
    // -1 also clears both key-map entries and the hot-key text.
    virtual void SetToolTip(DWORD nStrRef, DWORD nPrefix, DWORD nSuffix);
    virtual void SetToolTipHotKey(WORD nKeyMap1, WORD nKeyMap2, const CString& sHotKey);
    virtual void ShowToolTip();
    virtual void Invalidate();
    virtual void CancelInvalidate();
    // FALSE without drawing when the control is not drawn or has nothing pending and bForce
    // is FALSE; otherwise lowers a pending count and draws within the clip rectangle.
    virtual BOOL Render(BOOL bForce);
    virtual BOOL GetInactiveRender() { return m_bInactiveRender; }
    virtual void SetInactiveRender(BOOL bRender) { m_bInactiveRender = bRender; }
    virtual BOOL NeedsRender();

    // Asks for a hover call on every tick, hovered or not; the panel learns it has such a
    // control.
    void SetHoverEveryTick();
    // Active or drawn while inactive.
    BOOL IsShown() const { return m_bActive || m_bInactiveRender; }
    // The control's rectangle in screen coordinates (panel position plus its own), after the
    // owner's panel-rectangle hook.
    void GetScreenRect(RECT& rRect) const;
    // A point relative to the panel inside the rectangle, right and bottom edges included.
    BOOL IsInside(LONG x, LONG y) const;
    CUIManager* GetManager() const;
    // 2 in double-size mode, else 1: the pixel margins and offsets of every kind scale by it.
    int Scale() const;

    CUIPanel* m_pPanel; // the panel that owns the control
    DWORD m_nID = 0;
    LONG m_nX = 0, m_nY = 0, m_nWidth = 0, m_nHeight = 0;
    // Both are set by the update thread and read by the frame's drawing on the main thread.
    std::atomic<BYTE> m_bActive{1};
    BYTE m_bHoverAlways = 0;
    BYTE m_bWantsMouseMove = 0;
    RECT m_rClip{0, 0, 0, 0};
    std::atomic<BOOL> m_bInactiveRender{FALSE};
    BOOL m_bToolTipShown = FALSE;
    DWORD m_nToolTip = CUICONTROL_NO_STRREF;
    DWORD m_nToolTipPrefix = CUICONTROL_NO_STRREF;
    DWORD m_nToolTipSuffix = CUICONTROL_NO_STRREF;
    WORD m_nKeyMap1 = CUICONTROL_NO_KEY;
    WORD m_nKeyMap2 = CUICONTROL_NO_KEY;
    CString m_sHotKey;
    WORD m_nRenderCount = 0;

protected:
    // Draws the control limited to rClip (screen coordinates, already cut to the control);
    // the base draws nothing. FALSE when the back surface cannot be locked.
    virtual BOOL Draw(const RECT& rClip) { return TRUE; }
    // The current mode with its back surface locked to rClip, the lock's own clip (rClip moved to
    // the origin) and the control's corner in it; nullptr, nothing locked, without a mode or a lock.
    CVidMode* LockBackForDraw(const RECT& rClip, RECT& rLockClip, LONG& x, LONG& y) const;
    // Sets or clears the render count under the manager's count lock.
    void SetRenderCount(WORD nCount);
    // Lowers a pending render count by one under the count lock.
    void LowerRenderCount();
};
