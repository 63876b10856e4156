// CUIManager.h — the interface manager embedded in every screen: the screen's panels, the
// rectangle the screen last asked to repaint, and the tooltip state.
// m_csLock guards the panels' render state; the screens take it around work they share
// between their asynchronous and synchronous ticks.
#pragma once
#include <vector>

#include "platform/CCriticalSection.h"
#include "platform/WinTypes.h"

class CUIPanel;

class CUIManager {
public:
    CUIManager() = default;
    // Deletes every panel.
    ~CUIManager();
    CUIManager(const CUIManager&) = delete;
    CUIManager& operator=(const CUIManager&) = delete;

    // The manager takes the panel and counts as loaded from then on.
    void AddPanel(CUIPanel* pPanel);
    CUIPanel* GetPanel(DWORD nId) const;
    // That rectangle (null: everything) in every panel; nothing while not loaded.
    void InvalidateRect(const RECT* pRect);
    // The rectangle becomes the current one, the former current one the previous one, and
    // the union of both is kept.
    void SetUpdateRect(const RECT& rRect);
    // Drops the hover count and a forced tooltip; a forced tooltip's cursor state (101)
    // returns to the ordinary pointer (4).
    void KillToolTip();

    BOOL m_bLoaded = FALSE;
    RECT m_rUpdate{0, 0, 0, 0};
    RECT m_rPreviousUpdate{0, 0, 0, 0};
    RECT m_rUnionUpdate{0, 0, 0, 0};
    int m_nHoverCount = 0;
    BOOL m_bForcedToolTip = FALSE;
    CCriticalSection m_csLock;
    CCriticalSection m_csToolTip;

private:
    std::vector<CUIPanel*> m_aPanels;
};
