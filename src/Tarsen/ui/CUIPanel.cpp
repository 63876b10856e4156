// A panel repaints the union of three areas: what its owner redrew itself (the manager's
// redraw union), its own dirty rectangle while its render count lasts, and the rectangles of
// controls with pending redraws. The background is drawn under that region first, then every
// control meeting it, clipped to it. Render counts change under the manager's count lock.
#include "Tarsen/ui/CUIPanel.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "platform/Rect.h"
#include "sarnic/app/CEngine.h"
#include "sarnic/app/CImeUI.h"
#include "sarnic/video/CVidFont.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidPoly.h"
#include "sarnic/video/VidDraw3d.h"

namespace {

constexpr COLORREF CUIPANEL_DIM_COLOR = 0xFF000000;
constexpr float CUIPANEL_DIM_ALPHA_3D = 0.5f;

// Null without an application as well as without a mode, so a caller that has a mode may use
// g_pSarnic.
CVidMode* CurrentMode()
{
    return g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
}

// The owner receives a pointer and may change the rectangle in place; without an owner it stays as
// computed.
void OwnerPanelRect(CUIManager* pManager, DWORD nId, RECT* pRect)
{
    if (pManager->m_pOwner != nullptr)
        pManager->m_pOwner->OnPanelRect((LONG)nId, pRect);
}

} // namespace

// With double size every coordinate of the record is multiplied: x 100 and width 50 become 200 and
// 100. The record is only read here, so it may be gone once the constructor returns.
CUIPanel::CUIPanel(CUIManager* pManager, const UI_PANEL_INFO* pPanelInfo) : m_pManager(pManager)
{
    SN_ASSERT(pManager != NULL && pPanelInfo != NULL, "manager != NULL && panelInfo != NULL");
    const LONG k = pManager->m_bDoubleSize ? 2 : 1;
    m_nID = pPanelInfo->nId;
    // m_nX0 and m_nY0 keep the loaded position, which the manager's SetOffset counts from.
    m_nX = m_nX0 = pPanelInfo->x * k;
    m_nY = m_nY0 = pPanelInfo->y * k;
    m_nWidth = pPanelInfo->nWidth * k;
    m_nHeight = pPanelInfo->nHeight * k;
    m_wFlags = pPanelInfo->wFlags;
    // Any other background kind, or a mosaic reference that is not valid, leaves the panel without
    // a background, and Render then draws just its controls.
    if (pPanelInfo->nBackground == CRESUI_BACKGROUND_MOSAIC) {
        CResRef mosaic(pPanelInfo->refMosaic);
        if (mosaic.IsValid()) {
            m_cBackground.SetResRef(mosaic, pManager->m_bDoubleSize);
            m_bHasBackground = TRUE;
        }
    }
}

// An invalid reference switches the background off. The whole panel is marked dirty either way.
void CUIPanel::SetBackgroundMosaic(const CResRef& mosaic)
{
    m_cBackground.SetResRef(mosaic, m_pManager->m_bDoubleSize);
    m_bHasBackground = mosaic.IsValid();
    InvalidateRect(nullptr);
}

// The panel owns its controls. The manager's capture is not touched here, so it must be dropped
// beforehand, as Unload does.
CUIPanel::~CUIPanel()
{
    for (CUIControlBase* pControl : m_aControls)
        delete pControl;
}

void CUIPanel::AddControl(const UI_CONTROL_INFO* pControlInfo)
{
    SN_ASSERT(pControlInfo != NULL, "controlInfo != NULL");
    AddControl(CreateGameControl(this, pControlInfo));
}

// Takes ownership. A null from CreateGameControl is ignored, so the list holds no null entries and
// the loops over it need no test. The order of adding is the order of drawing and also the order
// in which presses are offered.
void CUIPanel::AddControl(CUIControlBase* pControl)
{
    if (pControl != nullptr)
        m_aControls.push_back(pControl);
}

