/*
 * Takes Return, and Esc in the note pop-up, away from the base edit control and hands them to the
 * journal screen. The id of the owning panel tells the two uses apart, so one class serves both
 * texts.
 */
#include "Tarsen/screens/journal/CUIControlEditMultiLineJournal.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/CGameJournal.h"
#include "Tarsen/screens/journal/CScreenJournal.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/VirtualKeys.h"

CUIControlEditMultiLineJournal::CUIControlEditMultiLineJournal(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlEditMultiLine(pPanel, pControlInfo)
{
    // A longer text would be refused by the journal, and by a peer of the session.
    if (m_nMaxLength == 0 || m_nMaxLength > CGAMEJOURNAL_NOTE_MAX)
        m_nMaxLength = CGAMEJOURNAL_NOTE_MAX;
}

void CUIControlEditMultiLineJournal::OnKeyDown(SHORT nKey)
{
    CScreenJournal* pScreen = ScreenOf<CScreenJournal>();
    const BOOL bPopup = m_pPanel != nullptr && m_pPanel->m_nID == CSCREENJOURNAL_NOTE_PANEL;
    if (pScreen != nullptr && nKey == VK_RETURN) {
        if (bPopup)
            pScreen->AcceptEntryNote();
        else
            pScreen->AddNoteFromEdit();
        // Return stops here so that the base class never handles the key as typing.
        return;
    }
    // On the main panel Esc falls through to the base class, as there is no pop-up to cancel.
    if (pScreen != nullptr && bPopup && nKey == VK_ESCAPE) {
        pScreen->OnPopupCancel();
        return;
    }
    CUIControlEditMultiLine::OnKeyDown(nKey);
}
