// Which slots a creature wears and in what order they go on and come off: the nine armour and
// jewellery slots, then the weapon side (off hand, selected weapon, its launcher). The item
// itself changes the look and the effects; the order matters because effects stack and layers
// overwrite each other. Also the launcher a ranged ability shoots from and the weapon
// specialisation bonus of the weapons in hand.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSpriteEquipLog.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CRuleTables.h"

namespace {

using Slots = CGameSpriteEquipment;

// Armour and jewellery in the order they are put on and taken off.
constexpr int s_aWornOrder[] = {Slots::SLOT_HELMET,     Slots::SLOT_ARMOR, Slots::SLOT_GAUNTLETS,
                                Slots::SLOT_RING_LEFT,  Slots::SLOT_RING_RIGHT, Slots::SLOT_AMULET,
                                Slots::SLOT_BELT,       Slots::SLOT_BOOTS, Slots::SLOT_CLOAK};

// The value of an ability's first byte that marks it as ranged.
constexpr BYTE ABILITY_RANGED = 2;
// A byte offset into the ability, not a kind: the byte found there goes to LauncherTypeOf.
constexpr int ABILITY_LAUNCHER_KIND = 16;
constexpr WORD ITEM_TYPE_UNARMED = 28;

// The launcher item type a launcher kind needs; 0 for kind 0 and unknown kinds.
WORD LauncherTypeOf(BYTE nKind)
{
    switch (nKind) {
    case 1:
        return 15;
    case 2:
        return 27;
    case 3:
        return 18;
    default:
        return 0;
    }
}

// The weapon feat of each item type that has one.
struct WeaponFeat {
    WORD nType;
    DWORD nFeat;
};
// Several item types may share one feat: 16 and 19 both map to 57. The three launcher types, 15,
// 18 and 27, are listed as well, which lets ApplyWeaponSpecialization rate a launcher like a
// weapon.
constexpr WeaponFeat s_aWeaponFeats[] = {{15, 39}, {16, 57}, {19, 57}, {17, 54}, {22, 54}, {44, 54}, {18, 55},
                                         {24, 55}, {20, 43}, {21, 42}, {23, 40}, {25, 38}, {26, 56}, {27, 53},
                                         {29, 44}, {30, 44}, {57, 41}, {69, 18}};

// Tells a shield from a second weapon in the off hand, so that a shield earns no specialisation
// bonus.
BOOL IsShieldType(WORD nType)
{
    return nType == 41 || nType == 47 || nType == 49 || nType == 53;
}

} // namespace

// Out-of-range and empty slots are ignored, so callers can pass the selected slot or the off hand
// without checking. The slot array and the selection are not touched here; the work is left to the
// item's Equip.
void CGameSprite::EquipItemAt(int nSlot, BOOL bAppearanceOnly)
{
    if (nSlot < 0 || nSlot >= CGAMESPRITEEQUIPMENT_SLOTS || m_equipment.m_items[nSlot] == nullptr)
        return;
    CGameSpriteEquipLog::Note('+', nSlot);
    m_equipment.m_items[nSlot]->Equip(this, nSlot, bAppearanceOnly);
}

// Counterpart of EquipItemAt with the same tolerance for bad or empty slots.
void CGameSprite::UnequipItemAt(int nSlot, BOOL bRefresh, BOOL bAppearanceOnly)
{
    if (nSlot < 0 || nSlot >= CGAMESPRITEEQUIPMENT_SLOTS || m_equipment.m_items[nSlot] == nullptr)
        return;
    CGameSpriteEquipLog::Note('-', nSlot);
    m_equipment.m_items[nSlot]->Unequip(this, nSlot, bRefresh, bAppearanceOnly);
}

// Acts only on slots up to SLOT_RING_RIGHT; a higher slot is ignored without a report.
void CGameSprite::EquipSlot(int nSlot)
{
    if (nSlot >= 0 && nSlot <= Slots::SLOT_RING_RIGHT)
        EquipItemAt(nSlot, FALSE);
}

