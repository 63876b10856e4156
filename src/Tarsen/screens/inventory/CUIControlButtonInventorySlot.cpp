/*
 * Moves items between the cursor and one slot, and draws that slot. A press swaps at once and
 * takes the mouse capture; the release then decides, from where the pointer is and whether it ever
 * left, if the held item is dropped somewhere. Every move runs PrepareMove, the swap or give, then
 * FinishMove under the manager's lock, and the screen owns the held item. Drawing asks the screen
 * for the slot's content on each call and sets the tooltip to match.
 */
#include "Tarsen/screens/inventory/CUIControlButtonInventorySlot.h"
#include "Tarsen/TarsenScreens.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/screens/inventory/CScreenInventory.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CIcon.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD INVENTORY_SLOT_MAGIC = 0x8; // with identified: the magic mark

// One inclusive range of slot ids that share an empty picture and a tooltip. A range with no
// picture still has its tooltip.
struct CEmptySlotRow {
    DWORD nFirst;
    DWORD nLast;
    LPCSTR pszPicture;
    DWORD nToolTip;
};
// The ranges do not overlap, so their order is free. Slot 16 falls in 15-17 and gets STONQUIV with
// tooltip 12009. Weapon slots are left to the code after the lookup.
constexpr CEmptySlotRow INVENTORY_EMPTY_SLOTS[] = {
    {5, 7, "", 12012},           {11, 11, "STONARM", 11997},  {12, 12, "STONGLET", 11998},
    {13, 13, "STONHELM", 11999}, {14, 14, "STONAMUL", 12000}, {15, 17, "STONQUIV", 12009},
    {21, 21, "STONBELT", 12001}, {22, 22, "STONRING", 12002}, {23, 23, "STONRING", 12003},
    {24, 24, "STONCLOK", 12004}, {25, 25, "STONBOOT", 12005}, {30, 45, "", 12013},
    {73, 80, "", 12013},         {68, 72, "", 12011},         {81, 81, "", 12011},
};

} // namespace

// Both mouse buttons are asked for, as the right one opens the item information.
CUIControlButtonInventorySlot::CUIControlButtonInventorySlot(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT | CUICONTROLBUTTON_RIGHT)
{
    m_bPressSound = FALSE;
}

CScreenInventory* CUIControlButtonInventorySlot::Screen() const
{
    CScreenInventory* pScreen = ScreenOf<CScreenInventory>();
    SN_ASSERT(pScreen != nullptr, "pScreen != NULL");
    return pScreen;
}

// A row that matches ends the search even when its picture is empty, so the weapon test is reached
// just by ids outside the table.
CResRef CUIControlButtonInventorySlot::GetEmptyPicture(DWORD nId)
{
    for (const CEmptySlotRow& row : INVENTORY_EMPTY_SLOTS)
        if (nId >= row.nFirst && nId <= row.nLast)
            return CResRef(row.pszPicture);
    // Weapon slots come in pairs: an even offset from the first is the weapon, an odd one the
    // shield. Offset 2 gives STONWEAP and offset 3 STONSHIL.
    if (CScreenInventory::IsWeaponSlot(nId))
        return CResRef((nId - CSCREENINVENTORY_WEAPON_FIRST) % 2 == 0 ? "STONWEAP" : "STONSHIL");
    return CResRef();
}

DWORD CUIControlButtonInventorySlot::GetEmptyToolTip(DWORD nId)
{
    for (const CEmptySlotRow& row : INVENTORY_EMPTY_SLOTS)
        if (nId >= row.nFirst && nId <= row.nLast)
            return row.nToolTip;
    return CScreenInventory::IsWeaponSlot(nId) ? 12010 : CUICONTROL_NO_STRREF;
}


BOOL CUIControlButtonInventorySlot::OnLButtonDown(LONG x, LONG y)
{
    if (!m_bActive)
        return FALSE;
    // The press and the capture are recorded before m_bCanHandle is looked at, so the release is
    // still paired with this press when the items may not be touched.
    m_bPressed = TRUE;
    m_bLeftControl = FALSE;
    // With the capture, a release outside the slot still comes to this control, which the drag
    // needs.
    GetManager()->SetCapture(this, CUIManager::LEFT);
    CScreenInventory* pScreen = Screen();
    if (!pScreen->m_bCanHandle)
        return TRUE;
    CCriticalSectionGuard guard(GetManager()->m_csLock);
    pScreen->PrepareMove();
    pScreen->SwapWithSlot(m_nID, TRUE, CSCREENINVENTORY_ALL, TRUE);
    pScreen->FinishMove();
    return TRUE;
}

