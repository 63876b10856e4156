/*
 * Each repeat steps the store's amount up for control 3 and down for any other id; without a store
 * screen nothing happens.
 */
#include "Tarsen/screens/store/CUIControlButtonStoreQuantityStep.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/store/CScreenStore.h"

namespace {

constexpr DWORD QUANTITYSTEP_PLUS = 3;

} // namespace

void CUIControlButtonStoreQuantityStep::OnAutoRepeat()
{
    if (CScreenStore* pScreen = ScreenOf<CScreenStore>())
        pScreen->StepQuantity(m_nID == QUANTITYSTEP_PLUS ? 1 : -1);
}
