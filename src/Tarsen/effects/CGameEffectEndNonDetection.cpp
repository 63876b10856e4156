/*
 * Clears state 0x200000, calls Remove for 69, then marks itself done.
 */
#include "Tarsen/effects/CGameEffectEndNonDetection.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectEndNonDetection::ApplyEffect(CGameSprite* pSprite)
{
    ClearState(pSprite, 0x200000);
    Remove(pSprite, 69);
    m_done = TRUE;
    return 1;
}
