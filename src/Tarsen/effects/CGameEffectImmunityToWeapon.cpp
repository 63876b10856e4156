/*
 * Turns param2 into a weapon description, made of a flag value, a flag mask and an enchantment
 * limit, and appends it to the creature's derived immunity list.
 */
#include "Tarsen/effects/CGameEffectImmunityToWeapon.h"

#include "Tarsen/creatures/CGameSprite.h"

namespace {

// Flag value, flag mask and enchantment limit by param2 1-11; param2 0 is the enchantment
// limit of param1.
struct WeaponKind {
    DWORD dwFlags;
    DWORD dwMask;
    DWORD nLimit;
};
// Row param2 - 1: param2 3 asks for flag 0x100 set, param2 4 for it clear, and param2 5 for it
// clear with a limit of 0. The limit 0xFFFFFFFF is the largest DWORD, so it excludes no
// enchantment.
const WeaponKind WEAPON_KINDS[] = {
    {0x40, 0x40, 0xFFFFFFFF},  {0, 0x40, 0xFFFFFFFF},    {0x100, 0x100, 0xFFFFFFFF}, {0, 0x100, 0xFFFFFFFF},
    {0, 0x100, 0},             {0x2, 0x2, 0xFFFFFFFF},   {0, 0x2, 0xFFFFFFFF},       {0x10, 0x10, 0xFFFFFFFF},
    {0, 0x10, 0xFFFFFFFF},     {0x200, 0x200, 0xFFFFFFFF}, {0, 0x200, 0xFFFFFFFF},
};

} // namespace

LONG CGameEffectImmunityToWeapon::ApplyEffect(CGameSprite* pSprite)
{
    CWeaponIdentification weapon;
    if (m_param2 == 0) {
        weapon.m_attributes = (DWORD)m_param1;
    } else if (m_param2 <= sizeof(WEAPON_KINDS) / sizeof(WEAPON_KINDS[0])) {
        const WeaponKind& kind = WEAPON_KINDS[m_param2 - 1];
        weapon.m_itemFlags = kind.dwFlags;
        weapon.m_itemFlagMask = kind.dwMask;
        weapon.m_attributes = kind.nLimit;
    }
    pSprite->m_derivedStats.m_cImmunitiesWeapon.AddTail(weapon);
    return 1;
}
