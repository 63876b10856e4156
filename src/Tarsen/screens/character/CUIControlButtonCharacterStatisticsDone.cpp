/*
 * Adds nothing to the base done button but its own type; all behaviour is inherited.
 */
#include "Tarsen/screens/character/CUIControlButtonCharacterStatisticsDone.h"


CUIControlButtonCharacterStatisticsDone::CUIControlButtonCharacterStatisticsDone(CUIPanel* pPanel,
                                                                                 const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonCharacterPopupDone(pPanel, pControlInfo)
{
}
