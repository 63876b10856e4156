/*
 * Chooses a toggle's frame at rest from its enabled and selected flags together.
 */
#include "Tarsen/ui/CUIControlButtonMultiPlayerToggle.h"

WORD CUIControlButtonMultiPlayerToggle::RestingFrame() const
{
    if (m_bEnabled)
        return m_bSelected ? m_nSelectedFrame : m_nUnselectedFrame;
    return m_bSelected ? m_nDisabledSelectedFrame : m_nDisabledFrame;
}
