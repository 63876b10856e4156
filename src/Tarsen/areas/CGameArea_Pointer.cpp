// The pointer over the visible area: presses and releases become orders (a click on an
// object asks the object, a click on the ground moves the selection, a left drag selects, a
// right drag turns the formation), moves drag and scroll at the screen's edges, and each tick
// picks the cursor. Screen points are turned into world points by the viewport; a point
// outside it is (-1, -1). Everything runs on the update thread, like the input poll.
#include "Tarsen/areas/CGameArea.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/app/CEngine.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVideo.h"

namespace {

// A difference of exactly 8 is still a click: PointerIsFar asks for more than 8 and OnLButtonUp
// accepts up to 8. A drag of 8 by 8 world points is a click, one of 9 by 0 is not.
constexpr LONG POINTER_CLICK_SLACK = 8; // a drag shorter than this in both axes is a click
constexpr LONG POINTER_PRESS_TICKS = 15;
constexpr BYTE POINTER_SCROLL_RAMP = 15;
// One past the direction states 1 to 8. Being nonzero, it keeps UpdatePointer from putting a
// chosen cursor over the stop cursor.
constexpr BYTE POINTER_SCROLL_STOPPED = 9;
// It has to lie further below zero than the click slack: a release at world (0, 0) is 9 away on
// both axes, and 9 > 8 reads as far.
constexpr LONG POINTER_REFUSED_PRESS = -9;
constexpr BYTE POINTER_TRAVEL_TERRAIN = 14;
// In m_nChosenCursor this means that no cursor number was chosen; ChooseCursor then shows the
// target cursor or the custom icon.
constexpr BYTE POINTER_NO_CURSOR = 255;
constexpr SHORT POINTER_ACTION_LEAVE_AREA = 91;
// The bit of m_nInteractionMode that lets UpdatePointer go on although the mode is not zero.
constexpr DWORD POINTER_ALLOWED = 0x4000;

// Cursor numbers.
constexpr BYTE POINTER_CURSOR_NORMAL = 0;
constexpr BYTE POINTER_CURSOR_WALK = 4;
constexpr BYTE POINTER_CURSOR_NO_WALK = 6;
constexpr BYTE POINTER_CURSOR_FORMATION = 8;
constexpr BYTE POINTER_CURSOR_AREA = 16;
constexpr BYTE POINTER_CURSOR_TARGET = 20;
constexpr BYTE POINTER_CURSOR_TRAVEL = 34;
constexpr BYTE POINTER_CURSOR_SCROLL = 100;

COrvCursor* PointerCursor()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pCursor : nullptr;
}

void PointerShowCursor(int nCursor)
{
    if (COrvCursor* pCursor = PointerCursor())
        pCursor->SetCursor(nCursor, FALSE);
}

// The axes are tested apart, so the near zone is a square: a point 8 off on both is near although
// it lies about 11 away.
BOOL PointerIsFar(const POINT& a, const POINT& b)
{
    return std::labs(a.x - b.x) > POINTER_CLICK_SLACK || std::labs(a.y - b.y) > POINTER_CLICK_SLACK;
}

CEngine* PointerActiveScreen()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetActiveEngine() : nullptr;
}

// The key is read from the active screen; without a screen it counts as not held.
BOOL PointerShiftHeld()
{
    CEngine* pScreen = PointerActiveScreen();
    return pScreen != nullptr && pScreen->GetShiftKeyState();
}

BOOL PointerCtrlHeld()
{
    CEngine* pScreen = PointerActiveScreen();
    return pScreen != nullptr && pScreen->GetCtrlKeyState();
}

// Back to the normal pointer with the selection's action bar; a pending action is dropped.
void PointerEndChoosing(COrvGame* pGame)
{
    // A mode left nonzero would make the next click finish another action instead of selecting or
    // walking.
    pGame->m_nPointerMode = 0;
    pGame->m_cButtonArray.SetPressedType(CORVBUTTONARRAY_BUTTON_NONE);
    pGame->m_cButtonArray.RefreshState();
}

// Whether this machine may order the creature: it controls it and it lives.
BOOL PointerMayOrder(const CGameSprite& sprite)
{
    // Without the application object the local player is taken as 0.
    const DWORD nLocal = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->cNetwork.m_nLocalPlayerId.load() : 0;
    return (DWORD)sprite.m_remotePlayerId == nLocal &&
           (sprite.m_derivedStateFlags & CGAMESPRITE_STATE_DEAD) == 0;
}

} // namespace

// Pulls a screen point to the nearest place in the viewport rectangle before converting it, so
// that a drag whose pointer has left the view still has an end to follow.
POINT CGameArea::ClampedPointerToWorld(const POINT& ptScreen) const
{
    const RECT& r = m_cViewport.GetViewportRect();
    // The upper bounds are raised to at least the lower ones because std::clamp is undefined when
    // its high bound is below its low one, as with an inverted rectangle.
    const POINT pt{std::clamp(ptScreen.x, r.left, std::max(r.left, r.right)),
                   std::clamp(ptScreen.y, r.top, std::max(r.top, r.bottom))};
    return m_cViewport.ScreenToWorld(pt);
}

BOOL CGameArea::IsPointExplored(const POINT& pt) const
{
    return m_visibility.IsTileExplored(VisibilityTileOf(pt.x, pt.y));
}

