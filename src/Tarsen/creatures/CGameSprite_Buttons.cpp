// Action-bar buttons: the quick-item and quick-weapon buttons built from the worn items, the
// spell and ability buttons built from the spell lists, and the upkeep of the quick slots when
// uses are spent. Buttons are built when the action bar refreshes and when a saved character
// is applied; every item and spell resource is demanded while it is read and released after.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/rules/CSpell.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/C2daTable.h"

namespace {

using Slots = CGameSpriteEquipment;

// Item ability fields.
constexpr int ITEM_ABILITY_TYPE = 0;
constexpr int ITEM_ABILITY_IDENTIFY = 1;   // bit 0 usable only identified, bit 1 only unidentified
constexpr int ITEM_ABILITY_LOCATION = 2;
constexpr int ITEM_ABILITY_ICON = 4;
constexpr int ITEM_ABILITY_TARGET = 12;
// An ability of this type gets a button from BuildItemButton only while HasLauncher accepts it.
constexpr BYTE ITEM_ABILITY_RANGED = 2;
// BuildItemButton refuses a launcher ability. GetItemAbilityButtons lists the ammunition it shoots
// in its place, while BuildQuickWeaponButton shows the launcher itself.
constexpr BYTE ITEM_ABILITY_LAUNCHER = 4;
constexpr BYTE ITEM_LOCATION_QUICK_ITEM = 3;
constexpr WORD ITEM_TYPE_SINGLE_ABILITY = 11;  // only its first ability is looked at
constexpr WORD OPCODE_NO_QUICK_BUTTON = 147;   // a type-11 item whose ability starts with it
constexpr WORD SPELL_TYPE_INNATE_ABILITY = 4;  // innate abilities share one casting lock
constexpr DWORD ITEM_FLAG_TWO_HANDED = 0x2;

// Spell ability fields.
constexpr int SPELL_ABILITY_LOCATION = 2;
constexpr int SPELL_ABILITY_ICON = 4;
constexpr int SPELL_ABILITY_TARGET = 12;
// Two bytes wide and read with U16At, unlike the one-byte target field before it.
constexpr int SPELL_ABILITY_MIN_LEVEL = 16;

constexpr BYTE CLASS_CLERIC = 3;
// Innate abilities shown without a count and greyed without their feat.
const char* const s_aFeatInnates[] = {"SPIN277", "SPIN278", "SPIN279"};
// Runs parallel to s_aFeatInnates: BuildSpellButton uses one index for both, so SPIN278 goes with
// feat 27. Add or move entries in both arrays together. GetInnateButtons repeats the same three
// pairs in its own table.
constexpr DWORD s_aFeatInnateFeats[] = {5, 27, 49};

// The class-name and cannot-cast texts by casting class; -1 for a class that casts nothing.
LONG ClassNameRef(BYTE nClass)
{
    // These seven classes are the same ones for which HasCastingScore picks an ability score, so a
    // class added here needs a case there too, or its buttons stay greyed.
    switch (nClass) {
    case 2: return 39734;
    case 3: return 39736;
    case 4: return 39737;
    case 7: return 39738;
    case 8: return 39739;
    case 10: return 39740;
    case 11: return 39741;
    default: return -1;
    }
}

LONG CannotCastRef(BYTE nClass)
{
    const LONG nName = ClassNameRef(nClass);
    // The cannot-cast texts lie 70 above the class names in the same order: class 3 has 39736 and
    // gives 39806. The -1 is passed on by itself, since adding 70 would turn it into 69, which
    // looks like a real string reference.
    return nName == -1 ? -1 : nName + 70;
}

BOOL IsIdentified(const CItem* pItem)
{
    return (pItem->m_flags & CITEM_IDENTIFIED) != 0;
}

// Test 1: the ability's identified-only and unidentified-only flags.
BOOL PassesIdentifyTest(const CItem* pItem, const BYTE* pAbility)
{
    // With neither bit set the ability passes in both states, with 1 only when identified, with 2
    // only when unidentified. A value of 3 applies both tests, so it passes in neither state.
    const BYTE nFlags = pAbility[ITEM_ABILITY_IDENTIFY];
    if ((nFlags & 1) != 0 && !IsIdentified(pItem))
        return FALSE;
    if ((nFlags & 2) != 0 && IsIdentified(pItem))
        return FALSE;
    return TRUE;
}

// The "TOOLTIP" string reference of the item's ability, -1 none.
LONG ItemToolTip(const CResRef& item, int nAbility)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return -1;
    CString sColumn;
    // The table names its ability columns from 1 while abilities count from 0, so ability 0 reads
    // column "1".
    sColumn.Format("%d", nAbility + 1);
    const C2daTable& table = pGame->m_cRuleTables.GetTable(CRuleTables::TABLE_TOOLTIP);
    LONG nRef = -1;
    // The row is checked before the cell is read. An item without a row, or with a cell that holds
    // no number, gives -1, and the callers then fall back on the item's name.
    if (table.FindRowIndex(item.FormatResRef()) < 0 || !C2daTable::ScanInt(table.GetAt(sColumn, item.FormatResRef()), nRef))
        return -1;
    return nRef;
}

// The last ability, in order, whose minimum caster level is not above the level; -1 none.
int ChooseSpellAbility(CSpell& spell, int nCasterLevel)
{
    // With minimum levels 1, 5 and 9, a caster of level 7 gets ability 1. The loop does not stop
    // at the first ability that is too high, so file order decides and a later match replaces an
    // earlier one. Callers raise the level to at least 1 first.
    int nChosen = -1;
    for (int n = 0; n < spell.GetAbilityCount(); ++n) {
        const BYTE* pAbility = spell.GetAbility(n);
        if (pAbility != nullptr && (int)CByteReader::U16At(pAbility + SPELL_ABILITY_MIN_LEVEL) <= nCasterLevel)
            nChosen = n;
    }
    return nChosen;
}

