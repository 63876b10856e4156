/*
 * Clears state bit 0x100000, then removes the opcode 76 effects and portrait icon 54.
 */
#include "Tarsen/effects/CGameEffectCureFeebleMindedness.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectCureFeebleMindedness::ApplyEffect(CGameSprite* pSprite)
{
    ClearState(pSprite, 0x100000);
    Remove(pSprite, 76);
    Remove(pSprite, 142, 54);
    m_done = TRUE;
    return 1;
}
