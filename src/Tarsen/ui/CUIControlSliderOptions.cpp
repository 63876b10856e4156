/*
 * Tells the options screen which slider moved, by panel id and control id, and leaves reading the
 * new value and applying it to UpdateSliderOption. The options screen and the slider's panel must
 * both exist by then.
 */
#include "Tarsen/ui/CUIControlSliderOptions.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenOptions.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

CREATEGAMECONTROL_REGISTER(CUIControlSliderOptions);

namespace {

CScreenOptions* SliderOptionsScreen()
{
    CScreenOptions* pOptions = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenOptions : nullptr;
    SN_ASSERT(pOptions != nullptr, "pOptions != NULL");
    return pOptions;
}

} // namespace

void CUIControlSliderOptions::OnThumbChange()
{
    SliderOptionsScreen()->UpdateSliderOption(m_pPanel->m_nID, m_nID);
}