// Uses left of the first entry of the spell in one list level; FALSE when it is not there.
BOOL UsesIn(const CSpellListLevel& level, DWORD nId, SHORT& nCount)
{
    DWORD nIndex = 0;
    // nCount is left as it was when the entry is missing, so the caller must give it a starting
    // value.
    if (!level.Find(nId, &nIndex))
        return FALSE;
    // The clamp comes before the narrowing: 40000 uses cast straight to SHORT would turn negative
    // and grey the button as if nothing were left.
    nCount = (SHORT)std::min<DWORD>(level.GetAt(nIndex).m_nRemaining, 0x7FFF);
    return TRUE;
}

// Uses left of the spell at the first level of the list that holds it.
void FirstUsesIn(const CSpellList& list, DWORD nId, SHORT& nCount)
{
    // The search ends at the first level that holds the spell, and uses at higher levels are not
    // added to it. If no level holds it, nCount keeps the caller's value, which BuildSpellButton
    // sets to 0.
    for (DWORD n = 0; n < CSPELLLIST_MAX_LEVELS; ++n)
        if (UsesIn(list.GetLevel(n), nId, nCount))
            return;
}

// The icon, name, tooltip, target and identity of a spell ability's button.
void FillSpellButton(CSpell& resource, const CResRef& spell, const BYTE* pAbility, CQuickButtonData& out)
{
    // The whole button is reset first, so class, level, kit index, label, count and the disabled
    // flag must be set after this call. pAbility points into the resource, so the caller must
    // still hold it demanded.
    out = CQuickButtonData();
    out.m_icon = CResRef(pAbility + SPELL_ABILITY_ICON);
    out.m_nName = (LONG)resource.GetNameRef();
    out.m_abilityId.m_nToolTip = out.m_nName;
    out.m_abilityId.m_nKind = CQuickSlotRef::KIND_SPELL;
    out.m_abilityId.m_res = spell;
    out.m_abilityId.m_nTargetType = pAbility[SPELL_ABILITY_TARGET];
}

} // namespace

// One button of a spell-list entry: the ability for the caster level, which must lie at the
// list's location (2 class and domain spells, 4 innate abilities and shapes). FALSE for none.
static BOOL BuildListButton(CGameSprite& sprite, const CResRef& spell, BYTE nClass, BYTE nLevel, SHORT nKitIndex,
                            DWORD dwKit, BOOL bInnate, SHORT nCount, CQuickButtonData& out)
{
    // This one spell gets no button from a class or domain list even when an entry names it.
    if (!bInnate && spell == "SPWI110")
        return FALSE;
    CSpell resource(spell);
    if (!resource.Demand())
        return FALSE;
    // Innate abilities ask for the caster level with class 0. The floor of 1 lets a creature
    // without any caster level still use abilities whose minimum is 0 or 1.
    const int nCasterLevel = std::max(1, sprite.GetCasterLevel(spell, bInnate ? 0 : nClass, dwKit));
    const int nAbility = ChooseSpellAbility(resource, nCasterLevel);
    const BYTE* pAbility = nAbility >= 0 ? resource.GetAbility(nAbility) : nullptr;
    const WORD nLocation = bInnate ? 4 : 2;
    // Only the ability chosen for the caster level is tested for its location. When it lies
    // elsewhere the spell gets no button, and lower abilities are not tried instead.
    if (pAbility == nullptr || CByteReader::U16At(pAbility + SPELL_ABILITY_LOCATION) != nLocation) {
        resource.Release();
        return FALSE;
    }
    FillSpellButton(resource, spell, pAbility, out);
    // An innate ability belongs to no class list, so its button carries zeros for class, level and
    // kit index whatever the caller passed.
    out.m_abilityId.m_nClass = bInnate ? 0 : nClass;
    out.m_abilityId.m_nLevel = bInnate ? 0 : nLevel;
    out.m_abilityId.m_nKitIndex = bInnate ? 0 : nKitIndex;
    // This line assigns the flag and must come before the score and count tests, which only raise
    // it. A button is therefore greyed by a casting lock, a low score or a lack of uses, each on
    // its own.
    out.m_bDisabled = sprite.IsCastingBlocked(resource.GetSpellType()) ? 1 : 0;
    if (!bInnate) {
        out.m_abilityId.m_nLabel = ClassNameRef(nClass);
        // A score too low for the spell keeps the button in the list but greys it and swaps the
        // class name for the cannot-cast text.
        if (!sprite.HasCastingScore(nClass, dwKit, spell)) {
            out.m_bDisabled = 1;
            out.m_abilityId.m_nLabel = CannotCastRef(nClass);
        }
    }
    out.m_nCount = nCount;
    if (nCount < 1)
        out.m_bDisabled = 1;
    resource.Release();
    return TRUE;
}

// The buttons of a class or domain list: pool levels count their pool and list every entry,
// the others count each entry's uses left and list only entries with copies and uses.
static void AddListButtons(CGameSprite& sprite, const CSpellList& list, BOOL bPool, BYTE nClass, SHORT nKitIndex,
                           DWORD dwKit, std::vector<CQuickButtonData>& aButtons)
{
    // The game pointer is used without a test, so callers must return early when there is no game,
    // as both of them do.
    COrvGame* pGame = Game();
    for (DWORD nLevel = 0; nLevel < list.m_nHighestLevel && nLevel < CSPELLLIST_MAX_LEVELS; ++nLevel) {
        const CSpellListLevel& level = list.GetLevel(nLevel);
        // A spent pool hides its whole level: the spells vanish from the list and are not shown
        // greyed.
        if (bPool && level.m_nPool == 0)
            continue;
        for (const CSpellListEntry& entry : level.m_List) {
            // Bit 0 of m_nExtra hides an entry in both modes. The tests on copies and uses apply
            // only without a pool, because pool entries are paid for by the level.
            if ((entry.m_nExtra & 1) != 0 || (!bPool && (entry.m_nMax == 0 || entry.m_nRemaining == 0)))
                continue;
            // A pool of 4 gives each spell of that level a count of 4, while otherwise each entry
            // shows its own uses. The list index counts from 0, so the button gets nLevel + 1 as
            // its spell level.
            const DWORD nUses = bPool ? level.m_nPool : entry.m_nRemaining;
            CQuickButtonData button;
            if (BuildListButton(sprite, pGame->m_spells.GetResRef(entry.m_nId), nClass, (BYTE)(nLevel + 1), nKitIndex,
                                dwKit, FALSE, (SHORT)std::min<DWORD>(nUses, 0x7FFF), button))
                aButtons.push_back(button);
        }
    }
}

