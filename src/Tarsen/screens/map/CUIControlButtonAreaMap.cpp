// The area map control's area, view and mouse. Drawing (picture, fog, markers, view
// rectangle) is CUIControlButtonAreaMap_Render.cpp. The view clamp is the viewport's own:
// 0 to the area's size less the view's, so the last row and column can be shown.
#include "Tarsen/screens/map/CUIControlButtonAreaMap.h"
#include "Tarsen/TarsenScreens.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CGameAreaNotes.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/map/CScreenMap.h"
#include "Tarsen/screens/map/CUIControlButtonMapNote.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "platform/Rect.h"
#include "sarnic/core/SnUtil.h"
#include "Tarsen/res/CResWED.h"

namespace {

// Shows one area as a small picture and turns mouse input on it into movement of the world view.
// SetArea loads the picture, reads the party's positions and copies the viewport's rectangle into
// m_rViewRect. Presses, moves and releases are then converted from panel points to area points,
// and SetViewPosition clamps the result, moves the viewport and marks the changed part for redraw.
// While a redraw is pending, the wanted point waits in m_ptPendingView until OnMouseHover tries it
// again. m_bMapLoaded gates the mouse handling, and m_csLock guards the state that drawing on the
// other thread reads.
constexpr LPCSTR AREAMAP_PRESS_SOUND = "GAM_09";
constexpr DWORD AREAMAP_MOSAIC_TYPE = 1004;

// A party member read on the update thread, asked again while the table is busy; null when
// refused. Released by the caller through ReleaseMember.
CGameObject* HoldMember(LONG nId, BYTE nThread)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || nId == -1)
        return nullptr;
    CGameObject* pObject = nullptr;
    if (pGame->GetObjectArray().GetShareWaiting(nId, nThread, &pObject) != CGameObjectArray::SUCCESS)
        return nullptr;
    return pObject;
}

// Gives back the share that HoldMember took, so id and thread must be the ones passed there. When
// HoldMember returned null no share was taken, and this must not be called.
void ReleaseMember(LONG nId, BYTE nThread)
{
    if (COrvGame* pGame = Game())
        pGame->GetObjectArray().FreeShare(nId, nThread, -1);
}

// A slot past the party's present size gives -1, which HoldMember refuses without asking the
// object table. With three members, slots 0 to 2 give ids and 3 to 5 give -1. Callers pass slots
// from 0 up.
LONG PartyId(int nSlot)
{
    COrvGame* pGame = Game();
    return pGame != nullptr && nSlot < (int)pGame->m_nCharacters ? pGame->m_aCharacterIds[nSlot] : -1;
}

BOOL InSession()
{
    return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen();
}

// The picture's name: the area's tile definition, without a closing "N" when the area shares
// the map of the name without it.
CResRef MosaicNameOf(CGameArea& area)
{
    CResWED* pWED = area.GetWED();
    // Without a tile definition the name stays empty; MosaicExists refuses it and SetArea takes
    // its blank-map branch.
    if (pWED == nullptr)
        return CResRef();
    CString sName;
    pWED->GetResRef().GetResRefStr(sName);
    // With the flag set, "ABCN" becomes "ABC"; without it the name is kept whole. The length test
    // keeps a name that is just "N" from becoming empty.
    if ((area.m_header.m_dwFlags & CUICONTROLBUTTONAREAMAP_SHARED_MAP) != 0 && sName.GetLength() > 1 &&
        (sName[sName.GetLength() - 1] == 'N' || sName[sName.GetLength() - 1] == 'n'))
        sName = sName.Left(sName.GetLength() - 1);
    return CResRef(sName);
}

// Looks the name up in the key table without loading anything. A picture found here can still fail
// to load, which SetArea checks separately through GetSize.
BOOL MosaicExists(const CResRef& name)
{
    return g_pTarsenSarnic != nullptr && !name.IsEmpty() &&
           g_pSarnic->cDimm.m_cKeyTable.Find(name, AREAMAP_MOSAIC_TYPE) != nullptr;
}

} // namespace

CUIControlButtonAreaMap::CUIControlButtonAreaMap(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT | CUICONTROLBUTTON_RIGHT)
{
    SetToolTip(CUICONTROLBUTTONAREAMAP_TOOLTIP, CUICONTROL_NO_STRREF, CUICONTROL_NO_STRREF);
    // OnLButtonDown plays AREAMAP_PRESS_SOUND itself, whatever this flag says.
    m_bPressSound = FALSE;
}

