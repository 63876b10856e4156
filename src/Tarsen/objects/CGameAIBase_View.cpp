// The view actions and the simulated clicks of cutscene scripts. A jump of the view is
// announced to every machine (CMessageLoadArea); a scroll moves this object's area's view one
// step a tick and keeps no state, so a view that something else moves simply continues from
// where it is. Goals are clamped as the viewport clamps before any comparison, and a step that
// cannot move the view completes: near an edge, or in an area smaller than the viewport, the
// actions would otherwise run for ever and freeze the object's scripts.
#include "Tarsen/objects/CGameAIBase.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageLoadArea.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"

namespace {

// Pixels of one scroll step at speed 1: across, straight down or up, and down or up on a
// diagonal. They come from one tolerance of 4: three quarters and half of it.
constexpr LONG SCROLL_ACROSS = 4;
constexpr LONG SCROLL_DOWN = 3;
constexpr LONG SCROLL_DIAGONAL_DOWN = 2;
// A goal this far below still counts as level for a step across.
constexpr LONG SCROLL_LEVEL_BELOW = 6;

// The world screen's handlers get the world point as it stands.
void PressButtons(BYTE nButtons, const POINT& pt)
{
    CEngine* pScreen = ScreenOf<CScreenWorld>();
    if (pScreen == nullptr)
        return;
    switch (nButtons) {
    case CGameAIBase::CLICK_LEFT:
        pScreen->OnLButtonDown(pt.x, pt.y);
        pScreen->OnLButtonUp(pt.x, pt.y);
        break;
    case CGameAIBase::CLICK_RIGHT:
        pScreen->OnRButtonDown(pt.x, pt.y);
        pScreen->OnRButtonUp(pt.x, pt.y);
        break;
    case CGameAIBase::CLICK_DOUBLE:
        pScreen->OnLButtonDown(pt.x, pt.y);
        pScreen->OnLButtonUp(pt.x, pt.y);
        pScreen->OnLButtonDblClk(pt.x, pt.y);
        pScreen->OnLButtonUp(pt.x, pt.y);
        break;
    case CGameAIBase::CLICK_RIGHT_DOUBLE:
        pScreen->OnRButtonDown(pt.x, pt.y);
        pScreen->OnRButtonUp(pt.x, pt.y);
        pScreen->OnRButtonDblClk(pt.x, pt.y);
        pScreen->OnRButtonUp(pt.x, pt.y);
        break;
    }
}

// The viewport's size, centred on the point: its top-left corner.
POINT CentredOn(const CGameArea* pArea, const POINT& pt)
{
    const RECT& rView = pArea->m_cViewport.GetViewportRect();
    return POINT{pt.x - (rView.right - rView.left) / 2, pt.y - (rView.bottom - rView.top) / 2};
}

// The area whose view this object moves: its own, or the visible one for an object that
// stands in none (the game's script object).
CGameArea* ViewArea(CGameArea* pOwn, COrvGame* pGame)
{
    if (pOwn != nullptr)
        return pOwn;
    return pGame != nullptr ? pGame->GetVisibleArea() : nullptr;
}

// The target's position; FALSE for no target.
BOOL TargetPosition(CGameObject* pTarget, POINT& pos)
{
    if (pTarget == nullptr)
        return FALSE;
    pTarget->GetPos(pos);
    return TRUE;
}

} // namespace

SHORT CGameAIBase::MoveViewTo(LONG x, LONG y, LONG nSpeed)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || g_pTarsenSarnic == nullptr)
        return ACTION_STATUS_FAILED;
    CGameArea* pVisible = pGame->GetVisibleArea();
    LONG cx = 0, cy = 0;
    POINT ptGoal{x, y};
    CResRef area;
    if (pVisible != nullptr) {
        pVisible->m_cViewport.GetViewPosition(cx, cy);
        ptGoal = pVisible->m_cViewport.ClampViewPosition(x, y);
        area = pVisible->m_resRef;
    }
    const BOOL bWait = m_curAction.m_nActionId == ACTION_MOVE_VIEW_TO_POINT_AND_WAIT;
    // A wait announces on its first tick too: one that was cleared away before the view
    // arrived left the flag set, and the next would have waited for a jump never sent.
    if (!bWait || m_viewMoveAnnounced == 0 || m_actionTicks == 0) {
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageLoadArea(area, cx, cy, ptGoal.x, ptGoal.y, (BYTE)nSpeed, m_id, m_id), FALSE);
        m_viewMoveAnnounced = bWait ? 1 : 0;
    }
    // With no visible area there is no view to wait for.
    if (bWait && pVisible != nullptr && (cx != ptGoal.x || cy != ptGoal.y))
        return ACTION_STATUS_RUNNING;
    m_viewMoveAnnounced = 0;
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameAIBase::MoveViewToPointAction()
{
    const CGameArea* pArea = ViewArea(m_pArea, Game());
    if (pArea == nullptr)
        return ACTION_STATUS_FAILED;
    POINT pt = CentredOn(pArea, m_curAction.m_ptTarget);
    pt.x = std::clamp<LONG>(pt.x, 0, std::max<LONG>(pArea->m_nWidth, 0));
    pt.y = std::clamp<LONG>(pt.y, 0, std::max<LONG>(pArea->m_nHeight, 0));
    return MoveViewTo(pt.x, pt.y, m_curAction.m_nParam1);
}

