/*
 * When IsEndGame holds, the effect finishes without slowing; otherwise every application gives
 * feedback first.
 */
#include "Tarsen/effects/CGameEffectSlow.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectSlow::ApplyEffect(CGameSprite* pSprite)
{
    if (IsEndGame()) {
        m_done = TRUE;
        return 1;
    }
    Feedback(pSprite, 14668);
    ApplySlow(pSprite);
    return 1;
}
