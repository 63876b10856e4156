/*
 * Uses the control's hover pass as the clock of the rising text. The constructor asks for that
 * pass every tick; the handler runs the base's part first, then, while the control is active, has
 * the screen scroll it.
 */
#include "Tarsen/screens/chapter/CUIControlTextDisplayChapter.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/chapter/CScreenChapter.h"

CUIControlTextDisplayChapter::CUIControlTextDisplayChapter(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlTextDisplay(pPanel, pControlInfo)
{
    // The text rises whether or not the pointer is over it.
    SetHoverEveryTick();
}

void CUIControlTextDisplayChapter::OnMouseHover(BYTE bOver)
{
    CUIControlTextDisplay::OnMouseHover(bOver);
    CScreenChapter* pChapter = ScreenOf<CScreenChapter>();
    if (m_bActive && pChapter != nullptr)
        pChapter->ScrollText(this);
}
