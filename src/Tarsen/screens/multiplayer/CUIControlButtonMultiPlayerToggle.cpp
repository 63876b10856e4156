/*
 * Gives the pop-up toggles their common behaviour: the derived class hands in a set of frames, and
 * the enabled and selected flags choose among them. The click handlers get their screen from
 * MultiPlayerScreen and must check it for null.
 */
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerToggle.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonMultiPlayerToggle::CUIControlButtonMultiPlayerToggle(CUIPanel* pPanel,
                                                                     const UI_CONTROL_INFO* pControlInfo,
                                                                     const CMultiPlayerToggleFrames& frames)
    : CUIControlButtonToggle(pPanel, pControlInfo)
{
    m_nSelectedFrame = frames.nSelected;
    m_nUnselectedFrame = frames.nUnselected;
    m_nDisabledSelectedFrame = frames.nDisabledSelected;
    m_nDisabledFrame = frames.nDisabled;
    m_nPressedFrame = frames.nPressed;
}

WORD CUIControlButtonMultiPlayerToggle::RestingFrame() const
{
    if (m_bEnabled)
        return m_bSelected ? m_nSelectedFrame : m_nUnselectedFrame;
    // With the permission frames a disabled toggle rests on 4 when selected and on 0 when not.
    return m_bSelected ? m_nDisabledSelectedFrame : m_nDisabledFrame;
}

CScreenMultiPlayer* CUIControlButtonMultiPlayerToggle::MultiPlayerScreen()
{
    CScreenMultiPlayer* pScreen = ScreenOf<CScreenMultiPlayer>();
    SN_ASSERT(pScreen != nullptr, "pMultiPlayer != NULL");
    return pScreen;
}