// Leaves out untouched when no button can be built and returns no status. Callers pass a fresh
// button and take m_nKind being KIND_ITEM as the sign of success.
void CGameSprite::BuildItemButton(int nSlot, int nAbility, CQuickButtonData& out)
{
    if (nSlot < 0 || nAbility < 0 || nSlot >= CGAMESPRITEEQUIPMENT_SLOTS)
        return;
    CItem* pItem = m_equipment.m_items[nSlot];
    if (pItem == nullptr || !pItem->Demand())
        return;
    const BYTE* pAbility = nAbility < pItem->GetAbilityCount() ? pItem->GetAbility(nAbility) : nullptr;
    if (pAbility != nullptr && pAbility[ITEM_ABILITY_TYPE] != ITEM_ABILITY_LAUNCHER &&
        (pAbility[ITEM_ABILITY_TYPE] != ITEM_ABILITY_RANGED || HasLauncher(pAbility, nullptr))) {
        CQuickButtonData button;
        button.m_icon = CResRef(pAbility + ITEM_ABILITY_ICON);
        button.m_nName = (LONG)pItem->GetNameRef();
        button.m_abilityId.m_nKind = CQuickSlotRef::KIND_ITEM;
        button.m_abilityId.m_nItemSlot = (SHORT)nSlot;
        button.m_abilityId.m_nItemAbility = (SHORT)nAbility;
        button.m_abilityId.m_nTargetType = pAbility[ITEM_ABILITY_TARGET];
        const LONG nToolTip = ItemToolTip(pItem->GetResRef(), nAbility);
        button.m_abilityId.m_nToolTip = nToolTip != -1 ? nToolTip : button.m_nName;
        // Only a stackable item or an ability with charges gets a count. For the rest the default
        // count of a new button stays.
        if (pItem->GetMaxStackAmount() > 1 || pItem->GetMaxUsageCount(nAbility) != 0)
            button.m_nCount = (SHORT)pItem->GetUsageCount(nAbility);
        int nLauncherSlot = 0;
        // The launcher adds only a second icon and name. If its resource cannot be demanded, the
        // button is still delivered without them.
        if (CItem* pLauncher = GetLauncher(pAbility, nLauncherSlot)) {
            if (pLauncher->Demand()) {
                button.m_launcherIcon = pLauncher->GetIcon();
                button.m_nLauncherName = (LONG)pLauncher->GetNameRef();
                pLauncher->Release();
            }
        }
        out = button;
    }
    pItem->Release();
}

std::vector<CQuickButtonData> CGameSprite::GetItemAbilityButtons(int nSlot, int nLocation, int nAbility)
{
    std::vector<CQuickButtonData> aButtons;
    if (nSlot < 0 || nSlot >= CGAMESPRITEEQUIPMENT_SLOTS)
        return aButtons;
    // While the last misc slot is filled, its item stands in for the weapons at location 1. It is
    // reported only for the first weapon slot, and the other weapon slots give an empty list, so
    // that it does not appear once per slot.
    if (nLocation == 1 && m_equipment.m_items[Slots::SLOT_MISC_LAST] != nullptr && nSlot >= Slots::SLOT_WEAPON) {
        if (nSlot != Slots::SLOT_WEAPON)
            return aButtons;
        nSlot = Slots::SLOT_MISC_LAST;
        nAbility = 0;
    }
    CItem* pItem = m_equipment.m_items[nSlot];
    if (pItem == nullptr)
        return aButtons;
    // Weapon slots come in pairs from SLOT_WEAPON: offsets 0, 2, 4 are the main hands and the odd
    // offset after each is its off hand.
    const BOOL bMainHand = nSlot >= Slots::SLOT_WEAPON && (nSlot - Slots::SLOT_WEAPON) % 2 == 0;
    // A two-handed weapon gives no buttons while its off-hand slot is filled. GetQuickItemButtons
    // applies the same rule, so a change belongs in both.
    if (bMainHand && nSlot + 1 < CGAMESPRITEEQUIPMENT_SLOTS && m_equipment.m_items[nSlot + 1] != nullptr &&
        (pItem->GetItemFlags() & ITEM_FLAG_TWO_HANDED) != 0)
        return aButtons;
    if (!pItem->Demand())
        return aButtons;
    const int nCount = pItem->GetItemType() == ITEM_TYPE_SINGLE_ABILITY ? std::min<int>(1, pItem->GetAbilityCount())
                                                                       : pItem->GetAbilityCount();
    // A negative nAbility asks for all abilities. With three abilities, -1 runs from 0 to 2, 1
    // runs only over 1, and 5 gives a first of 5 and a last of 2, so the loop does nothing.
    const int nFirst = nAbility < 0 ? 0 : nAbility;
    const int nLast = nAbility < 0 ? nCount - 1 : std::min(nAbility, nCount - 1);
    for (int n = nFirst; n <= nLast; ++n) {
        const BYTE* pAbility = pItem->GetAbility(n);
        if (pAbility == nullptr || !PassesIdentifyTest(pItem, pAbility))
            continue;
        if (pAbility[ITEM_ABILITY_TYPE] != ITEM_ABILITY_LAUNCHER) {
            if (pAbility[ITEM_ABILITY_LOCATION] != nLocation)
                continue;
            CQuickButtonData button;
            BuildItemButton(nSlot, n, button);
            // BuildItemButton may still refuse, for example a ranged ability without its launcher,
            // and then the kind was not set.
            if (button.m_abilityId.m_nKind == CQuickSlotRef::KIND_ITEM)
                aButtons.push_back(button);
            continue;
        }
        // A launcher shoots what the ammunition slots hold for it, in slot order.
        for (int nAmmoSlot = Slots::SLOT_AMMO; nAmmoSlot < Slots::SLOT_MISC; ++nAmmoSlot) {
            CItem* pAmmunition = m_equipment.m_items[nAmmoSlot];
            if (pAmmunition == nullptr || !pAmmunition->Demand())
                continue;
            const int nAmmoCount = pAmmunition->GetAbilityCount();
            // nAbility selects the ammunition's ability as well as the launcher's: 0 takes only
            // ability 0 of each ammunition item, and a negative value takes all of them.
            for (int a = nAbility < 0 ? 0 : nAbility; a < nAmmoCount && (nAbility < 0 || a == nAbility); ++a) {
                const BYTE* pAmmoAbility = pAmmunition->GetAbility(a);
                // The location is tested on the ammunition's ability, not on the launcher's.
                // Passing pItem ties the launcher test to this launcher.
                if (pAmmoAbility == nullptr || pAmmoAbility[ITEM_ABILITY_LOCATION] != nLocation ||
                    pAmmoAbility[ITEM_ABILITY_TYPE] == ITEM_ABILITY_LAUNCHER || !HasLauncher(pAmmoAbility, pItem))
                    continue;
                CQuickButtonData button;
                button.m_icon = CResRef(pAmmoAbility + ITEM_ABILITY_ICON);
                button.m_nName = (LONG)pAmmunition->GetNameRef();
                button.m_nCount = (SHORT)pAmmunition->GetUsageCount(a);
                // Arrows show their stack; an ammunition ability without charges or stack none.
                button.m_bShowCount =
                    pAmmunition->GetMaxStackAmount() > 1 || pAmmunition->GetMaxUsageCount(a) != 0 ? 1 : 0;
                button.m_abilityId.m_nKind = CQuickSlotRef::KIND_ITEM;
                // The button's identity names the ammunition slot and ability. The launcher
                // appears only through its icon and name, so UpdateQuickSpell must be given the
                // ammunition slot to match this button.
                button.m_abilityId.m_nItemSlot = (SHORT)nAmmoSlot;
                button.m_abilityId.m_nItemAbility = (SHORT)a;
                button.m_abilityId.m_nTargetType = pAmmoAbility[ITEM_ABILITY_TARGET];
                const LONG nToolTip = ItemToolTip(pItem->GetResRef(), a);
                button.m_abilityId.m_nToolTip = nToolTip != -1 ? nToolTip : button.m_nName;
                button.m_launcherIcon = pItem->GetIcon();
                button.m_nLauncherName = (LONG)pItem->GetNameRef();
                aButtons.push_back(button);
            }
            pAmmunition->Release();
        }
    }
    pItem->Release();
    return aButtons;
}

