/*
 * Turns mouse input on a party portrait into selection, centring, opening the inventory or
 * swapping two members. A press that leaves the portrait becomes a drag in OnMouseMove, and
 * OnLButtonUp ends it as a click or as a drop handled by DropOnPortrait. SetDragState keeps the
 * drag flag, the pressed flag, the frame and the game's cursor state in step.
 */
#include "Tarsen/screens/world/CUIControlButtonWorldPortrait.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/inventory/CScreenInventory.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/Log.h"

namespace {

COrvGame* WorldPortraitGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

} // namespace

void CUIControlButtonWorldPortrait::SetDragState(BOOL bDragging, BOOL bPressed)
{
    m_bDragging = bDragging;
    if (COrvGame* pGame = WorldPortraitGame())
        pGame->m_nCursorState = bDragging ? CUICONTROLBUTTONWORLDPORTRAIT_CURSOR_DRAG : CUICONTROL_CURSOR_NORMAL;
    ShowFrame(bPressed ? m_nPressedFrame : m_nNormalFrame);
    m_bPressed = bPressed;
    Invalidate();
}

void CUIControlButtonWorldPortrait::OnMouseMove(LONG x, LONG y)
{
    const BOOL bInside = IsInside(x, y);
    CUIManager* pManager = GetManager();
    // A drag clears m_bPressed, so further moves outside match neither branch, and the return
    // inside matches the second one and ends the drag.
    if (!bInside && m_bPressed) {
        if (pManager != nullptr && pManager->m_nCaptureKind == CUIManager::LEFT) {
            SetDragState(TRUE, FALSE);
            return;
        }
        ShowFrame(m_nNormalFrame);
        m_bPressed = FALSE;
        Invalidate();
    } else if (bInside && !m_bPressed) {
        SetDragState(FALSE, TRUE);
    }
}

void CUIControlButtonWorldPortrait::OnLButtonUp(LONG x, LONG y)
{
    CUIManager* pManager = GetManager();
    pManager->m_csLock.Lock();
    // The drag ends before the release is interpreted, so the cursor and frame are back to normal
    // whichever path follows. The lock taken here is given back before the click or drop handler
    // runs.
    SetDragState(FALSE, FALSE);
    pManager->m_csLock.Unlock();
    if (IsInside(x, y)) {
        if (m_bActive)
            OnLButtonClick(x, y);
        return;
    }
    DropOnPortrait(x, y);
}

void CUIControlButtonWorldPortrait::DropOnPortrait(LONG x, LONG y)
{
    COrvGame* pGame = WorldPortraitGame();
    // x and y are relative to the panel, and its origin is added for the panel test: with the
    // panel at (600, 10), a drop at (20, 100) is tested as (620, 110).
    const POINT ptScreen{x + m_pPanel->m_nX, y + m_pPanel->m_nY};
    if (pGame == nullptr || !m_pPanel->IsPointInside(&ptScreen))
        return;
    // Both slots must be members: a portrait left enabled past the party, or a party count past the six
    // slots, must not reach the swap.
    const LONG nMembers = std::min<LONG>(pGame->m_nCharacters, CORVGAME_MAXCHARACTERS);
    // With four members, slots 0 to 3 may swap and a portrait of slot 4 returns here.
    const LONG nOwn = GetSlot();
    if (nOwn >= nMembers)
        return;
    for (LONG i = 0; i < nMembers; ++i) {
        // The loop index serves as both control id and party slot, so the panel's first controls
        // must be the portraits in party order.
        CUIControlBase* pTarget = m_pPanel->GetControl((DWORD)i);
        if (pTarget == nullptr || i == nOwn || !pTarget->IsInside(x, y))
            continue;
        LogPrintf("Portraits: party slots %d and %d swapped\n", (int)nOwn, (int)i);
        pGame->SwapPartyMembers((DWORD)nOwn, (DWORD)i);
        pGame->GetGroup()->Sort();
        pTarget->Invalidate();
        return;
    }
}

void CUIControlButtonWorldPortrait::OnLButtonClick(LONG x, LONG y)
{
    if (COrvGame* pGame = WorldPortraitGame())
        pGame->OnPortraitClick(GetSlot());
}

void CUIControlButtonWorldPortrait::OnLButtonDoubleClick(LONG x, LONG y)
{
    if (COrvGame* pGame = WorldPortraitGame())
        pGame->CenterOnCharacter(GetSlot());
}

void CUIControlButtonWorldPortrait::OnRButtonClick(LONG x, LONG y)
{
    CScreenInventory* pInventory = ScreenOf<CScreenInventory>();
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    // Both screens are needed before anything changes, so the inventory's selected member is not
    // altered without the switch.
    if (pInventory == nullptr || pWorld == nullptr)
        return;
    pInventory->SelectCharacter(GetSlot());
    pWorld->SwitchTo(pInventory);
    pInventory->RefreshAll();
    pInventory->CheckPauseOnEnter();
}

BOOL CUIControlButtonWorldPortrait::Draw(const RECT& rClip)
{
    return DrawPortrait(rClip, m_bDragging, TRUE);
}
