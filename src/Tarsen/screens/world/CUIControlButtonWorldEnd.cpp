/*
 * Runs the common part of a click on an end-of-game button: it finds the world screen and the
 * game, closes the panel, then hands over to the subclass's LeaveGame.
 */
#include "Tarsen/screens/world/CUIControlButtonWorldEnd.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "Tarsen/ui/CreateGameControl.h"

CUIControlButtonWorldEnd::CUIControlButtonWorldEnd(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo,
                                                   DWORD nText)
    : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
{
    SetText(FetchString(nText));
}

void CUIControlButtonWorldEnd::OnLButtonClick(LONG x, LONG y)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    COrvGame* pGame = pApp != nullptr ? pApp->GetObjectGame() : nullptr;
    // A game can only have come from a non-null pApp, so this test covers all three references
    // passed on below.
    if (pWorld == nullptr || pGame == nullptr)
        return;
    pWorld->CloseEndScreen();
    LeaveGame(*pApp, *pWorld, *pGame);
}
