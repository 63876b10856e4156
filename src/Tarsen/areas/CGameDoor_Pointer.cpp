// What the player does with a door: the hit test on the outline of its current state, the
// pointer shape, a left click in each pointer mode (the selection walks to the nearer use
// point unless a member is already close), and its outlines and translucent fills. A secret
// door nobody found is ground to the pointer and never outlined until its countdown runs.
#include "Tarsen/areas/CGameDoor.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/objects/CPartyGroup.h"
#include "Tarsen/ui/COrvCursor.h"
#include "sarnic/app/CSarnic.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidPoly.h"

namespace {

// Because y is stretched, the limit reaches 64 pixels across but 48 up or down: 48 * 48 * 16 / 9 =
// 4096.
constexpr LONG DOOR_APPROACH_LIMIT = 4096; // 64 pixels, squared

// Sets both the remembered click point and its object id to -1, so no trace of an earlier click
// outlasts one that a door has handled.
void ForgetDoorClicks(COrvGame& game)
{
    game.m_ptLastClick = {-1, -1};
    game.m_nLastClickId = -1;
}

// Right and bottom are exclusive, matching the boxes built by ReadState: with right = 20, x = 19
// is a hit and x = 20 is not.
BOOL DoorBoxHolds(const RECT& r, const POINT& pt)
{
    return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
}

// The measure GetNearestUsePoint compares with, but cut off at the largest LONG. Without the cut a
// very distant member could wrap to a negative value and pass the limit test as near.
LONG DoorUseDistance(const POINT& a, const POINT& b)
{
    const int64_t dx = (int64_t)a.x - b.x, dy = (int64_t)a.y - b.y;
    return (LONG)std::min<int64_t>(dx * dx + dy * dy * 16 / 9, 0x7FFFFFFF);
}

} // namespace

// The divisions drop the remainder, giving 409 and 819, or about 20 and 28 pixels across. A door
// without an area gets the full limit.
LONG CGameDoor::GetApproachLimit() const
{
    if (m_pArea != nullptr && m_pArea->m_resRef == CResRef("AR5004"))
        return DOOR_APPROACH_LIMIT / 10;
    if (m_pArea != nullptr && m_pArea->m_resRef == CResRef("AR5202"))
        return DOOR_APPROACH_LIMIT / 5;
    return DOOR_APPROACH_LIMIT;
}

// The box of the current state is tested first as a cheap filter, and the outline is searched just
// for points inside it. The group's leader must also be a party member, otherwise no door is hit.
BOOL CGameDoor::IsOver(const POINT& pt)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || (m_dwFlags & FLAG_HIDDEN) != 0)
        return FALSE;
    const RECT& rBox = IsOpen() ? m_openBox : m_closedBox;
    const std::vector<POINT>& aOutline = IsOpen() ? m_aOpenOutline : m_aClosedOutline;
    if (!DoorBoxHolds(rBox, pt) || !pGame->GetGroup()->LeaderIsPartyMember())
        return FALSE;
    // A door whose record gives no outline is hit anywhere in its box.
    return aOutline.empty() || PtInPolygon(aOutline.data(), (WORD)aOutline.size(), pt);
}

