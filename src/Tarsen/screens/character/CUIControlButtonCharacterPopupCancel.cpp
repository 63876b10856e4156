/*
 * Chooses one of two labels from the id of the owning panel, then forwards a click to the record
 * screen, which decides what leaving the current pop-up means.
 */
#include "Tarsen/screens/character/CUIControlButtonCharacterPopupCancel.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharacterPopupCancel::CUIControlButtonCharacterPopupCancel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    // The level-up steps but the first read "back", the others "cancel".
    const DWORD nPanel = pPanel != nullptr ? pPanel->m_nID : 0;
    // Panel 54, the first step, is left out on purpose and gets the second text: 7 takes string
    // 12896, 54 takes 13727. A null panel counts as 0 and also takes 13727.
    const BOOL bStep = nPanel == 6 || nPanel == 7 || nPanel == 8 || nPanel == 16 || nPanel == 55 || nPanel == 56;
    SetText(FetchString(bStep ? 12896 : 13727));
}

void CUIControlButtonCharacterPopupCancel::OnLButtonClick(LONG x, LONG y)
{
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->OnPopupCancel();
}