void CGameSprite::GetSelectedWeaponButton(CQuickButtonData& out)
{
    // The fist, ability 1, with no icon and a count of 0 is the fallback. It is written first so
    // that each way out below, with an empty slot, a failed demand or an ability out of range,
    // leaves it in place. The button is not reset, so fields not set here keep the caller's
    // values.
    out.m_icon = CResRef("NOICON");
    out.m_nCount = 0;
    out.m_abilityId.m_nKind = CQuickSlotRef::KIND_ITEM;
    out.m_abilityId.m_nItemSlot = Slots::SLOT_FIST;
    out.m_abilityId.m_nItemAbility = 1;
    out.m_abilityId.m_nToolTip = -1;
    // The pair holds the slot first and the ability second.
    const int nSlot = m_aSelectedWeaponCopy[0];
    const int nAbility = m_aSelectedWeaponCopy[1];
    CItem* pItem = nSlot < CGAMESPRITEEQUIPMENT_SLOTS ? m_equipment.m_items[nSlot] : nullptr;
    if (pItem == nullptr || !pItem->Demand())
        return;
    if (const BYTE* pAbility = nAbility < pItem->GetAbilityCount() ? pItem->GetAbility(nAbility) : nullptr) {
        out.m_icon = CResRef(pAbility + ITEM_ABILITY_ICON);
        out.m_abilityId.m_nItemSlot = (SHORT)nSlot;
        out.m_abilityId.m_nItemAbility = (SHORT)nAbility;
        const LONG nToolTip = ItemToolTip(pItem->GetResRef(), nAbility);
        out.m_abilityId.m_nToolTip = nToolTip != -1 ? nToolTip : (LONG)pItem->GetNameRef();
        // Only stacks are counted here. An item with charges but no stack keeps 0, unlike in
        // BuildItemButton.
        if (pItem->GetMaxStackAmount() > 1)
            out.m_nCount = (SHORT)pItem->GetUsageCount(nAbility);
    }
    pItem->Release();
}

