// The immunity lists: what each test matches, their copies, and the byte forms of the weapon
// and projectile lists that peers send.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/effects/CGameEffectPlain.h"
#include "Tarsen/game/CImmunities.h"

namespace {

// The effect comes back as a raw new object. A test either adds it to a list or wraps it in a
// unique_ptr, as it does for each probe that is only compared.
CGameEffect* Effect(DWORD nOpcode, DWORD nParam2, LONG nParam1 = 0)
{
    CGameEffect* pEffect = new CGameEffectPlain(ITEM_EFFECT(), POINT{-1, -1}, -1, -1, -1, CGAMEEFFECT_PLACEMENT_LEVEL);
    pEffect->m_opcode = nOpcode;
    pEffect->m_param2 = nParam2;
    pEffect->m_param1 = nParam1;
    return pEffect;
}

// nLevel lands in m_attributes, which is read in two ways: on a list element it is the highest
// enchantment covered, on the weapon being tested it is that weapon's own enchantment.
CWeaponIdentification Weapon(WORD nType, DWORD dwFlags, DWORD dwMask, DWORD nLevel)
{
    CWeaponIdentification weapon;
    weapon.m_itemType = nType;
    weapon.m_itemFlags = dwFlags;
    weapon.m_itemFlagMask = dwMask;
    weapon.m_attributes = nLevel;
    return weapon;
}

} // namespace

