/*
 * Decides whether one damage-reduction entry covers a hit and how much of it the entry takes. The
 * sorted type list serves the coverage tests by binary search, and SetSource copies in the counter
 * that GetEffectiveAmount reads and Absorb spends. Applies has to be asked before Absorb, which
 * checks neither enchantment nor type.
 */
#include "Tarsen/game/CDamageReductionEntry.h"

#include <algorithm>

#include "Tarsen/effects/CGameEffect.h"

void CDamageReductionEntry::AddDamageType(LONG nType)
{
    auto it = std::lower_bound(m_damageTypes.begin(), m_damageTypes.end(), nType);
    if (it == m_damageTypes.end() || *it != nType)
        m_damageTypes.insert(it, nType);
}

void CDamageReductionEntry::SetSource(const LONG* pRemaining, LONG nSourceCreatureId,
                                      const CGameEffect* pSourceEffect)
{
    m_bCounted = pRemaining != nullptr;
    m_nRemaining = pRemaining != nullptr ? *pRemaining : 0;
    m_nSourceCreatureId = nSourceCreatureId;
    m_nSourceEffect = pSourceEffect != nullptr ? pSourceEffect->m_nHandle : 0;
}

BOOL CDamageReductionEntry::CoversType(LONG nDamageType) const
{
    return std::binary_search(m_damageTypes.begin(), m_damageTypes.end(), nDamageType);
}

BOOL CDamageReductionEntry::Applies(LONG nWeaponEnchantment, LONG nDamageType) const
{
    // An empty type list covers every type here, though CoversType alone is false for it. With
    // enchantment 3, a +2 weapon is reduced and a +3 weapon is not.
    return nWeaponEnchantment < m_nEnchantment && (m_damageTypes.empty() || CoversType(nDamageType));
}

BOOL CDamageReductionEntry::IsGeneral() const
{
    for (LONG nType : CDAMAGEREDUCTIONENTRY_PHYSICAL_TYPES)
        if (CoversType(nType))
            return FALSE;
    return TRUE;
}

LONG CDamageReductionEntry::GetEffectiveAmount() const
{
    if (m_bCounted && m_nRemaining < m_nAmount)
        return m_nRemaining;
    return m_nAmount;
}

LONG CDamageReductionEntry::Absorb(LONG nDamage, BOOL* pbExhausted)
{
    *pbExhausted = FALSE;
    if (nDamage <= 0)
        return 0;
    if (!m_bCounted)
        return std::max<LONG>(nDamage - std::max<LONG>(m_nAmount, 0), 0);
    // A counted entry never absorbs more than its amount per hit, nor more than it has left;
    // when the counter runs out the entry is done in this same hit.
    const LONG nAbsorbed = std::clamp<LONG>(std::min(nDamage, m_nAmount), 0, std::max<LONG>(m_nRemaining, 0));
    // Damage 15, amount 10, 4 left: 4 absorbed, 11 passes, counter 0.
    m_nRemaining -= nAbsorbed;
    *pbExhausted = m_nRemaining <= 0;
    return nDamage - nAbsorbed;
}