void CGameSprite::BuildQuickWeaponButton(int nButton, CQuickButtonData& out)
{
    if (nButton < 0 || nButton >= CGAMESAVECHARACTER_NUM_QUICK_WEAPONS22)
        SnAssert(__LINE__, __FILE__, "nButtonNum < CCREATUREFILEEQUIPMENT21_WEAPON_NUM", "Invalid button number.");
    // The output is cleared before the remembered ability is read from m_quickWeapons below, so
    // out must not be that same array element. If it were, the ability read would be the fallback
    // 1 set here.
    out = CQuickButtonData();
    out.m_abilityId.m_nKind = CQuickSlotRef::KIND_ITEM;
    out.m_abilityId.m_nItemSlot = Slots::SLOT_FIST;
    out.m_abilityId.m_nItemAbility = 1;
    // Button n stands for weapon slot n, so button 2 reads SLOT_WEAPON + 2. The slot stored in the
    // remembered button is not consulted.
    const int nSlot = Slots::SLOT_WEAPON + nButton;
    // The ability comes from the button itself: the byte kept beside each quick weapon holds
    // the launcher's remembered ammunition slot, which names no ability of this item.
    const int nAbility = m_quickWeapons[nButton].m_abilityId.m_nItemAbility;
    CItem* pItem = m_equipment.m_items[nSlot];
    // A negative remembered ability, an empty slot or a failed demand leaves the fist button set
    // above.
    if (pItem == nullptr || nAbility < 0 || !pItem->Demand())
        return;
    if (const BYTE* pAbility = nAbility < pItem->GetAbilityCount() ? pItem->GetAbility(nAbility) : nullptr) {
        out.m_icon = CResRef(pAbility + ITEM_ABILITY_ICON);
        out.m_nName = (LONG)pItem->GetNameRef();
        out.m_abilityId.m_nItemSlot = (SHORT)nSlot;
        out.m_abilityId.m_nItemAbility = (SHORT)nAbility;
        const LONG nToolTip = ItemToolTip(pItem->GetResRef(), nAbility);
        out.m_abilityId.m_nToolTip = nToolTip != -1 ? nToolTip : out.m_nName;
        // A launcher fills both pairs of fields with its own icon and name, and no ammunition is
        // looked up here.
        if (pAbility[ITEM_ABILITY_TYPE] == ITEM_ABILITY_LAUNCHER) {
            out.m_launcherIcon = out.m_icon;
            out.m_nLauncherName = out.m_nName;
        }
        if (pItem->GetMaxStackAmount() > 1)
            out.m_nCount = (SHORT)pItem->GetUsageCount(nAbility);
    }
    pItem->Release();
}

std::vector<CQuickButtonData> CGameSprite::GetQuickItemButtons(BOOL bFirstOnly)
{
    std::vector<CQuickButtonData> aButtons;
    COrvGame* pGame = Game();
    const BOOL bQuickItemMapping = pGame != nullptr && pGame->m_cOptions.m_bQuickItemMapping != 0;
    std::vector<int> aSlots;
    // The order of this list is the order of the buttons: slots below SLOT_MISC, then three misc
    // slots, then the weapon slots. With quick-item mapping on, those three misc slots are left
    // out.
    for (int nSlot = 0; nSlot < Slots::SLOT_MISC + 3; ++nSlot)
        if (!(bQuickItemMapping && nSlot >= Slots::SLOT_MISC))
            aSlots.push_back(nSlot);
    for (int nSlot = Slots::SLOT_WEAPON; nSlot < CGAMESPRITEEQUIPMENT_SLOTS; ++nSlot)
        aSlots.push_back(nSlot);
    for (int nSlot : aSlots) {
        CItem* pItem = m_equipment.m_items[nSlot];
        if (pItem == nullptr || !pItem->Demand())
            continue;
        const BOOL bMainHand = nSlot >= Slots::SLOT_WEAPON && (nSlot - Slots::SLOT_WEAPON) % 2 == 0;
        // The result is tested in the loop condition and not with a continue, so a blocked weapon
        // still reaches the Release below.
        const BOOL bBlocked = bMainHand && (pItem->GetItemFlags() & ITEM_FLAG_TWO_HANDED) != 0 &&
                              nSlot + 1 < CGAMESPRITEEQUIPMENT_SLOTS && m_equipment.m_items[nSlot + 1] != nullptr;
        for (int n = 0; !bBlocked && n < pItem->GetAbilityCount(); ++n) {
            const BYTE* pAbility = pItem->GetAbility(n);
            if (pAbility == nullptr || pAbility[ITEM_ABILITY_LOCATION] != ITEM_LOCATION_QUICK_ITEM ||
                !PassesIdentifyTest(pItem, pAbility))
                continue;
            if (pItem->GetItemType() == ITEM_TYPE_SINGLE_ABILITY) {
                // The effect is created only to read its opcode, and the unique_ptr frees it on
                // both paths. Only the first effect, index 0, is looked at.
                std::unique_ptr<CGameEffect> pEffect(pItem->CreateAbilityEffect(n, 0));
                if (pEffect != nullptr && pEffect->m_opcode == OPCODE_NO_QUICK_BUTTON)
                    continue;
            }
            CQuickButtonData button;
            BuildItemButton(nSlot, n, button);
            if (button.m_abilityId.m_nKind != CQuickSlotRef::KIND_ITEM)
                continue;
            aButtons.push_back(button);
            // A caller that needs just one button stops here. The item is still demanded at this
            // point, so it has to be released before returning.
            if (bFirstOnly) {
                pItem->Release();
                return aButtons;
            }
        }
        pItem->Release();
    }
    return aButtons;
}

CItem* CGameSprite::GetQuickItem(int nButton)
{
    if (nButton < 0 || nButton >= CGAMESAVECHARACTER_NUM_QUICK_ITEMS21)
        SnAssert(__LINE__, __FILE__, "buttonNum<CGAMESAVECHARACTER_NUM_QUICK_ITEMS21", nullptr);
    // The slot comes from the stored button, so a quick item bound to no valid slot gives a null
    // item, just as an empty slot does.
    const SHORT nSlot = m_quickItems[nButton].m_abilityId.m_nItemSlot;
    return nSlot >= 0 && nSlot < CGAMESPRITEEQUIPMENT_SLOTS ? m_equipment.m_items[nSlot] : nullptr;
}

void CGameSprite::UpdateQuickItemButton(int nButton)
{
    CItem* pItem = GetQuickItem(nButton);
    if (pItem == nullptr || !pItem->Demand())
        return;
    // Only the name and the tooltip are refreshed, and both get the item's name. Icon, count and
    // identity stay as they were.
    m_quickItems[nButton].m_nName = (LONG)pItem->GetNameRef();
    m_quickItems[nButton].m_abilityId.m_nToolTip = m_quickItems[nButton].m_nName;
    pItem->Release();
}

