/*
 * Sets state bit 0x20000 on the creature, finishing at once when permanent and otherwise staying
 * on.
 */
#include "Tarsen/effects/CGameEffectInfravision.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectInfravision::ApplyEffect(CGameSprite* pSprite)
{
    if (IsPermanent()) {
        SetState(pSprite, 0x20000, TRUE);
        m_done = TRUE;
        return 1;
    }
    SetState(pSprite, 0x20000);
    return 1;
}
