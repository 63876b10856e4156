/*
 * Draws one pip in the state that the derived class's GetPip gives at each draw.
 */
#include "Tarsen/ui/CUIControlButtonFeatRank.h"

namespace {

constexpr LPCSTR FEATRANK_CELL = "GUIPFC";

} // namespace

CUIControlButtonFeatRank::CUIControlButtonFeatRank(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    // The size flag set up by the base is kept across the two resource changes and put back.
    const BOOL bDouble = m_cCell.m_bDoubleSize;
    m_cCell.m_cResCell.SetResRef(CResRef(FEATRANK_CELL), TRUE, TRUE);
    m_cCell.m_cResBAH.SetResRef(CResRef(FEATRANK_CELL), TRUE, FALSE);
    m_cCell.m_bDoubleSize = bDouble;
    m_cCell.SequenceSet(0);
    m_bPressSound = FALSE;
}

BOOL CUIControlButtonFeatRank::Draw(const RECT& rClip)
{
    const int nPip = GetPip();
    if (nPip == 0)
        return TRUE;
    m_cCell.FrameSet(nPip == 1 ? 0 : 1);
    // The states share one frame, so a pressed or disabled pip looks the same.
    m_nNormalFrame = m_nPressedFrame = m_nDisabledFrame = (WORD)(nPip == 1 ? 0 : 1);
    return CUIControlButton::Draw(rClip);
}