// Divides the world point down to a search cell and looks its terrain code up in this area's
// table. The low four bits choose the table entry, but the caller gets the whole code, and gets it
// for passable ground too.
BOOL CGameArea::IsPointImpassable(const POINT& pt, BYTE* pnCode) const
{
    const BYTE nCode = m_search.GetTerrainCode(pt.x / CGAMEAREA_CELL_WIDTH, pt.y / CGAMEAREA_CELL_HEIGHT);
    if (pnCode != nullptr)
        *pnCode = nCode;
    return m_terrainTable[nCode & 0xF] == CSEARCHBITMAP_IMPASSABLE;
}

// The largest view position that still counts as inside the area. An area 2000 wide under a
// viewport 800 wide gives 2000 - 800 - 1 = 1199. An area smaller than the viewport gives a
// negative limit, and UpdateEdgeScroll then finds no room to the right or downward.
void CGameArea::GetMaxViewPosition(LONG& nMaxX, LONG& nMaxY) const
{
    const RECT& r = m_cViewport.GetViewportRect();
    nMaxX = m_nWidth - (r.right - r.left) - 1;
    nMaxY = m_nHeight - (r.bottom - r.top) - 1;
}

void CGameArea::ShowDestinations(const POINT& pt, BOOL bFacing, const POINT& ptToward)
{
    COrvGame* pGame = m_pGame;
    if (pGame == nullptr)
        return;
    // The facing is passed as ptToward mirrored through pt: for pt (100, 100) and ptToward (130,
    // 100) it is (70, 100). MoveGroupToPoint and SpreadAroundPress mirror the same way, so preview
    // and order agree; change them together. Without a facing, (-1, -1) is passed.
    if (bFacing)
        pGame->GetGroup()->PreviewDestinations(pt.x, pt.y, pGame->m_nCurrentFormation, 2 * pt.x - ptToward.x,
                                               2 * pt.y - ptToward.y);
    else
        pGame->GetGroup()->PreviewDestinations(pt.x, pt.y, pGame->m_nCurrentFormation, -1, -1);
}

// Runs fnUse with the object held exclusively and tells whether it ran. FALSE covers no id, an
// object that could not be held, and one that is no longer in this area; OnLButtonUp relies on
// this to fall back to the ground under the click.
BOOL CGameArea::WithObjectHeld(LONG nObjectId, const std::function<void(CGameObject&)>& fnUse)
{
    if (m_pGame == nullptr || nObjectId == -1)
        return FALSE;
    CGameObjectArray& objects = m_pGame->GetObjectArray();
    CGameObject* pObject = nullptr;
    BYTE nResult;
    // Tries again for as long as the array answers SHARED; another failure gives up at once with
    // nothing held, so there is nothing to free.
    do {
        nResult = objects.GetDeny(nObjectId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1);
    } while (nResult == CGameObjectArray::SHARED);
    if (nResult != CGameObjectArray::SUCCESS)
        return FALSE;
    const BOOL bHere = pObject->GetArea() == this;
    // fnUse runs inside the hold, so it must not ask for the same object again. SelectInRect
    // passes the held id to UnselectAll for that reason.
    if (bHere)
        fnUse(*pObject);
    objects.FreeDeny(nObjectId, CGameObjectArray::THREAD_ASYNCH, -1);
    return bHere;
}

void CGameArea::OnLButtonDown(const POINT& ptScreen)
{
    COrvGame* pGame = m_pGame;
    const POINT pt = m_cViewport.ScreenToWorld(ptScreen);
    // A press outside the view starts nothing: m_ptDragStart keeps its -1 and OnLButtonUp then
    // ignores the release.
    if (pGame == nullptr || pt.x == -1)
        return;
    // A press that comes before an update has looked under the pointer where it now stands (a
    // quick move and click, a loaded machine) looks itself, so that the click acts on what is
    // under it rather than walking the party there.
    if (ptScreen.x != m_ptHoverLooked.x || ptScreen.y != m_ptHoverLooked.y) {
        const LONG nUnder = ObjectUnderPoint(pt);
        // The hover count belongs to one object, so it restarts when another one, or none, is
        // found under the pointer.
        if (nUnder != m_nHoveredObjectId)
            m_nHoverTicks = 0;
        m_nHoveredObjectId = nUnder;
        m_ptHoverLooked = ptScreen;
    }
    // In mode 3 a press on ground that is both unexplored and impassable, with no object there, is
    // dropped before a drag begins.
    if (pGame->m_nPointerMode == 3 && m_nHoveredObjectId == -1 && !IsPointExplored(pt) && IsPointImpassable(pt))
        return;
    // Kept apart from the hovered object, which can change before the release; the click acts on
    // what was under the press.
    m_nPressedObjectId = m_nHoveredObjectId;
    // An x other than -1 here is the mark of a running left drag for the move, release and
    // right-button code. The end starts at the same point, so a release without a move gives an
    // empty box, which is a click.
    m_ptDragStart = pt;
    m_ptDragEnd = pt;
    m_ptLastPress = pt;
    m_nPressedObjectTimer = POINTER_PRESS_TICKS;
    // The world screen's cursor mode is the game's cursor state, which its cursor shows.
    if (pGame->m_nCursorState == POINTER_CURSOR_WALK)
        ShowDestinations(pt, FALSE, pt);
    COrvButtonArray& bar = pGame->m_cButtonArray;
    // A press on the world in the normal mode leaves a sub-menu of the bar.
    if (pGame->m_nPointerMode == 0 && !bar.m_aStateStack.empty())
        bar.PopState();
}

