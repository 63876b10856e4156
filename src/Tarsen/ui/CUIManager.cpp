// The manager keeps its panels in draw order: presses go from the top (last) panel down,
// drawing from the first up. Nothing refers to the panel file after loading: every panel and
// control copies what it needs from its record. A control holding capture gets the mouse
// whatever the panels say, so a button can see its release outside itself.
#include "Tarsen/ui/CUIManager.h"

#include <algorithm>
#include <climits>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Rect.h"
#include "sarnic/app/CEngine.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/CDimm.h"

namespace {

// Null until the application object exists, so callers test the result before they use it.
COrvCursor* ManagerCursor()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pCursor : nullptr;
}

// KEYBOARD is the one kind that leaves the mouse free; any other value counts as a mouse capture
// and keeps presses and moves from the panels.
BOOL IsMouseCapture(BYTE nKind)
{
    return nKind != CUIManager::KEYBOARD;
}

} // namespace

CUIManager::~CUIManager()
{
    Unload();
}

// Works once per Unload: a second call while loaded returns before it touches anything. The state
// is reset ahead of the file checks, so a load that fails still leaves no capture, no hover lock
// and empty update rectangles behind.
void CUIManager::Load(CEngine* pOwner, const CResRef& resRef, BOOL bDoubleSize)
{
    if (m_bLoaded)
        return;
    m_resRef = resRef;
    m_pOwner = pOwner;
    m_bHidden = FALSE;
    m_pCapture = nullptr;
    m_nHoverCount = 0;
    m_nOwnerValue1 = m_nOwnerValue2 = 0;
    m_bDimInactive = TRUE;
    m_bHoverUnlocked = 1;
    m_nHoverLockedId = -1;
    m_bForcedToolTip = FALSE;
    m_rPreviousUpdate = m_rUpdate = m_rUnionUpdate = RECT{0, 0, 0, 0};
    if (g_pSarnic == nullptr)
        return;
    CDimm& dimm = g_pSarnic->cDimm;
    CResUI* pFile = dynamic_cast<CResUI*>(dimm.GetResObject(resRef, TARSEN_RESTYPE_SNU, TRUE));
    if (pFile == nullptr)
        return;
    // Demand and GetResObject are undone separately: here only the object goes back, while the
    // normal end calls Release first and then ReleaseResObject.
    if (pFile->Demand() == nullptr) {
        dimm.ReleaseResObject(pFile);
        return;
    }
    // Must be set before the first panel is built, because the CUIPanel constructor reads it to
    // scale its position and size.
    m_bDoubleSize = bDoubleSize;
    // The panels are built while loaded is set, so that records reach them as AddPanel's do.
    m_bLoaded = TRUE;
    // nPanel is the index in the file, not in m_aPanels. Skipped records make the two differ: if
    // panel 0 is not created, file panel 1 lands at m_aPanels[0], yet its controls are still asked
    // for under index 1.
    for (DWORD nPanel = 0; nPanel < pFile->GetPanelCount(); ++nPanel) {
        const UI_PANEL_INFO* pInfo = pFile->GetPanel(nPanel);
        if (pInfo->wFlags & CRESUI_PANEL_NOT_CREATED)
            continue;
        CUIPanel* pPanel = new (std::nothrow) CUIPanel(this, pInfo);
        if (pPanel == nullptr)
            continue;
        m_aPanels.push_back(pPanel);
        for (DWORD nControl = 0; nControl < pFile->GetControlCount(nPanel); ++nControl) {
            // A control the file cannot give was logged when the file was parsed.
            UI_CONTROL_INFO info;
            if (pFile->GetControlInfo(nPanel, nControl, info))
                pPanel->AddControl(&info);
        }
    }
    pFile->Release();
    dimm.ReleaseResObject(pFile);
}

// The capture is dropped without KillFocus, since its holder is deleted with its panel just below.
// Clearing m_bLoaded lets Load run again.
void CUIManager::Unload()
{
    if (!m_bLoaded)
        return;
    m_pCapture = nullptr;
    for (CUIPanel* pPanel : m_aPanels)
        delete pPanel;
    m_aPanels.clear();
    m_bLoaded = FALSE;
}

