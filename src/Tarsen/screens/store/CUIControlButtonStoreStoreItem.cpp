/*
 * Shows a row of the store's stock and supplies the item drawing that the customer's rows share.
 * SetItem keeps a private copy of the item and asks for a repaint when it changes; Draw then
 * paints the button frame, the icon with its figures, and the overlays on top. The overlay for an
 * identified, usable item comes from testing it against the selected party member at each draw.
 * Clicks only pass the visible row number to the store screen.
 */
#include "Tarsen/screens/store/CUIControlButtonStoreStoreItem.h"
#include "Tarsen/TarsenScreens.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "Tarsen/ui/CIcon.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidImage.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidPalette.h"
#include "platform/Rect.h"

namespace {

constexpr LONG STOREROW_ICON_SIDE = 32;
constexpr DWORD STOREROW_ITEM_MARKED = 0x8;

// The id at a party position, -1 for an empty one or a position past the party.
LONG PartyMemberId(const COrvGame& game, LONG nPosition)
{
    return nPosition >= 0 && nPosition < CORVGAME_MAXCHARACTERS ? game.m_aCharacterIds[nPosition] : -1;
}

// Frame 0 of the overlay over the row, half see-through.
void DrawOverlay(LPCSTR pszCell, const RECT& rRow, const RECT& rClip, BOOL bDouble)
{
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    RECT rDraw;
    // rDraw becomes the part of the row inside the clip; when they don't meet there is nothing to
    // lock or draw.
    if (pMode == nullptr || !IntersectRect(&rDraw, &rClip, &rRow))
        return;
    CVidCell cell(CResRef(pszCell), bDouble);
    // The resource is tested before the surface is locked, so neither failure returns with the
    // lock held.
    if (cell.m_cResCell.GetRes() == nullptr || !pMode->LockBackSurface(rDraw))
        return;
    cell.SequenceSet(0);
    cell.FrameSet(0);
    // A successful Demand is paired with the Release below, while the unlock runs whether or not
    // the cell data could be had.
    if (cell.m_cResCell.Demand() != nullptr) {
        POINT ptCenter{};
        cell.GetCurrentCenterPoint(ptCenter, TRUE);
        cell.RealizePalette(CVIDPALETTE_KEEP_KEY | CVIDIMG_TRANSLUCENT);
        const RECT rLock{0, 0, rDraw.right - rDraw.left, rDraw.bottom - rDraw.top};
        // Positions are relative to the locked area, not the screen. If the row starts at x 100
        // and the clip at 110, the offset is -10 before the centre point is added, so the cell's
        // left edge is cut off.
        pMode->RenderCell(&cell, rRow.left - rDraw.left + ptCenter.x, rRow.top - rDraw.top + ptCenter.y, rLock, TRUE,
                          CVIDIMG_TRANSLUCENT);
        cell.m_cResCell.Release();
    }
    pMode->UnlockBackSurface();
}

// The overlay of the selected member's test of the item: 0 cannot use, 2 needs a check.
LPCSTR RestrictionOverlay(CItem* pItem)
{
    COrvGame* pGame = Game();
    CScreenStore* pStore = ScreenOf<CScreenStore>();
    if (pGame == nullptr || pStore == nullptr)
        return nullptr;
    const LONG nId = PartyMemberId(*pGame, pStore->GetSelectedCharacter());
    CGameObject* pObject = nullptr;
    // Once this share is granted, no path may return before the FreeShare below. An empty position
    // gives -1 and is turned away before the object array is asked.
    if (nId == -1 || pGame->GetObjectArray().GetShareWaiting(nId, CGameObjectArray::THREAD_SYNCH, &pObject) !=
                         CGameObjectArray::SUCCESS)
        return nullptr;
    LPCSTR pszCell = nullptr;
    // The cast to CGameSprite is valid only for this type; any other object gets no overlay.
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        const BYTE nResult = pGame->CheckItemRestrictions(static_cast<CGameSprite*>(pObject), pItem);
        // Any result other than 0 or 2 leaves the item without an overlay.
        pszCell = nResult == 0 ? "STORTINT" : nResult == 2 ? "STORTIN4" : nullptr;
    }
    pGame->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_SYNCH, -1);
    return pszCell;
}

} // namespace

