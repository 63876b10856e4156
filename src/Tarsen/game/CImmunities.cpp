// The byte forms of the weapon and projectile lists come from peers: they are read element by
// element through the bounded reader, and a trailing part of an element is dropped.
#include "Tarsen/game/CImmunities.h"

#include <cstring>

#include "Tarsen/effects/CGameEffect.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

namespace {

// Mask bits outside these five are ignored by CImmunitiesWeapon::OnList, so an element whose mask
// holds only other bits puts no flag condition on the weapon.
constexpr DWORD WEAPON_TEST_FLAGS[] = {0x002, 0x010, 0x040, 0x100, 0x200};

} // namespace

void CWeaponIdentification::Read(const BYTE* pRecord)
{
    // The reads follow the record's layout without gaps, 2 + 4 + 4 + 4 = 14 bytes, and Write must
    // keep the same order and widths. The caller provides 14 readable bytes.
    CByteReader reader(pRecord, CWEAPONIDENTIFICATION_BYTES);
    m_itemType = reader.ReadU16();     // 0x00
    m_itemFlags = reader.ReadU32();    // 0x02
    m_itemFlagMask = reader.ReadU32(); // 0x06
    m_attributes = reader.ReadU32();   // 0x0A
}

void CWeaponIdentification::Write(BYTE* pRecord) const
{
    CByteWriter writer(pRecord, CWEAPONIDENTIFICATION_BYTES);
    writer.WriteU16(m_itemType);
    writer.WriteU32(m_itemFlags);
    writer.WriteU32(m_itemFlagMask);
    writer.WriteU32(m_attributes);
}

CImmunitiesEffect& CImmunitiesEffect::operator=(const CImmunitiesEffect& other)
{
    // Without this test a self-assignment would destroy the source's effects in clear() before
    // they could be copied.
    if (this == &other)
        return *this;
    m_aEffects.clear();
    m_aEffects.reserve(other.m_aEffects.size());
    for (const std::unique_ptr<CGameEffect>& pEffect : other.m_aEffects) {
        // An effect's copy is no immunity entry; the list's copy keeps what its entries block.
        CGameEffect* pCopy = pEffect->Copy();
        pCopy->m_matchOpcode = pEffect->m_matchOpcode;
        pCopy->m_matchOpcodeParam2 = pEffect->m_matchOpcodeParam2;
        m_aEffects.emplace_back(pCopy);
    }
    return *this;
}

void CImmunitiesEffect::AddTail(CGameEffect* pEffect)
{
    // Null is dropped here because OnList dereferences each element without a test.
    if (pEffect != nullptr)
        m_aEffects.emplace_back(pEffect);
}

BOOL CImmunitiesEffect::OnList(const CGameEffect& effect) const
{
    for (const std::unique_ptr<CGameEffect>& pElement : m_aEffects) {
        if (pElement->Compare(effect))
            return TRUE;
        // The two flags widen the match beyond Compare. With only m_matchOpcodeParam2 set, an
        // element of opcode 12 and m_param2 3 matches any effect with that pair, while m_param2 4
        // is left to Compare; with m_matchOpcode set, both match.
        if (pElement->m_matchOpcode && pElement->m_opcode == effect.m_opcode)
            return TRUE;
        if (pElement->m_matchOpcodeParam2 && pElement->m_opcode == effect.m_opcode &&
            pElement->m_param2 == effect.m_param2)
            return TRUE;
    }
    return FALSE;
}

BOOL CImmunitiesAIType::OnList(const CAIObjectType& type) const
{
    for (const CAIObjectType& pattern : m_aTypes)
        if (type.Matches(pattern, FALSE, FALSE))
            return TRUE;
    return FALSE;
}

LONG CAITypeValueList::GetValue(const CAIObjectType& type) const
{
    // Insertion order decides: an earlier matching entry with the value 0 hides a later one with a
    // bonus.
    for (const CAITypeValue& entry : m_aEntries)
        if (type.Matches(entry.m_type, FALSE, FALSE))
            return entry.m_nValue;
    return 0;
}

DWORD CSpellLevelFlags::GetMask() const
{
    DWORD dwMask = 0;
    // Levels 1 and 3 set to 1 give (1 << 0) + (1 << 2) = 5. The terms are added, not or-ed, so
    // only the values 0 and 1 keep one bit per level: a 2 at level 1 adds 2, just as a 1 at level
    // 2 does.
    for (int nLevel = 1; nLevel < CSPELLLEVELFLAGS_COUNT; ++nLevel)
        dwMask += m_aValues[(size_t)nLevel] << (nLevel - 1);
    return dwMask;
}

void CSpellLevelPairs::Clear()
{
    // Resets all ten pairs, including pair 9, which assignment leaves alone.
    for (std::array<DWORD, 2>& pair : m_aPairs)
        pair = {0, 0};
}

CSpellLevelPairs& CSpellLevelPairs::operator=(const CSpellLevelPairs& other)
{
    // The bound stops one short of the end, so n runs from 0 to 8. The defaulted copy constructor
    // differs: it takes pair 9 too.
    for (size_t n = 0; n + 1 < m_aPairs.size(); ++n)
        m_aPairs[n] = other.m_aPairs[n];
    return *this;
}

