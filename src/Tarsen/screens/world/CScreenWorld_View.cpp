// The world screen's viewport and interface hiding, and the chat edits of its bottom panels.
// The viewport is an override rectangle with a countdown: the per-tick update applies it to
// every loaded area while the countdown runs, so a change reaches areas loaded meanwhile.
// Hiding saves the viewport, gives the area the full screen and shifts its view so that the
// picture stays where it was; the world clock's stops and starts show and re-hide it.
#include "Tarsen/screens/world/CScreenWorld.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr int VIEW_DEFAULT_RECT = 2;                        // the layout's default viewport
// The last entry of g_rViewportLayout is the full screen; HideInterface takes its target rectangle
// from here.
constexpr int VIEW_FULL_SCREEN_RECT = VIEWPORT_LAYOUT_RECTS - 1;
constexpr DWORD VIEW_STATE_END = 0x142;
constexpr DWORD VIEW_STATE_OTHER_DIALOG = 0x182;
constexpr DWORD VIEW_STATE_OWN_DIALOG = 0x502;
constexpr DWORD VIEW_GOLD_LABEL = 0x10000009;
constexpr DWORD VIEW_CONTAINER_GOLD_LABEL = 0x10000036;
constexpr DWORD VIEW_CHAT_EDIT = 5;         // of panels 19 and 21
constexpr DWORD VIEW_COMMAND_CHAT_EDIT = 3; // of panel 22

COrvGame* ViewGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

// An area that exists but has not finished loading counts as none, so callers need no check of
// their own before they use its viewport.
CGameArea* ViewVisibleArea()
{
    COrvGame* pGame = ViewGame();
    CGameArea* pArea = pGame != nullptr ? pGame->GetVisibleArea() : nullptr;
    return pArea != nullptr && pArea->m_bLoaded ? pArea : nullptr;
}

DWORD ViewInterfaceState()
{
    COrvGame* pGame = ViewGame();
    return pGame != nullptr ? pGame->m_nInteractionMode : 0;
}

} // namespace

void CScreenWorld::GetViewportRect(RECT& rViewport) const
{
    // A change still counting down wins over the area's own rectangle, which may not have it yet.
    // Code that reads the viewport straight after SetViewportRect therefore gets the new one.
    if (m_nViewportCountdown != 0) {
        rViewport = m_rViewport;
        return;
    }
    if (CGameArea* pArea = ViewVisibleArea()) {
        rViewport = pArea->m_cViewport.GetViewportRect();
        return;
    }
    rViewport = g_rViewportLayout[VIEW_DEFAULT_RECT];
}

void CScreenWorld::SetViewportRect(LONG nLeft, LONG nTop, LONG nRight, LONG nBottom, BOOL bForce)
{
    m_rViewport = RECT{nLeft, nTop, nRight, nBottom};
    // Any non-zero count makes the override current. A second call before the count runs out
    // replaces the rectangle and the force flag and starts again from 2.
    m_nViewportCountdown = 2;
    m_bViewportForce = bForce;
}

void CScreenWorld::HideInterface()
{
    // A second hide would save the full screen over the saved viewport, and the panels' viewport
    // could not be restored.
    if (m_cUIManager.m_bHidden)
        return;
    // Saved before SetViewportRect, because from then on GetViewportRect answers with the
    // full-screen rectangle.
    GetViewportRect(m_rSavedViewport);
    const RECT& rFull = g_rViewportLayout[VIEW_FULL_SCREEN_RECT];
    SetViewportRect(rFull.left, rFull.top, rFull.right, rFull.bottom, FALSE);
    if (CGameArea* pArea = ViewVisibleArea()) {
        LONG x = 0, y = 0;
        pArea->m_cViewport.GetViewPosition(x, y);
        // The view moves by the distance between the two top left corners. With a saved left edge
        // of 100, a full-screen left edge of 0 and a view at x 500, the view goes to 400, so the
        // same map point stays under the same screen pixel.
        pArea->m_cViewport.SetViewPosition(x + (rFull.left - m_rSavedViewport.left),
                                           y + (rFull.top - m_rSavedViewport.top), TRUE);
    }
    m_cUIManager.m_bHidden = TRUE;
    const DWORD dwState = ViewInterfaceState();
    if (dwState == VIEW_STATE_OTHER_DIALOG || dwState == VIEW_STATE_OWN_DIALOG)
        m_cUIManager.InvalidateRect(nullptr);
}

void CScreenWorld::UnhideInterface()
{
    if (!m_cUIManager.m_bHidden)
        return;
    m_cUIManager.m_bHidden = FALSE;
    const RECT rSaved = m_rSavedViewport;
    if (CGameArea* pArea = ViewVisibleArea()) {
        RECT rNow;
        // Read before the saved rectangle is set again; afterwards this would return rSaved and
        // the shift below would be zero. It undoes the hide's shift: from a left edge of 0 back to
        // 100, a view at 400 returns to 500.
        GetViewportRect(rNow);
        LONG x = 0, y = 0;
        pArea->m_cViewport.GetViewPosition(x, y);
        SetViewportRect(rSaved.left, rSaved.top, rSaved.right, rSaved.bottom, FALSE);
        pArea->m_cViewport.SetViewPosition(x + (rSaved.left - rNow.left), y + (rSaved.top - rNow.top), TRUE);
    } else {
        // With no loaded area there is no view to shift, but the rectangle must still go back for
        // the area that comes next.
        SetViewportRect(rSaved.left, rSaved.top, rSaved.right, rSaved.bottom, FALSE);
    }
    m_cUIManager.InvalidateRect(nullptr);
}

