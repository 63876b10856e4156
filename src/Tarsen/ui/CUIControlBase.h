// CUIControlBase.h — the base of every control of an interface panel.
// For now it carries what the screens and the text helpers use: the control's id, its
// panel, the active and draw-when-inactive flags and the request to be redrawn.
#pragma once
#include "platform/WinTypes.h"

class CUIPanel;

class CUIControlBase {
public:
    CUIControlBase(CUIPanel* pPanel, DWORD nId);
    virtual ~CUIControlBase() = default;
    CUIControlBase(const CUIControlBase&) = delete;
    CUIControlBase& operator=(const CUIControlBase&) = delete;

    // Asks for a redraw on the next render; takes the interface manager's lock.
    virtual void InvalidateRect();
    // Inactive controls take no input.
    void SetActive(BOOL bActive) { m_bActive = bActive; }
    void SetInactiveRender(BOOL bRender) { m_bInactiveRender = bRender; }

    CUIPanel* m_pPanel; // the panel that owns the control
    DWORD m_nID;
    BOOL m_bActive = TRUE;
    BOOL m_bInactiveRender = FALSE;
    BOOL m_bNeedRender = TRUE;
};
