/*
 * Passes each update to the shared darkening step with electricity's sound and splash.
 */
#include "Tarsen/effects/CElectricDeathEvent.h"

void CElectricDeathEvent::Process(CGameSprite* pSprite, LONG)
{
    Step(pSprite, "ELEC2", 2);
}
