/*
 * Forwards a press on an option's label to the multiplayer screen, with the ids of panel and
 * control, from which the screen tells the labels apart.
 */
#include "Tarsen/ui/CUIControlButtonMultiPlayerOptionLabel.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenMultiPlayer.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

void CUIControlButtonMultiPlayerOptionLabel::OnPress(LONG x, LONG y)
{
    CScreenMultiPlayer* pScreen = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenMultiPlayer : nullptr;
    SN_ASSERT(pScreen != nullptr, "pMultiPlayer != NULL");
    if (pScreen != nullptr)
        pScreen->OnOptionLabelClick(m_pPanel->m_nID, m_nID);
}
