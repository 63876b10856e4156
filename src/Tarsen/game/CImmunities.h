// CImmunities.h — the protections effects give a creature, kept by its derived statistics:
// against effects, against being targeted by kinds of creature, against weapons, projectiles
// and spell levels, and the restrictions tied to items. Every list keeps insertion order and
// is rebuilt by the effects on each recompute. Plain records live by value in flat arrays, so
// copying a set of statistics allocates once per list, not once per element; effects, which
// are copied through their own Copy, are the one owned-pointer kind.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/scripts/CAIObjectType.h"
#include "sarnic/res/CResRef.h"
#include "platform/WinTypes.h"


constexpr DWORD CWEAPONIDENTIFICATION_BYTES = 14;
constexpr DWORD CIMMUNITIESPROJECTILE_BYTES = 4;
constexpr int CSPELLLEVELFLAGS_COUNT = 10;

// A weapon as the weapon immunities see it; its 14 bytes are the same in messages.
struct CWeaponIdentification {
    WORD m_itemType = 0;       // 0x00 0 matches every type
    DWORD m_itemFlags = 0;     // 0x02
    DWORD m_itemFlagMask = 0;  // 0x06 which of the flags 0x002, 0x010, 0x040, 0x100, 0x200 must agree
    DWORD m_attributes = 0;    // 0x0A enchantment level

    void Read(const BYTE* pRecord);
    void Write(BYTE* pRecord) const;
};

// Effects the creature is immune to. Copies are built through each effect's Copy.
class CImmunitiesEffect {
public:
    CImmunitiesEffect() = default;
    CImmunitiesEffect(const CImmunitiesEffect& other) { *this = other; }
    CImmunitiesEffect& operator=(const CImmunitiesEffect& other);

    // Takes ownership.
    void AddTail(CGameEffect* pEffect);
    void RemoveAll() { m_aEffects.clear(); }
    int GetCount() const { return (int)m_aEffects.size(); }
    CGameEffect* GetAt(int nIndex) const { return m_aEffects[(size_t)nIndex].get(); }
    // Whether an element equals the effect, or matches it by opcode, or by opcode and second
    // parameter, as the element's match flags ask.
    BOOL OnList(const CGameEffect& effect) const;

private:
    std::vector<std::unique_ptr<CGameEffect>> m_aEffects;
};

// Selectors of creatures that may not take this creature as their target.
class CImmunitiesAIType {
public:
    void AddTail(const CAIObjectType& type) { m_aTypes.push_back(type); }
    void RemoveAll() { m_aTypes.clear(); }
    int GetCount() const { return (int)m_aTypes.size(); }
    // Whether the selector satisfies an element (elements are the patterns).
    BOOL OnList(const CAIObjectType& type) const;

private:
    std::vector<CAIObjectType> m_aTypes;
};

struct CAITypeValue {
    CAIObjectType m_type;
    LONG m_nValue = 0;
};

class CAITypeValueList {
public:
    void AddTail(const CAIObjectType& type, LONG nValue) { m_aEntries.push_back({type, nValue}); }
    void RemoveAll() { m_aEntries.clear(); }
    int GetCount() const { return (int)m_aEntries.size(); }
    // The value of the first element the selector satisfies; 0 when none. A blow reads one
    // bonus against its target, however many entries match.
    LONG GetValue(const CAIObjectType& type) const;

private:
    std::vector<CAITypeValue> m_aEntries;
};

// One value per spell level; index 0 is not a level.
class CSpellLevelFlags {
public:
    void Clear() { m_aValues.fill(0); }
    // Value i times bit i-1, summed over levels 1 to 9.
    DWORD GetMask() const;

    std::array<DWORD, CSPELLLEVELFLAGS_COUNT> m_aValues{};
};

class CSpellLevelPairs {
public:
    void Clear();
    // Pairs 0 to 8; pair 9 belongs to its owner and stays.
    CSpellLevelPairs& operator=(const CSpellLevelPairs& other);
    CSpellLevelPairs() = default;
    CSpellLevelPairs(const CSpellLevelPairs& other) = default;

