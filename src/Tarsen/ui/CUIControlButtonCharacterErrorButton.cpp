/*
 * Forwards a click to the character screen together with the control number, so one class can
 * serve several buttons and the screen decides what each does.
 */
#include "Tarsen/ui/CUIControlButtonCharacterErrorButton.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

namespace {

CScreenCharacter* RecordErrorButtonScreen()
{
    CScreenCharacter* pCharacter = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenCharacter : nullptr;
    SN_ASSERT(pCharacter != nullptr, "pCharacter != NULL");
    return pCharacter;
}

} // namespace

CUIControlButtonCharacterErrorButton::CUIControlButtonCharacterErrorButton(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
}

void CUIControlButtonCharacterErrorButton::OnLButtonClick(LONG x, LONG y)
{
    // The helper returns null when there is no application object or no screen; the click then
    // does nothing beyond the assert.
    if (CScreenCharacter* pCharacter = RecordErrorButtonScreen())
        pCharacter->OnErrorButtonClick((int)m_nID);
}

CREATEGAMECONTROL_REGISTER(CUIControlButtonCharacterErrorButton);