// Removes the first control with the id only; FALSE means there was none.
BOOL CUIPanel::RemoveControl(DWORD nId)
{
    auto it = std::find_if(m_aControls.begin(), m_aControls.end(),
                           [nId](CUIControlBase* pControl) { return pControl->m_nID == nId; });
    if (it == m_aControls.end())
        return FALSE;
    CUIControlBase* pControl = *it;
    // Done while the control still exists: ReleaseCapture calls its KillFocus, and afterwards the
    // manager no longer points at it.
    if (m_pManager->m_pCapture == pControl)
        m_pManager->ReleaseCapture();
    m_aControls.erase(it);
    delete pControl;
    return TRUE;
}

CUIControlBase* CUIPanel::GetControl(DWORD nId) const
{
    for (CUIControlBase* pControl : m_aControls)
        if (pControl->m_nID == nId)
            return pControl;
    return nullptr;
}

// Both flags go the same way here, so hiding clears the two of them. The panel's own SetActive
// sets them opposite, which leaves the controls of an inactive panel with inactive rendering on.
void CUIPanel::ShowControl(DWORD nId, BOOL bShow)
{
    if (CUIControlBase* pControl = GetControl(nId)) {
        pControl->SetActive((BYTE)bShow);
        pControl->SetInactiveRender(bShow);
    }
}

// The cast gives null both for a missing id and for a control that is no button, and the call then
// does nothing.
void CUIPanel::EnableButton(DWORD nId, BOOL bEnable)
{
    if (auto* pButton = dynamic_cast<CUIControlButton*>(GetControl(nId)))
        pButton->SetEnabled(bEnable);
}

void CUIPanel::InvalidateControl(DWORD nId)
{
    if (CUIControlBase* pControl = GetControl(nId))
        pControl->Invalidate();
}

void CUIPanel::SetLabelText(DWORD nId, const CString& sText)
{
    // The text goes in as an argument of "%s" and not as the format, so a percent sign in it, as
    // in 50%, is shown as it is.
    if (dynamic_cast<CUIControlLabel*>(GetControl(nId)) != nullptr)
        SetLabelTextFormat(this, nId, "%s", sText.GetString());
}

// Compares with m_bEnabled, so repeated calls with the same value neither touch the controls nor
// repaint.
void CUIPanel::SetActive(BOOL bActive)
{
    if (bActive != m_bEnabled) {
        m_bEnabled = m_bActive = bActive;
        m_bInactiveRender = !bActive;
        for (CUIControlBase* pControl : m_aControls) {
            pControl->SetActive((BYTE)bActive);
            pControl->SetInactiveRender(!bActive);
        }
        InvalidateRect(nullptr);
    }
    // Runs even when nothing changed. The flag belongs to the manager, so activating a panel with
    // CUIPANEL_NO_DIM stops the dimming of all its inactive panels, until a panel without that
    // flag is activated.
    if (bActive)
        m_pManager->m_bDimInactive = (m_wFlags & CUIPANEL_NO_DIM) ? FALSE : TRUE;
}

// Switches input only: m_bEnabled stays, so the panel is not dimmed, and no repaint is requested
// for the panel. SetActive compares with m_bEnabled, so after SetEnabled(FALSE) on an active panel
// a SetActive(TRUE) does not bring input back; SetEnabled(TRUE) does.
void CUIPanel::SetEnabled(BOOL bEnabled)
{
    m_bActive = bEnabled;
    for (CUIControlBase* pControl : m_aControls)
        pControl->SetActive((BYTE)bEnabled);
}

void CUIPanel::SetInactiveRender(BOOL bRender)
{
    m_bInactiveRender = bRender;
    for (CUIControlBase* pControl : m_aControls)
        pControl->SetInactiveRender(bRender);
}

// Clears the no-dim flag and remembers that it was set. The flag is read in SetActive, so the
// change shows once the panel is activated again. A second call returns FALSE but keeps the
// memory, so one RestoreDimming is enough.
BOOL CUIPanel::EnableDimming()
{
    if (!(m_wFlags & CUIPANEL_NO_DIM))
        return FALSE;
    m_wFlags &= (WORD)~CUIPANEL_NO_DIM;
    m_bSavedNoDim = TRUE;
    return TRUE;
}

