/*
 * Resets the move scale on the animation, when there is one, and removes opcode 176 in either
 * case.
 */
#include "Tarsen/effects/CGameEffectRemoveMovementRate.h"

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectRemoveMovementRate::ApplyEffect(CGameSprite* pSprite)
{
    if (pSprite->m_animation != nullptr)
        pSprite->m_animation->ResetMoveScale();
    Remove(pSprite, 176);
    m_done = TRUE;
    return 1;
}
