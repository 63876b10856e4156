/*
 * Limits the length of a note's text and turns two keys into the pop-up's Done and Cancel; the
 * other keys go to the ordinary multi-line edit.
 */
#include "Tarsen/screens/map/CUIControlEditMultiLineMapNote.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameAreaNotes.h"
#include "Tarsen/screens/map/CScreenMap.h"
#include "platform/VirtualKeys.h"

// A limit of 0 or one above the maximum is replaced, while a smaller limit from the panel's record
// stays in force.
CUIControlEditMultiLineMapNote::CUIControlEditMultiLineMapNote(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlEditMultiLine(pPanel, pControlInfo)
{
    // A note holds no more than a peer may send of one.
    if (m_nMaxLength == 0 || m_nMaxLength > CGAMEAREANOTES_TEXT_MAX)
        m_nMaxLength = CGAMEAREANOTES_TEXT_MAX;
}

void CUIControlEditMultiLineMapNote::OnKeyDown(SHORT nKey)
{
    CScreenMap* pScreen = ScreenOf<CScreenMap>();
    if (pScreen != nullptr && nKey == VK_RETURN) {
        // Returns before the base class sees the key, so Return closes the note instead of
        // reaching the text as input.
        pScreen->OnPopupDone();
        return;
    }
    if (pScreen != nullptr && nKey == VK_ESCAPE) {
        pScreen->OnPopupCancel();
        return;
    }
    CUIControlEditMultiLine::OnKeyDown(nKey);
}