// The manager owns the panel and deletes it in Unload, so callers must not keep the pointer past
// that. CRESUI_PANEL_NOT_CREATED is not tested here, so a record that Load passes over can still
// become a panel this way.
CUIPanel* CUIManager::AddPanel(const UI_PANEL_INFO* pPanelInfo)
{
    if (!m_bLoaded || pPanelInfo == nullptr || pPanelInfo->nWidth == 0 || pPanelInfo->nHeight == 0)
        return nullptr;
    CUIPanel* pPanel = new (std::nothrow) CUIPanel(this, pPanelInfo);
    if (pPanel != nullptr)
        m_aPanels.push_back(pPanel);
    return pPanel;
}

// Searches in draw order, so among panels sharing an id the lowest one is found.
CUIPanel* CUIManager::GetPanel(DWORD nId) const
{
    if (!m_bLoaded)
        return nullptr;
    for (CUIPanel* pPanel : m_aPanels)
        if (pPanel->m_nID == nId)
            return pPanel;
    return nullptr;
}

// Being later in the list means being drawn over the other and getting presses before it. With ids
// 1, 2, 3, moving 1 after 3 gives 2, 3, 1. If either id is missing the order stays as it was.
void CUIManager::MovePanelAfter(DWORD nId1, DWORD nId2)
{
    CUIPanel* pMoved = GetPanel(nId1);
    if (pMoved == nullptr || GetPanel(nId2) == nullptr)
        return;
    // The target is looked up only after the erase, because erasing shifts the elements and makes
    // earlier iterators invalid.
    m_aPanels.erase(std::find(m_aPanels.begin(), m_aPanels.end(), pMoved));
    // With the same id twice the panel is out of the list now: it goes on top.
    CUIPanel* pAfter = GetPanel(nId2);
    auto it = pAfter != nullptr ? std::find(m_aPanels.begin(), m_aPanels.end(), pAfter) + 1 : m_aPanels.end();
    m_aPanels.insert(it, pMoved);
}

// Counts from the loaded position m_nX0, m_nY0 and not from the current one, so repeated calls do
// not add up: a panel loaded at x 100 stands at 120 after offset 20 and at 130 after a following
// offset 30.
void CUIManager::SetOffset(const POINT* pOffset)
{
    if (!m_bLoaded || pOffset == nullptr)
        return;
    for (CUIPanel* pPanel : m_aPanels) {
        pPanel->m_nX = pPanel->m_nX0 + pOffset->x;
        pPanel->m_nY = pPanel->m_nY0 + pOffset->y;
    }
}

// The old holder hears KillFocus while it is still m_pCapture, the new one SetFocus when it
// already is. A control that captures again while holding gets both calls, in that order.
void CUIManager::SetCapture(CUIControlBase* pControl, BYTE nKind)
{
    SN_ASSERT(pControl != NULL, "pControl != NULL");
    if (m_pCapture != nullptr)
        m_pCapture->KillFocus();
    m_pCapture = pControl;
    m_nCaptureKind = nKind;
    pControl->SetFocus();
}

void CUIManager::ReleaseCapture()
{
    CUIControlBase* pHolder = m_pCapture;
    // Cleared before KillFocus, so that a control calling ReleaseCapture from there finds no
    // holder and the call ends at once.
    m_pCapture = nullptr;
    if (pHolder != nullptr)
        pHolder->KillFocus();
}

// Any move ends a tooltip, even with nothing loaded. The panel test uses the application's current
// pointer position, while the controls receive the point of the event.
void CUIManager::OnMouseMove(const POINT& pt)
{
    KillToolTip();
    if (!m_bLoaded)
        return;
    if (m_pCapture != nullptr && IsMouseCapture(m_nCaptureKind)) {
        CUIPanel* pPanel = m_pCapture->m_pPanel;
        // A holder gets the move wherever the pointer is, in coordinates of its own panel: with
        // the panel at x 100, a pointer at x 80 arrives as -20.
        m_pCapture->OnMouseMove(pt.x - pPanel->m_nX, pt.y - pPanel->m_nY);
        return;
    }
    if (m_bHidden)
        return;
    POINT ptPointer = GetPointerPosition();
    for (CUIPanel* pPanel : m_aPanels)
        if (pPanel->m_bHasMouseMove && pPanel->IsPointInside(&ptPointer))
            pPanel->OnMouseMove(pt);
}

// A panel that returns FALSE lets the press fall through to the next one below it. Inactive panels
// are passed over and do not shield what lies under them.
template <class CALL> void CUIManager::RoutePress(const POINT& pt, CALL call)
{
    if (m_bHidden)
        return;
    // A control may remove panels or controls when it takes a press: the routing ends there.
    for (auto it = m_aPanels.rbegin(); it != m_aPanels.rend(); ++it) {
        CUIPanel* pPanel = *it;
        if (pPanel->m_bActive && pPanel->IsPointInside(&pt) && call(pPanel))
            return;
    }
}