void CUIControlButtonInventorySlot::OnMouseMove(LONG x, LONG y)
{
    // Set here but not cleared when the pointer comes back; the next press clears it. That is how
    // a drag out and back differs from a plain click.
    if (m_bPressed && !IsInside(x, y))
        m_bLeftControl = TRUE;
}

void CUIControlButtonInventorySlot::OnLButtonUp(LONG x, LONG y)
{
    CScreenInventory* pScreen = Screen();
    const BOOL bWasPressed = m_bPressed;
    // Cleared before the early return, so no path leaves the slot pressed.
    m_bPressed = FALSE;
    // Nothing is held when the press put an item down, so there is nothing to drop.
    if (!pScreen->m_bCanHandle || !bWasPressed || pScreen->m_pHeldItem == nullptr)
        return;
    CCriticalSectionGuard guard(GetManager()->m_csLock);
    pScreen->PrepareMove();
    if (!IsInside(x, y)) {
        const LONG nTarget = pScreen->GetSlotAtPoint(x, y);
        BOOL bPlaced = FALSE;
        if (nTarget < 0) {
            // The point is relative to this panel while the portraits sit on another, so the
            // panel's origin is added. With the panel at (100, 50), a release at (-20, 10) is
            // looked up at (80, 60).
            const LONG nPortrait = pScreen->GetPortraitAtPoint(x + m_pPanel->m_nX, y + m_pPanel->m_nY);
            if (nPortrait >= 0)
                bPlaced = pScreen->GiveToCharacter(nPortrait, TRUE);
            else
                bPlaced = pScreen->SwapWithSlot(m_nID, TRUE, CSCREENINVENTORY_ALL, TRUE);
        } else if ((DWORD)nTarget == CSCREENINVENTORY_PAPERDOLL) {
            // The figure is no storage slot: the screen picks the slot that suits the item.
            bPlaced = pScreen->AutoEquip();
        } else {
            bPlaced = pScreen->SwapWithSlot((DWORD)nTarget, TRUE, CSCREENINVENTORY_ALL, TRUE);
        }
        // The drop failed and the item is still on the cursor, so it goes back to the slot the
        // drag began on, this time with the second argument FALSE.
        if (!bPlaced && pScreen->m_pHeldItem != nullptr)
            pScreen->SwapWithSlot(m_nID, FALSE, CSCREENINVENTORY_ALL, TRUE);
    } else if (m_bLeftControl) {
        // Dragged out and back, so the item is put down again. A plain click skips this branch and
        // leaves the item on the cursor, to be placed by a later press.
        pScreen->SwapWithSlot(m_nID, TRUE, CSCREENINVENTORY_ALL, TRUE);
    }
    pScreen->FinishMove();
}

// Does not set m_bPressed, so the release that follows finds no press and moves nothing.
BOOL CUIControlButtonInventorySlot::OnLButtonDblClk(LONG x, LONG y)
{
    CScreenInventory* pScreen = Screen();
    if (!m_bActive || !pScreen->m_bCanHandle)
        return FALSE;
    CCriticalSectionGuard guard(GetManager()->m_csLock);
    CItem* pHeld = pScreen->m_pHeldItem;
    // Read before the swap, which may empty the cursor. A stack of 20 passes; a single item has
    // nothing to split.
    const BOOL bHeldStack = pHeld != nullptr && pHeld->m_useCount1 > 1 && pHeld->GetMaxStackAmount() > 1;
    pScreen->PrepareMove();
    // A double click puts the stack down whole: merging is for the drops.
    pScreen->SwapWithSlot(m_nID, TRUE, CSCREENINVENTORY_ALL, FALSE);
    pScreen->FinishMove();
    // The first click of the pair picked the stack up; the second put it back: now choose how
    // many of it to take.
    if (!m_bLeftControl && bHeldStack && pScreen->m_pHeldItem == nullptr)
        pScreen->OpenSplitPopup(m_nID);
    return TRUE;
}

void CUIControlButtonInventorySlot::OnRButtonClick(LONG x, LONG y)
{
    CScreenInventory* pScreen = Screen();
    if (!m_bActive || !pScreen->m_bCanHandle || CScreenInventory::IsGroundSlot(m_nID))
        return;
    COrvGame* pGame = Game();
    if (pGame != nullptr && CScreenWorld::IsMultiplayerGame() && pScreen->m_nSelectedCharacter >= 0 &&
        pScreen->m_nSelectedCharacter < CSCREENINVENTORY_PARTY) {
        // Another player's member shows its items but is not read out to this one.
        const LONG nId = pGame->m_aCharacterIds[pScreen->m_nSelectedCharacter];
        CGameObject* pObject = nullptr;
        BOOL bLocal = FALSE;
        // The object may be touched just while it is shared, so the answer is copied out before
        // FreeShare. If the share fails, bLocal stays FALSE and the pop-up stays closed.
        if (pGame->GetObjectArray().GetShare(nId, CGameObjectArray::THREAD_SYNCH, &pObject, -1) ==
            CGameObjectArray::SUCCESS) {
            bLocal = pObject->IsLocallyControlled();
            pGame->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_SYNCH, -1);
        }
        if (!bLocal)
            return;
    }
    pScreen->OpenItemInfoPopup(m_nID);
}