// Sets the flag again only if EnableDimming had cleared it; a panel that never had it is left
// alone and the answer is FALSE.
BOOL CUIPanel::RestoreDimming()
{
    if (!m_bSavedNoDim)
        return FALSE;
    m_wFlags |= CUIPANEL_NO_DIM;
    m_bSavedNoDim = FALSE;
    return TRUE;
}

// The owner has the last word, so the result can differ from the panel's own position and size,
// and IsPointInside follows it when presses are routed.
void CUIPanel::GetScreenRect(RECT& rRect) const
{
    rRect = RECT{m_nX, m_nY, m_nX + m_nWidth, m_nY + m_nHeight};
    OwnerPanelRect(m_pManager, m_nID, &rRect);
}

BOOL CUIPanel::IsPointInside(const POINT* pPoint) const
{
    RECT rPanel;
    GetScreenRect(rPanel);
    return PtInRect(&rPanel, *pPoint);
}

// Takes screen coordinates and stores panel coordinates. For a panel at 100,50 of size 200 by 100,
// the rectangle 150,60,400,90 is cut to 150,60,300,90 and kept as 50,10,200,40. A hidden panel, or
// a rectangle that misses the panel, changes nothing.
void CUIPanel::InvalidateRect(const RECT* pRect)
{
    if (!IsShown())
        return;
    RECT rPanel{m_nX, m_nY, m_nX + m_nWidth, m_nY + m_nHeight};
    RECT rCut{0, 0, 0, 0};
    if (pRect != nullptr && !IntersectRect(&rCut, pRect, &rPanel))
        return;
    m_pManager->m_csCount.Lock();
    // A count of 0 means the old dirty rectangle has been fully repainted, so it is discarded.
    // While the count still runs, the new area is joined to it, or the earlier one would lose its
    // remaining repaints.
    if (m_nRenderCount == 0)
        SetRectEmpty(&m_rDirty);
    // The number of Render calls that will repaint the dirty area; each takes one off. Every
    // invalidation starts the count afresh for the whole joined rectangle.
    m_nRenderCount = g_pSarnic != nullptr ? g_pSarnic->GetRenderCount() : 1;
    if (pRect == nullptr) {
        m_rDirty = RECT{0, 0, m_nWidth, m_nHeight};
    } else {
        OffsetRect(&rCut, -m_nX, -m_nY);
        UnionRect(&m_rDirty, &m_rDirty, &rCut);
    }
    m_pManager->m_csCount.Unlock();
    OwnerPanelRect(m_pManager, m_nID, &m_rDirty);
}

// The result is in screen coordinates, empty when there is nothing to draw. The first two areas
// are joined in panel coordinates and then moved, while the rectangles of the controls are on the
// screen already.
RECT CUIPanel::RenderRegion()
{
    RECT rRegion{0, 0, 0, 0};
    if (!IsShown())
        return rRegion;
    // Keys that go on a composition reach the input method, not the edit: the panel notices
    // the changed text itself.
    if (m_pCompositionFont != nullptr && !IsRectEmpty(&m_rComposition) && g_pSarnic != nullptr) {
        CString sComposition = g_pSarnic->m_imeUI.GetCompositionText();
        // The text is remembered as it changes, so one change invalidates once and
        // RenderComposition draws the very string compared here.
        if (sComposition != m_sCompositionShown) {
            m_sCompositionShown = sComposition;
            InvalidateRect(&m_rComposition);
        }
    }
    const RECT rWhole{0, 0, m_nWidth, m_nHeight};
    RECT rVisible = m_pManager->m_rUnionUpdate;
    OffsetRect(&rVisible, -m_nX, -m_nY);
    // The manager's union covers the whole screen's redraw, so it is cut to this panel; without
    // overlap it adds nothing.
    if (!IntersectRect(&rVisible, &rVisible, &rWhole))
        SetRectEmpty(&rVisible);
    OwnerPanelRect(m_pManager, m_nID, &rVisible);
    rRegion = rVisible;
    m_pManager->m_csCount.Lock();
    // m_rDirty may still hold an old area when the count is 0, so it counts only while the count
    // runs.
    if (m_nRenderCount != 0)
        UnionRect(&rRegion, &rVisible, &m_rDirty);
    m_pManager->m_csCount.Unlock();
    if (!IsRectEmpty(&rRegion))
        OffsetRect(&rRegion, m_nX, m_nY);
    for (CUIControlBase* pControl : m_aControls) {
        if (!pControl->NeedsRender())
            continue;
        RECT rControl;
        pControl->GetScreenRect(rControl);
        UnionRect(&rRegion, &rRegion, &rControl);
    }
    return rRegion;
}