// pPress selects the handler, so left and right presses share these rules. A keyboard holder gets
// the press wherever it lands, which lets it react to a press outside itself, and the normal
// routing then still follows.
bool CUIManager::PressCapture(const POINT& pt, BOOL (CUIControlBase::*pPress)(LONG, LONG))
{
    if (!m_bLoaded)
        return false;
    if (m_pCapture != nullptr) {
        if (IsMouseCapture(m_nCaptureKind))
            return false;
        // Both the holder and its panel are read before the call and not after it, since the
        // handler may give up the capture.
        CUIPanel* pPanel = m_pCapture->m_pPanel;
        (m_pCapture->*pPress)(pt.x - pPanel->m_nX, pt.y - pPanel->m_nY);
    }
    return true;
}

void CUIManager::OnLButtonDown(const POINT& pt)
{
    if (PressCapture(pt, &CUIControlBase::OnLButtonDown))
        RoutePress(pt, [&](CUIPanel* pPanel) { return pPanel->OnLButtonDown(pt); });
}

void CUIManager::OnRButtonDown(const POINT& pt)
{
    if (PressCapture(pt, &CUIControlBase::OnRButtonDown))
        RoutePress(pt, [&](CUIPanel* pPanel) { return pPanel->OnRButtonDown(pt); });
}

// Unlike the single presses, a double click is not handed to a keyboard holder first; that control
// gets it only through its panel.
void CUIManager::OnLButtonDblClk(const POINT& pt)
{
    if (!m_bLoaded || (m_pCapture != nullptr && IsMouseCapture(m_nCaptureKind)))
        return;
    RoutePress(pt, [&](CUIPanel* pPanel) { return pPanel->OnLButtonDblClk(pt); });
}

void CUIManager::OnLButtonUp(const POINT& pt)
{
    CUIControlBase* pHolder = m_pCapture;
    if (!m_bLoaded || pHolder == nullptr || m_nCaptureKind != LEFT)
        return;
    CUIPanel* pPanel = pHolder->m_pPanel;
    pHolder->OnLButtonUp(pt.x - pPanel->m_nX, pt.y - pPanel->m_nY);
    // The handler may have released the capture, passed it on or removed its own control. The old
    // pointer is therefore only compared, not followed, and a capture taken by another control
    // during the call is left alone.
    if (m_pCapture == pHolder && m_nCaptureKind == LEFT)
        ReleaseCapture();
}

// Works as OnLButtonUp does, for the other button: a left release during a RIGHT capture changes
// nothing, and the reverse.
void CUIManager::OnRButtonUp(const POINT& pt)
{
    CUIControlBase* pHolder = m_pCapture;
    if (!m_bLoaded || pHolder == nullptr || m_nCaptureKind != RIGHT)
        return;
    CUIPanel* pPanel = pHolder->m_pPanel;
    pHolder->OnRButtonUp(pt.x - pPanel->m_nX, pt.y - pPanel->m_nY);
    if (m_pCapture == pHolder && m_nCaptureKind == RIGHT)
        ReleaseCapture();
}

// Needs no test of m_bLoaded, because Unload clears the capture. TRUE says that the key was
// delivered, whatever the control did with it.
BOOL CUIManager::OnKeyDown(SHORT nKey)
{
    if (m_bHidden || m_pCapture == nullptr || m_nCaptureKind != KEYBOARD)
        return FALSE;
    m_pCapture->OnKeyDown(nKey);
    return TRUE;
}

void CUIManager::UpdateHover()
{
    if (!m_bLoaded || m_bHidden)
        return;
    LONG nResult = -1;
    POINT ptPointer = GetPointerPosition();
    // Each tested panel overwrites nResult, so the last one tested, the highest in draw order,
    // decides the id.
    for (CUIPanel* pPanel : m_aPanels) {
        if (pPanel->m_bHasHoverAlways) {
            nResult = pPanel->HoverTest();
            continue;
        }
        if (!ToolTipsOn() && !m_bForcedToolTip)
            continue;
        if (pPanel->IsPointInside(&ptPointer))
            nResult = pPanel->HoverTest();
    }
    // While the id stays the locked one the count is not raised. Locked on 7, passes that yield 7
    // leave the count at 0; the first that yields 8, or -1 for no control, lifts the lock and
    // counts 1 in the same pass.
    if (!m_bHoverUnlocked) {
        if (nResult == m_nHoverLockedId)
            return;
        m_bHoverUnlocked = 1;
        m_nHoverLockedId = -1;
    }
    // A forced tooltip with tooltips off starts the count at the largest value.
    if (m_nHoverCount < INT_MAX)
        ++m_nHoverCount;
}