CUIControlButtonAreaMap::~CUIControlButtonAreaMap()
{
    m_cMosaic.SetResRef(CResRef(), FALSE);
}

// The conversions, the fog's block size and the marker rectangles all take their factor from here,
// so picture and overlays keep the same scale.
int CUIControlButtonAreaMap::SizeScale() const
{
    return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_bDoubleSize1 ? 2 : 1;
}

// The product comes before the division, so the remainder is lost once, at the end: 100 gives 400
// / 32 = 12, or 24 in double size. Division truncates toward zero, so the -1 that SetArea uses for
// a view wider than the area still lands on pixel 0.
POINT CUIControlButtonAreaMap::AreaToImage(const POINT& pt) const
{
    return POINT{pt.x * 4 / 32 * SizeScale(), pt.y * 4 / 32 * SizeScale()};
}

// Dividing by the scale last keeps the finer step of double size: pixel 25 gives 100 there and
// pixel 24 gives 96, while in single size pixel 25 gives 200. A trip through AreaToImage and back
// may therefore return a slightly smaller value than it started with.
POINT CUIControlButtonAreaMap::ImageToArea(const POINT& pt) const
{
    return POINT{pt.x * 32 / 4 / SizeScale(), pt.y * 32 / 4 / SizeScale()};
}

// A picture 300 wide in a control 400 wide starts at 50. One wider than the control would give a
// negative offset, so it starts at 0 and ImageScreenRect cuts off the rest.
POINT CUIControlButtonAreaMap::ImageOffset() const
{
    return POINT{std::max<LONG>(0, (m_nWidth - m_imageSize.cx) / 2), std::max<LONG>(0, (m_nHeight - m_imageSize.cy) / 2)};
}

POINT CUIControlButtonAreaMap::GetImageOrigin() const
{
    const POINT ptOffset = ImageOffset();
    return POINT{m_nX + ptOffset.x, m_nY + ptOffset.y};
}

// With the picture's origin at 60 and a width of 300, panel x 500 becomes 440, is cut to 300 and
// gives 2400 in single size, while x 50 gives -80. Callers that index tiles must therefore refuse
// negative results themselves.
POINT CUIControlButtonAreaMap::PanelPointToArea(const POINT& pt) const
{
    const POINT ptOrigin = GetImageOrigin();
    // Right of the picture acts as its edge; left of it gives a negative point the view clamps.
    const POINT ptImage{std::min<LONG>(pt.x - ptOrigin.x, m_imageSize.cx), std::min<LONG>(pt.y - ptOrigin.y, m_imageSize.cy)};
    return ImageToArea(ptImage);
}

LONG CUIControlButtonAreaMap::ClampView(LONG nValue, LONG nArea, LONG nView)
{
    const LONG nHigh = nArea - nView;
    // The test for a negative limit must come first, because std::clamp needs its low bound not to
    // exceed its high one. For an area of 3000 and a view of 800, the value 2500 becomes 2200; for
    // an area of 600 the result is 0.
    return nHigh < 0 ? 0 : std::clamp<LONG>(nValue, 0, nHigh);
}