// The choices here mirror those of OnActionButton, so the pointer shows what a click would do. A
// change to a condition in one belongs in the other too.
void CGameDoor::SetCursor(LONG nToolTip)
{
    COrvGame* pGame = Game();
    COrvCursor* pCursor = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pCursor : nullptr;
    if (pGame == nullptr || pCursor == nullptr)
        return;
    if ((m_dwFlags & FLAG_SECRET) != 0 && (m_dwFlags & FLAG_FOUND) == 0) {
        CAreaRecordObject::SetCursor(nToolTip);
        return;
    }
    switch (pGame->m_nPointerMode) {
    // With nobody selected the door's own cursor gives way to cursor 0, as a click would order
    // nothing.
    case 0: pCursor->SetCursor(pGame->GetGroup()->GetCount() > 0 ? (int)m_nCursor : 0, FALSE); break;
    case 1:
    case 3: CAreaRecordObject::SetCursor(nToolTip); break;
    case 2: {
        const BYTE nChosen = pGame->m_nChosenCursor;
        if (nChosen == CGameContainer::POINTER_KEY) {
            // The key shape appears on a closed, locked door; on any other the base class picks
            // the pointer.
            if (!IsOpen() && IsLocked())
                pCursor->SetCursor(CGameContainer::POINTER_KEY, FALSE);
            else
                CAreaRecordObject::SetCursor(nToolTip);
        } else if (nChosen == 18 || nChosen == 40 || nChosen == 255) {
            CAreaRecordObject::SetCursor(nToolTip);
        } else if (nChosen == CGameContainer::POINTER_ABILITY) {
            pCursor->SetCursor(CGameContainer::POINTER_ABILITY, FALSE);
        } else if (nChosen == CGameContainer::POINTER_THIEVING) {
            // Stays -1 when there is neither a found trap nor a lock, which skips the skill lookup
            // below.
            int nStat = -1;
            // A found trap comes before the lock: a door with both shows the disarm cursor until
            // the trap is gone, then the lock-picking one.
            if (m_nTrapped != 0 && m_nTrapDetected != 0) {
                pCursor->SetCursor(CGameContainer::CURSOR_DISARM, FALSE);
                nStat = CGameContainer::STAT_TRAP;
            } else if (IsLocked()) {
                pCursor->SetCursor(CGameContainer::CURSOR_PICK_LOCK, FALSE);
                nStat = CGameContainer::STAT_LOCK;
            } else {
                CAreaRecordObject::SetCursor(nToolTip);
            }
            LONG nValue = 0;
            // Greyed when the lookup succeeds and yields 0. A failed lookup also leaves nValue at
            // 0, so its result has to be tested first.
            if (nStat != -1 && CGameContainer::GetSelectedCharacterStat(nStat, nValue) && nValue == 0)
                pCursor->SetGreyed(TRUE);
        } else {
            SnReport(__LINE__, __FILE__, "CGameDoor::SetCursor: unknown pending-action cursor");
        }
        break;
    }
    default: SnReport(__LINE__, __FILE__, "CGameDoor::SetCursor: bad pointer mode");
    }
}

