#include "Tarsen/effects/VelkaraCGameEffectDamageReduction.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/CDamageReductionEntry.h"

namespace {

// Bludgeoning, piercing, slashing, the two missile types and subdual.
constexpr LONG REDUCTION_TYPES[] = {0, 0x100000, 0x1000000, 0x2000000, 0x4000000, 0x8000000};
constexpr LONG REDUCTION_PER_LEVEL = 5;

} // namespace

LONG VelkaraCGameEffectDamageReduction::ApplyEffect(CGameSprite* pSprite)
{
    LONG nAmount = m_param1;
    if (nAmount == 0) {
        // The sixth level of enhancement stands for the third.
        if (m_param2 == 6)
            m_param2 = 3;
        nAmount = REDUCTION_PER_LEVEL * (LONG)(m_param2 & 0xFF);
    }
    CDamageReductionEntry entry(nAmount, (LONG)m_param2);
    for (LONG nType : REDUCTION_TYPES)
        entry.AddDamageType(nType);
    pSprite->m_derivedStats.AddDamageReduction(entry);
    return 1;
}