SHORT CGameAIBase::MoveViewToObjectAction(CGameObject* pTarget)
{
    const CGameArea* pArea = ViewArea(m_pArea, Game());
    POINT pos;
    if (pArea == nullptr || !TargetPosition(pTarget, pos))
        return ACTION_STATUS_FAILED;
    const POINT pt = CentredOn(pArea, pos);
    return MoveViewTo(pt.x, pt.y, m_curAction.m_nParam1);
}

SHORT CGameAIBase::ScrollViewStep(LONG x, LONG y, LONG nSpeed)
{
    CGameArea* pArea = ViewArea(m_pArea, Game());
    if (pArea == nullptr)
        return ACTION_STATUS_FAILED;
    COrvanith& viewport = pArea->m_cViewport;
    if (nSpeed == 0) {
        viewport.SetViewPosition(x, y, TRUE);
        return ACTION_STATUS_COMPLETED;
    }
    const POINT ptGoal = viewport.ClampViewPosition(x, y);
    LONG cx, cy;
    viewport.GetViewPosition(cx, cy);
    const LONG dx = ptGoal.x - cx, dy = ptGoal.y - cy;
    // 64 bits, and the speed's size: a script's speed is any 32-bit number.
    const int64_t nSpeed64 = std::llabs((int64_t)nSpeed);
    const int64_t nAcross = SCROLL_ACROSS * nSpeed64, nDown = SCROLL_DOWN * nSpeed64;
    const int64_t nDiagonalY = SCROLL_DIAGONAL_DOWN * nSpeed64;
    if (std::llabs(dx) <= nAcross && std::llabs(dy) <= nDown)
        return ACTION_STATUS_COMPLETED;
    const int nSignX = dx > 0 ? 1 : -1, nSignY = dy > 0 ? 1 : -1;
    int64_t nx = cx, ny = cy;
    if (std::llabs(dx) <= nAcross) {
        ny += nSignY * nDown;
    } else if (-nDown <= dy && dy <= SCROLL_LEVEL_BELOW) {
        nx += nSignX * nAcross;
    } else {
        nx += nSignX * nDown;
        ny += nSignY * nDiagonalY;
    }
    // The viewport clamps what is left; a step it does not let move the view has arrived.
    const POINT ptStep = viewport.ClampViewPosition((LONG)std::clamp<int64_t>(nx, INT32_MIN, INT32_MAX),
                                                    (LONG)std::clamp<int64_t>(ny, INT32_MIN, INT32_MAX));
    if (ptStep.x == cx && ptStep.y == cy)
        return ACTION_STATUS_COMPLETED;
    viewport.SetViewPosition(ptStep.x, ptStep.y, TRUE);
    return ACTION_STATUS_PREEMPTIBLE;
}

SHORT CGameAIBase::ScrollViewAction()
{
    return ScrollViewStep(m_curAction.m_ptTarget.x, m_curAction.m_ptTarget.y, m_curAction.m_nParam1);
}

SHORT CGameAIBase::ScrollAndClick(const POINT& pt, BYTE nButtons)
{
    const SHORT nStatus = ScrollViewStep(pt.x, pt.y, m_curAction.m_nParam1);
    if (nStatus != ACTION_STATUS_COMPLETED)
        return nStatus;
    PressButtons(nButtons, pt);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameAIBase::LeftClickPointAction()
{
    return ScrollAndClick(m_curAction.m_ptTarget, CLICK_LEFT);
}

SHORT CGameAIBase::RightClickPointAction()
{
    return ScrollAndClick(m_curAction.m_ptTarget, CLICK_RIGHT);
}

SHORT CGameAIBase::DoubleClickPointAction()
{
    return ScrollAndClick(m_curAction.m_ptTarget, CLICK_DOUBLE);
}

SHORT CGameAIBase::RightDoubleClickPointAction()
{
    return ScrollAndClick(m_curAction.m_ptTarget, CLICK_RIGHT_DOUBLE);
}

SHORT CGameAIBase::LeftClickObjectAction(CGameObject* pTarget)
{
    POINT pos;
    return TargetPosition(pTarget, pos) ? ScrollAndClick(pos, CLICK_LEFT) : ACTION_STATUS_FAILED;
}

SHORT CGameAIBase::RightClickObjectAction(CGameObject* pTarget)
{
    POINT pos;
    return TargetPosition(pTarget, pos) ? ScrollAndClick(pos, CLICK_RIGHT) : ACTION_STATUS_FAILED;
}

SHORT CGameAIBase::DoubleClickObjectAction(CGameObject* pTarget)
{
    POINT pos;
    return TargetPosition(pTarget, pos) ? ScrollAndClick(pos, CLICK_DOUBLE) : ACTION_STATUS_FAILED;
}

SHORT CGameAIBase::RightDoubleClickObjectAction(CGameObject* pTarget)
{
    POINT pos;
    return TargetPosition(pTarget, pos) ? ScrollAndClick(pos, CLICK_RIGHT_DOUBLE) : ACTION_STATUS_FAILED;
}