void CScreenWorld::OnWorldClockStopped()
{
    if (!m_cUIManager.m_bLoaded || !m_cUIManager.m_bHidden)
        return;
    // Only a stop that finds the interface hidden is counted. A further stop finds it shown and
    // returns above, so one hide is owed and not two.
    ++m_nHideInterfaceCount;
    UnhideInterface();
}

void CScreenWorld::OnWorldClockStarted()
{
    if (!m_cUIManager.m_bLoaded)
        return;
    // Pays back one counted stop by hiding again. The count falls before the hide, and
    // HideInterface itself does nothing if the interface is already hidden.
    if (m_nHideInterfaceCount > 0) {
        --m_nHideInterfaceCount;
        HideInterface();
    }
    // Runs after the block above, so when both counts are positive the interface ends up shown. In
    // state VIEW_STATE_END the count is left as it is and waits for a later start.
    if (m_nHideInterfaceSecond > 0 && ViewInterfaceState() != VIEW_STATE_END) {
        --m_nHideInterfaceSecond;
        UnhideInterface();
    }
}

void CScreenWorld::UpdateGoldDisplay()
{
    COrvGame* pGame = ViewGame();
    if (pGame == nullptr)
        return;
    DWORD nPanel = m_dwBottomPanelId;
    // The dialog and the two chat panels share one label id and the container panel has its own.
    // Any other bottom panel shows no gold here and returns before the panel lookup.
    DWORD nLabel = VIEW_GOLD_LABEL;
    if (m_dwBottomPanelId == CSCREENWORLD_PANEL_CONTAINER)
        nLabel = VIEW_CONTAINER_GOLD_LABEL;
    else if (m_dwBottomPanelId != CSCREENWORLD_PANEL_DIALOG && m_dwBottomPanelId != CSCREENWORLD_PANEL_MP_CHAT &&
             m_dwBottomPanelId != CSCREENWORLD_PANEL_MP_MAIN)
        return;
    CUIPanel* pPanel = m_cUIManager.GetPanel(nPanel);
    SN_ASSERT(pPanel != nullptr, "pPanel != NULL");
    SetLabelTextFormat(pPanel, nLabel, "%d", (int)pGame->m_nPartyGold);
}

namespace {

// The chat edit of a bottom panel, or null for a panel that has none.
CUIControlEdit* ViewChatEdit(CUIManager& manager, DWORD nPanel)
{
    DWORD nControl = 0;
    if (nPanel == CSCREENWORLD_PANEL_MP_CHAT || nPanel == CSCREENWORLD_PANEL_MP_MAIN)
        nControl = VIEW_CHAT_EDIT;
    else if (nPanel == CSCREENWORLD_PANEL_MP_COMMAND)
        nControl = VIEW_COMMAND_CHAT_EDIT;
    else
        return nullptr;
    CUIPanel* pPanel = manager.GetPanel(nPanel);
    // A missing panel, a missing control and a control of another type all come out as null, so
    // callers test only the result.
    return pPanel != nullptr ? dynamic_cast<CUIControlEdit*>(pPanel->GetControl(nControl)) : nullptr;
}

} // namespace

void CScreenWorld::GetChatHandOver(CString& sText, BOOL& bFocus)
{
    sText.Empty();
    bFocus = FALSE;
    // In a single-player game the results stay at the empty text and FALSE set above.
    CUIControlEdit* pEdit = IsMultiplayerGame() ? ViewChatEdit(m_cUIManager, CSCREENWORLD_PANEL_MP_COMMAND) : nullptr;
    if (pEdit == nullptr)
        return;
    sText = pEdit->GetText();
    bFocus = m_cUIManager.m_pCapture == pEdit;
}

void CScreenWorld::SetChatHandOver(const CString& sText, BOOL bFocus)
{
    CUIControlEdit* pEdit = IsMultiplayerGame() ? ViewChatEdit(m_cUIManager, CSCREENWORLD_PANEL_MP_COMMAND) : nullptr;
    if (pEdit == nullptr)
        return;
    pEdit->SetText(sText);
    if (bFocus)
        m_cUIManager.SetCapture(pEdit, CUIManager::KEYBOARD);
}

void CScreenWorld::CopyChatEditText(DWORD nFromPanel, DWORD nToPanel)
{
    CUIControlEdit* pFrom = ViewChatEdit(m_cUIManager, nFromPanel);
    CUIControlEdit* pTo = ViewChatEdit(m_cUIManager, nToPanel);
    if (pTo == nullptr)
        return;
    // A source panel without an edit clears the target instead of leaving old text in it.
    pTo->SetText(pFrom != nullptr ? pFrom->GetText() : CString());
    // The test for null comes first because with no capture m_pCapture could equal a null pFrom,
    // and the target would take the keyboard for nothing.
    if (pFrom != nullptr && m_cUIManager.m_pCapture == pFrom)
        m_cUIManager.SetCapture(pTo, CUIManager::KEYBOARD);
}

void CScreenWorld::ClearChatEdit()
{
    CUIPanel* pCommand = m_cUIManager.GetPanel(CSCREENWORLD_PANEL_MP_COMMAND);
    if (pCommand == nullptr || !pCommand->IsShown())
        return;
    // Cleared before the interface is shown; a count left over would make the next start of the
    // world clock hide it again.
    m_nHideInterfaceCount = 0;
    UnhideInterface();
    if (CUIControlEdit* pEdit = ViewChatEdit(m_cUIManager, CSCREENWORLD_PANEL_MP_COMMAND))
        pEdit->SetText(CString());
}
