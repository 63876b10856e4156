// CDamageReductionEntry.h — one damage-reduction entry of a creature's statistics: how much of
// each hit it absorbs, the enchantment that bypasses it, the damage types it covers and, for
// an entry an effect installed, the counter of what it may still absorb. The entry keeps its
// own copy of the counter and names the effect that installed it by its creature's object id
// and the effect's handle, never by a pointer: an effect deleted while the entry lives leaves
// nothing the entry could write to.
#pragma once
#include <vector>

#include "platform/WinTypes.h"

class CGameEffect;

class CDamageReductionEntry {
public:
    CDamageReductionEntry(LONG nAmount = 0, LONG nEnchantment = 0) : m_nAmount(nAmount), m_nEnchantment(nEnchantment) {}

    void AddDamageType(LONG nType);
    // Attaches the counter's value now (null for an entry without one) and the effect that
    // keeps it, by its creature and handle; neither pointer is kept.
    void SetSource(const LONG* pRemaining, LONG nSourceCreatureId, const CGameEffect* pSourceEffect);
    BOOL IsCounted() const { return m_bCounted; }
    // A weapon below the enchantment bypasses nothing, and the type is covered.
    BOOL Applies(LONG nWeaponEnchantment, LONG nDamageType) const;
    // Names none of the six physical damage types (an empty set counts).
    BOOL IsGeneral() const;
    BOOL CoversType(LONG nDamageType) const;
    // The amount, or the counter when it is lower.
    LONG GetEffectiveAmount() const;
    // The damage left after this entry (never below 0); *pbExhausted says the counter ran
    // out, so the caller removes the entry and the effect that installed it.
    LONG Absorb(LONG nDamage, BOOL* pbExhausted);

    LONG m_nAmount;
    LONG m_nEnchantment;
    std::vector<LONG> m_damageTypes; // kept sorted, no repeats
    BOOL m_bCounted = FALSE;
    LONG m_nRemaining = 0;
    LONG m_nSourceCreatureId = -1;
    DWORD m_nSourceEffect = 0; // the handle of the effect that keeps the counter, 0 none
};

// The six physical damage types; an entry naming any of them is specific.
constexpr LONG CDAMAGEREDUCTIONENTRY_PHYSICAL_TYPES[] = {0, 0x100000, 0x1000000, 0x2000000, 0x4000000, 0x8000000};