void CUIPanel::Render()
{
    // Taken before the count is lowered, so the last counted pass still includes the dirty area:
    // with a count of 3, three passes draw it.
    const RECT rRegion = RenderRegion();
    if (IsRectEmpty(&rRegion))
        return;
    m_pManager->m_csCount.Lock();
    if (m_nRenderCount > 0)
        --m_nRenderCount;
    m_pManager->m_csCount.Unlock();
    if (m_bHasBackground) {
        RECT rSource = rRegion;
        // The mosaic is addressed from the panel's corner, the target from the screen's: region
        // 150,60,300,90 of a panel at 100,50 reads from 50,10,200,40.
        OffsetRect(&rSource, -m_nX, -m_nY);
        m_cBackground.Render(CVIDORV_SURFACE_BACK, m_nX, m_nY, rSource, rRegion, 0, FALSE);
    }
    for (CUIControlBase* pControl : m_aControls) {
        RECT rControl;
        pControl->GetScreenRect(rControl);
        // The overlap is stored in the control itself as its clip, so it must be set before that
        // control's Render.
        if (!IntersectRect(&pControl->m_rClip, &rControl, &rRegion))
            continue;
        // Controls without a pending redraw of their own are drawn too, since the background has
        // just been painted over them.
        pControl->Render(TRUE);
    }
    // After the controls, so that they are dimmed along with the background; the composition text
    // comes later still and keeps its full brightness.
    if (!m_bEnabled)
        RenderDimmed(rRegion);
    RenderComposition(rRegion);
}

// Locking is the last condition tested, so the surface is locked only when there is text to draw,
// and once it is locked every path reaches the unlock.
void CUIPanel::RenderComposition(const RECT& rRegion)
{
    CVidMode* pMode = CurrentMode();
    RECT rCut;
    if (pMode == nullptr || m_pCompositionFont == nullptr || m_sCompositionShown.IsEmpty() ||
        !IntersectRect(&rCut, &m_rComposition, &rRegion) || !pMode->LockBackSurface(rCut))
        return;
    CVidFont* pFont = m_pCompositionFont;
    if (pFont->m_cResCell.GetRes() != nullptr && pFont->m_cResCell.Demand() != nullptr) {
        const RECT rLockClip{0, 0, rCut.right - rCut.left, rCut.bottom - rCut.top};
        // Coordinates count from the corner of the locked part. If the composition starts at 100
        // and the cut at 120, x is -20 plus the margin: the text begins left of the lock and
        // rLockClip cuts it there.
        const LONG x = m_rComposition.left - rCut.left + g_nImeMarginX;
        const LONG y = m_rComposition.top - rCut.top + g_nImeMarginY + pFont->GetFontHeight(TRUE);
        pMode->TextOut(pFont, m_sCompositionShown, x, y, rLockClip, 0, TRUE);
        pFont->m_cResCell.Release();
    }
    pMode->UnlockBackSurface();
}