void CUIManager::KillToolTip()
{
    m_nHoverCount = 0;
    m_bForcedToolTip = FALSE;
    if (COrvCursor* pCursor = ManagerCursor())
        pCursor->ForgetToolTipOwner();
    COrvGame* pGame = Game();
    // Only the tooltip state is put back; a cursor state set for another purpose stays.
    if (pGame != nullptr && pGame->m_nCursorState == CUICONTROL_CURSOR_TOOLTIP)
        pGame->m_nCursorState = CUICONTROL_CURSOR_NORMAL;
}

// Starting the count at the delay spares the wait. It holds until KillToolTip, so the next mouse
// move ends it.
void CUIManager::ForceToolTip()
{
    m_bForcedToolTip = TRUE;
    m_nHoverCount = GetToolTipDelay();
}

// The count restarts from 0, so a tooltip has to wait its full delay again after the lock is
// lifted.
void CUIManager::LockHover(DWORD nControlId)
{
    m_bHoverUnlocked = 0;
    m_nHoverLockedId = (LONG)nControlId;
    m_nHoverCount = 0;
}

int CUIManager::GetToolTipDelay() const
{
    COrvGame* pGame = Game();
    return pGame != nullptr ? pGame->m_cOptions.m_nTooltips : CUICONTROL_TOOLTIPS_OFF;
}

BOOL CUIManager::ToolTipsOn() const
{
    return GetToolTipDelay() != CUICONTROL_TOOLTIPS_OFF;
}

// The lock spans the whole pass, and the flags are tested inside it.
void CUIManager::Render()
{
    m_csLock.Lock();
    if (m_bLoaded && !m_bHidden)
        for (CUIPanel* pPanel : m_aPanels)
            pPanel->Render();
    m_csLock.Unlock();
}

// Asking is not free of effects: RenderRegion may notice changed composition text and mark that
// area dirty.
BOOL CUIManager::NeedsRender()
{
    CCriticalSectionGuard guard(m_csLock);
    if (!m_bLoaded || m_bHidden)
        return FALSE;
    for (CUIPanel* pPanel : m_aPanels) {
        const RECT rRegion = pPanel->RenderRegion();
        if (!IsRectEmpty(&rRegion))
            return TRUE;
    }
    return FALSE;
}

// The rectangle is in screen coordinates; each panel cuts it to its own area and ignores it when
// they do not meet.
void CUIManager::InvalidateRect(const RECT* pRect)
{
    if (!m_bLoaded)
        return;
    for (CUIPanel* pPanel : m_aPanels)
        pPanel->InvalidateRect(pRect);
}

void CUIManager::SetUpdateRect(const RECT& rRect)
{
    // Must come first, before m_rUpdate is overwritten.
    m_rPreviousUpdate = m_rUpdate;
    m_rUpdate = rRect;
    // A plain minimum and maximum, so an all-zero rectangle counts too and pulls the union to the
    // origin. Previous 0,0,100,100 and current 50,50,200,150 give 0,0,200,150.
    m_rUnionUpdate.left = std::min(m_rUpdate.left, m_rPreviousUpdate.left);
    m_rUnionUpdate.top = std::min(m_rUpdate.top, m_rPreviousUpdate.top);
    m_rUnionUpdate.right = std::max(m_rUpdate.right, m_rPreviousUpdate.right);
    m_rUnionUpdate.bottom = std::max(m_rUpdate.bottom, m_rPreviousUpdate.bottom);
}

POINT CUIManager::GetPointerPosition()
{
    POINT pt{-1, -1};
    if (g_pSarnic == nullptr)
        return pt;
    // Both coordinates are read under one lock, so they belong to the same position.
    g_pSarnic->m_csMouse.Lock();
    pt = POINT{g_pSarnic->m_nMouseX, g_pSarnic->m_nMouseY};
    g_pSarnic->m_csMouse.Unlock();
    return pt;
}
