/*
 * Lets the message window highlight and pick lines only while the world screen's m_bOwnDialog is
 * set. An accepted pick goes to ChooseReply, and its time is stored in the field that the continue
 * button also uses, so each holds off the other.
 */
#include "Tarsen/screens/world/CUIControlTextDisplayWorldMessages.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIPanel.h"

namespace {

BOOL WorldMessagesOwnDialog()
{
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    return pWorld != nullptr && pWorld->m_bOwnDialog != 0;
}

} // namespace

CUIControlTextDisplayWorldMessages::CUIControlTextDisplayWorldMessages(CUIPanel* pPanel,
                                                                       const UI_CONTROL_INFO* pControlInfo)
    : CUIControlTextDisplay(pPanel, pControlInfo, FALSE)
{
    m_bWantsMouseMove = 1;
    if (m_pPanel != nullptr)
        m_pPanel->m_bHasMouseMove = 1;
}

void CUIControlTextDisplayWorldMessages::HighlightItem(POSITION posBoss)
{
    if (WorldMessagesOwnDialog())
        CUIControlTextDisplay::HighlightItem(posBoss);
}

void CUIControlTextDisplayWorldMessages::ClearHighlight()
{
    if (WorldMessagesOwnDialog())
        CUIControlTextDisplay::ClearHighlight();
}

void CUIControlTextDisplayWorldMessages::OnItemSelected(LONG nValue)
{
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (pWorld == nullptr || !pWorld->m_bOwnDialog)
        return;
    // This value neither reads nor sets the shared time, so it cannot be held back and does not
    // delay a later pick.
    if (nValue == -1) {
        pWorld->ChooseReply(-1);
        return;
    }
    // The pick shares its time with the pause requests; the tick count wraps, so the
    // difference is taken unsigned.
    const DWORD nNow = g_pTarsenSarnic->WorldTickCount();
    const DWORD nLast = pWorld->m_nLastPauseRequestTime;
    // A refused pick leaves the stored time alone. Across the wrap, a last time of 0xFFFFFF00 and
    // a current one of 0x100 differ by 0x200, or 512 ms, which is still refused.
    if (nLast != CSCREENWORLD_NO_TIME && nNow - nLast <= CUICONTROLTEXTDISPLAYWORLDMESSAGES_PICK_GUARD_MS)
        return;
    pWorld->ChooseReply(nValue);
    pWorld->m_nLastPauseRequestTime = nNow;
}
