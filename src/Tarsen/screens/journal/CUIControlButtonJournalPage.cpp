/*
 * Turns a click on either page button into a chapter step for the journal screen: control 3 gives
 * -1 and any other id gives +1. TurnPage deals with the first and last chapter.
 */
#include "Tarsen/screens/journal/CUIControlButtonJournalPage.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/journal/CScreenJournal.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonJournalPage::CUIControlButtonJournalPage(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
}

void CUIControlButtonJournalPage::OnLButtonClick(LONG x, LONG y)
{
    CScreenJournal* pJournal = ScreenOf<CScreenJournal>();
    SN_ASSERT(pJournal != nullptr, "pJournal != NULL");
    pJournal->TurnPage(m_nID == CSCREENJOURNAL_PREVIOUS ? -1 : 1);
}
