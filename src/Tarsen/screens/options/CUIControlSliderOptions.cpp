/*
 * A thumb change goes to the options screen's UpdateSliderOption as the panel's id and the
 * slider's id, which together pick the option.
 */
#include "Tarsen/screens/options/CUIControlSliderOptions.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/options/CScreenOptions.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "sarnic/core/SnUtil.h"

void CUIControlSliderOptions::OnThumbChange()
{
    OwnScreenOf<CScreenOptions>("pOptions != NULL")->UpdateSliderOption(m_pPanel->m_nID, m_nID);
}