// Does nothing once the active panel has turned the manager's dimming off. The 3D path draws a
// translucent quad without locking; the other locks the back surface and fills a polygon.
void CUIPanel::RenderDimmed(const RECT& rRect)
{
    CVidMode* pMode = CurrentMode();
    if (!m_pManager->m_bDimInactive || pMode == nullptr || IsRectEmpty(&rRect))
        return;
    if (g_pSarnic->cVideo.Is3dAccelerated()) {
        auto Corner = [](LONG x, LONG y) {
            return CVidVertex3d{(float)x, (float)y, 0.0f, 0.0f, 0.0f, CUIPANEL_DIM_ALPHA_3D};
        };
        const CVidVertex3d aVertices[4] = {Corner(rRect.left, rRect.top), Corner(rRect.left, rRect.bottom),
                                           Corner(rRect.right, rRect.bottom), Corner(rRect.right, rRect.top)};
        DrawQuad3d(aVertices, 4);
        return;
    }
    if (!pMode->LockBackSurface(rRect))
        return;
    // Screen coordinates throughout, so that the checkerboard keeps the screen's parity
    // wherever the panel stands.
    const CVidPolyVertex aVertices[4] = {{(WORD)rRect.left, (WORD)rRect.top},
                                         {(WORD)rRect.right, (WORD)rRect.top},
                                         {(WORD)rRect.right, (WORD)rRect.bottom},
                                         {(WORD)rRect.left, (WORD)rRect.bottom}};
    CVidPoly poly;
    poly.SetPoly(aVertices, (WORD)4);
    pMode->RenderPolygon(&poly, rRect, CUIPANEL_DIM_COLOR, 0, rRect);
    pMode->UnlockBackSurface();
}

// Returns the id of the last control in the list under the pointer, or -1. With 5 and then 9 both
// inside, each is told of the hover and 9 is returned. With tooltips off and none forced the
// result is -1.
LONG CUIPanel::HoverTest()
{
    if (!IsShown())
        return -1;
    POINT pt = CUIManager::GetPointerPosition();
    pt.x -= m_nX;
    pt.y -= m_nY;
    const BOOL bToolTips = m_pManager->ToolTipsOn() || m_pManager->m_bForcedToolTip;
    LONG nResult = -1;
    for (CUIControlBase* pControl : m_aControls) {
        BOOL bInside = pControl->IsInside(pt.x, pt.y);
        if (m_bActive && bToolTips && bInside) {
            pControl->OnMouseHover(TRUE);
            nResult = (LONG)pControl->m_nID;
        } else if (pControl->m_bHoverAlways) {
            pControl->OnMouseHover((BYTE)bInside);
        }
    }
    return nResult;
}

// Only the first control that wants moves and lies under the point gets it. IsOver has to agree as
// well, a test that HoverTest does not make.
void CUIPanel::OnMouseMove(const POINT& pt)
{
    if (!m_bActive)
        return;
    const LONG x = pt.x - m_nX, y = pt.y - m_nY;
    const POINT ptPanel{x, y};
    for (CUIControlBase* pControl : m_aControls) {
        if (pControl->m_bWantsMouseMove && pControl->IsInside(x, y) && pControl->IsOver(&ptPanel)) {
            pControl->OnMouseMove(x, y);
            return;
        }
    }
}

// A control that returns FALSE passes the press on to the next under the point; if none takes it,
// FALSE sends the manager on to the panel below. After a TRUE the control is not touched again, as
// its handler may have removed it.
template <class CALL> BOOL CUIPanel::OfferPress(const POINT& pt, CALL call)
{
    const LONG x = pt.x - m_nX, y = pt.y - m_nY;
    const POINT ptPanel{x, y};
    // A press may change the list (a screen removing controls): the index is checked each time.
    for (size_t i = 0; i < m_aControls.size(); ++i) {
        CUIControlBase* pControl = m_aControls[i];
        if (pControl->IsInside(x, y) && pControl->IsOver(&ptPanel) && call(pControl, x, y))
            return TRUE;
    }
    return FALSE;
}

BOOL CUIPanel::OnLButtonDown(const POINT& pt)
{
    return OfferPress(pt, [](CUIControlBase* pControl, LONG x, LONG y) { return pControl->OnLButtonDown(x, y); });
}

// A refused double click is not offered again here as a single press.
BOOL CUIPanel::OnLButtonDblClk(const POINT& pt)
{
    return OfferPress(pt, [](CUIControlBase* pControl, LONG x, LONG y) { return pControl->OnLButtonDblClk(x, y); });
}

BOOL CUIPanel::OnRButtonDown(const POINT& pt)
{
    return OfferPress(pt, [](CUIControlBase* pControl, LONG x, LONG y) { return pControl->OnRButtonDown(x, y); });
}
