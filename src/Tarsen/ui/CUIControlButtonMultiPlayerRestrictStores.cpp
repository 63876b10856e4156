/*
 * A multiplayer toggle with its own frame numbers, whose click goes first to the toggle and then
 * to the screen.
 */
#include "Tarsen/ui/CUIControlButtonMultiPlayerRestrictStores.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenMultiPlayer.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonMultiPlayerRestrictStores::CUIControlButtonMultiPlayerRestrictStores(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonMultiPlayerToggle(pPanel, pControlInfo)
{
    // Frame 4 keeps a disabled but selected toggle distinct from the plain disabled frame 0.
    m_nSelectedFrame = 3;
    m_nUnselectedFrame = 1;
    m_nDisabledSelectedFrame = 4;
    m_nDisabledFrame = 0;
    m_nPressedFrame = 2;
}

void CUIControlButtonMultiPlayerRestrictStores::OnLButtonClick(LONG x, LONG y)
{
    CScreenMultiPlayer* pScreen = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenMultiPlayer : nullptr;
    SN_ASSERT(pScreen != nullptr, "pMultiPlayer != NULL");
    if (pScreen == nullptr)
        return;
    // The screen is told last, after the toggle has handled the click.
    CUIControlButtonToggle::OnLButtonClick(x, y);
    pScreen->OnRestrictStoresClick();
}
