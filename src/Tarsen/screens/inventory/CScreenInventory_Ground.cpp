// The inventory screen's ground pile: the container under the selected member, cached per
// party index from the screen's activation on, shown five positions at a time from
// m_nGroundTop. A pile takes items through the game's container exchange; its empty
// positions are closed by a compress request that its controller runs.
#include "Tarsen/screens/inventory/CScreenInventory.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageSetContainerItem.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

namespace {

// The most positions one page step moves. With five shown, a step of four keeps one old position
// in view.
constexpr DWORD GROUND_PAGE_LIMIT = 4;

} // namespace

// Gives -1 when the member cannot be shared, has no area, or is dead and bIncludeDead is false.
// These tests run before the cache is read, so a member who died since the last call gets -1 even
// with a pile cached.
LONG CScreenInventory::GetGroundPile(LONG nIndex, BOOL bIncludeDead)
{
    SN_ASSERT(0 <= nIndex && nIndex < CSCREENINVENTORY_PARTY, "0 <= nPortraitId && nPortraitId < CORVGAME_MAXCHARACTERS");
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return -1;
    const LONG nId = pGame->m_aCharacterIds[nIndex];
    CGameObject* pObject = nullptr;
    if (pGame->GetObjectArray().GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) !=
        CGameObjectArray::SUCCESS)
        return -1;
    CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject);
    const BOOL bUsable =
        pSprite != nullptr && pSprite->GetArea() != nullptr && (bIncludeDead || pSprite->m_nHitPoints > 0);
    // The share is given back before any of the later returns; from here on only bUsable and the
    // id are used, not pSprite.
    pGame->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    if (!bUsable)
        return -1;
    // A separate flag marks the entry as filled, so a cached -1 counts as an answer too and the
    // game is not asked again.
    if (m_abGroundPileCached[nIndex])
        return m_anGroundPile[nIndex];
    const LONG nPile = pGame->GetGroundPile(nId);
    m_anGroundPile[nIndex] = nPile;
    m_abGroundPileCached[nIndex] = TRUE;
    return nPile;
}

void CScreenInventory::SendCompressRequest(LONG nPile)
{
    // The request is a set-item message carrying an empty item for the first free slot, with the
    // pile as both of its ids. A negative pile sends nothing.
    if (g_pTarsenSarnic != nullptr && nPile >= 0)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageSetContainerItem(CItem(), CMessageSetContainerItem::FIRST_FREE_SLOT, 1, nPile, nPile), FALSE);
}

void CScreenInventory::CompressGroundPiles()
{
    for (int i = 0; i < CSCREENINVENTORY_PARTY; ++i) {
        if (m_abGroundPileCached[i] && m_anGroundPile[i] != -1)
            SendCompressRequest(m_anGroundPile[i]);
        // Clearing the flag, for members without a pile as well, makes the next GetGroundPile ask
        // the game afresh.
        m_abGroundPileCached[i] = FALSE;
    }
}

BOOL CScreenInventory::SwapWithGround(DWORD nId, BOOL, WORD nCount, LONG& nStrref)
{
    const LONG nPile = GetGroundPile(m_nSelectedCharacter, FALSE);
    if (nPile < 0)
        return FALSE;
    COrvGame* pGame = Game();
    // The slot's offset is added to the scroll position: with m_nGroundTop at 10, the third ground
    // slot is position 12. The cap keeps the sum within a WORD.
    const WORD nPosition = (WORD)std::min<LONG>(m_nGroundTop + (LONG)(nId - CSCREENINVENTORY_GROUND_FIRST), 0x7FFE);
    const BOOL bResult = pGame->AddItemToCharacter(nPile, nPosition, m_pHeldItem, nStrref, nCount, FALSE) != 0;
    if (bResult)
        UpdateHeldItemCursor();
    // Compressing and redrawing follow a refused exchange as well as a successful one; only the
    // cursor update depends on the result.
    SendCompressRequest(nPile);
    UpdateGroundScrollBar();
    InvalidateGroundSlots();
    return bResult;
}