void CUIControlButtonAreaMap::SetArea(CGameArea* pArea)
{
    {
        CCriticalSectionGuard guard(m_csLock);
        // Null drops the picture alone: m_pArea, the markers and the note list keep their values.
        // The return also skips the notes step below, which works on pArea.
        if (pArea == nullptr) {
            m_mosaicName = CResRef();
            m_cMosaic.SetResRef(CResRef(), FALSE);
            m_bMapLoaded = FALSE;
            m_imageSize = SIZE{0, 0};
            return;
        }
        m_pArea = pArea;
        m_pShownNotes = pArea->m_pNotes.get();
        const CResRef name = MosaicNameOf(*pArea);
        if (!MosaicExists(name)) {
            // Just the latest missing name is remembered, so showing the same area again stays
            // quiet, while going to another area without a picture and back logs again.
            if (!(name == m_missingName))
                LogPrintf("Mosaic %s (type 1004): area %s has no map picture\n", name.FormatResRef().GetString(),
                          pArea->m_resRef.FormatResRef().GetString());
            m_missingName = name;
            m_mosaicName = CResRef();
            m_cMosaic.SetResRef(CResRef(), FALSE);
            m_bMapLoaded = FALSE;
            m_imageSize = SIZE{0, 0};
        } else if (!m_bMapLoaded || !(name == m_mosaicName)) {
            m_mosaicName = name;
            m_cMosaic.SetResRef(name, SizeScale() == 2);
            SIZE size{0, 0};
            // A picture without a usable size counts as not loaded, which keeps the mouse code and
            // Render from working with an empty image.
            m_bMapLoaded = m_cMosaic.GetSize(size, FALSE) && size.cx > 0 && size.cy > 0;
            m_imageSize = m_bMapLoaded ? size : SIZE{0, 0};
            if (!m_bMapLoaded)
                LogPrintf("Mosaic %s (type 1004): the area map's picture cannot be read\n",
                          name.FormatResRef().GetString());
        }
        // Needs m_pArea set above, since members are compared with it, and runs inside the lock
        // because Render reads the markers.
        ReadPartyMarkers();
        if (m_bMapLoaded) {
            LONG vx = 0, vy = 0;
            pArea->m_cViewport.GetViewPosition(vx, vy);
            const RECT& rPort = pArea->m_cViewport.GetViewportRect();
            // A view not narrower than the area (which the viewport centres) shows one unit
            // left of it, and the same upward.
            const LONG nViewWidth = rPort.right - rPort.left, nViewHeight = rPort.bottom - rPort.top;
            // An area of 800 with a view of 800 gives -1 and so the shifted position; an area of
            // 801 gives 0 and keeps the viewport's own value.
            if (pArea->m_nWidth - nViewWidth - 1 < 0)
                vx = -1;
            if (pArea->m_nHeight - nViewHeight - 1 < 0)
                vy = -1;
            m_rViewRect = RECT{vx, vy, vx + nViewWidth, vy + nViewHeight};
            // Both points start equal, so the hover step finds no waiting move for the new area.
            m_ptLastView = m_ptPendingView = POINT{m_rViewRect.left, m_rViewRect.top};
        }
    }
    // The notes place their flags on the panel outside the control's lock and under the
    // manager's, which the panels' drawing holds (the manager's lock is taken before the
    // control's, never after).
    CUIManager* pManager = GetManager();
    CCriticalSectionGuard guard(pManager != nullptr ? pManager->m_csLock : m_csLock);
    if (m_bMapLoaded && pArea->m_pNotes != nullptr) {
        pArea->m_pNotes->ShowOnMap();
        // Render swaps this back to 0 and runs ShowNoteControls once more before it draws.
        m_bShowNotesPending = 1;
        ShowNoteControls(TRUE);
    } else {
        ShowNoteControls(FALSE);
    }
    Invalidate();
}

// Notes of another area change nothing, and neither does a second call for the same notes, because
// the first clears both pointers. The markers go back to -1 so that drawing skips them.
void CUIControlButtonAreaMap::ForgetArea(const CGameAreaNotes* pNotes)
{
    CCriticalSectionGuard guard(m_csLock);
    if (m_pArea == nullptr || pNotes == nullptr || pNotes != m_pShownNotes)
        return;
    m_pArea = nullptr;
    m_pShownNotes = nullptr;
    m_mosaicName = CResRef();
    m_cMosaic.SetResRef(CResRef(), FALSE);
    m_bMapLoaded = FALSE;
    m_imageSize = SIZE{0, 0};
    for (CAreaMapMarker& marker : m_aPartyMarkers)
        marker = CAreaMapMarker();
}