// An undiscovered secret door hands the click to the base class before the pointer mode is looked
// at. Otherwise the mode decides: 0 opens the door, 2 applies the chosen action, 3 goes to the
// base class.
void CGameDoor::OnActionButton(const POINT& pt)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    CPartyGroup& group = *pGame->GetGroup();
    if ((m_dwFlags & FLAG_SECRET) != 0 && (m_dwFlags & FLAG_FOUND) == 0) {
        ForgetDoorClicks(*pGame);
        CAreaRecordObject::OnActionButton(pt);
        return;
    }
    switch (pGame->m_nPointerMode) {
    case 0: {
        ForgetDoorClicks(*pGame);
        if (group.GetCount() == 0)
            break;
        // The open order goes to the whole group before any distance is known; the walk, if one is
        // needed, is a separate order after the loop.
        group.OrderAll(CScriptAction(ACTION_OPEN_DOOR, POINT{-1, -1}, m_id, 0), TRUE, nullptr);
        const LONG nLimit = GetApproachLimit();
        CGameObjectArray& objects = pGame->GetObjectArray();
        POINT ptUse{-1, -1};
        BOOL bLooked = FALSE, bNear = FALSE;
        // Looks for the first member within reach and stops there. One that cannot be taken is
        // reported and skipped; if that happens to all, bLooked stays FALSE and no walk to the
        // placeholder (-1, -1) is ordered.
        for (LONG nId : group.GetMemberIds()) {
            CGameObject* pMember = nullptr;
            if (objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pMember) != CGameObjectArray::SUCCESS) {
                SnReport(__LINE__, __FILE__, "CGameDoor::OnActionButton: a member cannot be taken");
                continue;
            }
            ptUse = GetNearestUsePoint(pMember->m_pos);
            // Each member is measured against its own nearer use point. With the limit at 4096,
            // standing 48 pixels straight below it is near, while 49 gives 4268 and is not.
            bNear = DoorUseDistance(ptUse, pMember->m_pos) <= nLimit;
            bLooked = TRUE;
            // The share is returned before the break, so both ways out of the loop leave the
            // member released. The values needed later are already copied.
            objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
            if (bNear)
                break;
        }
        // Nobody close: everyone walks to the use point of the last member looked at first.
        if (bLooked && !bNear)
            group.OrderAll(CScriptAction(CPartyGroup::ACTION_MOVE_TO_POINT, ptUse, -1, 0), FALSE, nullptr);
        break;
    }
    case 2: {
        ForgetDoorClicks(*pGame);
        const BYTE nChosen = pGame->m_nChosenCursor;
        // Becomes TRUE where an action was really given. Clicks passed to the base class leave it
        // FALSE and skip the reset at the end.
        BOOL bDone = FALSE;
        if (nChosen == CGameContainer::POINTER_KEY) {
            if (!IsOpen() && IsLocked()) {
                CScriptAction unlock(CGameContainer::ACTION_UNLOCK_WITH_KEY, POINT{-1, -1}, 0, 0);
                // The door travels as the action's second object, by its AI type; the id argument
                // stays 0, unlike in the open order above.
                unlock.m_object2 = GetAIType();
                group.OrderAll(unlock, TRUE, nullptr);
                bDone = TRUE;
            } else {
                CAreaRecordObject::OnActionButton(pt);
            }
        } else if (nChosen == 18 || nChosen == 40 || nChosen == 255) {
            CAreaRecordObject::OnActionButton(pt);
        } else if (nChosen == CGameContainer::POINTER_ABILITY) {
            pGame->UseOnObject(m_id);
            bDone = TRUE;
        } else if (nChosen == CGameContainer::POINTER_THIEVING) {
            // Same order as in SetCursor, so one click on a door with a found trap and a lock goes
            // for the trap, and the lock needs another.
            const BOOL bTrap = m_nTrapped != 0 && m_nTrapDetected != 0;
            if (bTrap || IsLocked()) {
                // Starts at 1 so that nothing but a successful lookup yielding 0 refuses the
                // click. The return also skips the reset, so the player keeps the thieving
                // pointer.
                LONG nValue = 1;
                if (CGameContainer::GetSelectedCharacterStat(bTrap ? CGameContainer::STAT_TRAP
                                                                   : CGameContainer::STAT_LOCK,
                                                             nValue) &&
                    nValue == 0)
                    return;
                CScriptAction act(bTrap ? CGameContainer::ACTION_REMOVE_TRAP : CGameContainer::ACTION_PICK_LOCK,
                                  POINT{-1, -1}, 0, 0);
                act.m_object2 = GetAIType();
                group.OrderAll(act, TRUE, nullptr);
                bDone = TRUE;
            } else {
                CAreaRecordObject::OnActionButton(pt);
            }
        } else {
            SnReport(__LINE__, __FILE__, "CGameDoor::OnActionButton: unknown pending-action cursor");
        }
        // Once the action is given the pointer goes back to mode 0, so the next click on a door is
        // an ordinary one, and the buttons are refreshed to match.
        if (bDone) {
            pGame->m_nPointerMode = 0;
            pGame->m_cButtonArray.SetPressedType(CGameContainer::BUTTON_STATE_AFTER_ACTION);
            pGame->m_cButtonArray.RefreshState();
        }
        break;
    }
    case 3:
        ForgetDoorClicks(*pGame);
        CAreaRecordObject::OnActionButton(pt);
        break;
    default: SnReport(__LINE__, __FILE__, "CGameDoor::OnActionButton: bad pointer mode");
    }
}

// The tiles and the outline must belong to the same state; these tiles were built from the closed
// box in ReadState.
void CGameDoor::RenderHighlightClosed(COrvanith* pViewport, CVidMode* pMode, DWORD nSurface, COLORREF rgb)
{
    SN_ASSERT(pViewport != nullptr && pMode != nullptr, "pOrvanith != NULL && pVidMode != NULL");
    (void)nSurface;
    CGameContainer::FillPolygonPieces(*pViewport, pMode, m_aClosedDrawTiles, m_aClosedOutline, rgb);
}

