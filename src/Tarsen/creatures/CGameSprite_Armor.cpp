// What a creature wears turned into numbers: its armour class with the dexterity cap of its
// armour and a monk's wisdom bonus, the penalties of armour it is not trained for and of an
// off-hand shield, and the spell failure armour, shields and states add.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CRuleTables.h"

namespace {

using Slots = CGameSpriteEquipment;

constexpr int ARMOR_NONE = -1000; // no cap, no training needed, no kind
constexpr int AC_BASE = 10;
constexpr DWORD FEAT_ARMOR_PROFICIENCY = 3;
constexpr DWORD FEAT_ARCANE_ARMOR = 4;
constexpr DWORD FEAT_DEXTERITY_KEPT = 6;
constexpr DWORD FEAT_SHIELD_PROFICIENCY = 52;
constexpr DWORD STATE_DEXTERITY_LOST = 0x40000;
constexpr DWORD ITEM_INSTANCE_EASED = 0x08; // the penalty is one less severe
constexpr BYTE ARMOR_CLASS_MONK = 6;
constexpr int FEEDBACK_SPELL_FAILURE = 83;
constexpr DWORD STRREF_SPELL_FAILURE = 40955;

struct ArmorRow {
    WORD nType;
    int nDexterityCap;
    int nNeeded; // the armour-proficiency rank from which on the penalty is 0
    int nPenalty;
    int nArcaneFailure;
    int nKind;
};
constexpr ArmorRow s_aArmor[] = {
    {60, 6, ARMOR_NONE, 0, 10, 1},  {61, 5, 1, -1, 15, 1}, {62, 2, 2, -5, 30, 2},
    {63, 0, 3, -7, 40, 3},    {64, 0, 3, -7, 40, 3}, {65, 1, 3, -6, 35, 3},
    {66, 4, 2, -3, 20, 2},    {67, ARMOR_NONE, ARMOR_NONE, 0, 0, 0}, {68, 3, 3, -4, 25, 2},
};

struct ShieldRow {
    WORD nType;
    int nPenalty; // without the shield feat
    int nArcaneFailure;
};
constexpr ShieldRow s_aShields[] = {{41, -1, 5}, {47, -2, 50}, {49, -2, 15}, {53, -1, 5}};

// The two instruments carried in the off hand like bucklers, without their drawbacks.
BOOL IsInstrument(const CItem* pItem)
{
    return pItem->GetResRef() == CResRef("00BARD04") || pItem->GetResRef() == CResRef("00HFBD04");
}

int ArmorModifier(int nScore)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    return pGame != nullptr ? pGame->m_cRuleTables.GetAbilityModifier(nScore) : 0;
}

int Eased(int nPenalty, const CItem* pItem)
{
    return nPenalty < 0 && (pItem->m_flags & ITEM_INSTANCE_EASED) != 0 ? nPenalty + 1 : nPenalty;
}

// The worn armour's row; null without armour or for another item type.
const ArmorRow* WornArmor(CItem* pArmor)
{
    if (pArmor == nullptr)
        return nullptr;
    const WORD nType = pArmor->GetItemType();
    for (const ArmorRow& row : s_aArmor)
        if (row.nType == nType)
            return &row;
    return nullptr;
}

const ShieldRow* ShieldOf(CItem* pItem)
{
    if (pItem == nullptr)
        return nullptr;
    const WORD nType = pItem->GetItemType();
    for (const ShieldRow& row : s_aShields)
        if (row.nType == nType)
            return &row;
    return nullptr;
}

} // namespace

int CGameSprite::GetDexterityACBonus()
{
    const int nBonus = CapByArmor(ArmorModifier(m_derivedStats.m_nDEX));
    // A state that takes the dexterity bonus away leaves a penalty in place.
    if (nBonus > 0 && (m_derivedStats.m_generalState & STATE_DEXTERITY_LOST) != 0 && !HasFeat(FEAT_DEXTERITY_KEPT))
        return 0;
    return nBonus;
}

int CGameSprite::CapByArmor(int nValue)
{
    const ArmorRow* pRow = WornArmor(m_equipment.m_items[Slots::SLOT_ARMOR]);
    return pRow != nullptr && pRow->nDexterityCap != ARMOR_NONE ? std::min(nValue, pRow->nDexterityCap) : nValue;
}

