/*
 * Removes the portrait icon effects that carry this param2, then puts a template effect on the
 * creature's immunity list to refuse new ones.
 */
#include "Tarsen/effects/CGameEffectBlockPortraitIcon.h"

#include "Tarsen/creatures/CGameSprite.h"

namespace {

constexpr WORD OPCODE_PORTRAIT_ICON = 142;

} // namespace

LONG CGameEffectBlockPortraitIcon::ApplyEffect(CGameSprite* pSprite)
{
    RemoveAllOfTypeFromBoth(pSprite, OPCODE_PORTRAIT_ICON, (LONG)m_param2);
    ITEM_EFFECT record;
    ClearItemEffect(&record, OPCODE_PORTRAIT_ICON);
    record.probabilityUpper = 0;
    record.res[0] = 0;
    record.dwFlags = m_param2;
    CGameEffect* pTemplate = CreateFromItemEffect(&record, POINT{-1, -1}, -1, POINT{-1, -1});
    if (pTemplate == nullptr)
        return 1;
    // Param2 must match as well as the opcode, so icons with another number are still accepted.
    pTemplate->m_matchOpcodeParam2 = TRUE;
    pSprite->m_derivedStats.m_cImmunitiesEffect.AddTail(pTemplate);
    return 1;
}
