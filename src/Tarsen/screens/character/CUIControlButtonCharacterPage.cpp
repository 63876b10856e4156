/*
 * Converts a tab's control id to a zero-based page and gives it to the record screen; the toggle
 * base's click is not called, as the refresh selects the tab.
 */
#include "Tarsen/screens/character/CUIControlButtonCharacterPage.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharacterPage::CUIControlButtonCharacterPage(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonToggle(pPanel, pControlInfo)
{
}

void CUIControlButtonCharacterPage::OnLButtonClick(LONG, LONG)
{
    CScreenCharacter* pCharacter = ScreenOf<CScreenCharacter>();
    SN_ASSERT(pCharacter != nullptr, "pCharacter != NULL");
    if (pCharacter == nullptr)
        return;
    // The range is checked before the cast to BYTE, which could otherwise fold a wrong id into a
    // valid page. The third tab, first id plus 2, gives page 2.
    if (m_nID < CSCREENCHARACTER_FIRST_PAGE || m_nID >= CSCREENCHARACTER_FIRST_PAGE + CSCREENCHARACTER_PAGES) {
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
    // SetPage refreshes the main panel with the sheet at its first line.
    pCharacter->SetPage((BYTE)(m_nID - CSCREENCHARACTER_FIRST_PAGE));
}
