// CUIPanel.h — one panel of a screen: its id, its active flag and the controls it owns.
#pragma once
#include <vector>

#include "platform/WinTypes.h"

class CUIControlBase;
class CUIManager;

class CUIPanel {
public:
    CUIPanel(CUIManager* pManager, DWORD nId);
    ~CUIPanel();
    CUIPanel(const CUIPanel&) = delete;
    CUIPanel& operator=(const CUIPanel&) = delete;

    // The panel takes the control and deletes it with itself.
    void AddControl(CUIControlBase* pControl);
    // The control with that id, or null.
    CUIControlBase* GetControl(DWORD nId) const;
    // Every control is redrawn on the next render; a rectangle only narrows what the
    // renderer repaints, so every control is asked either way.
    void InvalidateRect(const RECT* pRect);

    CUIManager* m_pManager;
    DWORD m_nID;
    BOOL m_bActive = TRUE;

private:
    std::vector<CUIControlBase*> m_aControls;
};