BOOL CGameSprite::HasCastingScore(BYTE nClass, DWORD dwKit, const CResRef& spell)
{
    COrvGame* pGame = Game();
    int nScore = 0;
    switch (nClass) {
    case 2:
    case 10: nScore = m_derivedStats.m_nCHR; break;
    case 3:
    case 4:
    case 7:
    case 8: nScore = m_derivedStats.m_nWIS; break;
    case 11: nScore = m_derivedStats.m_nINT; break;
    // A class without a casting score cannot cast, so its spell buttons are greyed.
    default: return FALSE;
    }
    if (pGame == nullptr)
        return FALSE;
    const int nLevel = pGame->GetSpellLevel(spell, nClass, dwKit);
    // A level of 0 from the game's lookup needs a score of 11, 3 needs 14 and 8 needs 19. A result
    // above 8 is refused whatever the score.
    return nLevel <= 8 && nScore >= nLevel + 11;
}

// Leaves out untouched on each failure, so a caller that reuses a filled button keeps its old
// content. nKind is 1 for class and domain spells, 2 for innate abilities, 3 for songs and 4 for
// shapes.
void CGameSprite::BuildSpellButton(const CResRef& spell, int nKind, CQuickButtonData& out, BYTE nClass, BYTE nLevel,
                                   SHORT nKitIndex)
{
    COrvGame* pGame = Game();
    if (spell.IsEmpty() || pGame == nullptr)
        return;
    DWORD nId = 0;
    // A spell in the shapeshift list is treated as a shape whatever kind was passed. The id found
    // here is replaced by the lookup in the chosen list below.
    if (pGame->m_shapeshifts.Find(spell, &nId))
        nKind = 4;
    // The order must follow nKind, which counts from 1. The array of list levels further down
    // starts at kind 2 and is indexed with nKind - 2, so both must change together.
    const CResRefLookup* apLists[] = {&pGame->m_spells, &pGame->m_innateSpells, &pGame->m_songs, &pGame->m_shapeshifts};
    // A save or a peer may name a spell the lists no longer hold: no button, not a stop.
    if (nKind < 1 || nKind > 4 || !apLists[nKind - 1]->Find(spell, &nId)) {
        SnReport(__LINE__, __FILE__, "quick spell not in its master list: " + spell.FormatResRef());
        return;
    }
    SHORT nCount = 0;
    // A nonzero kit index marks a domain spell. Only the cleric has a domain list to count from,
    // so with another class the count stays 0 and the button is greyed.
    if (nKind == 1 && nKitIndex != 0) {
        if (nClass == CLASS_CLERIC)
            FirstUsesIn(m_domainSpells, nId, nCount);
    } else if (nKind == 1) {
        // The caster index can be out of range for a class without a spell list. The count then
        // stays 0 and the array is not touched.
        const int nCaster = COrvGame::GetSpellCasterIndex(nClass);
        if (nCaster >= 0 && nCaster < CSPELLLIST_NUM_CLASSES)
            FirstUsesIn(m_spells[nCaster], nId, nCount);
    } else {
        const CSpellListLevel* apLevels[] = {&m_innateSpells, &m_songs, &m_shapes};
        UsesIn(*apLevels[nKind - 2], nId, nCount);
    }

    CSpell resource(spell);
    if (!resource.Demand())
        return;
    // The button stores the kit as an index, but the caster level and the score test want the
    // mask, so it is converted once here.
    const DWORD dwKitMask = pGame->m_cRuleTables.GetKitMask(nClass, (BYTE)nKitIndex);
    const int nCasterLevel = std::max(1, GetCasterLevel(spell, nClass, dwKitMask));
    const int nAbility = ChooseSpellAbility(resource, nCasterLevel);
    if (nAbility < 0) {
        resource.Release();
        return;
    }
    const BYTE* pAbility = resource.GetAbility(nAbility);
    CQuickButtonData button;
    button.m_icon = CResRef(pAbility + SPELL_ABILITY_ICON);
    button.m_nName = (LONG)resource.GetNameRef();
    button.m_abilityId.m_nToolTip = button.m_nName;
    button.m_abilityId.m_nKind = CQuickSlotRef::KIND_SPELL;
    button.m_abilityId.m_res = spell;
    button.m_abilityId.m_nTargetType = pAbility[SPELL_ABILITY_TARGET];
    button.m_abilityId.m_nClass = nClass;
    button.m_abilityId.m_nLevel = nLevel;
    button.m_abilityId.m_nKitIndex = nKitIndex;
    if (nKind == 1) {
        button.m_abilityId.m_nLabel = ClassNameRef(nClass);
        if (!HasCastingScore(nClass, dwKitMask, spell)) {
            button.m_bDisabled = 1;
            button.m_abilityId.m_nLabel = CannotCastRef(nClass);
        }
    }
    button.m_nCount = nCount;
    if (nCount == 0)
        button.m_bDisabled = 1;
    // This must follow the count test above, because it replaces its result: SPIN277 with no uses
    // left is still enabled when feat 5 is present. The count is zeroed and hidden, so the feat
    // alone decides.
    if (nKind == 2) {
        for (size_t n = 0; n < std::size(s_aFeatInnateFeats); ++n) {
            if (!(spell == s_aFeatInnates[n]))
                continue;
            button.m_nCount = 0;
            button.m_bShowCount = 0;
            button.m_bDisabled = m_feats.test(s_aFeatInnateFeats[n]) ? 0 : 1;
        }
    }
    out = button;
    resource.Release();
}