// The caller holds m_csLock and has set m_pArea. m_nPartyInArea counts the members read in this
// pass.
void CUIControlButtonAreaMap::ReadPartyMarkers()
{
    m_nPartyInArea = 0;
    for (int nSlot = 0; nSlot < CUICONTROLBUTTONAREAMAP_SLOTS; ++nSlot) {
        const LONG nId = PartyId(nSlot);
        CGameObject* pMember = HoldMember(nId, CGameObjectArray::THREAD_ASYNCH);
        if (pMember == nullptr) {
            // A member the object table refused keeps its old marker; just an empty slot is
            // cleared here. Clearing both would make a marker vanish whenever the table could not
            // be read.
            if (nId == -1)
                m_aPartyMarkers[nSlot] = CAreaMapMarker();
            continue;
        }
        if (pMember->GetArea() == m_pArea) {
            POINT pos{};
            pMember->GetPos(pos);
            m_aPartyMarkers[nSlot] = CAreaMapMarker{pos.x, pos.y, nId};
            ++m_nPartyInArea;
        } else {
            m_aPartyMarkers[nSlot] = CAreaMapMarker();
        }
        ReleaseMember(nId, CGameObjectArray::THREAD_ASYNCH);
    }
}

void CUIControlButtonAreaMap::SetViewPosition(const POINT& ptArea)
{
    CCriticalSectionGuard guard(m_csLock);
    if (!m_bMapLoaded || m_pArea == nullptr)
        return;
    // Stored before the early return, so several moves during one pending redraw leave the newest
    // point for the hover step.
    m_ptPendingView = ptArea;
    // The count is the main thread's too: read under the manager's count lock.
    if (CUIControlButton::NeedsRender())
        return;
    // The unclamped point is kept, equal to m_ptPendingView. Storing the clamped one would leave
    // the two different at the area's edge, and the hover step would repeat the same move during a
    // drag.
    m_ptLastView = ptArea;
    // The view's size comes from the rectangle SetArea made; a move changes its position alone.
    const LONG nViewWidth = m_rViewRect.right - m_rViewRect.left, nViewHeight = m_rViewRect.bottom - m_rViewRect.top;
    const LONG x = ClampView(ptArea.x, m_pArea->m_nWidth, nViewWidth);
    const LONG y = ClampView(ptArea.y, m_pArea->m_nHeight, nViewHeight);
    m_pArea->m_cViewport.SetViewPosition(x, y, TRUE);
    const RECT rOld = m_rViewRect;
    m_rViewRect = RECT{x, y, x + nViewWidth, y + nViewHeight};
    RECT rBoth;
    // The old rectangle is included so that its outline is painted over, not just the new one
    // drawn.
    UnionRect(&rBoth, &rOld, &m_rViewRect);
    const POINT ptTopLeft = AreaToImage(POINT{rBoth.left, rBoth.top});
    const POINT ptBottomRight = AreaToImage(POINT{rBoth.right, rBoth.bottom});
    // The outline's right and bottom lines lie on the converted edge itself, while a RECT ends
    // before its right and bottom, hence the extra pixel. A view moved from 0-800 to 80-880 joins
    // to 0-880, which is pixels 0 to 110, so the right bound is 111.
    InvalidateImageRect(RECT{ptTopLeft.x, ptTopLeft.y, ptBottomRight.x + 1, ptBottomRight.y + 1});
}

void CUIControlButtonAreaMap::InvalidateImageRect(const RECT& rImage)
{
    if (m_pPanel == nullptr)
        return;
    RECT rPanel = rImage;
    const POINT ptOrigin = GetImageOrigin();
    OffsetRect(&rPanel, ptOrigin.x, ptOrigin.y);
    m_pPanel->InvalidateRect(&rPanel);
    // Sets the marker count to 2, so markers and outline are drawn in two passes of Render even if
    // the panel's own request is used up sooner.
    RequestMarkerRedraw();
}

// Takes a screen point, so the panel's position is removed as well as the picture's origin. Unlike
// PanelPointToArea it does not cut at the picture's edge: a pointer to the right of the picture
// gives a point beyond it and not one on its border.
BOOL CUIControlButtonAreaMap::IsOverCharacter(CGameSprite* pSprite, const POINT& ptScreen)
{
    if (!m_bMapLoaded || pSprite == nullptr || m_pArea == nullptr || pSprite->GetArea() != m_pArea || m_pPanel == nullptr)
        return FALSE;
    const POINT ptOrigin = GetImageOrigin();
    const POINT ptImage{ptScreen.x - m_pPanel->m_nX - ptOrigin.x, ptScreen.y - m_pPanel->m_nY - ptOrigin.y};
    return pSprite->IsOver(ImageToArea(ptImage));
}

