/*
 * Picks a button's label from its panel and control ids at construction, and sends the same pair
 * of ids to the options screen on a click.
 */
#include "Tarsen/screens/options/CUIControlButtonOptionsMain.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/options/CScreenOptions.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonOptionsMain::CUIControlButtonOptionsMain(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    // A null panel counts as panel id 0 for the text lookup.
    SetText(FetchString(GetTextOf(pPanel != nullptr ? pPanel->m_nID : 0, m_nID)));
}

void CUIControlButtonOptionsMain::OnLButtonClick(LONG x, LONG y)
{
    OwnScreenOf<CScreenOptions>("pOptions != NULL")->OnMainPanelButtonClick(m_pPanel->m_nID, m_nID);
}

// The panel is tested before the control: on the sound panel every control gets 17778, even one
// whose id has its own case in the switch below.
DWORD CUIControlButtonOptionsMain::GetTextOf(DWORD nPanelId, DWORD nControlId)
{
    if (nPanelId == CSCREENOPTIONS_SOUND_PANEL)
        return 17778;
    if (nPanelId == CSCREENOPTIONS_GAMEPLAY_PANEL)
        return nControlId == CSCREENOPTIONS_FEEDBACK ? 17163 : 17166;
    switch (nControlId) {
    case CSCREENOPTIONS_LOAD:
        return 13729;
    case CSCREENOPTIONS_SAVE:
        return 13730;
    case CSCREENOPTIONS_GRAPHICS:
        return 17162;
    case CSCREENOPTIONS_SOUND:
        return 17164;
    case CSCREENOPTIONS_GAMEPLAY:
        return 17165;
    case CSCREENOPTIONS_QUIT:
        return 13731;
    case CSCREENOPTIONS_RETURN:
        return 10308;
    case CSCREENOPTIONS_KEYMAPS:
        return 33468;
    case CSCREENOPTIONS_MOVIES:
        return 15415;
    // An id without a case yields 0xFFFFFFFF, which the constructor hands to FetchString
    // unchanged.
    default:
        return (DWORD)-1;
    }
}
