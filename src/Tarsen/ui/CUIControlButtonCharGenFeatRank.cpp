/*
 * Draws one pip of a feat's rank, asking the creation screen at each draw whether the pip is
 * absent, filled or empty.
 */
#include "Tarsen/ui/CUIControlButtonCharGenFeatRank.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenCreateChar.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr LPCSTR FEATRANK_CELL = "GUIPFC";

} // namespace

CUIControlButtonCharGenFeatRank::CUIControlButtonCharGenFeatRank(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    // The cell's scale is read before its resources are replaced and written back after, so it
    // stays as the base constructor left it.
    const BOOL bDouble = m_cCell.m_bDoubleSize;
    m_cCell.m_cResCell.SetResRef(CResRef(FEATRANK_CELL), TRUE, TRUE);
    m_cCell.m_cResBAH.SetResRef(CResRef(FEATRANK_CELL), TRUE, FALSE);
    m_cCell.m_bDoubleSize = bDouble;
    m_cCell.SequenceSet(0);
    m_bPressSound = FALSE;
}

BOOL CUIControlButtonCharGenFeatRank::Draw(const RECT& rClip)
{
    CScreenCreateChar* pCreateChar = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenCreateChar : nullptr;
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    const int nPip = pCreateChar != nullptr ? pCreateChar->GetFeatPip(m_nID) : 0;
    // A pip value of 0 draws nothing and still reports success.
    if (nPip == 0)
        return TRUE;
    m_cCell.FrameSet(nPip == 1 ? 0 : 1);
    // All three frames are made equal, so a pressed or disabled state cannot change the look of
    // the pip.
    m_nNormalFrame = m_nPressedFrame = m_nDisabledFrame = (WORD)(nPip == 1 ? 0 : 1);
    return CUIControlButton::Draw(rClip);
}

CREATEGAMECONTROL_REGISTER(CUIControlButtonCharGenFeatRank);