void CScreenInventory::InvalidateGroundSlots()
{
    if (CUIPanel* pMain = GetMainPanel())
        for (DWORD nId = CSCREENINVENTORY_GROUND_FIRST; nId <= CSCREENINVENTORY_GROUND_LAST; ++nId)
            if (CUIControlBase* pControl = pMain->GetControl(nId))
                pControl->Invalidate();
}

namespace {

// The pile's item count, or -1 when the member has none.
LONG GroundCount(CScreenInventory& screen)
{
    // The range test comes first because GetGroundPile asserts on an index outside the party.
    if (screen.m_nSelectedCharacter < 0 || screen.m_nSelectedCharacter >= CSCREENINVENTORY_PARTY || Game() == nullptr)
        return -1;
    const LONG nPile = screen.GetGroundPile(screen.m_nSelectedCharacter, FALSE);
    return nPile >= 0 ? (LONG)Game()->GetContainerItemCount(nPile) : -1;
}

} // namespace

void CScreenInventory::UpdateGroundScrollBar()
{
    CUIPanel* pMain = GetMainPanel();
    auto* pBar = pMain != nullptr ? dynamic_cast<CUIControlScrollBar*>(pMain->GetControl(CSCREENINVENTORY_GROUND_SCROLLBAR))
                                  : nullptr;
    if (pBar == nullptr)
        return;
    const LONG nCount = std::max<LONG>(0, GroundCount(*this));
    // The range is the item count plus one page of empty positions, so there is room to drop
    // something new. With 7 items the total is 12 and the top can reach 7, where all five
    // positions are empty.
    pBar->UpdateScrollBar(m_nGroundTop, nCount + (LONG)CSCREENINVENTORY_GROUND_SHOWN, (LONG)CSCREENINVENTORY_GROUND_SHOWN);
}

namespace {

// The new top is stored before the redraw because UpdateGroundScrollBar reads it back. An
// unchanged top costs no redraw.
void SetGroundTop(CScreenInventory& screen, LONG nTop)
{
    if (nTop == screen.m_nGroundTop)
        return;
    screen.m_nGroundTop = nTop;
    screen.InvalidateGroundSlots();
    screen.UpdateGroundScrollBar();
}

} // namespace

void CScreenInventory::GroundPageUp(DWORD nLines)
{
    if (GroundCount(*this) < 0)
        return;
    // From top 3 a request for 10 lines is cut to 4 and stops at 0.
    SetGroundTop(*this, std::max<LONG>(0, m_nGroundTop - (LONG)std::min(nLines, GROUND_PAGE_LIMIT)));
}

void CScreenInventory::GroundPageDown(DWORD nLines)
{
    const LONG nCount = GroundCount(*this);
    if (nCount < 0)
        return;
    // The last top is the item count itself: with 7 items, 5 plus 4 stops at 7.
    SetGroundTop(*this, std::min<LONG>(nCount, m_nGroundTop + (LONG)std::min(nLines, GROUND_PAGE_LIMIT)));
}

void CScreenInventory::GroundLineUp()
{
    if (GroundCount(*this) >= 0 && m_nGroundTop > 0)
        SetGroundTop(*this, m_nGroundTop - 1);
}

void CScreenInventory::GroundLineDown()
{
    const LONG nCount = GroundCount(*this);
    if (nCount >= 0 && m_nGroundTop < nCount)
        SetGroundTop(*this, m_nGroundTop + 1);
}

void CScreenInventory::GroundThumbDrag(LONG nThumbPosition, LONG nTrackLength)
{
    const LONG nCount = GroundCount(*this);
    if (nCount < 0)
        return;
    // A track of no length (the panel file's geometry) leaves nothing to divide by: the top.
    if (nTrackLength <= 0) {
        SetGroundTop(*this, 0);
        return;
    }
    // Multiplying before dividing keeps the fraction, and 64 bits keep the product from
    // overflowing. A thumb at 30 on a track of 100 with 20 items gives 600 / 100, top 6.
    const int64_t nTop = (int64_t)std::max<LONG>(0, nThumbPosition) * nCount / nTrackLength;
    SetGroundTop(*this, (LONG)std::clamp<int64_t>(nTop, 0, nCount));
}
