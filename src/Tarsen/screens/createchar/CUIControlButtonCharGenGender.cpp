/*
 * Passes a gender choice to the creation screen, with two of the controls acting through the other
 * two.
 */
#include "Tarsen/screens/createchar/CUIControlButtonCharGenGender.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharGenGender::CUIControlButtonCharGenGender(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonToggle(pPanel, pControlInfo)
{
}

void CUIControlButtonCharGenGender::OnLButtonClick(LONG x, LONG y)
{
    // The clicked control's own toggle runs first, also for 7 and 8.
    CUIControlButtonToggle::OnLButtonClick(x, y);
    // Controls 7 and 8 pass the click on to 2 and 3, which make the choice.
    if (m_nID == 7 || m_nID == 8) {
        if (m_pPanel == nullptr)
            return;
        // Control 7 goes to 2 and 8 to 3. The target then runs its own toggle and reports its own
        // id, so the forwarding ends after one step. If that control is absent or of another
        // class, the click goes no further.
        if (auto* pTarget = dynamic_cast<CUIControlButtonCharGenGender*>(m_pPanel->GetControl(m_nID - 5)))
            pTarget->OnLButtonClick(x, y);
        return;
    }
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    if (pCreateChar == nullptr)
        return;
    pCreateChar->OnGenderButton(m_nID);
}
