// What the player does with a container: the hit test, the pointer shape over it, a left
// click in each pointer mode, and its drawing: outlines through the viewport and translucent
// fills composed in the FX surface, piece by piece, so that no piece is larger than the FX
// surface. Doors share the fill and the helpers for the selected character.
#include "Tarsen/objects/CGameContainer.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageSetContainerItem.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/objects/CPartyGroup.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/app/CSarnic.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidPoly.h"

namespace {

// Puts the remembered click back to point (-1, -1) and id -1, so nothing of an earlier click is
// left to be matched with this one.
void ForgetContainerClicks(COrvGame& game)
{
    game.m_ptLastClick = {-1, -1};
    game.m_nLastClickId = -1;
}

// Slots may be holes, so the slot count alone does not tell: three slots that are all null count
// as 3 and still give FALSE here.
BOOL ContainerHoldsItems(const CGameContainer& container)
{
    for (int i = 0; i < container.GetItemCount(); ++i)
        if (container.GetItem(i) != nullptr)
            return TRUE;
    return FALSE;
}

} // namespace

// The null test stands before the 3D query because the query goes through g_pSarnic; with the
// option off, neither is reached.
BOOL CGameContainer::HighlightFillsShown()
{
    return g_bTranslucentBlts && g_pSarnic != nullptr && !g_pSarnic->cVideo.Is3dAccelerated();
}

// Turns a world point into a visibility cell and asks the area's map for it; no area, or a point
// left of, above or right of the map, counts as unexplored.
BOOL CGameContainer::IsExploredAt(CGameArea* pArea, const POINT& pt)
{
    if (pArea == nullptr)
        return FALSE;
    const CVisibility& visibility = pArea->m_visibility;
    // Negative coordinates must go before the division, which rounds toward zero and would put -1
    // into cell 0. A column past the width must go too, since it would run into the next row: with
    // a width of 40, column 40 of row 2 gives index 120, which is column 0 of row 3.
    if (pt.x < 0 || pt.y < 0 || pt.x / CVISIBILITY_CELL >= visibility.m_nWidth)
        return FALSE;
    return visibility.IsTileExplored(pt.x / CVISIBILITY_CELL + pt.y / CVISIBILITY_CELL * visibility.m_nWidth);
}

BOOL CGameContainer::HighlightAllShown()
{
    // Without this test a missing world screen and a missing active engine would compare equal
    // below, and the key query would then go through a null pointer.
    if (ScreenOf<CScreenWorld>() == nullptr)
        return FALSE;
    CEngine* pActive = g_pTarsenSarnic->GetActiveEngine();
    return pActive == ScreenOf<CScreenWorld>() && pActive->GetAltKeyState();
}

// Reads the statistic under a share of the character's object. nValue is written only on TRUE, so
// a caller must look at the result before it trusts the value.
BOOL CGameContainer::GetSelectedCharacterStat(int nStat, LONG& nValue)
{
    COrvGame* pGame = Game();
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (pGame == nullptr || pWorld == nullptr)
        return FALSE;
    // The slot is checked against the party size before it indexes the id array; a negative slot
    // means there is no character to ask.
    const LONG nSlot = pWorld->GetSelectedCharacter();
    if (nSlot < 0 || nSlot >= pGame->m_nCharacters)
        return FALSE;
    const LONG nId = pGame->m_aCharacterIds[nSlot];
    CGameObject* pObject = nullptr;
    // A share that was not granted must not be freed, hence the direct return. Once it is granted,
    // the path has to reach FreeShare below with the same id and thread.
    if (pGame->GetObjectArray().GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
        CGameObjectArray::SUCCESS)
        return FALSE;
    BOOL bFound = FALSE;
    // An id may belong to something other than a creature. That leaves bFound FALSE but does not
    // return here, because the share still has to be given back.
    if (CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject)) {
        nValue = pSprite->m_derivedStats.GetStat(nStat);
        bFound = TRUE;
    }
    pGame->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    return bFound;
}

// The box is tested first, as it costs least and rejects most points; the item scan and the
// polygon test follow only for points inside it. Right and bottom are exclusive: a box from 10 to
// 20 is hit at 10 and 19, not at 20.
BOOL CGameContainer::IsOver(const POINT& pt)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || pt.x < m_box.left || pt.x >= m_box.right || pt.y < m_box.top || pt.y >= m_box.bottom)
        return FALSE;
    if (IsPile() && !ContainerHoldsItems(*this))
        return FALSE;
    if (!pGame->GetGroup()->LeaderIsPartyMember())
        return FALSE;
    // Without a polygon the box test already passed is the whole answer.
    if (m_aPickPoints.empty())
        return TRUE;
    return PtInPolygon(m_aPickPoints.data(), (WORD)m_aPickPoints.size(), pt);
}