// Returns the slot it was given on every path, so the result does not tell whether something came
// off.
int CGameSprite::UnequipSlot(int nSlot)
{
    if (nSlot < 0 || nSlot >= CGAMESPRITEEQUIPMENT_SLOTS || m_equipment.m_items[nSlot] == nullptr)
        return nSlot;
    if (nSlot <= Slots::SLOT_RING_RIGHT) {
        UnequipItemAt(nSlot, TRUE, FALSE);
        return nSlot;
    }
    // The upper bound is exclusive: SLOT_MISC itself no longer counts as ammunition.
    const BOOL bAmmunition = nSlot >= Slots::SLOT_AMMO && nSlot < Slots::SLOT_MISC;
    if (!bAmmunition && nSlot < Slots::SLOT_WEAPON)
        return nSlot; // the shield slot, the fist and the pack are never worn here
    // A weapon or ammunition slot that is not selected can come off by itself. The selected one
    // must go through SelectWeapon, or the selection would still point at an item that had been
    // taken off.
    if (nSlot != m_equipment.m_selectedWeapon) {
        UnequipItemAt(nSlot, TRUE, FALSE);
        return nSlot;
    }
    // The selection of the fist takes the weapon and its launcher off.
    SelectWeapon(Slots::SLOT_FIST, 0, 0, 1);
    return nSlot;
}

// Takes the slot's item off, handling first the case that it is the launcher of the selected
// weapon; all else is passed to UnequipSlot.
void CGameSprite::EquipItemInSlot(int nSlot)
{
    if (nSlot < 0 || nSlot >= CGAMESPRITEEQUIPMENT_SLOTS || m_equipment.m_items[nSlot] == nullptr)
        return;
    const int nSelected = m_equipment.m_selectedWeapon;
    // FindLauncherSlot answers -1 when there is no launcher, which cannot equal nSlot because
    // negative slots were rejected above.
    if (nSlot != nSelected && nSlot == FindLauncherSlot(nSelected, m_equipment.m_selectedWeaponAbility)) {
        // A launcher leaves with the weapon it serves: that weapon cannot be used without it.
        SelectWeapon(Slots::SLOT_FIST, 0, FALSE, TRUE);
        return;
    }
    UnequipSlot(nSlot);
}

// Takes off the worn slots, the off hand, the selected weapon and then its launcher. The selection
// itself is left alone, which is what lets EquipAll put the same weapon back on.
void CGameSprite::UnequipAll(BOOL bAppearanceOnly)
{
    for (int nSlot : s_aWornOrder)
        UnequipItemAt(nSlot, TRUE, bAppearanceOnly);
    UnequipItemAt(GetOffHandSlot(), TRUE, bAppearanceOnly);
    const int nSelected = m_equipment.m_selectedWeapon;
    UnequipItemAt(nSelected, TRUE, bAppearanceOnly);
    CItem* pItem = nSelected < CGAMESPRITEEQUIPMENT_SLOTS ? m_equipment.m_items[nSelected] : nullptr;
    // Demand and Release bracket the use of the ability pointer. The launcher has to be found
    // through the weapon's ability, so the weapon's slot must still hold the item after Unequip.
    if (pItem != nullptr && pItem->Demand()) {
        int nLauncherSlot = 0;
        if (GetLauncher(pItem->GetAbility(m_equipment.m_selectedWeaponAbility), nLauncherSlot) != nullptr)
            UnequipItemAt(nLauncherSlot, TRUE, bAppearanceOnly);
        pItem->Release();
    }
}

