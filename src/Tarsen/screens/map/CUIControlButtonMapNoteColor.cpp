/*
 * Ties a button's id to a sequence of its cell and lets the button act only when that sequence is
 * really showing. Press and drawing both go through IsValid, while a completed click reports the
 * id to the map screen.
 */
#include "Tarsen/screens/map/CUIControlButtonMapNoteColor.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/map/CScreenMap.h"

CUIControlButtonMapNoteColor::CUIControlButtonMapNoteColor(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonToggle(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
{
    // The record's sequence is the panel file's; the colour is the button's own.
    m_cCell.SequenceSet((WORD)(m_nID - CSCREENMAP_NOTE_COLOR));
}

BOOL CUIControlButtonMapNoteColor::IsValid()
{
    // Control 6 needs sequence 6 - 4 = 2, so the cell must have at least three. The id is tested
    // first because a lower one would make the subtraction meaningless.
    return m_nID >= CSCREENMAP_NOTE_COLOR &&
           m_cCell.GetNumberSequences(FALSE) > (BYTE)(m_nID - CSCREENMAP_NOTE_COLOR) &&
           m_cCell.m_nCurrentSequence == (WORD)(m_nID - CSCREENMAP_NOTE_COLOR);
}

BOOL CUIControlButtonMapNoteColor::OnLButtonDown(LONG x, LONG y)
{
    return IsValid() ? CUIControlButtonToggle::OnLButtonDown(x, y) : FALSE;
}

void CUIControlButtonMapNoteColor::OnLButtonClick(LONG x, LONG y)
{
    if (CScreenMap* pScreen = ScreenOf<CScreenMap>())
        pScreen->OnNoteColorButton(m_nID);
}

BOOL CUIControlButtonMapNoteColor::Draw(const RECT& rClip)
{
    // An invalid colour reports success without drawing anything.
    return IsValid() ? CUIControlButtonToggle::Draw(rClip) : TRUE;
}
