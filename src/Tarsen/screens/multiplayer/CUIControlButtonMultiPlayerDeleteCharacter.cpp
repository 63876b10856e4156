/*
 * Forwards the click to the multiplayer screen, passing no slot, so the screen must know which one
 * is meant.
 */
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerDeleteCharacter.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"
#include "sarnic/core/SnUtil.h"

void CUIControlButtonMultiPlayerDeleteCharacter::OnLButtonClick(LONG x, LONG y)
{
    CScreenMultiPlayer* pScreen = ScreenOf<CScreenMultiPlayer>();
    SN_ASSERT(pScreen != nullptr, "pMultiPlayer != NULL");
    // Still needed after the assert, because the call below dereferences the pointer.
    if (pScreen == nullptr)
        return;
    pScreen->OnDeleteCharacterClick();
}