// Not the mirror image of UnequipAll: the worn slots go on in the same order, but the off hand
// comes last, since whether it goes on depends on the weapon and launcher found before it.
void CGameSprite::EquipAll(BOOL bAppearanceOnly)
{
    for (int nSlot : s_aWornOrder)
        EquipItemAt(nSlot, bAppearanceOnly);
    const int nSelected = m_equipment.m_selectedWeapon;
    EquipItemAt(nSelected, bAppearanceOnly);
    // Kept at -1 unless a launcher is found, so that it matches no main-hand slot in the test
    // below.
    int nLauncherSlot = -1;
    CItem* pItem = nSelected < CGAMESPRITEEQUIPMENT_SLOTS ? m_equipment.m_items[nSelected] : nullptr;
    if (pItem != nullptr && pItem->Demand()) {
        int nSlot = 0;
        if (GetLauncher(pItem->GetAbility(m_equipment.m_selectedWeaponAbility), nSlot) != nullptr) {
            nLauncherSlot = nSlot;
            EquipItemAt(nLauncherSlot, bAppearanceOnly);
        }
        pItem->Release();
    }
    // The off hand goes with the current set's main hand only.
    const int nMainHand = Slots::SLOT_WEAPON + 2 * m_selectedWeaponSet;
    // The second test covers ammunition: with arrows selected and their bow in the set's main
    // hand, the off hand still goes on. A weapon selected from elsewhere leaves it off.
    if (nSelected == nMainHand || nLauncherSlot == nMainHand)
        EquipItemAt(GetOffHandSlot(), bAppearanceOnly);
}

// Everything comes off before anything goes on, so effects are removed before they are applied
// again.
void CGameSprite::ReequipAllItems()
{
    UnequipAll(FALSE);
    EquipAll(FALSE);
}

// Finds the launcher a ranged ability needs, for instance kind 2 looks for item type 27. On
// nullptr nSlot is 0, which is also a real slot number, so test the returned pointer, not the
// slot.
CItem* CGameSprite::GetLauncher(const BYTE* pAbility, int& nSlot)
{
    nSlot = 0;
    if (pAbility == nullptr || pAbility[0] != ABILITY_RANGED)
        return nullptr;
    const WORD nWanted = LauncherTypeOf(pAbility[ABILITY_LAUNCHER_KIND]);
    if (nWanted == 0)
        return nullptr;
    // The current set's main hand is tried first; otherwise a matching launcher in an earlier set
    // would win. Sets are two slots apart, so set 1 starts at SLOT_WEAPON + 2.
    const int nMainHand = Slots::SLOT_WEAPON + 2 * m_selectedWeaponSet;
    CItem* pMain = nMainHand < CGAMESPRITEEQUIPMENT_SLOTS ? m_equipment.m_items[nMainHand] : nullptr;
    if (pMain != nullptr && pMain->GetItemType() == nWanted) {
        nSlot = nMainHand;
        return pMain;
    }
    for (int n = Slots::SLOT_WEAPON; n < CGAMESPRITEEQUIPMENT_SLOTS; ++n) {
        CItem* pItem = m_equipment.m_items[n];
        if (pItem != nullptr && pItem->GetItemType() == nWanted) {
            nSlot = n;
            return pItem;
        }
    }
    return nullptr;
}

// Wraps GetLauncher for callers that have a slot and an ability number; -1 covers a bad or empty
// slot, a failed Demand and no launcher.
int CGameSprite::FindLauncherSlot(int nSlot, int nAbility)
{
    if (nSlot < 0 || nSlot >= CGAMESPRITEEQUIPMENT_SLOTS || m_equipment.m_items[nSlot] == nullptr)
        return -1;
    CItem* pItem = m_equipment.m_items[nSlot];
    if (!pItem->Demand())
        return -1;
    int nLauncherSlot = 0;
    // The result is reduced to a flag before Release, after which the ability pointer is no longer
    // used.
    const BOOL bFound = GetLauncher(pItem->GetAbility(nAbility), nLauncherSlot) != nullptr;
    pItem->Release();
    return bFound ? nLauncherSlot : -1;
}

