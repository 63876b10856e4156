/*
 * Captions each toggle by its control id and reports a click to the creation screen with that same
 * id.
 */
#include "Tarsen/screens/createchar/CUIControlButtonCharGenAlignment.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharGenAlignment::CUIControlButtonCharGenAlignment(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonToggle(pPanel, pControlInfo)
{
    // Each names its alignment.
    static constexpr DWORD s_aCaptions[9] = {7186, 7183, 7189, 7188, 7185, 7191, 7187, 7184, 7190};
    // The range test keeps the index inside the nine entries: id 2 reads entry 0 and id 10 entry
    // 8. Another id gets no caption here.
    if (m_nID >= 2 && m_nID <= 10)
        SetText(FetchString(s_aCaptions[m_nID - 2]));
}

void CUIControlButtonCharGenAlignment::OnLButtonClick(LONG x, LONG y)
{
    // The toggle base handles the click before the screen is told.
    CUIControlButtonToggle::OnLButtonClick(x, y);
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    if (pCreateChar != nullptr)
        pCreateChar->OnAlignmentButton(m_nID);
}