BOOL CUIControlButtonInventorySlot::Draw(const RECT& rClip)
{
    CScreenInventory* pScreen = Screen();
    COrvGame* pGame = Game();
    // A weapon slot at or past the member's limit is left undrawn, with no tooltip. With a limit
    // of 2, offsets 0 and 1 are drawn and offset 2 is not.
    if (CScreenInventory::IsWeaponSlot(m_nID) && pGame != nullptr &&
        (LONG)(m_nID - CSCREENINVENTORY_WEAPON_FIRST) >= pGame->GetCharacterRuleLimit((SHORT)pScreen->m_nSelectedCharacter)) {
        m_nToolTip = CUICONTROL_NO_STRREF;
        return TRUE;
    }
    CUIControlButton::Draw(rClip);
    RECT rControl;
    GetScreenRect(rControl);
    const POINT pt{rControl.left, rControl.top};
    const SIZE size{rControl.right - rControl.left, rControl.bottom - rControl.top};
    const BOOL bDouble = Scale() == 2;
    // While the items may not be handled, the slot shows no item and has the tooltip of an empty
    // one.
    if (!pScreen->m_bCanHandle) {
        m_nToolTip = GetEmptyToolTip(m_nID);
        return TRUE;
    }
    CItem* pItem = nullptr;
    DWORD nName = CUICONTROL_NO_STRREF;
    CResRef icon, item;
    WORD nCount = 0;
    pScreen->GetSlotInfo(m_nID, pItem, nName, icon, item, nCount);
    if (pItem == nullptr) {
        const CResRef empty = GetEmptyPicture(m_nID);
        if (!empty.IsEmpty())
            CIcon::RenderIcon(&pt, &size, &rClip, &empty, bDouble, 0, 0, FALSE, 0, FALSE, 0);
        m_nToolTip = GetEmptyToolTip(m_nID);
        return TRUE;
    }
    CIcon::RenderIcon(&pt, &size, &rClip, &icon, bDouble, 0, nCount, FALSE, 0, FALSE, 0);
    const BOOL bIdentified = (pItem->m_flags & CITEM_IDENTIFIED) != 0;
    DWORD nRefusal = CUICONTROL_NO_STRREF;
    // Without a game there is nobody to test against, and the item counts as usable.
    const BOOL bUsable =
        pGame == nullptr || pGame->TestItemForCharacter((SHORT)pScreen->m_nSelectedCharacter, pItem, nRefusal, FALSE);
    // Stays 1 unless the member is asked below, which happens for identified, usable items of
    // types 35 and 11. A failed share or an object that is no CGameSprite also leaves it at 1.
    BYTE nRestriction = 1;
    const WORD nType = pItem->GetItemType();
    if (bIdentified && bUsable && (nType == 35 || nType == 11) && pGame != nullptr &&
        pScreen->m_nSelectedCharacter >= 0 && pScreen->m_nSelectedCharacter < CSCREENINVENTORY_PARTY) {
        // The restriction needs the member itself: read on the main thread, shared.
        const LONG nId = pGame->m_aCharacterIds[pScreen->m_nSelectedCharacter];
        CGameObject* pObject = nullptr;
        if (pGame->GetObjectArray().GetShare(nId, CGameObjectArray::THREAD_SYNCH, &pObject, -1) ==
            CGameObjectArray::SUCCESS) {
            if (auto* pSprite = dynamic_cast<CGameSprite*>(pObject))
                nRestriction = pGame->CheckItemRestrictions(pSprite, pItem);
            pGame->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_SYNCH, -1);
        }
    }
    CResRef cover;
    BOOL bMark = FALSE;
    CIcon::GetCovers(bIdentified, bUsable, nRestriction, (pItem->m_flags & INVENTORY_SLOT_MAGIC) != 0, cover, bMark);
    // The cover and the mark go over the icon, so they must be drawn after it.
    CIcon::RenderCover(&pt, &rClip, cover, bDouble);
    if (bMark)
        CIcon::RenderCover(&pt, &rClip, CResRef("STORTIN3"), bDouble);
    m_nToolTip = nName;
    return TRUE;
}