void CUIControlButtonAreaMap::InvalidateMarker(int nSlot, LONG nRadius)
{
    if (!m_bMapLoaded || nSlot < 0 || nSlot >= CUICONTROLBUTTONAREAMAP_SLOTS || m_aPartyMarkers[nSlot].nId == -1)
        return;
    const CAreaMapMarker& marker = m_aPartyMarkers[nSlot];
    const LONG s = SizeScale();
    // For a marker at 800, 800 with radius 0 in single size the rectangle is 97 to 104 by 98 to
    // 103, a margin of three pixels sideways and two up and down around pixel 100. A larger radius
    // widens it in area units before the conversion.
    const RECT rImage{((marker.x - nRadius) * 4 / 32 - 3) * s, ((marker.y - nRadius) * 4 / 32 - 2) * s,
                      ((marker.x + nRadius) * 4 / 32 + 4) * s, ((marker.y + nRadius) * 4 / 32 + 3) * s};
    InvalidateImageRect(rImage);
}

void CUIControlButtonAreaMap::OnMouseMove(LONG x, LONG y)
{
    if (!m_bMapLoaded)
        return;
    if (CScreenMap* pScreen = ScreenOf<CScreenMap>())
        pScreen->SetInfoText(CUICONTROL_NO_STRREF);
    // Subtracting the grab offset keeps the spot that was pressed under the pointer, where the
    // view's corner would otherwise jump to it.
    if (m_bGrabbed && m_pArea != nullptr) {
        const POINT pt = PanelPointToArea(POINT{x, y});
        SetViewPosition(POINT{pt.x - m_ptGrabOffset.x, pt.y - m_ptGrabOffset.y});
        // Set by movement and not by the press, so that OnLButtonClick can tell a drag from a
        // plain click.
        m_bDragging = TRUE;
    }
}

// The press just records where the view was taken hold of; the view moves later, in OnMouseMove or
// on release. A press outside the view rectangle leaves m_bGrabbed false, so moving the mouse then
// does not drag.
BOOL CUIControlButtonAreaMap::OnLButtonDown(LONG x, LONG y)
{
    if (!m_bMapLoaded || !m_bActive || (m_nMouseButtons & CUICONTROLBUTTON_LEFT) == 0)
        return FALSE;
    if (CUIManager* pManager = GetManager())
        pManager->SetCapture(this, CUIManager::LEFT);
    const POINT pt = PanelPointToArea(POINT{x, y});
    // The right and bottom edges are outside the view.
    m_bGrabbed = pt.x >= m_rViewRect.left && pt.x < m_rViewRect.right && pt.y >= m_rViewRect.top &&
                 pt.y < m_rViewRect.bottom;
    // With the view's left at 800 and a press at 1000 the offset is 200; moving to 1300 puts the
    // left at 1100.
    m_ptGrabOffset = m_bGrabbed ? POINT{pt.x - m_rViewRect.left, pt.y - m_rViewRect.top} : POINT{0, 0};
    if (CUIManager* pManager = GetManager()) {
        pManager->m_nHoverCount = 0;
        pManager->LockHover(m_nID);
    }
    PlayGUISound(CResRef(AREAMAP_PRESS_SOUND));
    return TRUE;
}

void CUIControlButtonAreaMap::OnLButtonUp(LONG x, LONG y)
{
    if (!m_bMapLoaded || !m_bActive)
        return;
    // Capture is given up only when this control holds it, so another control's capture is left
    // alone.
    if (CUIManager* pManager = GetManager())
        if (pManager->m_pCapture == this)
            pManager->ReleaseCapture();
    // A release outside the control makes no further move, and the view stays where the drag last
    // put it.
    if ((m_nMouseButtons & CUICONTROLBUTTON_LEFT) != 0 && IsInside(x, y))
        OnLButtonClick(x, y);
    // Cleared after the click, because OnLButtonClick reads both flags to choose between ending a
    // drag and centring.
    m_bGrabbed = FALSE;
    m_bDragging = FALSE;
}