void CGameSprite::UpdateQuickSpell(const CQuickSlotRef& abilityId, int nDelta, BOOL bClear, BOOL bRemoveWhenOut)
{
    COrvGame* pGame = Game();
    const BOOL bCompanion = pGame != nullptr && pGame->GetCharacterSlotByOrder(m_id) >= 0;
    // A sprite that is neither global nor in a character slot is left alone, quick slots and
    // action bar alike.
    if (!m_bGlobal && !bCompanion)
        return;
    auto step = [nDelta](CQuickButtonData& button) {
        // The count stops at 0: a count of 1 with a delta of -3 gives 0 and not -2.
        button.m_nCount = (SHORT)std::max(0, button.m_nCount + nDelta);
    };
    auto spendAll = [&](CQuickButtonData* aButtons, int nButtons) {
        for (int n = 0; n < nButtons; ++n) {
            CQuickButtonData& button = aButtons[n];
            if (!button.m_abilityId.Matches(abilityId))
                continue;
            step(button);
            // With a count of 1 and a delta of -1, the slot is emptied when bRemoveWhenOut is set
            // and otherwise stays, greyed, at 0. A later positive delta enables it again, while
            // bClear empties it whatever the count.
            if (bClear || (button.m_nCount == 0 && bRemoveWhenOut))
                button = CQuickButtonData();
            else
                button.m_bDisabled = button.m_nCount > 0 ? 0 : 1;
        }
    };
    for (int n = 0; n < CGAMESAVECHARACTER_NUM_QUICK_WEAPONS22; ++n) {
        CQuickButtonData& button = m_quickWeapons[n];
        if (!button.m_abilityId.Matches(abilityId))
            continue;
        step(button);
        // Quick weapons go further than the other slots: they are emptied at 0 even without
        // bRemoveWhenOut. The byte kept beside the slot is reset along with it, so that no old
        // ammunition slot is remembered for an empty button.
        if (button.m_nCount < 1 || bClear) {
            button = CQuickButtonData();
            m_quickButtonBytes[n] = 0;
        }
    }
    spendAll(m_quickSpells, CGAMESAVECHARACTER_NUM_QUICK_SPELLS22);
    for (CQuickButtonData& button : m_quickItems) {
        if (!button.m_abilityId.Matches(abilityId))
            continue;
        step(button);
        if (bClear || (button.m_nCount < 1 && bRemoveWhenOut))
            button = CQuickButtonData();
        // Only the first matching quick item is changed. The other groups go through all their
        // slots, so a spell placed in two quick-spell slots is counted down in both.
        break;
    }
    spendAll(m_quickAbilities, CGAMESAVECHARACTER_NUM_QUICK_ABILITIES22);
    for (CQuickButtonData& button : m_quickSongs) {
        if (!button.m_abilityId.Matches(abilityId))
            continue;
        // A song at 0 that is not removed keeps its disabled flag, unlike the spells and abilities
        // handled by spendAll.
        step(button);
        if (bClear || (button.m_nCount < 1 && bRemoveWhenOut))
            button = CQuickButtonData();
    }
    // The bar shows the selection's leader: its counts changed.
    if (pGame != nullptr && pGame->GetGroup()->GetLeader() == m_id)
        pGame->m_cButtonArray.RefreshState();
}

void CGameSprite::UpdateQuickSpell(int nKind, const CResRef& spell, BYTE nClass, BYTE nLevel, DWORD nKitIndex,
                                   int nDelta, BOOL bClear, BOOL bRemoveWhenOut)
{
    CQuickSlotRef abilityId;
    abilityId.m_nKind = (SHORT)nKind;
    abilityId.m_res = spell;
    abilityId.m_nClass = nClass;
    abilityId.m_nLevel = nLevel;
    abilityId.m_nKitIndex = (SHORT)nKitIndex;
    UpdateQuickSpell(abilityId, nDelta, bClear, bRemoveWhenOut);
}

void CGameSprite::UpdateQuickSpell(int nSlot, int nAbility)
{
    CQuickSlotRef abilityId;
    abilityId.m_nKind = CQuickSlotRef::KIND_ITEM;
    abilityId.m_nItemSlot = (SHORT)nSlot;
    abilityId.m_nItemAbility = (SHORT)nAbility;
    // A delta of 0 leaves the count alone and bClear does the work: the quick slots bound to this
    // item ability are emptied even if uses remain. Among the quick items that is the first match
    // only.
    UpdateQuickSpell(abilityId, 0, TRUE, FALSE);
}

void CGameSprite::InitQuickSlotKinds()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    const C2daTable& table = pGame->m_cRuleTables.GetTable(CRuleTables::TABLE_QSLOTS);
    // Classes count from 1 and table rows from 0, so class 1 reads row 0. The slot number is the
    // column.
    const int nRow = (int)m_derivedStats.GetBestClass() - 1;
    // A kind of 0 means not set yet. Slots with another value keep it, so a second call changes
    // only slots that are still 0.
    for (int n = 0; n < CGAMESAVECHARACTER_NUM_QUICK_SPELLS22; ++n)
        if (m_quickSpellClasses[n] == 0)
            m_quickSpellClasses[n] = (DWORD)table.GetInt(n, nRow);
}

std::vector<CQuickButtonData> CGameSprite::GetClassSpellButtons(BYTE nClass)
{
    std::vector<CQuickButtonData> aButtons;
    const int nCaster = COrvGame::GetSpellCasterIndex(nClass);
    // The caller must pass a class with a spell list, since the index goes straight into m_spells
    // below.
    if (nCaster < 0 || nCaster >= CSPELLLIST_NUM_CLASSES)
        SnAssert(__LINE__, __FILE__, "nClassIndex < CSPELLLIST_NUM_CLASSES", nullptr);
    if (Game() == nullptr)
        return aButtons;
    // The bard and the sorcerer cast from one pool per level.
    const BOOL bPool = nCaster == 0 || nCaster == 5;
    // Kit index 0 marks these as class spells, and BuildSpellButton later counts such a button in
    // the class list and not in the domain list.
    AddListButtons(*this, m_spells[nCaster], bPool, nClass, 0, 0, aButtons);
    return aButtons;
}

std::vector<CQuickButtonData> CGameSprite::GetDomainSpellButtons(BYTE nClass, DWORD dwKit)
{
    std::vector<CQuickButtonData> aButtons;
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return aButtons;
    // The buttons store the kit index while the list code also needs the mask, so both are passed
    // on.
    const SHORT nKitIndex = pGame->m_cRuleTables.GetKitIndex(nClass, dwKit);
    AddListButtons(*this, m_domainSpells, FALSE, nClass, nKitIndex, dwKit, aButtons);
    return aButtons;
}

