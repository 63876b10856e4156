/*
 * Picks its label from the owning panel's id when built and sends a click to the record screen,
 * which finishes or advances the current pop-up.
 */
#include "Tarsen/screens/character/CUIControlButtonCharacterPopupDone.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharacterPopupDone::CUIControlButtonCharacterPopupDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    // The level-up steps read "next", the other pop-ups "done".
    const DWORD nPanel = pPanel != nullptr ? pPanel->m_nID : 0;
    // Unlike the cancel button's list, this one includes 54, since the first step also leads on to
    // another: 54 takes string 36789, while 18 takes 11973. A null panel counts as 0.
    const BOOL bStep = nPanel == 6 || nPanel == 7 || nPanel == 8 || nPanel == 16 || nPanel == 54 || nPanel == 55 || nPanel == 56;
    SetText(FetchString(bStep ? 36789 : 11973));
}

void CUIControlButtonCharacterPopupDone::OnLButtonClick(LONG x, LONG y)
{
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->OnPopupDone();
}
