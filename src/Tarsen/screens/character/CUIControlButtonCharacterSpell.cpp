/*
 * Hands a click on a spell icon to the character screen by control id. The base class's own click
 * handling is not called, so the button does not change its selection here.
 */
#include "Tarsen/screens/character/CUIControlButtonCharacterSpell.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharacterSpell::CUIControlButtonCharacterSpell(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonSpellIcon(pPanel, pControlInfo)
{
}

void CUIControlButtonCharacterSpell::OnLButtonClick(LONG, LONG)
{
    // The step decides whether the spell is taken: it selects the button itself.
    CScreenCharacter* pCharacter = ScreenOf<CScreenCharacter>();
    SN_ASSERT(pCharacter != nullptr, "pCharacter != NULL");
    if (pCharacter != nullptr)
        pCharacter->OnSpellButton(m_nID);
}