// Chooses the pointer shape by the same mode and pending-action tests as OnActionButton, so the
// shape announces what a click would do. A change to one of the two needs the same change in the
// other.
void CGameContainer::SetCursor(LONG nToolTip)
{
    COrvGame* pGame = Game();
    COrvCursor* pCursor = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pCursor : nullptr;
    if (pGame == nullptr || pCursor == nullptr)
        return;
    const BOOL bLocked = (m_dwFlags & FLAG_LOCKED) != 0;
    switch (pGame->m_nPointerMode) {
    case 0: pCursor->SetCursor(pGame->GetGroup()->GetCount() > 0 ? CURSOR_CONTAINER : 0, FALSE); break;
    case 1:
    case 3: CGameAIBase::SetCursor(nToolTip); break;
    case 2: {
        const BYTE nChosen = pGame->m_nChosenCursor;
        if (nChosen == POINTER_KEY) {
            if (bLocked)
                pCursor->SetCursor(POINTER_KEY, FALSE);
            else
                CGameAIBase::SetCursor(nToolTip);
        } else if (nChosen == 18 || nChosen == 40 || nChosen == 255) {
            CGameAIBase::SetCursor(nToolTip);
        } else if (nChosen == POINTER_ABILITY) {
            pCursor->SetCursor(POINTER_ABILITY, FALSE);
        } else if (nChosen == POINTER_THIEVING) {
            // Stays -1 when there is neither a found trap nor a lock, which skips the greying
            // below.
            int nStat = -1;
            // A found trap comes before the lock, so a trapped and locked container shows the
            // disarm shape first. A trap not yet found is not given away: the pointer shows the
            // lock, or the base class's shape when there is none.
            if (m_nTrapped != 0 && m_nTrapDetected != 0) {
                pCursor->SetCursor(CURSOR_DISARM, FALSE);
                nStat = STAT_TRAP;
            } else if (bLocked) {
                pCursor->SetCursor(CURSOR_PICK_LOCK, FALSE);
                nStat = STAT_LOCK;
            } else {
                CGameAIBase::SetCursor(nToolTip);
            }
            // Greyed only when the statistic was really read and is 0; when no character can be
            // taken the pointer keeps its normal look.
            LONG nValue = 0;
            if (nStat != -1 && GetSelectedCharacterStat(nStat, nValue) && nValue == 0)
                pCursor->SetGreyed(TRUE);
        } else {
            SnReport(__LINE__, __FILE__, "CGameContainer::SetCursor: unknown pending-action cursor");
        }
        break;
    }
    default: SnReport(__LINE__, __FILE__, "CGameContainer::SetCursor: bad pointer mode");
    }
}