void CGameArea::OnMouseMove(const POINT& ptScreen)
{
    COrvGame* pGame = m_pGame;
    if (!m_bLoaded || pGame == nullptr)
        return;
    // The pointer's place is kept and its hover count starts again.
    m_ptPointer = ptScreen;
    m_nHoverTicks = 0;
    // Two kinds of nowhere are told apart. A pointer at x -1 becomes (-2, -2) and fails the pt.x
    // >= -1 tests below, so a drag stays as it was. A pointer on the screen but outside the
    // viewport gives -1, and the drag goes on with the clamped point.
    const POINT pt = ptScreen.x == -1 ? POINT{-2, -2} : m_cViewport.ScreenToWorld(ptScreen);
    CPartyGroup* pGroup = pGame->GetGroup();
    const BOOL bLeftDrag = m_ptDragStart.x != -1;
    if (m_bRightDragPending && pt.x >= -1) {
        // A right-button drag shows the formation's destinations once the pointer is far from the press.
        const POINT ptCurrent = pt.x == -1 ? ClampedPointerToWorld(ptScreen) : pt;
        if (PointerIsFar(ptCurrent, m_ptLastPress)) {
            ShowDestinations(m_ptLastPress, TRUE, ptCurrent);
            // The formation cursor is for the normal mode; in another mode the preview turns
            // without it.
            if (pGame->m_nPointerMode == 0)
                pGame->m_nCursorState = POINTER_CURSOR_FORMATION;
        } else {
            // Back near the press the facing is dropped. From a cursor state other than walk or
            // formation, this move clears the preview and sets the walk state, and the next near
            // move shows the destinations again.
            if (pGame->m_nCursorState == POINTER_CURSOR_WALK || pGame->m_nCursorState == POINTER_CURSOR_FORMATION)
                ShowDestinations(m_ptLastPress, FALSE, m_ptLastPress);
            else
                pGroup->ClearDestinationPreview();
            pGame->m_nCursorState = POINTER_CURSOR_WALK;
        }
        // With both buttons down in mode 3, the left drag's end must keep following too, as
        // SpreadAroundPress takes its radius from it.
        if (pGame->m_nPointerMode == 3 && bLeftDrag)
            m_ptDragEnd = ClampedPointerToWorld(ptScreen);
    } else if (!m_bRightDragPending && bLeftDrag && pt.x >= -1) {
        // A left-button drag is a selection box once the pointer is far from its start.
        m_ptDragEnd = ClampedPointerToWorld(ptScreen);
        // Once the box is large enough to select, walking destinations would mislead, so they go
        // and the cursor turns normal. Coming back within the slack restores the walk state first
        // and the preview on the following move.
        if (PointerIsFar(m_ptDragEnd, m_ptDragStart)) {
            pGame->m_nCursorState = POINTER_CURSOR_NORMAL;
            pGroup->ClearDestinationPreview();
        } else if (pGame->m_nCursorState == POINTER_CURSOR_WALK) {
            ShowDestinations(m_ptDragStart, FALSE, m_ptDragStart);
        } else {
            pGroup->ClearDestinationPreview();
            pGame->m_nCursorState = POINTER_CURSOR_WALK;
        }
    }
    // While the area settles after a change, the view does not scroll.
    if (m_nSettleTicks > 0) {
        m_nScrollState = 0;
        m_cViewport.m_nScrollRamp = POINTER_SCROLL_RAMP;
        return;
    }
    // At the screen's edge the view scrolls.
    UpdateEdgeScroll(ptScreen);
}

