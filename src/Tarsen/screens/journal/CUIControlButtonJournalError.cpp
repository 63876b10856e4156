/*
 * Passes a click on a message button to the journal screen with its control id as the button
 * index, so control 2 arrives as button 2. The screen must exist by then, which the assertion
 * checks.
 */
#include "Tarsen/screens/journal/CUIControlButtonJournalError.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/journal/CScreenJournal.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonJournalError::CUIControlButtonJournalError(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
}

void CUIControlButtonJournalError::OnLButtonClick(LONG x, LONG y)
{
    CScreenJournal* pJournal = ScreenOf<CScreenJournal>();
    SN_ASSERT(pJournal != nullptr, "pJournal != NULL");
    pJournal->OnErrorButtonClick((int)m_nID);
}