void CUIControlButtonAreaMap::OnLButtonClick(LONG x, LONG y)
{
    if (!m_bMapLoaded || m_pArea == nullptr)
        return;
    const POINT pt = PanelPointToArea(POINT{x, y});
    POINT ptView;
    // A drag ends with the same sum as OnMouseMove. A press without movement centres the view,
    // even if it began inside the rectangle: with a view of 800 x 600, a click at 1000, 1000 asks
    // for 600, 700.
    if (m_bDragging && m_bGrabbed)
        ptView = POINT{pt.x - m_ptGrabOffset.x, pt.y - m_ptGrabOffset.y};
    else
        ptView = POINT{pt.x - (m_rViewRect.right - m_rViewRect.left) / 2, pt.y - (m_rViewRect.bottom - m_rViewRect.top) / 2};
    SetViewPosition(ptView);
    RefreshNoteControls();
}

void CUIControlButtonAreaMap::OnMouseHover(BYTE bOver)
{
    CUIControlButton::OnMouseHover(bOver);
    // Retries the point that SetViewPosition put off. Once a move goes through the two points are
    // equal and this stops; if a redraw is still pending, the next hover step tries again.
    if (m_bDragging && (m_ptPendingView.x != m_ptLastView.x || m_ptPendingView.y != m_ptLastView.y))
        SetViewPosition(m_ptPendingView);
    if (!InSession() || g_pSarnic == nullptr)
        return;
    // One slot is looked at per step, chosen by the update count: count 20 gives slot 2 and bit 4.
    // This spreads the reading of members over six counts.
    const int nSlot = (int)(g_pSarnic->m_nUpdateCount.load() % CUICONTROLBUTTONAREAMAP_SLOTS);
    const BYTE nBit = (BYTE)(1u << nSlot);
    if ((m_nMovedMarkers.load() & nBit) != 0) {
        MoveMarkerOfSlot(nSlot);
        // Clears this slot's bit in one atomic step, so bits that the creature update sets for
        // other slots meanwhile are kept.
        m_nMovedMarkers.fetch_and((BYTE)~nBit);
    }
}

void CUIControlButtonAreaMap::MoveMarkerOfSlot(int nSlot)
{
    // Marks the old place before the marker is overwritten; afterwards that position is lost and
    // the old marker would stay on the picture.
    InvalidateMarker(nSlot, 0);
    const LONG nId = PartyId(nSlot);
    CGameObject* pMember = HoldMember(nId, CGameObjectArray::THREAD_ASYNCH);
    if (pMember == nullptr)
        return;
    if (m_pArea != nullptr && pMember->GetArea() == m_pArea) {
        POINT pos{};
        pMember->GetPos(pos);
        {
            // Render reads the markers under the same lock, so it cannot see the new x with the
            // old y.
            CCriticalSectionGuard guard(m_csLock);
            m_aPartyMarkers[nSlot] = CAreaMapMarker{pos.x, pos.y, nId};
        }
        // The fog the member uncovered is redrawn with its marker: the sight radius of the area.
        InvalidateMarker(nSlot, (LONG)m_pArea->m_visibility.m_nHorizontalRadius * CVISIBILITY_CELL);
    }
    ReleaseMember(nId, CGameObjectArray::THREAD_ASYNCH);
}

// The flags are separate controls lying on the picture, so a redraw of the map has to bring them
// along.
void CUIControlButtonAreaMap::Invalidate()
{
    if (!IsShown())
        return;
    CUIControlButton::Invalidate();
    RefreshNoteControls();
}

// Adds the marker count to the base class's own. SetViewPosition asks the base version by name, so
// a waiting marker redraw alone does not hold up a drag.
BOOL CUIControlButtonAreaMap::NeedsRender()
{
    return IsShown() && (CUIControlButton::NeedsRender() || m_nMarkerRedraw.load() > 0);
}

// Gives null for an unknown id and for a control of another type, so the loops over
// m_lNoteControls skip such an id.
CUIControlButtonMapNote* CUIControlButtonAreaMap::GetNoteControl(LONG nId) const
{
    return m_pPanel != nullptr ? dynamic_cast<CUIControlButtonMapNote*>(m_pPanel->GetControl((DWORD)nId)) : nullptr;
}

// The control must already be on the panel under this id.
void CUIControlButtonAreaMap::AddNoteControl(LONG nId)
{
    SN_ASSERT(m_pPanel != NULL, "pPanel != NULL");
    SN_ASSERT(GetNoteControl(nId) != NULL, "pControl != NULL");
    if (std::find(m_lNoteControls.begin(), m_lNoteControls.end(), nId) == m_lNoteControls.end())
        m_lNoteControls.push_back(nId);
}