    std::array<std::array<DWORD, 2>, CSPELLLEVELFLAGS_COUNT> m_aPairs{};
};

class CImmunitiesWeapon {
public:
    void AddTail(const CWeaponIdentification& weapon) { m_aWeapons.push_back(weapon); }
    void RemoveAll() { m_aWeapons.clear(); }
    int GetCount() const { return (int)m_aWeapons.size(); }
    const CWeaponIdentification& GetAt(int nIndex) const { return m_aWeapons[(size_t)nIndex]; }
    // Whether an element covers the weapon: its type 0 or the weapon's, the flags of its mask
    // agreeing, and the weapon's enchantment at most its own.
    BOOL OnList(const CWeaponIdentification& weapon) const;
    // A new buffer of 14 bytes a record, the caller's; none and 0 for an empty list.
    void Marshal(BYTE** ppData, DWORD* pnSize) const;
    // Appends one record per whole 14 bytes; a trailing part is ignored.
    void Unmarshal(const BYTE* pData, DWORD nSize);

private:
    std::vector<CWeaponIdentification> m_aWeapons;
};

// Projectile type numbers the creature is immune to.
class CImmunitiesProjectile {
public:
    void AddTail(DWORD nProjectile) { m_aProjectiles.push_back(nProjectile); }
    void RemoveAll() { m_aProjectiles.clear(); }
    int GetCount() const { return (int)m_aProjectiles.size(); }
    BOOL OnList(DWORD nProjectile) const;
    // A new buffer of 4 bytes a value, the caller's; none and 0 for an empty list.
    void Marshal(BYTE** ppData, DWORD* pnSize) const;
    // Appends one value per whole 4 bytes; a trailing part is ignored.
    void Unmarshal(const BYTE* pData, DWORD nSize);

private:
    std::vector<DWORD> m_aProjectiles;
};

// An item, or a kind of item, that the creature may not put on, with the string reference of
// the refusal and the effect that installed it.
template <class Key> struct CItemRestriction {
    Key m_key{};
    LONG m_nValue = 0;
    std::unique_ptr<CGameEffect> m_pEffect;
};

// Shared body of the two restriction lists, which differ only in their key.
template <class Key> class CItemRestrictionList {
public:
    CItemRestrictionList() = default;
    CItemRestrictionList(const CItemRestrictionList& other) { *this = other; }
    CItemRestrictionList& operator=(const CItemRestrictionList& other);

    // Takes ownership of the effect (may be null).
    void AddTail(const Key& key, LONG nValue, CGameEffect* pEffect);
    void RemoveAll() { m_aEntries.clear(); }
    int GetCount() const { return (int)m_aEntries.size(); }
    // The first element of the key: its value and a copy of its effect (the caller's), TRUE;
    // else -1, no effect, FALSE.
    BOOL Find(const Key& key, LONG* pValue, CGameEffect** ppEffect) const;

private:
    std::vector<CItemRestriction<Key>> m_aEntries;
};

class CItemResRefRestrictionList : public CItemRestrictionList<CResRef> {};
class CItemTypeRestrictionList : public CItemRestrictionList<DWORD> {};

// Spells the creature is immune to.
class CImmunitiesSpell {
public:
    void AddTail(const CResRef& spell) { m_aSpells.push_back(spell); }
    void RemoveAll() { m_aSpells.clear(); }
    int GetCount() const { return (int)m_aSpells.size(); }
    BOOL OnList(const CResRef& spell) const;

private:
    std::vector<CResRef> m_aSpells;
};

class CValuePairList {
public:
    void AddTail(LONG nFirst, LONG nSecond) { m_aPairs.push_back({nFirst, nSecond}); }
    void RemoveAll() { m_aPairs.clear(); }
    int GetCount() const { return (int)m_aPairs.size(); }

    std::vector<std::array<LONG, 2>> m_aPairs;
};