// Turns a click into party orders by pointer mode. The orders are queued as script actions;
// nothing in the container itself is changed here.
void CGameContainer::OnActionButton(const POINT& pt)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    // In a session the click first has the controlling machine send the whole list, so that
    // every peer opens the same items: an empty item appended changes nothing there.
    if (g_pTarsenSarnic->cNetwork.GetSessionOpen())
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageSetContainerItem(CItem(), CMessageSetContainerItem::FIRST_FREE_SLOT, 0, m_id, m_id), FALSE);
    CPartyGroup& group = *pGame->GetGroup();
    // A pile without slots has nothing to open, so the click goes to the base class whatever the
    // pointer mode is.
    if (IsPile() && GetItemCount() == 0) {
        ForgetContainerClicks(*pGame);
        CGameAIBase::OnActionButton(pt);
        return;
    }
    const BOOL bLocked = (m_dwFlags & FLAG_LOCKED) != 0;
    switch (pGame->m_nPointerMode) {
    case 0:
        ForgetContainerClicks(*pGame);
        if (group.GetCount() > 0) {
            // Ordered at the head of each queue: the walk, ordered last, runs first.
            group.OrderAll(CScriptAction(ACTION_OPEN, POINT{-1, -1}, m_id, 0), TRUE, nullptr);
            group.OrderAll(CScriptAction(CPartyGroup::ACTION_MOVE_TO_POINT, m_pos, -1, 0), FALSE, nullptr);
        }
        break;
    case 2: {
        ForgetContainerClicks(*pGame);
        const BYTE nChosen = pGame->m_nChosenCursor;
        // Set only where an order was given. Clicks handed to the base class leave it FALSE, and
        // the pointer mode is then not reset here.
        BOOL bDone = FALSE;
        if (nChosen == POINTER_KEY) {
            if (bLocked) {
                CScriptAction unlock(ACTION_UNLOCK_WITH_KEY, POINT{-1, -1}, 0, 0);
                // The unlock, disarm and pick-lock actions name the container by its object type
                // in the second object, while the open order of mode 0 carries its id.
                unlock.m_object2 = GetAIType();
                group.OrderAll(unlock, TRUE, nullptr);
                bDone = TRUE;
            } else {
                CGameAIBase::OnActionButton(pt);
            }
        } else if (nChosen == 18 || nChosen == 40 || nChosen == 255) {
            CGameAIBase::OnActionButton(pt);
        } else if (nChosen == POINTER_ABILITY) {
            // Unlike the key and thieving orders, which go to the group, this one is for the
            // leader alone.
            pGame->OrderLeaderAtObject(m_id);
            bDone = TRUE;
        } else if (nChosen == POINTER_THIEVING) {
            // Same precedence as in SetCursor: the found trap is dealt with first, and the lock
            // needs another click once the trap is gone.
            const BOOL bTrap = m_nTrapped != 0 && m_nTrapDetected != 0;
            if (bTrap || bLocked) {
                // The order is held back only for a statistic that was read as 0; if no character
                // can be taken, it still goes out. The early return also skips the reset below, so
                // the thieving pointer stays chosen.
                LONG nValue = 1;
                // A character who cannot do it makes the click do nothing at all.
                if (GetSelectedCharacterStat(bTrap ? STAT_TRAP : STAT_LOCK, nValue) && nValue == 0)
                    return;
                CScriptAction act(bTrap ? ACTION_REMOVE_TRAP : ACTION_PICK_LOCK, POINT{-1, -1}, 0, 0);
                act.m_object2 = GetAIType();
                group.OrderAll(act, TRUE, nullptr);
                bDone = TRUE;
            } else {
                CGameAIBase::OnActionButton(pt);
            }
        } else {
            SnReport(__LINE__, __FILE__, "CGameContainer::OnActionButton: unknown pending-action cursor");
        }
        // A pending action serves for one order: the pointer returns to mode 0 and the button bar
        // is refreshed to match.
        if (bDone) {
            pGame->m_nPointerMode = 0;
            pGame->m_cButtonArray.SetPressedType(BUTTON_STATE_AFTER_ACTION);
            pGame->m_cButtonArray.RefreshState();
        }
        break;
    }
    case 3:
        ForgetContainerClicks(*pGame);
        CGameAIBase::OnActionButton(pt);
        break;
    default: SnReport(__LINE__, __FILE__, "CGameContainer::OnActionButton: bad pointer mode");
    }
}

// Each piece is cut to the view, its background copied into the FX surface, the polygon blended
// over it and the result copied back. A piece that cannot be prepared or locked is skipped and the
// others are still drawn.
void CGameContainer::FillPolygonPieces(COrvanith& viewport, CVidMode* pMode, const std::vector<RECT>& aPieces,
                                       const std::vector<POINT>& aPolygon, COLORREF rgb)
{
    SN_ASSERT(pMode != nullptr, "pOrvanith != NULL && pVidMode != NULL");
    // Fewer than three points enclose no area, and the polygon must stay below the vertex limit of
    // CVidPoly.
    if (aPolygon.size() < 3 || aPolygon.size() >= CVPOLY_MAX_VERTICIES)
        return;
    std::vector<CVidPolyVertex> aVertices(aPolygon.size());
    // Vertices are 16-bit and unsigned. Without the clamp a point at x = -3 would wrap to 65533
    // and stretch the polygon across the map; clamped, it lies at 0.
    for (size_t i = 0; i < aPolygon.size(); ++i)
        aVertices[i] = CVidPolyVertex{(WORD)std::clamp<LONG>(aPolygon[i].x, 0, 0xFFFF),
                                      (WORD)std::clamp<LONG>(aPolygon[i].y, 0, 0xFFFF)};
    const RECT rView = viewport.GetViewArea();
    for (const RECT& rPiece : aPieces) {
        // With pieces 0 to 512 and 512 to 1024 and a view from 300 to 940, the cuts are 300 to 512
        // (212 wide) and 512 to 940 (428 wide).
        const RECT rCut{std::max(rPiece.left, rView.left), std::max(rPiece.top, rView.top),
                        std::min(rPiece.right, rView.right), std::min(rPiece.bottom, rView.bottom)};
        if (rCut.left >= rCut.right || rCut.top >= rCut.bottom)
            continue;
        // The FX rectangle starts at 0, 0 and has only the size of the cut; ptAt keeps where the
        // cut lies in the world.
        const RECT rFx{0, 0, rCut.right - rCut.left, rCut.bottom - rCut.top};
        const POINT ptAt{rCut.left, rCut.top};
        // The background has to be in the FX surface before the polygon is drawn, since the blend
        // mixes the colour with what is already there.
        if (!viewport.FXPrep(rFx, CVIDCELL_FXPREP_COPYFROMBACK, 0, ptAt, POINT{0, 0}))
            continue;
        if (!viewport.FXLock(rFx, CVIDCELL_FXPREP_COPYFROMBACK))
            continue;
        CVidPoly poly;
        poly.SetPoly(aVertices.data(), (WORD)aVertices.size());
        // Clipping to the cut keeps neighbouring pieces from blending the same pixels twice, which
        // would show as darker or stronger bands.
        pMode->RenderPoly(&poly, rCut, rgb, CVIDPOLY_BLEND, rCut, FALSE);
        viewport.FXUnlock(CVIDCELL_FXPREP_COPYFROMBACK, nullptr, POINT{0, 0});
        viewport.BltToBack(CVIDORV_SURFACE_BACK, rFx, ptAt.x, ptAt.y, 0, 0, 0);
    }
}

