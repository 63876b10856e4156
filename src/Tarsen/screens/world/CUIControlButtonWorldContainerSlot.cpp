/*
 * Draws one slot of the container panel and moves its item on a click, between the open container
 * and the party member who opened it. The control's id and the panel's scroll rows give the slot,
 * and OnLButtonClick checks the opener before it chooses a direction. The item travels in a hand
 * pointer passed by reference: a transfer has succeeded only when that pointer comes back null. An
 * item that cannot be placed goes back where it came from, and failing that to the ground.
 */
#include "Tarsen/screens/world/CUIControlButtonWorldContainerSlot.h"
#include "Tarsen/TarsenScreens.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageSetContainerItem.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/screens/inventory/CScreenInventory.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CIcon.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD CONTAINER_ITEMS_BAR = 52;
constexpr DWORD CONTAINER_OPENER_BAR = 53;
constexpr WORD CONTAINER_FIRST_PACK = 18;
constexpr WORD CONTAINER_LAST_PACK = 41;
constexpr WORD CONTAINER_ANYWHERE = 0x7FFF;
constexpr LONG CONTAINER_OPENER_LAST_ROW = 10;

// The opener's party position, -1 when it is not a member.
SHORT OpenerPosition(COrvGame& game)
{
    return game.GetPartySlot(game.m_nContainerOpener);
}

// An item nothing else took goes to the member's ground pile, else the leader's, as the
// inventory screen's leave does; only with no area to hold it does the game keep it for a frame.
void PutOnGround(COrvGame& game, SHORT nMember, CItem*& pItem)
{
    CScreenInventory* pInventory = ScreenOf<CScreenInventory>();
    if (pInventory != nullptr) {
        // The member's own pile is tried first. The leader at position 0 is asked only when that
        // fails and the member is not already the leader.
        LONG nPile = pInventory->GetGroundPile(nMember, TRUE);
        if (nPile < 0 && nMember != 0)
            nPile = pInventory->GetGroundPile(0, TRUE);
        LONG nStrref = -1;
        if (nPile >= 0 &&
            game.AddItemToCharacter(nPile, CSCREENINVENTORY_ANY_SLOT, pItem, nStrref, CSCREENINVENTORY_ALL, FALSE))
            pInventory->SendCompressRequest(nPile);
    }
    // Whatever happened above, pItem is null when this returns, so the caller is left with no item
    // in hand.
    if (pItem != nullptr) {
        SnReport(__LINE__, __FILE__, "container slot: an item found no place and no ground");
        game.AddPendingItem(pItem);
        pItem = nullptr;
    }
}

} // namespace

LONG CUIControlButtonWorldContainerSlot::GetShownSlot() const
{
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (pWorld == nullptr)
        return -1;
    // The opener's slots run two to a row from 18: top row 3 and id 12 give 18 + 6 + 2 = 26. The
    // container's run five to a row from 0: top row 2 and id 4 give 14.
    if (IsOpenerSlot())
        return CONTAINER_FIRST_PACK + 2 * pWorld->m_nOpenerTopRow + (LONG)(m_nID - 10);
    return 5 * pWorld->m_nContainerTopRow + (LONG)m_nID;
}

void CUIControlButtonWorldContainerSlot::OnLButtonClick(LONG x, LONG y)
{
    COrvGame* pGame = Game();
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (pGame == nullptr || pWorld == nullptr)
        return;
    const LONG nOpener = pGame->m_nContainerOpener;
    CGameObject* pObject = nullptr;
    if (pGame->GetObjectArray().GetShare(nOpener, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) !=
        CGameObjectArray::SUCCESS)
        return;
    CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject);
    // Another player's member is that player's to loot with.
    const BOOL bOurs = pSprite != nullptr && (!CScreenWorld::IsMultiplayerGame() || pSprite->IsLocallyControlled());
    // The share is given back before any item moves, so pSprite must not be used below this line;
    // bOurs holds all that is needed from it.
    pGame->GetObjectArray().FreeShare(nOpener, CGameObjectArray::THREAD_ASYNCH, -1);
    if (!bOurs || OpenerPosition(*pGame) < 0)
        return;
    const LONG nSlot = GetShownSlot();
    if (IsOpenerSlot())
        TakeFromOpener(nOpener, (WORD)nSlot);
    else
        TakeFromContainer(nOpener, (WORD)nSlot);
    pWorld->UpdateContainerFigures();
}