// Directions run clockwise from 0 for up: 1 up-right, 2 right, 3 down-right, 4 down, 5 down-left,
// 6 left, 7 up-left. m_nScrollState holds the direction plus one, so that 0 can mean no scrolling.
void CGameArea::UpdateEdgeScroll(const POINT& ptScreen)
{
    const LONG W = (LONG)CVideo::SCREENWIDTH, H = (LONG)CVideo::SCREENHEIGHT;
    const LONG x = ptScreen.x, y = ptScreen.y;
    LONG vx = 0, vy = 0, maxX = 0, maxY = 0;
    m_cViewport.GetViewPosition(vx, vy);
    GetMaxViewPosition(maxX, maxY);
    // Room left on each side. A diagonal may scroll while one of its two sides has room, so the
    // view slides along a border instead of stopping there.
    const BOOL bLeft = vx > 0, bRight = vx < maxX, bUp = vy > 0, bDown = vy < maxY;
    int nDirection = -1;
    BOOL bCanScroll = FALSE;
    auto pick = [&](int d, BOOL b) {
        nDirection = d;
        bCanScroll = b;
    };
    // The outermost row or column of pixels scrolls, and its ends count as corners. With H = 600
    // the right column is a corner for y <= 50 and y >= 549; with W = 800 the top row is one for x
    // <= 50 and x >= 749.
    if (x == W - 1) {
        if (y <= H / 12)
            pick(1, bRight || bUp);
        else if (y >= (H * 11) / 12 - 1)
            pick(3, bRight || bDown);
        else
            pick(2, bRight);
    } else if (x == 0) {
        if (y <= H / 12)
            pick(7, bLeft || bUp);
        else if (y < (H * 11) / 12 - 1)
            pick(6, bLeft);
        else
            pick(5, bLeft || bDown);
    } else if (y == 0) {
        if (x <= W / 16)
            pick(7, bLeft || bUp);
        else if (x >= (W * 15) / 16 - 1)
            pick(1, bRight || bUp);
        else
            pick(0, bUp);
    } else if (y == H - 1) {
        if (x <= W / 16)
            pick(5, bLeft || bDown);
        else if (x < (W * 15) / 16 - 1)
            pick(4, bDown);
        else
            pick(3, bRight || bDown);
    }
    // Away from the edges the scroll ends and the ramp is set back, so a later scroll does not go
    // on from where this one had got to.
    if (nDirection == -1) {
        m_nScrollState = 0;
        m_cViewport.m_nScrollRamp = POINTER_SCROLL_RAMP;
        return;
    }
    if (bCanScroll) {
        PointerShowCursor(POINTER_CURSOR_SCROLL);
        m_nScrollState = (BYTE)(nDirection + 1);
    } else {
        // At an edge with no room the state is nonzero as well, so UpdatePointer leaves the stop
        // cursor and its direction in place.
        PointerShowCursor(POINTER_CURSOR_NO_WALK);
        m_nScrollState = POINTER_SCROLL_STOPPED;
    }
    if (COrvCursor* pCursor = PointerCursor())
        pCursor->m_nDirection = nDirection;
}

// The per-tick pass. It works for the visible area while the world screen is active, and the order
// matters: FollowViewMove may stop the scroll, and the scroll state then decides whether
// ChooseCursor runs.
void CGameArea::UpdatePointer()
{
    COrvGame* pGame = m_pGame;
    CEngine* pScreen = PointerActiveScreen();
    if (pGame == nullptr || pGame->GetVisibleArea() != this || pScreen == nullptr ||
        pScreen != (CEngine*)ScreenOf<CScreenWorld>())
        return;
    if (pGame->m_nInteractionMode != 0 && (pGame->m_nInteractionMode & POINTER_ALLOWED) == 0)
        return;
    // The travel cursor is chosen afresh each pass.
    m_bTravelCursor = FALSE;
    // A view that moved under the pointer takes its objects again.
    POINT ptView{0, 0};
    m_cViewport.GetViewPosition(ptView.x, ptView.y);
    if (ptView.x != m_lastViewPos.x || ptView.y != m_lastViewPos.y)
        FollowViewMove(ptView);
    // While the view scrolls, the scroll arrows are the cursor.
    if (m_nScrollState == 0)
        ChooseCursor();
}

void CGameArea::FollowViewMove(const POINT& ptView)
{
    COrvGame* pGame = m_pGame;
    if (m_nSettleTicks > 0) {
        // a.
        m_nScrollState = 0;
        m_cViewport.m_nScrollRamp = POINTER_SCROLL_RAMP;
    } else {
        // b. The scroll stops where the view meets the world's edge.
        LONG maxX = 0, maxY = 0;
        GetMaxViewPosition(maxX, maxY);
        const LONG W = (LONG)CVideo::SCREENWIDTH, H = (LONG)CVideo::SCREENHEIGHT;
        // States are one above directions: state 7 is left, which is direction 6. The tests below
        // read states, while nStop holds a direction.
        const BYTE s = m_nScrollState;
        const LONG vx = ptView.x, vy = ptView.y;
        int nStop = -1;
        // A diagonal ends only when its other axis is used up as well. With the pointer at x = 0
        // and state 8, up-left, the view at vx = 0 goes on while vy is 1 or more and stops with
        // direction 6 below that.
        if (m_ptPointer.x == 0 && vx <= 0) {
            if (s == 7 || (s == 8 && vy < 1) || (s == 6 && vy >= maxY))
                nStop = 6;
        } else if (m_ptPointer.x == W - 1 && vx >= maxX) {
            if (s == 3 || (s == 2 && vy < 1) || (s == 4 && vy >= maxY))
                nStop = 2;
        } else if (m_ptPointer.y == 0 && vy < 1) {
            if (s == 1 || (s == 8 && vx < 1) || (s == 2 && vx >= maxX))
                nStop = 0;
        } else if (m_ptPointer.y == H - 1 && vy >= maxY) {
            if (s == 5 || (s == 6 && vx < 1) || (s == 4 && vx >= maxX))
                nStop = 4;
        }
        if (nStop != -1) {
            PointerShowCursor(POINTER_CURSOR_NO_WALK);
            if (COrvCursor* pCursor = PointerCursor())
                pCursor->m_nDirection = nStop;
            m_nScrollState = POINTER_SCROLL_STOPPED;
        }
    }
    // How far the view moved since the last pass; it must be taken before m_lastViewPos is
    // overwritten at the end.
    const LONG dx = ptView.x - m_lastViewPos.x, dy = ptView.y - m_lastViewPos.y;
    const BOOL bLeftDrag = m_ptDragStart.x != -1;
    if (m_bRightDragPending) {
        // c.
        const POINT ptWorld = m_cViewport.ScreenToWorld(m_ptPointer);
        // The pointer has not moved but the world under it has, so the facing is worked out again
        // from the pointer's stored screen place.
        const POINT ptCurrent = ptWorld.x == -1 ? ClampedPointerToWorld(m_ptPointer) : ptWorld;
        if (PointerIsFar(ptCurrent, m_ptLastPress)) {
            ShowDestinations(m_ptLastPress, TRUE, ptCurrent);
            if (pGame->m_nPointerMode == 0)
                pGame->m_nCursorState = POINTER_CURSOR_FORMATION;
            if (pGame->m_nPointerMode == 3 && bLeftDrag)
                m_ptDragEnd = POINT{m_ptDragEnd.x + dx, m_ptDragEnd.y + dy};
        } else {
            pGame->GetGroup()->ClearDestinationPreview();
            if (pGame->m_nPointerMode == 0)
                pGame->m_nCursorState = POINTER_CURSOR_WALK;
        }
    } else if (bLeftDrag) {
        // d.
        m_ptDragEnd = POINT{m_ptDragEnd.x + dx, m_ptDragEnd.y + dy};
        if (pGame->m_nPointerMode == 0)
            pGame->m_nCursorState = POINTER_CURSOR_NORMAL;
    }
    // e.
    m_lastViewPos = ptView;
}