// m_aDrawTiles must have been built from the current m_box; a box changed without new tiles would
// be filled in the wrong place.
void CGameContainer::RenderHighlight(COrvanith* pViewport, CVidMode* pMode, DWORD nSurface, COLORREF rgb)
{
    SN_ASSERT(pViewport != nullptr && pMode != nullptr, "pOrvanith != NULL && pVidMode != NULL");
    (void)nSurface; // the fills go to the back surface the area draws into
    FillPolygonPieces(*pViewport, pMode, m_aDrawTiles, m_aPickPoints, rgb);
}

// Measures the icons, composes them in one FX rectangle around a common centre and copies that to
// the back surface. Returns before any FX work when no icon has a usable frame or the pile lies
// outside the view.
void CGameContainer::RenderIcons(CGameArea& area, BOOL bHovered)
{
    // Cells have no outline to draw (the unlock's rectangle only clears what the icons drew),
    // so a hovered pile looks like any other.
    (void)bHovered;
    const POINT ptAnchor{m_pos.x, m_pos.y + area.GetHeight(m_pos, m_listType)};
    // The icons are stacked at their centres: the FX rectangle is the union of their frames.
    RECT rUnion{0, 0, 0, 0};
    // The first frame replaces the empty rectangle instead of being joined with it, so the union
    // holds nothing but real frames.
    BOOL bAny = FALSE;
    for (int i = 0; i < m_nIcons; ++i) {
        POINT ptCenter{0, 0};
        SIZE size{0, 0};
        if (!m_apIconCells[i]->GetCurrentCenterPoint(ptCenter, FALSE) ||
            !m_apIconCells[i]->GetCurrentFrameSize(size, FALSE))
            continue;
        // The frame relative to its centre. A 32 by 32 icon centred at 16, 16 gives -16 to 16 both
        // ways; a 40 by 20 one centred at 20, 10 gives -20 to 20 by -10 to 10. Their union is 40
        // wide and 32 high.
        const RECT r{-ptCenter.x, -ptCenter.y, size.cx - ptCenter.x, size.cy - ptCenter.y};
        rUnion = bAny ? RECT{std::min(rUnion.left, r.left), std::min(rUnion.top, r.top), std::max(rUnion.right, r.right),
                             std::max(rUnion.bottom, r.bottom)}
                      : r;
        bAny = TRUE;
    }
    if (!bAny || rUnion.right <= rUnion.left || rUnion.bottom <= rUnion.top)
        return;
    COrvanith& viewport = area.m_cViewport;
    const RECT rView = viewport.GetViewArea();
    const RECT rWorld{ptAnchor.x + rUnion.left, ptAnchor.y + rUnion.top, ptAnchor.x + rUnion.right,
                      ptAnchor.y + rUnion.bottom};
    if (rWorld.right <= rView.left || rWorld.left >= rView.right || rWorld.bottom <= rView.top ||
        rWorld.top >= rView.bottom)
        return;
    const BOOL b3d = g_pSarnic->cVideo.Is3dAccelerated();
    const BOOL bAll = HighlightAllShown();
    COLORREF rgbTint = area.GetTintColor(ptAnchor, m_listType);
    const BOOL bFogged = !area.IsPointVisible(m_pos);
    // Fog is shown in one of two ways: in the 3D mode by halving each tint channel (200 becomes
    // 100), otherwise through the rectangle given to FXUnlock below.
    if (bFogged && b3d)
        rgbTint = RGB(GetRValue(rgbTint) / 2, GetGValue(rgbTint) / 2, GetBValue(rgbTint) / 2);
    const DWORD dwFx = ICON_FX_FLAGS;
    const RECT rFx{0, 0, rUnion.right - rUnion.left, rUnion.bottom - rUnion.top};
    // The common centre within the FX rectangle: a union starting at -20, -16 puts it at 20, 16.
    const POINT ptCenter{-rUnion.left, -rUnion.top};
    if (!viewport.FXPrep(rFx, dwFx, 0, ptAnchor, ptCenter) || !viewport.FXLock(rFx, dwFx))
        return;
    // Drawn from last to first, so the icon of the first item ends on top.
    for (int i = m_nIcons - 1; i >= 0; --i) {
        m_apIconCells[i]->SetTintColor(rgbTint);
        viewport.FXRender(m_apIconCells[i].get(), ptCenter.x, ptCenter.y, dwFx, 0);
    }
    // The highlight-all key shows piles through the walls.
    if (!bAll)
        viewport.FXRenderClippingPolys(ptAnchor.x, ptAnchor.y, 0, ptCenter, rWorld, FALSE, dwFx);
    viewport.FXUnlock(dwFx, bFogged && !b3d ? &rFx : nullptr, ptAnchor);
    viewport.BltToBack(CVIDORV_SURFACE_BACK, rFx, ptAnchor.x, ptAnchor.y, ptCenter.x, ptCenter.y, dwFx);
}

