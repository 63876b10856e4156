/*
 * Reports a press on a caption to the screen, acting on press because the hot area ignores
 * release.
 */
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerOptionLabel.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

void CUIControlButtonMultiPlayerOptionLabel::OnPress(LONG x, LONG y)
{
    CScreenMultiPlayer* pScreen = ScreenOf<CScreenMultiPlayer>();
    SN_ASSERT(pScreen != nullptr, "pMultiPlayer != NULL");
    // The panel id goes along because control ids repeat between panels.
    if (pScreen != nullptr)
        pScreen->OnOptionLabelClick(m_pPanel->m_nID, m_nID);
}
