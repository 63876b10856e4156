/*
 * Passes a click to the multiplayer screen, which does the work of starting a character's
 * creation; without that screen the click does nothing.
 */
#include "Tarsen/ui/CUIControlButtonMultiPlayerCreateCharacter.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenMultiPlayer.h"
#include "sarnic/core/SnUtil.h"

void CUIControlButtonMultiPlayerCreateCharacter::OnLButtonClick(LONG x, LONG y)
{
    CScreenMultiPlayer* pScreen = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenMultiPlayer : nullptr;
    SN_ASSERT(pScreen != nullptr, "pMultiPlayer != NULL");
    if (pScreen == nullptr)
        return;
    pScreen->OnCreateCharacterClick();
}