// Containers other than piles get highlights, piles their icons; the countdown is handled last for
// both.
void CGameContainer::Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface)
{
    COrvGame* pGame = Game();
    if (pArea == nullptr || pGame == nullptr)
        return;
    SN_ASSERT(pVidMode != nullptr, "pVidMode != NULL");
    COrvanith& viewport = pArea->m_cViewport;
    BOOL bFilled = FALSE;
    // Fills at most once in a call but outlines each time: a hovered container with a running
    // countdown is filled in the hover colour and then outlined in the countdown colour. Blending
    // a second fill over the first would mix the two colours.
    auto highlight = [&](COLORREF rgb) {
        if (!bFilled && HighlightFillsShown()) {
            RenderHighlight(&viewport, pVidMode, nSurface, rgb);
            bFilled = TRUE;
        }
        if (!m_aPickPoints.empty())
            viewport.DrawPolygon(m_aPickPoints.data(), (int)m_aPickPoints.size(), m_box, rgb);
    };
    const BOOL bExplored = IsExploredAt(pArea, m_pos);
    if (!IsPile()) {
        const BOOL bLocked = (m_dwFlags & FLAG_LOCKED) != 0;
        // The hovered container takes this branch even when no highlight applies to it, so the
        // highlight-all colour is for containers the pointer is not on.
        if (pArea->m_nHoveredObjectId == m_id && bExplored) {
            const BYTE nChosen = pGame->m_nChosenCursor;
            if (pGame->m_nPointerMode == 0 && pGame->GetGroup()->GetCount() > 0)
                highlight(CGAMECONTAINER_COLOUR_HOVER);
            else if (pGame->m_nPointerMode == 2 &&
                     ((nChosen == POINTER_KEY && bLocked) ||
                      (nChosen == POINTER_THIEVING && ((m_nTrapped != 0 && m_nTrapDetected != 0) || bLocked))))
                highlight(CGAMECONTAINER_COLOUR_TARGET);
        } else if (bExplored && HighlightAllShown()) {
            highlight(CGAMECONTAINER_COLOUR_TARGET);
        }
    } else if (m_nIcons > 0 && bExplored) {
        RenderIcons(*pArea, pGame->GetGroup()->GetCount() > 0 && pGame->m_nPointerMode == 0 &&
                                pArea->m_nHoveredObjectId == m_id);
    }
    // Does not ask whether the place is explored, and only reads the countdown. Coming last, its
    // outline covers one drawn above.
    if (m_nHighlightCountdown >= 1)
        highlight(CGAMECONTAINER_COLOUR_COUNTDOWN);
}