// Picks by precedence: a game cursor other than walk wins, then the hovered object on explored
// ground, then the plain cursor for an empty group, then no-walk for unexplored ground, and last
// the terrain with the pointer mode.
void CGameArea::ChooseCursor()
{
    COrvGame* pGame = m_pGame;
    const POINT pt = m_cViewport.ScreenToWorld(m_ptPointer);
    const BYTE nGameCursor = pGame->m_nCursorState;
    if (pt.x == -1) {
        // Outside the viewport there is no ground to judge, so the choice lies between the game's
        // cursor, the hovered object and the normal pointer.
        if (nGameCursor != POINTER_CURSOR_WALK)
            PointerShowCursor(nGameCursor);
        else if (m_nHoveredObjectId == -1 || !LetObjectChooseCursor())
            PointerShowCursor(POINTER_CURSOR_NORMAL);
        return;
    }
    if (nGameCursor != POINTER_CURSOR_WALK) {
        PointerShowCursor(nGameCursor);
        return;
    }
    const BOOL bExplored = IsPointExplored(pt);
    // An object on unexplored ground gets no say, so the cursor does not give it away.
    if (m_nHoveredObjectId != -1 && bExplored) {
        if (!LetObjectChooseCursor())
            PointerShowCursor(POINTER_CURSOR_NORMAL);
        return;
    }
    if (pGame->GetGroup()->GetCount() == 0) {
        PointerShowCursor(POINTER_CURSOR_NORMAL);
        return;
    }
    if (!bExplored) {
        PointerShowCursor(POINTER_CURSOR_NO_WALK);
        return;
    }
    COrvCursor* pCursor = PointerCursor();
    const BYTE nChosen = pGame->m_nChosenCursor;
    BYTE nCode = 0;
    // The code is needed besides the answer, since travel terrain is itself impassable and only
    // its code sets it apart.
    const BOOL bImpassable = IsPointImpassable(pt, &nCode);
    const WORD nMode = pGame->m_nPointerMode;
    SN_ASSERT(nMode <= 3, "Invalid Game State");
    if (bImpassable) {
        // Travel is offered in mode 0 alone; elsewhere the same ground shows the custom icon or
        // the no-walk cursor.
        if (nMode == 0 && nCode == POINTER_TRAVEL_TERRAIN) {
            PointerShowCursor(POINTER_CURSOR_TRAVEL);
            m_bTravelCursor = TRUE;
        } else if ((nMode == 1 || nMode == 2) && nChosen == POINTER_NO_CURSOR) {
            if (pCursor != nullptr)
                pCursor->SetCustomCursor(pGame->m_iconResRef, FALSE, -1);
        } else {
            PointerShowCursor(POINTER_CURSOR_NO_WALK);
        }
        return;
    }
    switch (nMode) {
    case 0:
        PointerShowCursor(POINTER_CURSOR_WALK);
        break;
    case 1:
        PointerShowCursor(nChosen == POINTER_NO_CURSOR ? POINTER_CURSOR_TARGET : nChosen);
        break;
    case 2:
        // A click in mode 2 acts on an object and does nothing on bare ground, so a chosen cursor
        // is shown greyed here.
        if (nChosen == POINTER_NO_CURSOR) {
            if (pCursor != nullptr)
                pCursor->SetCustomCursor(pGame->m_iconResRef, FALSE, -1);
        } else {
            PointerShowCursor(nChosen);
            if (pCursor != nullptr)
                pCursor->SetGreyed(TRUE);
        }
        break;
    default:
        PointerShowCursor(POINTER_CURSOR_AREA);
        break;
    }
}

