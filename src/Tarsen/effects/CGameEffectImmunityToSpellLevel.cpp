#include "Tarsen/effects/CGameEffectImmunityToSpellLevel.h"

#include "Tarsen/creatures/CGameSprite.h"

// Ten flags, levels 0-9, kept for the acceptance check, the projectiles and the casting
// check alike; another level names none.
LONG CGameEffectImmunityToSpellLevel::ApplyEffect(CGameSprite* pSprite)
{
    if (m_param1 >= 0 && m_param1 < CSPELLLEVELFLAGS_COUNT)
        pSprite->m_derivedStats.m_cImmunitiesSpellLevel.m_aValues[(size_t)m_param1] = 1;
    return 1;
}
