/*
 * A toggle of the multiplayer screen with its own frame order; a click hands the control's id to
 * the screen's import handler.
 */
#include "Tarsen/ui/CUIControlButtonMultiPlayerImport.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenMultiPlayer.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonMultiPlayerImport::CUIControlButtonMultiPlayerImport(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonMultiPlayerToggle(pPanel, pControlInfo)
{
    // Set after the base constructor has run, so these frames replace any that it chose.
    m_nSelectedFrame = 3;
    m_nUnselectedFrame = 0;
    m_nDisabledSelectedFrame = 4;
    m_nDisabledFrame = 2;
    m_nPressedFrame = 1;
}

void CUIControlButtonMultiPlayerImport::OnLButtonClick(LONG x, LONG y)
{
    CScreenMultiPlayer* pScreen = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenMultiPlayer : nullptr;
    SN_ASSERT(pScreen != nullptr, "pMultiPlayer != NULL");
    if (pScreen == nullptr)
        return;
    pScreen->OnImportClick(m_nID);
}
