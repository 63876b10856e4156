/*
 * Labels a step button from its control number and hands a click on to the creation screen.
 */
#include "Tarsen/screens/createchar/CUIControlButtonCharGenStep.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharGenStep::CUIControlButtonCharGenStep(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    // Each step button names its step.
    static constexpr DWORD s_aCaptions[CSCREENCREATECHAR_NUM_STEPS] = {12135, 1048, 12136, 1049, 17088, 11983, 11961, 1047};
    // The caption table is indexed by control number, so its order must follow the panel's
    // buttons: control 4 shows text 17088. A number past the table leaves the caption alone.
    if (m_nID < (DWORD)CSCREENCREATECHAR_NUM_STEPS)
        SetText(FetchString(s_aCaptions[m_nID]));
}

void CUIControlButtonCharGenStep::OnLButtonClick(LONG x, LONG y)
{
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    pCreateChar->NextStep();
}