void CUIControlButtonWorldContainerSlot::TakeFromOpener(LONG, WORD nSlot)
{
    // Game, screen and party position are used here without a test, because OnLButtonClick has
    // already checked them.
    COrvGame* pGame = Game();
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    const SHORT nPosition = OpenerPosition(*pGame);
    const LONG nContainer = pGame->m_nCurrentContainer;
    CItem* pHand = nullptr;
    LONG nOut = -1;
    if (!pGame->TakeItemFromCharacter(nPosition, pHand, nSlot, nOut, CSCREENINVENTORY_ALL, FALSE, FALSE) ||
        pHand == nullptr)
        return;
    const LONG nCount = (LONG)pGame->GetContainerItemCount(nContainer);
    // The panel shows two rows of five, and the item goes in at position nCount. If that is out of
    // sight, its row becomes the top one: with top row 0 and 12 items, 12 lies outside 0 to 9 and
    // the top row becomes 2.
    if (nCount < 5 * pWorld->m_nContainerTopRow || nCount > 5 * pWorld->m_nContainerTopRow + 9)
        pWorld->SetContainerTopRow(CONTAINER_ITEMS_BAR, nCount / 5);
    CItem* pMoved = pHand;
    // Read while the item is still in hand; the sound is played after it has been given away.
    WORD nSound = pMoved->GetItemType();
    WORD nAppearance = pMoved->GetAppearanceCode();
    // The new end of the list is tried first, then any free place, then the slot it came from.
    // Each try needs an empty hand to count, since a call may succeed and still leave an item in
    // it.
    BOOL bPlaced = pGame->AddItemToCharacter(nContainer, (WORD)nCount, pHand, nOut, CSCREENINVENTORY_ALL, FALSE) &&
                   pHand == nullptr;
    if (!bPlaced && pHand != nullptr)
        bPlaced = pGame->AddItemToCharacter(nContainer, CONTAINER_ANYWHERE, pHand, nOut, CSCREENINVENTORY_ALL, FALSE) &&
                  pHand == nullptr;
    if (!bPlaced && pHand != nullptr)
        bPlaced = pGame->TakeItemFromCharacter(nPosition, pHand, nSlot, nOut, CSCREENINVENTORY_ALL, FALSE, FALSE) &&
                  pHand == nullptr;
    // The container, its free places and the slot it came from all refused within one click.
    if (pHand != nullptr)
        PutOnGround(*pGame, nPosition, pHand);
    if (bPlaced)
        PlayGUISound(CScreenInventory::GetItemSound(nSound, nAppearance, TRUE));
    m_pPanel->InvalidateRect(nullptr);
}