// Given a launcher, it judges that item alone; given null, it searches the weapon slots. Kind 0
// therefore yields FALSE with a launcher and TRUE without one. Unlike GetLauncher, it does not
// look at the ability's type byte.
BOOL CGameSprite::HasLauncher(const BYTE* pAbility, CItem* pLauncher)
{
    if (pAbility == nullptr)
        return FALSE;
    const BYTE nKind = pAbility[ABILITY_LAUNCHER_KIND];
    const WORD nWanted = LauncherTypeOf(nKind);
    if (pLauncher != nullptr)
        return nWanted != 0 && pLauncher->GetItemType() == nWanted;
    // Has to come before the nWanted test: kind 0 and unknown kinds both give type 0, but only
    // kind 0 means that no launcher is needed.
    if (nKind == 0)
        return TRUE;
    if (nWanted == 0)
        return FALSE;
    for (int n = Slots::SLOT_WEAPON; n < CGAMESPRITEEQUIPMENT_SLOTS; ++n)
        if (m_equipment.m_items[n] != nullptr && m_equipment.m_items[n]->GetItemType() == nWanted)
            return TRUE;
    return FALSE;
}

// Rank 0 means no proficiency, from a null item, an unlisted type or a feat value of zero or less.
// Type 0 and the unarmed type count as rank 1 without a feat.
int CGameSprite::GetWeaponProficiency(CItem* pItem)
{
    if (pItem == nullptr)
        return 0;
    const WORD nType = pItem->GetItemType();
    if (nType == 0 || nType == ITEM_TYPE_UNARMED)
        return 1;
    for (const WeaponFeat& entry : s_aWeaponFeats)
        if (entry.nType == nType)
            return std::max(0, GetFeatValue(entry.nFeat));
    return 0;
}

// Adds to the derived statistics instead of setting them, so it must run once per recalculation; a
// second run would count the bonus twice.
void CGameSprite::ApplyWeaponSpecialization()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    const int nSelected = m_equipment.m_selectedWeapon;
    CItem* pOffHand = m_equipment.m_items[GetOffHandSlot()];
    if (nSelected == Slots::SLOT_MISC_LAST || (pOffHand != nullptr && IsShieldType(pOffHand->GetItemType())))
        pOffHand = nullptr;
    // SelectWeapon may change the selection, which is why the main hand below is read from
    // m_selectedWeapon again and not through nSelected.
    if (m_equipment.m_items[nSelected] == nullptr)
        SelectWeapon(Slots::SLOT_FIST, 0, 0, 1);
    CItem* pMainHand = m_equipment.m_items[m_equipment.m_selectedWeapon];

    const C2daTable& table = pGame->m_cRuleTables.GetTable(CRuleTables::TABLE_WSPECIAL);
    // Gives 0 for an empty hand, an item that cannot be demanded or one lacking the selected
    // ability number. Both hands are read with that same number.
    auto bonusOf = [&](CItem* pItem) -> LONG {
        if (pItem == nullptr || !pItem->Demand())
            return 0;
        LONG nBonus = 0;
        if (const BYTE* pAbility = pItem->GetAbility(m_equipment.m_selectedWeaponAbility)) {
            int nRank = GetWeaponProficiency(pItem);
            int nLauncherSlot = 0;
            // The better of the two ranks counts: ammunition of rank 0 shot from a launcher of
            // type 15 whose feat 39 stands at 2 is looked up with rank 2.
            if (CItem* pLauncher = GetLauncher(pAbility, nLauncherSlot))
                nRank = std::max(nRank, GetWeaponProficiency(pLauncher));
            if (pItem->GetItemType() == ITEM_TYPE_UNARMED && nRank <= 1)
                nRank = 1;
            if (nRank > 0)
                nBonus = C2daTable::ToInt(table.GetAt(1, nRank));
        }
        pItem->Release();
        return nBonus;
    };
    m_derivedStats.m_aStats81[5] += (DWORD)bonusOf(pMainHand); // statistic 86
    m_derivedStats.m_aStats81[6] += (DWORD)bonusOf(pOffHand);  // statistic 87
}