CUIControlButtonStoreStoreItem::CUIControlButtonStoreStoreItem(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonToggle(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT | CUICONTROLBUTTON_RIGHT)
{
    m_nSelectedFrame = 0;
}

// Defined where CItem is complete, since the header only declares it and the unique_ptr has to
// delete it.
CUIControlButtonStoreStoreItem::~CUIControlButtonStoreStoreItem() = default;

void CUIControlButtonStoreStoreItem::ReplaceItem(std::unique_ptr<CItem>& pShown, CItem* pItem, CUIControlBase& control)
{
    auto Same = [](const CItem& a, const CItem& b) {
        // Only these fields count as a difference. A change elsewhere in the item does not refresh
        // the row, so a newly drawn property must be added here.
        return a.GetResRef() == b.GetResRef() && a.m_wear == b.m_wear && a.m_useCount1 == b.m_useCount1 &&
               a.m_useCount2 == b.m_useCount2 && a.m_useCount3 == b.m_useCount3 && a.m_flags == b.m_flags;
    };
    if (pItem == nullptr) {
        // Emptying a row that is already empty asks for no repaint.
        if (pShown != nullptr) {
            pShown.reset();
            control.Invalidate();
        }
        return;
    }
    if (pShown != nullptr && Same(*pShown, *pItem))
        return;
    // The row owns this copy, so the caller's item need not outlive the call.
    pShown = std::make_unique<CItem>(*pItem);
    control.Invalidate();
}

void CUIControlButtonStoreStoreItem::SetItem(CItem* pItem)
{
    ReplaceItem(m_pItem, pItem, *this);
}

void CUIControlButtonStoreStoreItem::DrawItem(CUIControlButton& button, CItem* pItem, LONG nAmount, const RECT& rClip)
{
    if (pItem == nullptr)
        return;
    CUIManager* pManager = button.GetManager();
    const BOOL bDouble = pManager != nullptr && pManager->m_bDoubleSize;
    RECT rRow;
    button.GetScreenRect(rRow);
    const POINT pt{rRow.left, rRow.top};
    const LONG nSide = STOREROW_ICON_SIDE * (bDouble ? 2 : 1);
    // The area is at least one icon in size, 32 pixels or 64 when doubled: a row 20 high still
    // gets 32.
    const SIZE size{std::max<LONG>(rRow.right - rRow.left, nSide), std::max<LONG>(rRow.bottom - rRow.top, nSide)};
    const CResRef icon = pItem->GetIcon();
    // The first use count is a stack size only for items that can stack to two or more; for others
    // it is passed as 0.
    const WORD nStack = pItem->GetMaxStackAmount() >= 2 ? pItem->m_useCount1 : 0;
    // An amount of 1 becomes 0. Large ones are capped before the cast, so 70000 gives 65535
    // instead of wrapping to 4464.
    const WORD nSecond = nAmount >= 2 ? (WORD)std::min<LONG>(nAmount, 0xFFFF) : 0;
    CIcon::RenderIcon(&pt, &size, &rClip, &icon, bDouble, button.m_bEnabled ? 0 : CICON_GREYED, nStack, FALSE, nSecond,
                      FALSE, 0);
    LPCSTR pszOverlay = nullptr;
    // The order matters: an unidentified item gets its own overlay whatever else holds, and the
    // party member is tested only when the button is marked usable.
    if ((pItem->m_flags & CITEM_IDENTIFIED) == 0)
        pszOverlay = "STORTIN2";
    else if (!button.m_bUsable)
        pszOverlay = "STORTINT";
    else
        pszOverlay = RestrictionOverlay(pItem);
    if (pszOverlay != nullptr)
        DrawOverlay(pszOverlay, rRow, rClip, bDouble);
    // Drawn in addition to the overlay above, and so on top of it; an unidentified item never gets
    // this one.
    if ((pItem->m_flags & CITEM_IDENTIFIED) != 0 && (pItem->m_flags & STOREROW_ITEM_MARKED) != 0)
        DrawOverlay("STORTIN3", rRow, rClip, bDouble);
}

BOOL CUIControlButtonStoreStoreItem::Draw(const RECT& rClip)
{
    // The frame goes first because the icon is painted over it; if the base draws nothing, neither
    // does the row.
    if (!CUIControlButtonToggle::Draw(rClip))
        return FALSE;
    CScreenStore* pStore = ScreenOf<CScreenStore>();
    // Scroll top plus visible row gives the list entry: with the first row at control 5, control 7
    // and a top of 10 read entry 12.
    const LONG nAmount =
        pStore != nullptr ? pStore->GetItem(CScreenStoreList::Store, pStore->GetTop(CScreenStoreList::Store) +
                                                                          (LONG)m_nID - (LONG)CSCREENSTORE_STORE_ROW)
                                .m_nCount
                          : 1;
    DrawItem(*this, m_pItem.get(), nAmount, rClip);
    return TRUE;
}

void CUIControlButtonStoreStoreItem::OnLButtonClick(LONG x, LONG y)
{
    // The row is sent without the scroll top, unlike the index built in Draw, so the store must
    // add it.
    OwnScreenOf<CScreenStore>("pStore != NULL")->OnStoreItemClick((LONG)m_nID - (LONG)CSCREENSTORE_STORE_ROW);
}

void CUIControlButtonStoreStoreItem::OnLButtonDoubleClick(LONG x, LONG y)
{
    OwnScreenOf<CScreenStore>("pStore != NULL")->OnStoreItemDoubleClick((LONG)m_nID - (LONG)CSCREENSTORE_STORE_ROW);
}

void CUIControlButtonStoreStoreItem::OnRButtonClick(LONG x, LONG y)
{
    OwnScreenOf<CScreenStore>("pStore != NULL")
        ->OnItemDescription(CScreenStoreList::Store, (LONG)m_nID - (LONG)CSCREENSTORE_STORE_ROW);
}
