/*
 * Guards each mouse handler of the note pop-up's buttons with m_bEnabled before the base class
 * sees the event, so a disabled button neither takes a press nor reports a click. An enabled click
 * reaches the journal screen as the control id, and the screen decides there what the id means.
 */
#include "Tarsen/screens/journal/CUIControlButtonJournalNotePopup.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/journal/CScreenJournal.h"

CUIControlButtonJournalNotePopup::CUIControlButtonJournalNotePopup(CUIPanel* pPanel,
                                                                   const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
}

BOOL CUIControlButtonJournalNotePopup::OnLButtonDown(LONG x, LONG y)
{
    return m_bEnabled ? CUIControlButton::OnLButtonDown(x, y) : FALSE;
}

void CUIControlButtonJournalNotePopup::OnLButtonUp(LONG x, LONG y)
{
    if (m_bEnabled)
        CUIControlButton::OnLButtonUp(x, y);
}

BOOL CUIControlButtonJournalNotePopup::OnLButtonDblClk(LONG x, LONG y)
{
    return m_bEnabled ? CUIControlButton::OnLButtonDblClk(x, y) : FALSE;
}

void CUIControlButtonJournalNotePopup::OnLButtonClick(LONG x, LONG y)
{
    CScreenJournal* pScreen = ScreenOf<CScreenJournal>();
    if (pScreen != nullptr && m_bEnabled)
        pScreen->OnNoteButton(m_nID);
}
