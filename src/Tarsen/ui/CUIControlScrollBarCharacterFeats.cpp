/*
 * Scrolls the feat list of the character screen from its scroll bar. Each handler fetches the
 * screen through the application object, works out a new top row from the current one and hands it
 * to ScrollFeats; with no screen it does nothing. No range check is made here: a step up from row
 * 0 asks for row -1.
 */
#include "Tarsen/ui/CUIControlScrollBarCharacterFeats.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

namespace {

CScreenCharacter* ScrollBarCharacterFeatsScreen()
{
    CScreenCharacter* pCharacter = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenCharacter : nullptr;
    SN_ASSERT(pCharacter != nullptr, "pCharacter != NULL");
    return pCharacter;
}

} // namespace

CUIControlScrollBarCharacterFeats::CUIControlScrollBarCharacterFeats(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlScrollBar(pPanel, pControlInfo)
{
}

void CUIControlScrollBarCharacterFeats::OnThumbDrag()
{
    // A bar without track length passes a travel of 0 instead of m_nThumbTravel. The current top
    // goes along as the last argument.
    if (CScreenCharacter* pCharacter = ScrollBarCharacterFeatsScreen())
        pCharacter->ScrollFeats(CScreenCharacter::GetTopFromThumb(GetThumbPosition(), m_nTrackLength == 0 ? 0 : m_nThumbTravel,
                                                             CSCREENCHARACTER_FEATS, CSCREENCHARACTER_FEATS - CSCREENCHARACTER_LIST_ROWS, pCharacter->GetTopFeat()));
}

void CUIControlScrollBarCharacterFeats::OnScrollUp()
{
    if (CScreenCharacter* pCharacter = ScrollBarCharacterFeatsScreen())
        pCharacter->ScrollFeats(pCharacter->GetTopFeat() - 1);
}

void CUIControlScrollBarCharacterFeats::OnScrollDown()
{
    if (CScreenCharacter* pCharacter = ScrollBarCharacterFeatsScreen())
        pCharacter->ScrollFeats(pCharacter->GetTopFeat() + 1);
}

void CUIControlScrollBarCharacterFeats::OnPageUp(DWORD nLines)
{
    // The limit of 8 is applied while the count is unsigned: 0xFFFFFFFF becomes 8, where a cast
    // first would give -1 and turn the direction round.
    if (CScreenCharacter* pCharacter = ScrollBarCharacterFeatsScreen())
        pCharacter->ScrollFeats(pCharacter->GetTopFeat() - (int)std::min<DWORD>(nLines, 8));
}

void CUIControlScrollBarCharacterFeats::OnPageDown(DWORD nLines)
{
    if (CScreenCharacter* pCharacter = ScrollBarCharacterFeatsScreen())
        pCharacter->ScrollFeats(pCharacter->GetTopFeat() + (int)std::min<DWORD>(nLines, 8));
}

CREATEGAMECONTROL_REGISTER(CUIControlScrollBarCharacterFeats);
