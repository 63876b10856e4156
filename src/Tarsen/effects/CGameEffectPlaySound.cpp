/*
 * Plays the effect's resource as a sound at the creature, then ends.
 */
#include "Tarsen/effects/CGameEffectPlaySound.h"

LONG CGameEffectPlaySound::ApplyEffect(CGameSprite* pSprite)
{
    PlaySound(m_resource, pSprite);
    m_done = TRUE;
    return 1;
}
