#include "Tarsen/screens/character/CUIControlButtonCharacterStatisticsDone.h"

#include "Tarsen/ui/CreateGameControl.h"

CUIControlButtonCharacterStatisticsDone::CUIControlButtonCharacterStatisticsDone(CUIPanel* pPanel,
                                                                                 const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonCharacterPopupDone(pPanel, pControlInfo)
{
}

CREATEGAMECONTROL_REGISTER(CUIControlButtonCharacterStatisticsDone);
