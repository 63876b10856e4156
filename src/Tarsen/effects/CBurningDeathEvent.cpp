/*
 * Passes each update to the shared darkening step with fire's sound and splash.
 */
#include "Tarsen/effects/CBurningDeathEvent.h"

void CBurningDeathEvent::Process(CGameSprite* pSprite, LONG)
{
    Step(pSprite, "FIRE", 1);
}
