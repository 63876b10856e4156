/*
 * Routes clicks on a party portrait to whichever screen is active, looked up afresh on each click
 * instead of being stored. Left click selects the member by slot and double click recentres the
 * area map. Right click runs the static ReturnToWorld, which carries the selection over to the
 * world screen before switching to it.
 */
#include "Tarsen/ui/CUIControlButtonScreenPortrait.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/ui/CUIManager.h"

namespace {

CScreenBase* ActiveScreen()
{
    return g_pTarsenSarnic != nullptr ? dynamic_cast<CScreenBase*>(g_pTarsenSarnic->GetActiveEngine()) : nullptr;
}

} // namespace

void CUIControlButtonScreenPortrait::OnLButtonClick(LONG x, LONG y)
{
    if (CScreenBase* pScreen = ActiveScreen())
        pScreen->SelectCharacter(GetSlot());
}

void CUIControlButtonScreenPortrait::OnLButtonDoubleClick(LONG x, LONG y)
{
    CScreenBase* pScreen = ActiveScreen();
    // Acts only when the active screen is the map itself. It centres on the selected character,
    // which need not be the one in this slot.
    if (pScreen != nullptr && pScreen == ScreenBaseOf<CScreenMap>())
        pScreen->CenterOnCharacter(pScreen->GetSelectedCharacter());
}

void CUIControlButtonScreenPortrait::OnRButtonClick(LONG x, LONG y)
{
    ReturnToWorld(*this, GetSlot());
}

void CUIControlButtonScreenPortrait::ReturnToWorld(CUIControlBase& control, LONG nSlot)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CScreenBase* pActive = ActiveScreen();
    CScreenBase* pWorld = ScreenBaseOf<CScreenWorld>();
    // A non-null pActive also proves pApp non-null, because ActiveScreen gives null without the
    // application.
    if (pWorld == nullptr || pActive == nullptr)
        return;
    pWorld->SelectCharacter(pActive->GetSelectedCharacter());
    if (COrvGame* pGame = pApp->GetObjectGame()) {
        pGame->OnPortraitClick(nSlot);
        pGame->CenterOnCharacter(nSlot);
    }
    CUIManager* pManager = control.GetManager();
    CScreenBase* pOwner = pManager != nullptr ? dynamic_cast<CScreenBase*>(pManager->m_pOwner) : nullptr;
    (pOwner != nullptr ? pOwner : pActive)->SwitchTo(pWorld);
}