void CUIControlButtonWorldContainerSlot::TakeFromContainer(LONG nOpener, WORD nPosition)
{
    COrvGame* pGame = Game();
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    const SHORT nMember = OpenerPosition(*pGame);
    const LONG nContainer = pGame->m_nCurrentContainer;
    if (!pGame->CanTakeContainerItem(nContainer, nPosition, nMember))
        return;
    CItem* pHand = nullptr;
    LONG nOut = -1;
    // With an empty hand this call lifts the item out of the container; an empty position leaves
    // the hand null and ends the click.
    if (!pGame->AddItemToCharacter(nContainer, nPosition, pHand, nOut, CSCREENINVENTORY_ALL, FALSE) || pHand == nullptr)
        return;
    PlayGUISound(CScreenInventory::GetItemSound(pHand->GetItemType(), pHand->GetAppearanceCode(), FALSE));
    BOOL bTaken = FALSE;
    // Gold becomes party gold and takes no backpack slot. The amount is read before the item is
    // handed to AddPendingItem, and the hand is cleared so that nothing tries to place it again.
    if (pHand->GetResRef() == CResRef(CITEM_GOLD)) {
        pGame->ChangePartyGold((LONG)pHand->m_useCount1);
        pGame->AddPendingItem(pHand);
        pHand = nullptr;
        bTaken = TRUE;
    } else {
        const LONG nFree = pGame->GetFirstFreeBackpackSlot(nMember);
        if (nFree >= CONTAINER_FIRST_PACK && nFree <= CONTAINER_LAST_PACK) {
            // Brings the free slot into view. Slot 30 is row 6, which becomes the top row if rows
            // 3 and 4 are showing; slot 41 is row 11, held to 10 so that rows 10 and 11 fill the
            // panel.
            const LONG nRow = (nFree - CONTAINER_FIRST_PACK) / 2;
            if (nRow < pWorld->m_nOpenerTopRow || nRow > pWorld->m_nOpenerTopRow + 1)
                pWorld->SetContainerTopRow(CONTAINER_OPENER_BAR, std::min<LONG>(nRow, CONTAINER_OPENER_LAST_ROW));
            bTaken = pGame->TakeItemFromCharacter(nMember, pHand, (WORD)nFree, nOut, CSCREENINVENTORY_ALL, FALSE, FALSE) &&
                     pHand == nullptr;
        }
        // No backpack slot took the item, so it returns to its old position, then to any place in
        // the container, and only then to the ground.
        if (!bTaken && pHand != nullptr) {
            pGame->AddItemToCharacter(nContainer, nPosition, pHand, nOut, CSCREENINVENTORY_ALL, FALSE);
            if (pHand != nullptr)
                pGame->AddItemToCharacter(nContainer, CONTAINER_ANYWHERE, pHand, nOut, CSCREENINVENTORY_ALL, FALSE);
            if (pHand != nullptr)
                PutOnGround(*pGame, nMember, pHand);
        }
    }
    // Queued only when the item really left the container; one that was put back or dropped sends
    // nothing.
    if (bTaken && g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageSetContainerItem(CItem(), CMessageSetContainerItem::FIRST_FREE_SLOT, 1, nContainer, nContainer),
            FALSE);
    (void)nOpener;
    m_pPanel->InvalidateRect(nullptr);
}

BOOL CUIControlButtonWorldContainerSlot::Draw(const RECT& rClip)
{
    CUIControlButton::Draw(rClip);
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return TRUE;
    const LONG nSlot = GetShownSlot();
    CItem* pItem = nullptr;
    DWORD nName = CUICONTROL_NO_STRREF;
    CResRef icon, item;
    WORD nCount = 0;
    const SHORT nMember = OpenerPosition(*pGame);
    // An opener who is not in the party leaves pItem null, so the slot is drawn as empty.
    if (IsOpenerSlot()) {
        if (nMember >= 0)
            pGame->GetInventorySlotInfo(nMember, (WORD)nSlot, pItem, nName, icon, item, nCount, FALSE);
    } else {
        pGame->GetContainerItemInfo(pGame->m_nCurrentContainer, (WORD)nSlot, pItem, nName, icon, item, nCount);
    }
    if (pItem == nullptr) {
        // An empty slot gets a general tooltip for its side of the panel, replacing the name of an
        // item that was there before.
        m_nToolTip = IsOpenerSlot() ? 12013 : 12011;
        return TRUE;
    }
    RECT rControl;
    GetScreenRect(rControl);
    const POINT pt{rControl.left, rControl.top};
    const SIZE size{rControl.right - rControl.left, rControl.bottom - rControl.top};
    const BOOL bDouble = Scale() == 2;
    CIcon::RenderIcon(&pt, &size, &rClip, &icon, bDouble, 0, nCount, FALSE, 0, FALSE, 0);
    const BOOL bIdentified = (pItem->m_flags & CITEM_IDENTIFIED) != 0;
    DWORD nRefusal = CUICONTROL_NO_STRREF;
    // With no party member to test against, the item counts as usable and gets no cover for being
    // refused.
    const BOOL bUsable = nMember < 0 || pGame->TestItemForCharacter(nMember, pItem, nRefusal, FALSE);
    CResRef cover;
    BOOL bMark = FALSE;
    CIcon::GetCovers(bIdentified, bUsable, 1, (pItem->m_flags & 0x8) != 0, cover, bMark);
    CIcon::RenderCover(&pt, &rClip, cover, bDouble);
    if (bMark)
        CIcon::RenderCover(&pt, &rClip, CResRef("STORTIN3"), bDouble);
    // The tooltip is renewed with each draw, so after an item moves it is right only once the slot
    // has been redrawn.
    m_nToolTip = nName;
    return TRUE;
}
