/*
 * Each repeat asks the screen for one step: the plus control sends 1, any other id -1. The button
 * passes itself along with the step.
 */
#include "Tarsen/screens/inventory/CUIControlButtonInventorySplitStep.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/inventory/CScreenInventory.h"
#include "sarnic/core/SnUtil.h"

void CUIControlButtonInventorySplitStep::OnAutoRepeat()
{
    CScreenInventory* pScreen = ScreenOf<CScreenInventory>();
    SN_ASSERT(pScreen != nullptr, "pInventory != NULL");
    pScreen->StepSplit(m_nID == CSCREENINVENTORY_SPLIT_PLUS ? 1 : -1, this);
}