void CUIControlButtonAreaMap::RemoveNoteControl(LONG nId)
{
    SN_ASSERT(m_pPanel != NULL, "pPanel != NULL");
    auto it = std::find(m_lNoteControls.begin(), m_lNoteControls.end(), nId);
    if (it != m_lNoteControls.end())
        m_lNoteControls.erase(it);
    // Erasing keeps the vector's storage; swapping with an empty one frees it when the last flag
    // goes.
    if (m_lNoteControls.empty())
        std::vector<LONG>().swap(m_lNoteControls);
}

void CUIControlButtonAreaMap::ShowNoteControls(BOOL bShow)
{
    COrvGame* pGame = Game();
    const BOOL bShown = bShow && pGame != nullptr && pGame->m_bMapNotes != 0 && m_bMapLoaded && m_pArea != nullptr;
    std::vector<CUIControlButtonMapNote*> aVisible;
    for (LONG nId : m_lNoteControls) {
        CUIControlButtonMapNote* pNote = GetNoteControl(nId);
        if (pNote == nullptr)
            continue;
        BOOL bVisible = FALSE;
        if (bShown && pNote->m_cResArea == m_pArea->m_resRef) {
            // A flag's position starts relative to the picture, and the origin is added once. This
            // method runs repeatedly, so without m_bPlaced a flag at 100 with origin 40 would go
            // to 140 and then to 180.
            if (!pNote->m_bPlaced) {
                const POINT ptOrigin = GetImageOrigin();
                pNote->m_nX += ptOrigin.x;
                pNote->m_nY += ptOrigin.y;
                pNote->m_bPlaced = TRUE;
            }
            const POINT ptCentre{pNote->m_nX + pNote->m_nWidth / 2, pNote->m_nY + pNote->m_nHeight / 2};
            const POINT ptArea = PanelPointToArea(ptCentre);
            const CVisibility& visibility = m_pArea->m_visibility;
            // Tests bit 0 alone, the tile under the flag's centre. Unexplored neighbours do not
            // hide it, but a centre outside the visibility map does.
            bVisible = GetFogCode(visibility, ptArea.x / CVISIBILITY_CELL, ptArea.y / CVISIBILITY_CELL) & 0x1 ? FALSE : TRUE;
        }
        pNote->m_bVisible = bVisible;
        pNote->SetActive(bVisible);
        pNote->SetInactiveRender(bVisible);
        if (bVisible)
            aVisible.push_back(pNote);
        else
            pNote->CancelInvalidate();
    }
    // Redraws are requested after the whole list has its new state, and hidden flags have had
    // theirs cancelled.
    for (CUIControlButtonMapNote* pNote : aVisible)
        pNote->Invalidate();
    if (m_pPanel != nullptr)
        m_pPanel->InvalidateRect(nullptr);
}

void CUIControlButtonAreaMap::RefreshNoteControls()
{
    if (m_pArea == nullptr || m_pArea->m_pNotes == nullptr || m_pArea->m_pNotes->GetRecordCount() == 0)
        return;
    for (LONG nId : m_lNoteControls)
        if (CUIControlButtonMapNote* pNote = GetNoteControl(nId))
            if (pNote->m_bVisible)
                pNote->Invalidate();
}

void CUIControlButtonAreaMap::OnRButtonClick(LONG x, LONG y)
{
    COrvGame* pGame = Game();
    CScreenMap* pScreen = ScreenOf<CScreenMap>();
    if (!m_bActive || (m_nMouseButtons & CUICONTROLBUTTON_RIGHT) == 0 || !m_bMapLoaded || m_pArea == nullptr ||
        pGame == nullptr || pGame->m_bMapNotes == 0 || pScreen == nullptr)
        return;
    const POINT pt = PanelPointToArea(POINT{x, y});
    // The sign is tested before the division, because -10 / 32 is 0 and a click just left of the
    // picture would otherwise count as tile 0.
    if (pt.x < 0 || pt.y < 0 || (GetFogCode(m_pArea->m_visibility, pt.x / CVISIBILITY_CELL, pt.y / CVISIBILITY_CELL) & 0x1))
        return;
    pScreen->OpenNote(pt, -1);
}
