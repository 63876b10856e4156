/*
 * Turns thumb drags, arrow clicks and page clicks on the container panel's two bars into a new top
 * row. The control id selects the row to start from, and SetContainerTopRow receives the result
 * with the same id. No row is kept here, so each action starts from the world screen's current
 * value.
 */
#include "Tarsen/screens/world/CUIControlScrollBarWorldContainer.h"
#include "Tarsen/TarsenScreens.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD CONTAINER_ITEMS_BAR = 52;
constexpr DWORD CONTAINER_OPENER_BAR = 53;
// At top row 10 the four opener controls show slots 18 + 20 + 0 to 18 + 20 + 3, that is 38 to 41.
constexpr LONG CONTAINER_OPENER_LAST_ROW = 10;
constexpr LONG CONTAINER_PAGE = 2;

} // namespace

LONG CUIControlScrollBarWorldContainer::ThumbRow(LONG nPosition, LONG nTrack, LONG nRows)
{
    if (nTrack <= 0)
        return 0;
    // The product is taken in 64 bits so that a long track with many rows cannot overflow, and the
    // division rounds down: position 50 of 120 with 10 rows gives 500 / 120, row 4. A negative
    // position counts as 0.
    return (LONG)((int64_t)std::max<LONG>(0, nPosition) * nRows / nTrack);
}

void CUIControlScrollBarWorldContainer::OnThumbDrag()
{
    SN_ASSERT(m_nID == CONTAINER_ITEMS_BAR || m_nID == CONTAINER_OPENER_BAR, "FALSE");
    CScreenWorld* pWorld = OwnScreenOf<CScreenWorld>("pWorld != NULL");
    const LONG nRows = m_nID == CONTAINER_ITEMS_BAR ? pWorld->GetContainerRows() : CONTAINER_OPENER_LAST_ROW;
    // A bar without track length passes 0 as its travel, which ThumbRow answers with row 0.
    pWorld->SetContainerTopRow(m_nID, ThumbRow(GetThumbPosition(), m_nTrackLength == 0 ? 0 : m_nThumbTravel, nRows));
}

void CUIControlScrollBarWorldContainer::OnScrollUp()
{
    CScreenWorld* pWorld = OwnScreenOf<CScreenWorld>("pWorld != NULL");
    const LONG nTop = m_nID == CONTAINER_ITEMS_BAR ? pWorld->m_nContainerTopRow : pWorld->m_nOpenerTopRow;
    pWorld->SetContainerTopRow(m_nID, std::max<LONG>(0, nTop - 1));
}

void CUIControlScrollBarWorldContainer::OnScrollDown()
{
    CScreenWorld* pWorld = OwnScreenOf<CScreenWorld>("pWorld != NULL");
    const LONG nTop = m_nID == CONTAINER_ITEMS_BAR ? pWorld->m_nContainerTopRow : pWorld->m_nOpenerTopRow;
    // Only the upward moves are limited in this class; a row past the end is passed on as it is.
    pWorld->SetContainerTopRow(m_nID, nTop + 1);
}

void CUIControlScrollBarWorldContainer::OnPageUp(DWORD nLines)
{
    CScreenWorld* pWorld = OwnScreenOf<CScreenWorld>("pWorld != NULL");
    const LONG nTop = m_nID == CONTAINER_ITEMS_BAR ? pWorld->m_nContainerTopRow : pWorld->m_nOpenerTopRow;
    // Zero lines means the default page of two rows. The cap is applied while the value is still
    // unsigned, so 0xFFFFFFFF becomes 32767 and not a negative step that would reverse the
    // direction.
    const LONG nStep = nLines == 0 ? CONTAINER_PAGE : (LONG)std::min<DWORD>(nLines, 0x7FFF);
    pWorld->SetContainerTopRow(m_nID, std::max<LONG>(0, nTop - nStep));
}

void CUIControlScrollBarWorldContainer::OnPageDown(DWORD nLines)
{
    CScreenWorld* pWorld = OwnScreenOf<CScreenWorld>("pWorld != NULL");
    const LONG nTop = m_nID == CONTAINER_ITEMS_BAR ? pWorld->m_nContainerTopRow : pWorld->m_nOpenerTopRow;
    const LONG nStep = nLines == 0 ? CONTAINER_PAGE : (LONG)std::min<DWORD>(nLines, 0x7FFF);
    pWorld->SetContainerTopRow(m_nID, nTop + nStep);
}
