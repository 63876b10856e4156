// CUIManager.h — the interface manager embedded in every screen: it loads the screen's panel
// file into panels and controls, routes the screen's mouse and key events to them, runs the
// hover pass that times tooltips, and draws the panels over the screen, repainting only what
// changed.
// Locks: m_csLock (the render lock) is held while panels draw and while a button handles
// its release; m_csCount (the count lock) while any render count changes. The count lock is
// taken after the render lock, never the other way round. Input, hover and invalidation come
// from the update thread, Render from the main thread.
#pragma once
#include <vector>

#include "platform/CCriticalSection.h"
#include "platform/WinTypes.h"
#include "sarnic/res/CResRef.h"
#include "sarnic/res/CResUI.h"

class CEngine;
class CUIControlBase;
class CUIPanel;

class CUIManager {
public:
    // Capture kinds.
    static constexpr BYTE LEFT = 0;
    static constexpr BYTE RIGHT = 1;
    static constexpr BYTE KEYBOARD = 2;

    CUIManager() = default;
    // Deletes every panel.
    ~CUIManager();
    CUIManager(const CUIManager&) = delete;
    CUIManager& operator=(const CUIManager&) = delete;

    // Builds the panels of the panel file (type 1002) once. A file that cannot be demanded
    // leaves the manager unloaded, and every call then does nothing.
    void Load(CEngine* pOwner, const CResRef& resRef, BOOL bDoubleSize);
    void Unload();
    // When loaded and the record has a size: a new panel on top, without controls.
    CUIPanel* AddPanel(const UI_PANEL_INFO* pPanelInfo);
    // The first panel with the id; null when absent or not loaded.
    CUIPanel* GetPanel(DWORD nId) const;
    // Takes panel nId1 out and puts it directly after panel nId2.
    void MovePanelAfter(DWORD nId1, DWORD nId2);
    // Every panel moves to its loaded position plus the offset.
    void SetOffset(const POINT* pOffset);
    // The previous holder loses the focus; the control must not be null.
    void SetCapture(CUIControlBase* pControl, BYTE nKind);
    // Drops the capture; the holder loses the focus.
    void ReleaseCapture();

    // Screen coordinates.
    void OnMouseMove(const POINT& pt);
    void OnLButtonDown(const POINT& pt);
    void OnLButtonUp(const POINT& pt);
    void OnLButtonDblClk(const POINT& pt);
    void OnRButtonDown(const POINT& pt);
    void OnRButtonUp(const POINT& pt);
    // TRUE when the key went to the control holding the keyboard.
    BOOL OnKeyDown(SHORT nKey);
    // Once per update tick.
    void UpdateHover();
    // Hover count and a forced tooltip dropped; the cursor's tooltip control is reset and
    // forgotten and a tooltip cursor state (101) returns to the ordinary one (4).
    void KillToolTip();
    // The next hover pass shows the tooltip under the pointer, tooltips on or off.
    void ForceToolTip();
    // A pressed button holds hover until the pointer leaves it.
    void LockHover(DWORD nControlId);
    // The game's tooltip delay in hover passes; tooltips off without a game.
    int GetToolTipDelay() const;
    BOOL ToolTipsOn() const;

    // Main thread: every panel in list order, under the render lock.
    void Render();
    // Whether Render would draw anything now.
    BOOL NeedsRender();
    // Null: everything; nothing while not loaded.
    void InvalidateRect(const RECT* pRect);
    // The rectangle the owner repainted becomes the current one, the former current one the
    // previous one, and the union is their bounding box.
    void SetUpdateRect(const RECT& rRect);
    const std::vector<CUIPanel*>& GetPanels() const { return m_aPanels; }
    // The application's pointer position, screen coordinates.
    static POINT GetPointerPosition();

    BOOL m_bHidden = FALSE;
    BOOL m_bLoaded = FALSE;
    CResRef m_resRef;
    CEngine* m_pOwner = nullptr;
    CUIControlBase* m_pCapture = nullptr;
    int m_nHoverCount = 0;
    LONG m_nOwnerValue1 = 0; // kept for the world screen, not read here
    LONG m_nOwnerValue2 = 0;
    BYTE m_nCaptureKind = LEFT;
    BYTE m_bHoverUnlocked = 1;
    BOOL m_bDimInactive = TRUE;
    LONG m_nHoverLockedId = -1;
    CCriticalSection m_csLock;  // render lock
    CCriticalSection m_csCount; // count lock
    BOOL m_bForcedToolTip = FALSE;
    RECT m_rPreviousUpdate{0, 0, 0, 0};
    RECT m_rUpdate{0, 0, 0, 0};
    RECT m_rUnionUpdate{0, 0, 0, 0};
    BOOL m_bDoubleSize = FALSE;

private:
    // Panels last to first: the first whose press call takes the point ends the routing.
    template <class CALL> void RoutePress(const POINT& pt, CALL call);
    // FALSE while nothing is loaded or a mouse capture takes the press whole; otherwise a held
    // control gets the press first, in its panel's coordinates.
    bool PressCapture(const POINT& pt, BOOL (CUIControlBase::*pPress)(LONG, LONG));

    std::vector<CUIPanel*> m_aPanels;
};