BOOL CImmunitiesWeapon::OnList(const CWeaponIdentification& weapon) const
{
    for (const CWeaponIdentification& element : m_aWeapons) {
        // One element must meet all three conditions by itself; partial matches of several
        // elements do not add up.
        if (element.m_itemType != 0 && element.m_itemType != weapon.m_itemType)
            continue;
        BOOL bFlagsAgree = TRUE;
        // The mask picks the bits and m_itemFlags gives the state wanted. With mask 0x040, flags
        // 0x040 require the bit on the weapon, and flags 0 require it to be absent.
        for (DWORD dwFlag : WEAPON_TEST_FLAGS)
            if ((element.m_itemFlagMask & dwFlag) != 0 && (element.m_itemFlags & dwFlag) != (weapon.m_itemFlags & dwFlag))
                bFlagsAgree = FALSE;
        // An element with m_attributes 2 covers weapons of 0, 1 and 2, but not 3.
        if (bFlagsAgree && weapon.m_attributes <= element.m_attributes)
            return TRUE;
    }
    return FALSE;
}

void CImmunitiesWeapon::Marshal(BYTE** ppData, DWORD* pnSize) const
{
    *ppData = nullptr;
    *pnSize = (DWORD)m_aWeapons.size() * CWEAPONIDENTIFICATION_BYTES;
    if (*pnSize == 0)
        return;
    *ppData = new BYTE[*pnSize];
    // Record n starts at n * 14, so the third one lies at byte 28.
    for (size_t n = 0; n < m_aWeapons.size(); ++n)
        m_aWeapons[n].Write(*ppData + n * CWEAPONIDENTIFICATION_BYTES);
}

void CImmunitiesWeapon::Unmarshal(const BYTE* pData, DWORD nSize)
{
    // Division drops the incomplete tail: 30 bytes give 2 records and the last 2 bytes are unread.
    // Null data counts as no records, whatever nSize says.
    const DWORD nCount = pData != nullptr ? nSize / CWEAPONIDENTIFICATION_BYTES : 0;
    m_aWeapons.reserve(m_aWeapons.size() + nCount);
    for (DWORD n = 0; n < nCount; ++n) {
        CWeaponIdentification weapon;
        weapon.Read(pData + n * CWEAPONIDENTIFICATION_BYTES);
        m_aWeapons.push_back(weapon);
    }
}

BOOL CImmunitiesProjectile::OnList(DWORD nProjectile) const
{
    for (DWORD nElement : m_aProjectiles)
        if (nElement == nProjectile)
            return TRUE;
    return FALSE;
}

void CImmunitiesProjectile::Marshal(BYTE** ppData, DWORD* pnSize) const
{
    *ppData = nullptr;
    *pnSize = (DWORD)m_aProjectiles.size() * CIMMUNITIESPROJECTILE_BYTES;
    if (*pnSize == 0)
        return;
    *ppData = new BYTE[*pnSize];
    CByteWriter writer(*ppData, *pnSize);
    for (DWORD nProjectile : m_aProjectiles)
        writer.WriteU32(nProjectile);
}

void CImmunitiesProjectile::Unmarshal(const BYTE* pData, DWORD nSize)
{
    // 10 bytes give 2 values, and the reader below is then limited to 8 bytes. It advances by
    // itself, so the loop needs no offsets.
    const DWORD nCount = pData != nullptr ? nSize / CIMMUNITIESPROJECTILE_BYTES : 0;
    CByteReader reader(pData, (uint64_t)nCount * CIMMUNITIESPROJECTILE_BYTES);
    m_aProjectiles.reserve(m_aProjectiles.size() + nCount);
    for (DWORD n = 0; n < nCount; ++n)
        m_aProjectiles.push_back(reader.ReadU32());
}

template <class Key>
CItemRestrictionList<Key>& CItemRestrictionList<Key>::operator=(const CItemRestrictionList& other)
{
    if (this == &other)
        return *this;
    m_aEntries.clear();
    m_aEntries.reserve(other.m_aEntries.size());
    // Entries own their effects through unique_ptr and cannot be copied as a whole, so each is
    // rebuilt with its own copy of the effect, or null where there was none.
    for (const CItemRestriction<Key>& entry : other.m_aEntries)
        AddTail(entry.m_key, entry.m_nValue, entry.m_pEffect != nullptr ? entry.m_pEffect->Copy() : nullptr);
    return *this;
}

template <class Key> void CItemRestrictionList<Key>::AddTail(const Key& key, LONG nValue, CGameEffect* pEffect)
{
    CItemRestriction<Key> entry;
    entry.m_key = key;
    entry.m_nValue = nValue;
    // The entry owns the effect before the vector grows, so a failed allocation there still frees
    // it.
    entry.m_pEffect.reset(pEffect);
    m_aEntries.push_back(std::move(entry));
}

template <class Key> BOOL CItemRestrictionList<Key>::Find(const Key& key, LONG* pValue, CGameEffect** ppEffect) const
{
    // With duplicate keys the earliest entry answers. Each hit makes another copy of the effect,
    // which the caller must delete even when it needs only the value.
    for (const CItemRestriction<Key>& entry : m_aEntries) {
        if (!(entry.m_key == key))
            continue;
        *pValue = entry.m_nValue;
        *ppEffect = entry.m_pEffect != nullptr ? entry.m_pEffect->Copy() : nullptr;
        return TRUE;
    }
    *pValue = -1;
    *ppEffect = nullptr;
    return FALSE;
}

// The member bodies are defined in this source file, so a further key type needs its own
// instantiation here or its users will not link.
template class CItemRestrictionList<CResRef>;
template class CItemRestrictionList<DWORD>;

BOOL CImmunitiesSpell::OnList(const CResRef& spell) const
{
    for (const CResRef& element : m_aSpells)
        if (std::memcmp(element.GetResRef(), spell.GetResRef(), 8) == 0)
            return TRUE;
    return FALSE;
}
