/*
 * Builds an effect of the unwanted opcode and appends it to the creature's derived immunity list,
 * as a pattern for comparison that is never applied here.
 */
#include "Tarsen/effects/CGameEffectImmunityToEffect.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectImmunityToEffect::ApplyEffect(CGameSprite* pSprite)
{
    ITEM_EFFECT record;
    ClearItemEffect(&record, (WORD)(m_param2 & 0xFFFF));
    record.probabilityUpper = 0;
    record.res[0] = 0;
    CGameEffect* pTemplate = CreateFromItemEffect(&record, POINT{-1, -1}, -1, POINT{-1, -1});
    if (pTemplate == nullptr)
        return 1; // an opcode that builds nothing can never arrive
    // Marks the opcode as the thing to compare; the rest of the record holds only filler values.
    pTemplate->m_matchOpcode = TRUE;
    pSprite->m_derivedStats.m_cImmunitiesEffect.AddTail(pTemplate);
    return 1;
}
