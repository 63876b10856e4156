/*
 * Supplies the feat rank base class with the pip to show, asking the creation screen for it by
 * control id each time.
 */
#include "Tarsen/screens/createchar/CUIControlButtonCharGenFeatRank.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharGenFeatRank::CUIControlButtonCharGenFeatRank(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonFeatRank(pPanel, pControlInfo)
{
}

int CUIControlButtonCharGenFeatRank::GetPip()
{
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    // Without a creation screen the pip falls back to 0.
    return pCreateChar != nullptr ? pCreateChar->GetFeatPip(m_nID) : 0;
}
