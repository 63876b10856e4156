#include "Tarsen/effects/VelkaraCGameEffectDamageReduction.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/CDamageReductionEntry.h"

namespace {

// Bludgeoning, piercing, slashing, the two missile types and subdual.
constexpr LONG REDUCTION_TYPES[] = {0, 0x100000, 0x1000000, 0x2000000, 0x4000000, 0x8000000};
constexpr LONG REDUCTION_PER_LEVEL = 5;
// The missile reduction: the two missile types only, always of ten.
constexpr WORD REDUCTION_OPCODE_MISSILE = 443;
constexpr LONG REDUCTION_MISSILE_TYPES[] = {0x4000000, 0x2000000};
constexpr LONG REDUCTION_MISSILE_AMOUNT = 10;

} // namespace

LONG VelkaraCGameEffectDamageReduction::ApplyEffect(CGameSprite* pSprite)
{
    if (m_opcode == REDUCTION_OPCODE_MISSILE) {
        CDamageReductionEntry missile(REDUCTION_MISSILE_AMOUNT, (LONG)m_param2);
        for (LONG nType : REDUCTION_MISSILE_TYPES)
            missile.AddDamageType(nType);
        pSprite->m_derivedStats.AddDamageReduction(missile);
        return 1;
    }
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