// TRUE means the object was reached and asked, not that it changed the cursor. On FALSE the
// callers show the normal pointer.
BOOL CGameArea::LetObjectChooseCursor()
{
    if (m_pGame == nullptr)
        return FALSE;
    CGameObjectArray& objects = m_pGame->GetObjectArray();
    CGameObject* pObject = nullptr;
    if (objects.GetShareWaiting(m_nHoveredObjectId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
        CGameObjectArray::SUCCESS)
        return FALSE;
    pObject->SetCursor(m_nHoverTicks);
    objects.FreeShare(m_nHoveredObjectId, CGameObjectArray::THREAD_ASYNCH, -1);
    return TRUE;
}

void CGameArea::OnLButtonUp(const POINT& ptScreen)
{
    COrvGame* pGame = m_pGame;
    // A release without an accepted press has nothing to finish.
    if (pGame == nullptr || m_ptDragStart.x == -1)
        return;
    // The corners are put in order, as a drag can run in either direction: from (300, 200) to
    // (250, 260) gives left 250, top 200, right 300, bottom 260, and a width of 50 makes it a
    // drag.
    RECT rDrag{std::min(m_ptDragStart.x, m_ptDragEnd.x), std::min(m_ptDragStart.y, m_ptDragEnd.y),
               std::max(m_ptDragStart.x, m_ptDragEnd.x), std::max(m_ptDragStart.y, m_ptDragEnd.y)};
    const BOOL bClick = rDrag.right - rDrag.left <= POINTER_CLICK_SLACK &&
                        rDrag.bottom - rDrag.top <= POINTER_CLICK_SLACK;
    const BOOL bInView = m_cViewport.ScreenToWorld(ptScreen).x != -1;
    // The place of the press is what must be explored; the release only has to be inside the view.
    const BOOL bExplored = IsPointExplored(m_ptLastPress);
    const POINT ptPress = m_ptLastPress;
    const LONG nPressed = m_nPressedObjectId;
    switch (pGame->m_nPointerMode) {
    case 1:
    case 2:
        // A click where the party can see acts on the object pressed, or walks the group there.
        if (bClick && bInView && bExplored) {
            if (pGame->m_nPointerMode == 2)
                WithObjectHeld(nPressed, [&](CGameObject& object) { object.OnActionButton(ptPress); });
            else
                MoveGroupToPoint(ptPress);
        }
        break;
    case 0:
    case 3:
        if (!bClick || !bInView) {
            // A drag, or a click outside the view, selects what the box holds.
            if (pGame->m_nPointerMode == 3)
                SpreadAroundPress();
            else
                SelectInRect(rDrag);
        } else if (bExplored) {
            // A click acts on the object pressed, or travels through an edge, or walks the group.
            if (WithObjectHeld(nPressed, [&](CGameObject& object) { object.OnActionButton(ptPress); }))
                break;
            // The ground pressed decides, not the cursor of this pass: a view that moved during
            // the press leaves the game's cursor plain, and no travel cursor, until the release.
            BYTE nCode = 0;
            if (pGame->m_nPointerMode == 3)
                SpreadAroundPress();
            else if (IsPointImpassable(ptPress, &nCode) && nCode == POINTER_TRAVEL_TERRAIN)
                TravelThroughEdge(ptPress);
            else
                MoveGroupToPoint(ptPress);
        }
        break;
    default:
        SN_ASSERT(FALSE, "Invalid Game State");
    }
    // The press is over: no destinations are shown and the walk cursor is back.
    pGame->GetGroup()->ClearDestinationPreview();
    m_ptDragStart = POINT{-1, -1};
    m_ptDragEnd = POINT{-1, -1};
    // ChooseCursor shows a state other than walk as it stands, so without this the cursor would
    // stop reacting to objects and terrain.
    pGame->m_nCursorState = POINTER_CURSOR_WALK;
}

void CGameArea::SpreadAroundPress()
{
    COrvGame* pGame = m_pGame;
    const POINT ptPress = m_ptLastPress;
    // The circle drawn while dragging: y counts 4/3 in its radius.
    const double dx = (double)m_ptDragEnd.x - ptPress.x;
    // The division is done in integers, so 30 becomes 40 and 10 becomes 13. A drag of 30 by 30
    // gives dx 30 and dy 40, a radius of 50.
    const double dy = (double)((m_ptDragEnd.y - ptPress.y) * 4 / 3);
    const LONG nRadius = (LONG)std::lround(std::sqrt(dx * dx + dy * dy));
    pGame->GetGroup()->SpreadToPoint(ptPress.x, ptPress.y, PointerShiftHeld(), pGame->m_nCurrentFormation,
                                     2 * ptPress.x - m_ptDragEnd.x, 2 * ptPress.y - m_ptDragEnd.y, nRadius);
    m_bRightDragPending = FALSE;
    // Back in mode 0 the next click is an ordinary one.
    PointerEndChoosing(pGame);
}

void CGameArea::SelectInRect(const RECT& rDrag)
{
    COrvGame* pGame = m_pGame;
    // The count is capped so that the copy cannot run past the array of party ids.
    std::vector<LONG> aCandidates(pGame->m_aCharacterIds,
                                  pGame->m_aCharacterIds + std::min<int>(pGame->m_nCharacters, CORVGAME_MAXCHARACTERS));
    aCandidates.insert(aCandidates.end(), pGame->m_aFamiliars.begin(), pGame->m_aFamiliars.end());
    aCandidates.insert(aCandidates.end(), pGame->m_aNonPartyIds.begin(), pGame->m_aNonPartyIds.end());
    const BOOL bKeep = PointerCtrlHeld() || PointerShiftHeld();
    BOOL bAny = FALSE;
    for (LONG nId : aCandidates) {
        WithObjectHeld(nId, [&](CGameObject& object) {
            CGameSprite* pSprite = dynamic_cast<CGameSprite*>(&object);
            RECT r = rDrag;
            if (pSprite == nullptr || !pSprite->IsInRect(r) || !PointerMayOrder(*pSprite))
                return;
            // The old selection goes when the first creature qualifies, so a box that holds none
            // leaves it as it was. Shift or Ctrl adds to it instead.
            if (!bAny && !bKeep)
                UnselectAll(nId);
            bAny = TRUE;
            pSprite->Select();
        });
    }
    pGame->UpdateActionBar();
}

void CGameArea::UnselectAll(LONG nHeldId)
{
    COrvGame* pGame = m_pGame;
    for (LONG nId : pGame->GetGroup()->GetMemberIds()) {
        // The creature the caller holds is selected again at once: it keeps its place.
        if (nId == nHeldId)
            continue;
        CGameObject* pObject = nullptr;
        if (pGame->GetObjectArray().GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
            CGameObjectArray::SUCCESS)
            continue;
        if (CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject))
            pSprite->Unselect();
        pGame->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
}

void CGameArea::OnRButtonDown(const POINT& ptScreen)
{
    COrvGame* pGame = m_pGame;
    const POINT pt = m_cViewport.ScreenToWorld(ptScreen);
    // A right press in another mode is left to OnRButtonUp, which cancels that mode.
    if (pGame == nullptr || pt.x == -1 || pGame->m_nPointerMode != 0)
        return;
    // A refused press leaves a point no release can be near, so it hits no object.
    if (m_ptDragStart.x != -1 || !IsPointExplored(pt)) {
        m_ptLastPress = POINT{POINTER_REFUSED_PRESS, POINTER_REFUSED_PRESS};
        return;
    }
    m_ptLastPress = pt;
    // With an empty group no formation drag starts, but the press point is kept so that the
    // release can still ask an object.
    if (pGame->GetGroup()->GetCount() > 0) {
        if (pGame->m_nCursorState == POINTER_CURSOR_WALK)
            ShowDestinations(pt, FALSE, pt);
        m_bRightDragPending = TRUE;
    }
}

void CGameArea::OnRButtonUp(const POINT& ptScreen)
{
    COrvGame* pGame = m_pGame;
    if (pGame == nullptr)
        return;
    if (pGame->m_nPointerMode != 0) {
        // While a left drag runs in mode 3 the right button does not cancel it; its own release
        // finishes the spread.
        if (pGame->m_nPointerMode == 3 && m_ptDragStart.x != -1)
            return;
        PointerEndChoosing(pGame);
    } else {
        const POINT pt = m_cViewport.ScreenToWorld(ptScreen);
        BOOL bAsked = FALSE;
        // An object is asked when the release is in view and near the press; otherwise, or when it
        // cannot be reached, a pending right drag becomes a group order.
        if (pt.x != -1 && !PointerIsFar(pt, m_ptLastPress) && m_nHoveredObjectId != -1)
            bAsked = WithObjectHeld(m_nHoveredObjectId, [&](CGameObject& object) { object.OnFormationButton(pt); });
        // A drag released outside the view ends at its edge, not at the none point.
        if (!bAsked && m_bRightDragPending)
            MoveGroupToPoint(pt.x == -1 ? ClampedPointerToWorld(ptScreen) : pt);
        // Cleared after the order because MoveGroupToPoint reads the flag to tell a formation drag
        // from a plain walk.
        if (m_bRightDragPending) {
            m_bRightDragPending = FALSE;
            pGame->GetGroup()->ClearDestinationPreview();
        }
    }
    pGame->m_nCursorState = POINTER_CURSOR_WALK;
}

void CGameArea::MoveGroupToPoint(const POINT& pt)
{
    COrvGame* pGame = m_pGame != nullptr ? m_pGame : Game();
    if (pGame == nullptr)
        return;
    CPartyGroup* pGroup = pGame->GetGroup();
    switch (pGame->m_nPointerMode) {
    case 1:
        pGame->m_ptLastClick = POINT{-1, -1};
        pGame->m_nLastClickId = -1;
        // Impassable ground leaves mode 1 active, so the player can click again elsewhere.
        if (IsPointImpassable(pt))
            return;
        SN_ASSERT(pGame->m_nChosenCursor == POINTER_CURSOR_TARGET || pGame->m_nChosenCursor == POINTER_NO_CURSOR, "FALSE");
        pGame->OrderLeaderAtPoint(pt);
        PointerEndChoosing(pGame);
        return;
    case 0:
        break;
    default:
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
    // A second click on the same point is ignored unless the group changed, so repeated clicks do
    // not restart the walk. The last click is set to (-1, -1) where this should not hold.
    if (pGroup->m_groupChanged == 0 && pt.x == pGame->m_ptLastClick.x && pt.y == pGame->m_ptLastClick.y)
        return;
    pGroup->m_groupChanged = 0;
    pGame->m_ptLastClick = pt;
    pGame->m_nLastClickId = -1;
    if (pGroup->GetCount() == 0)
        return;
    const BOOL bAppend = PointerShiftHeld();
    // Without Shift the new order replaces the old ones; with it they stay and the move is added.
    if (!bAppend)
        pGroup->ClearActions();
    // A lone creature needs neither formation nor facing.
    if (pGroup->GetCount() == 1) {
        pGroup->MoveToPoint(pt.x, pt.y, bAppend, CPARTYGROUP_FORMATION_PRESENT, -1, -1);
    } else if (m_bRightDragPending) {
        ShowDestinations(m_ptLastPress, TRUE, pt);
        // In a formation drag the group goes to the press and pt gives only the facing: a press at
        // (400, 300) released at (460, 300) passes (340, 300).
        pGroup->MoveToPoint(m_ptLastPress.x, m_ptLastPress.y, bAppend, pGame->m_nCurrentFormation,
                            2 * m_ptLastPress.x - pt.x, 2 * m_ptLastPress.y - pt.y);
    } else {
        pGroup->MoveToPoint(pt.x, pt.y, bAppend, pGame->m_nCurrentFormation, -1, -1);
    }
}

void CGameArea::TravelThroughEdge(const POINT& pt)
{
    COrvGame* pGame = m_pGame != nullptr ? m_pGame : Game();
    // A party that may not leave is told so here, not sent to stand on the edge it clicked.
    if (pGame == nullptr || !pGame->MayLeaveAreaNow())
        return;
    enum { EDGE_NORTH = 0, EDGE_EAST = 1, EDGE_SOUTH = 2, EDGE_WEST = 3 };
    const LONG cx = pt.x / CGAMEAREA_CELL_WIDTH, cy = pt.y / CGAMEAREA_CELL_HEIGHT;
    const LONG nCellsX = m_nWidth / CGAMEAREA_CELL_WIDTH, nCellsY = m_nHeight / CGAMEAREA_CELL_HEIGHT;
    int nEdge = EDGE_WEST;
    // The side bands are tested before top and bottom, so corner cells count as west or east. In
    // an area 100 cells wide, columns 0 and 1 are west, 98 and 99 east. A point in no band keeps
    // the west default.
    if (cx < 2)
        nEdge = EDGE_WEST;
    else if (cx >= nCellsX - 2)
        nEdge = EDGE_EAST;
    else if (cy <= 1)
        nEdge = EDGE_NORTH;
    else if (cy >= nCellsY - 2)
        nEdge = EDGE_SOUTH;
    static const LONG s_anDirections[4] = {8, 12, 0, 4}; // north, east, south, west
    const BYTE* pEdge = m_header.m_edges[nEdge];
    // Bytes 8 to 11 of the edge record, low byte first; building the number by shifts does not
    // depend on alignment or byte order.
    const DWORD dwTravelFlags = (DWORD)pEdge[8] | ((DWORD)pEdge[9] << 8) | ((DWORD)pEdge[10] << 16) |
                                ((DWORD)pEdge[11] << 24);
    // Two values share one number: bit 0 of the flags moves to bit 16 and the direction sits below
    // it. A set flag at the north edge gives 65536 + 8 = 65544.
    CScriptAction leave(POINTER_ACTION_LEAVE_AREA, pt, (LONG)(dwTravelFlags & 1) * 65536 + s_anDirections[nEdge], 0);
    leave.SetString1(CResRef(pEdge).FormatResRef());
    pGame->GetGroup()->OrderAll(leave, FALSE, nullptr);
    pGame->GetGroup()->OrderAll(CScriptAction(CPartyGroup::ACTION_MOVE_TO_POINT, pt, 0, 0), FALSE, nullptr);
    // Forgotten so that a later click on this same point is not dropped as a repeat.
    pGame->m_ptLastClick = POINT{-1, -1};
    pGame->m_nLastClickId = -1;
}

void CGameArea::CenterViewOnPoint(const POINT& ptScreen)
{
    const POINT pt = m_cViewport.ScreenToWorld(ptScreen);
    if (m_pGame == nullptr || pt.x == -1 || m_pGame->m_nPointerMode != 0)
        return;
    const RECT& r = m_cViewport.GetViewportRect();
    // Half the viewport is taken off to put the point in its middle: for 800 by 600 and point
    // (1000, 700) the view goes to (600, 400).
    m_cViewport.SetViewPosition(pt.x - (r.right - r.left) / 2, pt.y - (r.bottom - r.top) / 2, TRUE);
}

// Drops a press in progress without acting on it. With m_ptDragStart at -1 the release that still
// follows is ignored. The area's own fields are reset even without a game.
void CGameArea::ClearPress()
{
    COrvGame* pGame = m_pGame;
    m_nHoverTicks = 0;
    m_nHoveredObjectId = -1;
    if (pGame != nullptr) {
        pGame->m_nCursorState = POINTER_CURSOR_NORMAL;
        pGame->GetGroup()->ClearDestinationPreview();
        pGame->m_nCursorState = POINTER_CURSOR_WALK;
    }
    m_bRightDragPending = FALSE;
    m_ptDragStart = POINT{-1, -1};
    m_ptLastPress = POINT{-1, -1};
    m_ptDragEnd = POINT{-1, -1};
}