void CGameDoor::RenderHighlightOpen(COrvanith* pViewport, CVidMode* pMode, DWORD nSurface, COLORREF rgb)
{
    SN_ASSERT(pViewport != nullptr && pMode != nullptr, "pOrvanith != NULL && pVidMode != NULL");
    (void)nSurface;
    CGameContainer::FillPolygonPieces(*pViewport, pMode, m_aOpenDrawTiles, m_aOpenOutline, rgb);
}

// Draws up to two outlines in a frame, first for hovering and then for the countdown or the
// highlight-all display. The later one lies on top, so its colour wins.
void CGameDoor::Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface)
{
    COrvGame* pGame = Game();
    if (pArea == nullptr || pGame == nullptr || pVidMode == nullptr || (m_dwFlags & FLAG_HIDDEN) != 0)
        return;
    COrvanith& viewport = pArea->m_cViewport;
    BOOL bFilled = FALSE;
    // One fill a frame, then the outline; an empty outline draws nothing.
    auto highlight = [&](BOOL bOpenOutline, COLORREF rgb) {
        const std::vector<POINT>& aOutline = bOpenOutline ? m_aOpenOutline : m_aClosedOutline;
        if (aOutline.empty())
            return;
        // When hovering and countdown both apply, the first call makes the fill and the second
        // adds just its outline; a second translucent fill would darken or tint the first.
        if (!bFilled && CGameContainer::HighlightFillsShown()) {
            if (bOpenOutline)
                RenderHighlightOpen(&viewport, pVidMode, nSurface, rgb);
            else
                RenderHighlightClosed(&viewport, pVidMode, nSurface, rgb);
            bFilled = TRUE;
        }
        viewport.DrawPolygon(aOutline.data(), (int)aOutline.size(), bOpenOutline ? m_openBox : m_closedBox, rgb);
    };
    const BOOL bOpen = IsOpen();
    const BOOL bSecret = (m_dwFlags & FLAG_SECRET) != 0;
    // A secret door nobody found stays hidden in the picture, whatever its countdown.
    if (bSecret && (m_dwFlags & FLAG_FOUND) == 0)
        return;
    const BOOL bExplored = CGameContainer::IsExploredAt(pArea, m_pos);
    // Secret doors are left out even once found, so hovering does not outline them; they show
    // through the countdown below.
    if (pArea->m_nHoveredObjectId == m_id && bExplored && !bSecret) {
        const BYTE nChosen = pGame->m_nChosenCursor;
        if (pGame->m_nPointerMode == 0 && pGame->GetGroup()->GetCount() > 0)
            highlight(bOpen, CGAMECONTAINER_COLOUR_HOVER);
        else if (pGame->m_nPointerMode == 2 && nChosen == CGameContainer::POINTER_THIEVING &&
                 ((m_nTrapped != 0 && m_nTrapDetected != 0) || IsLocked()))
            highlight(bOpen, CGAMECONTAINER_COLOUR_TARGET);
        else if (pGame->m_nPointerMode == 2 && nChosen == CGameContainer::POINTER_KEY && !bOpen && IsLocked())
            highlight(FALSE, CGAMECONTAINER_COLOUR_TARGET);
    }
    // With no countdown running, the highlight-all display can still outline the door if its place
    // is explored and it is not secret.
    if (m_nHighlightCountdown < 1) {
        if (!bSecret && bExplored && CGameContainer::HighlightAllShown())
            highlight(bOpen, CGAMECONTAINER_COLOUR_COUNTDOWN);
        return;
    }
    // A running countdown draws without asking whether the place is explored, and a found secret
    // door gets a colour of its own.
    highlight(bOpen, bSecret ? CGAMECONTAINER_COLOUR_FOUND_SECRET : CGAMECONTAINER_COLOUR_COUNTDOWN);
}
