/*
 * Names each race button by its control id and reports the chosen id to the creation screen after
 * the toggle has handled the click.
 */
#include "Tarsen/screens/createchar/CUIControlButtonCharGenRace.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharGenRace::CUIControlButtonCharGenRace(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonToggle(pPanel, pControlInfo)
{
    // Each names its race.
    static constexpr DWORD s_aCaptions[7] = {7193, 7182, 7194, 7196, 7197, 22, 7195};
    // The range test keeps the index within the seven entries: id 2 takes 7193, id 7 takes 22 and
    // id 8 takes 7195. Another id gets no caption here.
    if (m_nID >= 2 && m_nID <= 8)
        SetText(FetchString(s_aCaptions[m_nID - 2]));
}

void CUIControlButtonCharGenRace::OnLButtonClick(LONG x, LONG y)
{
    CUIControlButtonToggle::OnLButtonClick(x, y);
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    if (pCreateChar == nullptr)
        return;
    pCreateChar->OnRaceButton(m_nID);
}