int CGameSprite::GetMonkACBonus()
{
    if (GetBaseClassLevel(ARMOR_CLASS_MONK) == 0 || m_equipment.m_items[Slots::SLOT_ARMOR] != nullptr)
        return 0;
    if (ShieldOf(m_equipment.m_items[GetOffHandSlot()]) != nullptr)
        return 0;
    return std::max(0, ArmorModifier(m_derivedStats.m_nWIS));
}

int CGameSprite::GetArmorClassWithoutPart1()
{
    return AC_BASE + m_derivedStats.m_aArmorClassParts[1] + m_derivedStats.m_aArmorClassParts[2] +
           m_derivedStats.m_nArmorClass + GetDexterityACBonus() + GetMonkACBonus();
}

int CGameSprite::GetArmorClass()
{
    return GetArmorClassWithoutPart1() + m_derivedStats.m_aArmorClassParts[0];
}

int CGameSprite::GetArmorProficiencyPenalty()
{
    CItem* pArmor = m_equipment.m_items[Slots::SLOT_ARMOR];
    const ArmorRow* pRow = WornArmor(pArmor);
    if (pRow == nullptr || pRow->nNeeded == ARMOR_NONE || GetFeatValue(FEAT_ARMOR_PROFICIENCY) >= pRow->nNeeded)
        return 0;
    return Eased(pRow->nPenalty, pArmor);
}

int CGameSprite::GetOffHandPenalty()
{
    CItem* pOffHand = m_equipment.m_items[GetOffHandSlot()];
    const ShieldRow* pRow = ShieldOf(pOffHand);
    if (pRow == nullptr || GetFeatValue(FEAT_SHIELD_PROFICIENCY) >= 1 || IsInstrument(pOffHand))
        return 0;
    return Eased(pRow->nPenalty, pOffHand);
}

int CGameSprite::GetArmorSpellFailure()
{
    const ArmorRow* pRow = WornArmor(m_equipment.m_items[Slots::SLOT_ARMOR]);
    return pRow != nullptr ? pRow->nArcaneFailure : 0;
}

int CGameSprite::GetShieldSpellFailure()
{
    CItem* pOffHand = m_equipment.m_items[GetOffHandSlot()];
    const ShieldRow* pRow = ShieldOf(pOffHand);
    return pRow != nullptr && !IsInstrument(pOffHand) ? pRow->nArcaneFailure : 0;
}

namespace {

// The failure that states give every caster, before the kind's own terms.
LONG StateFailure(const CDerivedStats& stats)
{
    LONG nFailure = (stats.m_spellStates[2] & 0x100) != 0 ? 100 : 0;
    if ((stats.m_spellStates[1] & 0x08000000) != 0)
        nFailure += 20;
    if ((stats.m_spellStates[1] & 0x40) != 0)
        nFailure += 20;
    return nFailure;
}

int ClampFailure(LONG nSum)
{
    return std::clamp<int>((SHORT)nSum, 0, 100);
}

} // namespace

int CGameSprite::GetArcaneSpellFailure()
{
    LONG nSum = StateFailure(m_derivedStats) + m_derivedStats.m_aSpellFailure[0] + GetArmorSpellFailure() +
                GetShieldSpellFailure();
    if (m_feats.test(FEAT_ARCANE_ARMOR))
        nSum -= 5 * GetFeatValue(FEAT_ARCANE_ARMOR);
    return ClampFailure(nSum);
}

int CGameSprite::GetDivineSpellFailure()
{
    return ClampFailure(StateFailure(m_derivedStats) + m_derivedStats.m_aSpellFailure[1]);
}

BOOL CGameSprite::CheckArcaneSpellFailure(WORD nRoll)
{
    const int nFailure = GetArcaneSpellFailure();
    if (nRoll >= nFailure)
        return FALSE;
    DisplayRollFeedback(FEEDBACK_SPELL_FAILURE, nRoll, nFailure, 0, STRREF_SPELL_FAILURE, 0, 0);
    return TRUE;
}

BOOL CGameSprite::CheckDivineSpellFailure(WORD nRoll)
{
    const int nFailure = GetDivineSpellFailure();
    if (nRoll >= nFailure)
        return FALSE;
    DisplayRollFeedback(FEEDBACK_SPELL_FAILURE, nRoll, nFailure, 0, STRREF_SPELL_FAILURE, 0, 0);
    return TRUE;
}

BOOL CGameSprite::IsWearingArmorType(BYTE nKind)
{
    const ArmorRow* pRow = WornArmor(m_equipment.m_items[Slots::SLOT_ARMOR]);
    return pRow != nullptr && pRow->nKind == nKind;
}
