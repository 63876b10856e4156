/*
 * Clears state 0x40, restores the creature and then sets 1 hit point. A creature that is not
 * frozen is left unchanged.
 */
#include "Tarsen/effects/CGameEffectDefrost.h"

#include "Tarsen/creatures/CGameSprite.h"

namespace {

constexpr DWORD DEFROST_STATE_FROZEN = 0x40;

} // namespace

LONG CGameEffectDefrost::ApplyEffect(CGameSprite* pSprite)
{
    m_done = TRUE;
    if ((pSprite->m_derivedStats.m_generalState & DEFROST_STATE_FROZEN) == 0)
        return 1;
    pSprite->m_derivedStats.m_generalState &= ~DEFROST_STATE_FROZEN;
    pSprite->RestoreGeneral();
    pSprite->m_nHitPoints = 1;
    return 1;
}
