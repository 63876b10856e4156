/*
 * A permanent effect sets the state bit once with TRUE and finishes; any other sets it each pass.
 */
#include "Tarsen/effects/CGameEffectNonDetection.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectNonDetection::ApplyEffect(CGameSprite* pSprite)
{
    if (IsPermanent()) {
        SetState(pSprite, 0x200000, TRUE);
        m_done = TRUE;
        return 1;
    }
    SetState(pSprite, 0x200000);
    return 1;
}