std::vector<CQuickButtonData> CGameSprite::GetInnateButtons()
{
    struct Special {
        const char* pszSpell;
        DWORD nFeat;
        int nUseLevel; // the feat use level shown as its count, -1 none (no count shown)
    };
    // SPIN276 shows m_featUseLevels[0] and SPIN275 shows m_featUseLevels[1]. The other three hide
    // their count, and their feats must agree with s_aFeatInnateFeats.
    static const Special s_aSpecials[] = {
        {"SPIN275", 47, 1}, {"SPIN276", 19, 0}, {"SPIN277", 5, -1}, {"SPIN278", 27, -1}, {"SPIN279", 49, -1}};
    std::vector<CQuickButtonData> aButtons;
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return aButtons;
    for (const CSpellListEntry& entry : m_innateSpells.m_List) {
        const CResRef spell = pGame->m_innateSpells.GetResRef(entry.m_nId);
        // Spent, empty and hidden entries are dropped, so the count passed on below is at least 1.
        // SPIN285 is left out even with uses.
        if ((entry.m_nExtra & 1) != 0 || entry.m_nMax == 0 || entry.m_nRemaining == 0 || spell == "SPIN285")
            continue;
        CQuickButtonData button;
        if (!BuildListButton(*this, spell, 0, 0, 0, 0, TRUE, (SHORT)std::min<DWORD>(entry.m_nRemaining, 0x7FFF), button))
            continue;
        for (const Special& special : s_aSpecials) {
            if (!(spell == special.pszSpell))
                continue;
            // For these spells the feat values replace what BuildListButton set. The flag is
            // worked out again from the feat and the casting lock alone, so a feat use level of 0
            // shows as 0 but does not grey the button.
            button.m_nCount = special.nUseLevel >= 0 ? (SHORT)m_featUseLevels[special.nUseLevel] : 0;
            button.m_bShowCount = special.nUseLevel >= 0 ? 1 : 0;
            button.m_bDisabled = !m_feats.test(special.nFeat) || IsCastingBlocked(SPELL_TYPE_INNATE_ABILITY) ? 1 : 0;
        }
        aButtons.push_back(button);
    }
    for (const CSpellListEntry& entry : m_shapes.m_List) {
        const CResRef spell = pGame->m_shapeshifts.GetResRef(entry.m_nId);
        if ((entry.m_nExtra & 1) != 0 || entry.m_nMax == 0 || entry.m_nRemaining == 0)
            continue;
        // One shape counts its own uses; the others share the shape pool.
        const DWORD nUses = spell == "SPIN122" ? entry.m_nRemaining : m_shapes.m_nPool;
        CQuickButtonData button;
        // An entry with uses of its own but an empty shape pool still gets a button, which
        // BuildListButton greys because its count is below 1.
        if (BuildListButton(*this, spell, 0, 0, 0, 0, TRUE, (SHORT)std::min<DWORD>(nUses, 0x7FFF), button))
            aButtons.push_back(button);
    }
    return aButtons;
}

std::vector<CQuickButtonData> CGameSprite::GetSongButtons()
{
    std::vector<CQuickButtonData> aButtons;
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return aButtons;
    // Each song in the list whose resource loads and has an ability gets a button. Copies and uses
    // are not tested, unlike for innate abilities and shapes.
    for (const CSpellListEntry& entry : m_songs.m_List) {
        const CResRef spell = pGame->m_songs.GetResRef(entry.m_nId);
        CSpell resource(spell);
        if (!resource.Demand())
            continue;
        // Songs use their first ability whatever the caster level.
        if (const BYTE* pAbility = resource.GetAbilityCount() > 0 ? resource.GetAbility(0) : nullptr) {
            CQuickButtonData button;
            FillSpellButton(resource, spell, pAbility, button);
            button.m_bShowCount = 0;
            aButtons.push_back(button);
        }
        resource.Release();
    }
    return aButtons;
}

std::vector<CQuickButtonData> CGameSprite::GetAbilityLevelButtons(const CResRef& spell, int nCount)
{
    std::vector<CQuickButtonData> aButtons;
    CSpell resource(spell);
    if (!resource.Demand())
        return aButtons;
    const int nAbility = ChooseSpellAbility(resource, std::max(1, GetCasterLevel(spell, 0, 0)));
    const BYTE* pAbility = nAbility >= 0 ? resource.GetAbility(nAbility) : nullptr;
    if (pAbility != nullptr && CByteReader::U16At(pAbility + SPELL_ABILITY_LOCATION) == 4) {
        // The buttons are choices of one spell, and m_nCount holds the number of the choice, not
        // uses left. An nCount of 3 gives labels 39831 to 39833 with counts 0, 1 and 2, and 0
        // gives an empty list.
        for (int j = 0; j < nCount; ++j) {
            CQuickButtonData button;
            FillSpellButton(resource, spell, pAbility, button);
            button.m_bDisabled = IsCastingBlocked(SPELL_TYPE_INNATE_ABILITY) ? 1 : 0;
            button.m_abilityId.m_nLabel = 39831 + j;
            button.m_nCount = (SHORT)j;
            aButtons.push_back(button);
        }
    }
    resource.Release();
    return aButtons;
}

BOOL CGameSprite::BuildSpellButtonForCaster(const CResRef& spell, BYTE nClass, DWORD dwKit, CQuickButtonData& out)
{
    CSpell resource(spell);
    if (!resource.Demand())
        return FALSE;
    const int nAbility = ChooseSpellAbility(resource, std::max(1, GetCasterLevel(spell, nClass, dwKit)));
    const BYTE* pAbility = nAbility >= 0 ? resource.GetAbility(nAbility) : nullptr;
    // Location, casting score and casting lock are not tested here, so a button only says that the
    // spell has an ability for this caster level. On failure out keeps its old content.
    if (pAbility != nullptr) {
        FillSpellButton(resource, spell, pAbility, out);
        out.m_nCount = 0;
    }
    resource.Release();
    // After the release the pointer is only compared with null and no longer read through.
    return pAbility != nullptr;
}