TEST(CImmunities, WeaponImmunityMatchesTypeFlagsAndEnchantment)
{
    struct Case {
        const char* pszName;
        CWeaponIdentification element;
        CWeaponIdentification weapon;
        BOOL bMatches;
    };
    // Item type 0 in an element stands for every type, so it matches type 5 where type 7 does not.
    // In the last row 0x80000000 is negative as a signed number and would pass as "at most 2"; the
    // comparison has to be unsigned to refuse it.
    const Case aCases[] = {
        {"up to level 2: enchantment 0", Weapon(0, 0, 0, 2), Weapon(5, 0, 0, 0), TRUE},
        {"up to level 2: enchantment 2", Weapon(0, 0, 0, 2), Weapon(5, 0x10, 0, 2), TRUE},
        {"up to level 2: enchantment 3", Weapon(0, 0, 0, 2), Weapon(5, 0, 0, 3), FALSE},
        {"the mask asks for flag 0x010", Weapon(0, 0x010, 0x010, 5), Weapon(5, 0x002, 0, 0), FALSE},
        {"without the mask the flags do not count", Weapon(0, 0x010, 0, 5), Weapon(5, 0x002, 0, 0), TRUE},
        {"a flag outside the tested five does not count", Weapon(0, 0x004, 0x004, 5), Weapon(5, 0, 0, 0), TRUE},
        {"another item type", Weapon(7, 0, 0, 5), Weapon(5, 0, 0, 0), FALSE},
        {"an enchantment the sign would hide", Weapon(0, 0, 0, 2), Weapon(5, 0, 0, 0x80000000), FALSE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Each case gets a fresh list with one element, so an element of an earlier row can't
        // produce the match.
        CImmunitiesWeapon list;
        list.AddTail(c.element);
        EXPECT_EQ(list.OnList(c.weapon), c.bMatches);
    }
}

TEST(CImmunities, EffectImmunityMatchesByEqualityOrByItsFlags)
{
    CImmunitiesEffect list;
    list.AddTail(Effect(12, 3, 7));
    // Each probe differs from the listed effect (12, 3, 7) in one value at most, so every result
    // below points to the one field that decided it.
    std::unique_ptr<CGameEffect> pSame(Effect(12, 3, 7));
    std::unique_ptr<CGameEffect> pOtherParam(Effect(12, 4, 7));
    std::unique_ptr<CGameEffect> pOtherAmount(Effect(12, 3, 8));
    EXPECT_TRUE(list.OnList(*pSame));
    EXPECT_FALSE(list.OnList(*pOtherAmount)); // neither flag: only an equal effect
    // The flags are read from the list's element, not from the effect being tested. With this one,
    // param1 no longer counts (8 against 7 passes), but param2 still does (4 against 3 fails).
    list.GetAt(0)->m_matchOpcodeParam2 = TRUE;
    EXPECT_TRUE(list.OnList(*pOtherAmount));
    EXPECT_FALSE(list.OnList(*pOtherParam));
    // The narrower flag stays set, and the effect with param2 4 now matches all the same: one
    // satisfied flag is enough. The opcode itself is still compared, so 13 fails against 12.
    list.GetAt(0)->m_matchOpcode = TRUE;
    EXPECT_TRUE(list.OnList(*pOtherParam));
    std::unique_ptr<CGameEffect> pOtherOpcode(Effect(13, 3, 7));
    EXPECT_FALSE(list.OnList(*pOtherOpcode));

    // Assignment must clone the effects. The pointers differ, so neither list depends on the
    // other's objects, and the match on param2 4 is possible only if m_matchOpcode was cloned too.
    CImmunitiesEffect copy;
    copy = list;
    ASSERT_EQ(copy.GetCount(), 1);
    EXPECT_NE(copy.GetAt(0), list.GetAt(0));
    EXPECT_TRUE(copy.OnList(*pOtherParam)); // the flags travel with the copy
}

TEST(CImmunities, FlagsPairsRestrictionsAndSelectors)
{
    CSpellLevelFlags flags;
    // Entry 0 is left out of the mask and entry n sets bit n - 1: entries 1, 3 and 9 give 0x001 +
    // 0x004 + 0x100 = 0x105. The 77 would show up if entry 0 were counted.
    flags.m_aValues = {77, 1, 0, 1, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(flags.GetMask(), 0x105u);

    CSpellLevelPairs pairs;
    CSpellLevelPairs source;
    for (DWORD n = 0; n < 10; ++n)
        source.m_aPairs[n] = {n + 1, n + 2};
    // Assignment takes over pairs 0 to 8 only. Pair 8 becomes {9, 10}, while pair 9 keeps 99
    // instead of the source's 10. Clear does reach pair 9.
    pairs.m_aPairs[9] = {99, 98};
    pairs = source;
    EXPECT_EQ(pairs.m_aPairs[8][1], 10u);
    EXPECT_EQ(pairs.m_aPairs[9][0], 99u); // pair 9 is the owner's
    pairs.Clear();
    EXPECT_EQ(pairs.m_aPairs[9][0], 0u);

    CItemTypeRestrictionList types;
    // Both outputs start with values Find would never leave behind on a miss, which shows that it
    // resets them to -1 and null. The made-up pointer is only overwritten, not followed.
    LONG nValue = 5;
    CGameEffect* pEffect = reinterpret_cast<CGameEffect*>(1);
    EXPECT_FALSE(types.Find(41, &nValue, &pEffect));
    EXPECT_EQ(nValue, -1);
    EXPECT_EQ(pEffect, nullptr);
    // Two entries for the same type are allowed, and the earlier one answers: 3000, not 4000.
    types.AddTail(41, 3000, Effect(90, 0));
    types.AddTail(41, 4000, nullptr);
    EXPECT_TRUE(types.Find(41, &nValue, &pEffect));
    EXPECT_EQ(nValue, 3000);
    // The effect Find hands out belongs to the caller, who must delete it; the list keeps its own.
    std::unique_ptr<CGameEffect> pCopy(pEffect);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->m_opcode, 90u);

    CItemResRefRestrictionList names;
    names.AddTail(CResRef("SW1H01"), 12, nullptr);
    CItemResRefRestrictionList namesCopy;
    namesCopy = names;
    // An entry without an effect is still a hit, so success has to be read from the return value
    // and not from pEffect. The pointer left from the search above is replaced by null.
    EXPECT_TRUE(namesCopy.Find(CResRef("SW1H01"), &nValue, &pEffect));
    EXPECT_EQ(nValue, 12);
    EXPECT_EQ(pEffect, nullptr);
    EXPECT_FALSE(namesCopy.Find(CResRef("SW1H02"), &nValue, &pEffect));

    CImmunitiesAIType protections;
    protections.AddTail(CAIObjectType(0, 0, 5)); // any creature of race 5
    EXPECT_TRUE(protections.OnList(CAIObjectType(2, 2, 5)));
    EXPECT_FALSE(protections.OnList(CAIObjectType(2, 2, 1)));
    CAITypeValueList values;
    // The creature (2, 2, 5) fits both entries and gets 17, not the sum 14. One that fits neither
    // gets 0, which a caller can't tell from a stored 0.
    values.AddTail(CAIObjectType(0, 0, 5), 17);
    values.AddTail(CAIObjectType(0, 2, 0), -3); // any creature of General 2
    EXPECT_EQ(values.GetValue(CAIObjectType(2, 2, 5)), 17) << "the first entry that matches, not both";
    EXPECT_EQ(values.GetValue(CAIObjectType(2, 2, 1)), -3);
    EXPECT_EQ(values.GetValue(CAIObjectType(2, 3, 1)), 0);
}

TEST(CImmunities, ByteFormsRoundTripAndKeepWholeElements)
{
    CImmunitiesWeapon weapons;
    weapons.AddTail(Weapon(0x1234, 0x00000210, 0x80000002, 0x01020304));
    weapons.AddTail(Weapon(0xFFFF, 0xFFFFFFFF, 0, 7));
    BYTE* pData = nullptr;
    DWORD nSize = 0;
    // Marshal allocates the array with new[] and leaves it to the caller, hence the
    // unique_ptr<BYTE[]> on the next line.
    weapons.Marshal(&pData, &nSize);
    std::unique_ptr<BYTE[]> pOwned(pData);
    ASSERT_EQ(nSize, 28u);
    // A record is 14 bytes without padding: type (2), flags (4), mask (4) and level (4), each with
    // its low byte first, so 0x1234 is sent as 34 12. Peers read this layout, so changing a width
    // or the order breaks the exchange.
    const BYTE aFirst[14] = {0x34, 0x12, 0x10, 0x02, 0, 0, 0x02, 0, 0, 0x80, 0x04, 0x03, 0x02, 0x01};
    EXPECT_EQ(std::vector<BYTE>(pData, pData + 14), std::vector<BYTE>(aFirst, aFirst + 14));
    std::vector<BYTE> aLonger(pData, pData + nSize);
    aLonger.insert(aLonger.end(), {0xAA, 0xBB}); // 30 bytes: the last two are no record
    CImmunitiesWeapon received;
    received.Unmarshal(aLonger.data(), (DWORD)aLonger.size());
    ASSERT_EQ(received.GetCount(), 2);
    EXPECT_EQ(received.GetAt(0).m_itemType, 0x1234);
    EXPECT_EQ(received.GetAt(0).m_itemFlagMask, 0x80000002u);
    EXPECT_EQ(received.GetAt(1).m_attributes, 7u);

    CImmunitiesProjectile projectiles;
    projectiles.AddTail(0x11223344);
    projectiles.AddTail(5);
    projectiles.Marshal(&pData, &nSize);
    std::unique_ptr<BYTE[]> pProjectiles(pData);
    ASSERT_EQ(nSize, 8u);
    EXPECT_EQ(pData[0], 0x44);
    CImmunitiesProjectile projectilesIn;
    // 7 bytes hold one whole 4-byte element and three spare bytes. The second element is dropped
    // rather than read past the end.
    projectilesIn.Unmarshal(pData, 7);
    EXPECT_EQ(projectilesIn.GetCount(), 1);
    EXPECT_TRUE(projectilesIn.OnList(0x11223344));
    EXPECT_FALSE(projectilesIn.OnList(5));

    CImmunitiesWeapon empty;
    // pData still points at the projectile bytes, which pProjectiles owns, so the null seen below
    // was written by Marshal and nothing leaks.
    empty.Marshal(&pData, &nSize);
    EXPECT_EQ(pData, nullptr);
    EXPECT_EQ(nSize, 0u);
    empty.Unmarshal(nullptr, 0);
    EXPECT_EQ(empty.GetCount(), 0);
}
