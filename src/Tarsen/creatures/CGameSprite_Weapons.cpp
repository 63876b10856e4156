// The weapon a creature holds and the items it lets go of: selecting a weapon (with the
// ammunition a launcher shoots, falling back to the old weapon or the fist), choosing the best
// melee or ranged weapon and the fullest ammunition, and the script actions that drop, give
// and hand out its items.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageGiveItem.h"
#include "Tarsen/messages/CMessageSetAttackSequence.h"
#include "Tarsen/messages/CMessageSetInventory.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/objects/CPartyGroup.h"
#include "Tarsen/rules/CItem.h"
#include "sarnic/core/SnUtil.h"

namespace {

using Slots = CGameSpriteEquipment;

// These are the values of an ability's first byte. The methods below compare pAbility[0] with them
// to tell a melee swing, a shot or throw, and a launcher's own ability apart.
constexpr BYTE WEAPONS_ABILITY_MELEE = 1;
constexpr BYTE WEAPONS_ABILITY_RANGED = 2;
constexpr BYTE WEAPONS_ABILITY_LAUNCHER = 4;
// Byte offsets into an item's ability data. The dice fields take one byte each, while the bonus
// takes two, at 0x1A and 0x1B.
constexpr int ABILITY_DICE_SIDES = 0x16;
constexpr int ABILITY_DICE_COUNT = 0x18;
constexpr int ABILITY_DAMAGE_BONUS = 0x1A;
constexpr int AMMUNITION_ABILITIES = 3; // the abilities of an ammunition item tried
constexpr DWORD ITEM_FLAG_KEPT = 0x1;      // dropped when only marked items are dropped
constexpr DWORD ITEM_FLAG_DROPPABLE = 0x4; // may be dropped or given away
constexpr DWORD ITEM_FLAG_FIXED = 0x10;    // cannot be taken off
// A bit of the item's own m_flags, not of GetItemFlags() as the ITEM_FLAG_ constants above are. It
// has the same value as ITEM_FLAG_KEPT, so mixing the two words up would go unnoticed by the
// compiler.
constexpr DWORD ITEM_OWN_IDENTIFIED = 0x1;
constexpr int FEEDBACK_WEAPON_FIXED = 12;
constexpr int WEAPONS_FEEDBACK_ITEM_GIVEN = 3;
constexpr int FIRST_PACK_SLOT = 18;
constexpr int LAST_PACK_SLOT = 41;
constexpr int PILE_LIMIT = 0x7FFF;
constexpr DWORD GOLD_ITEM_LIMIT = 0xFFFF; // a gold item's count is 16-bit
constexpr BYTE WEAPONS_ALLEGIANCE_PC = 2;
const char* const s_pszWeaponsFist = "00FIST";

BOOL WeaponsSessionOpen()
{
    return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen();
}

// Takes ownership of the message. Without the program object there is no dispatcher to pass it to,
// so it is deleted here and callers can hand over a fresh message without checking.
void QueueWeaponMessage(CMessage* pMessage, BOOL bLocalOnly = FALSE)
{
    if (g_pTarsenSarnic == nullptr) {
        delete pMessage;
        return;
    }
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(pMessage, bLocalOnly);
}

BOOL WeaponsIsAmmunitionSlot(int nSlot)
{
    return nSlot >= Slots::SLOT_AMMO && nSlot < Slots::SLOT_MISC;
}

// The hands of the weapon sets fill the slots from SLOT_WEAPON to the end of the array, two to a
// set: an even offset is a main hand, the odd one after it that set's off hand. Offset 5 is
// therefore the off hand of set 5 / 2 = 2.
BOOL IsWeaponSetSlot(int nSlot)
{
    return nSlot >= Slots::SLOT_WEAPON && nSlot < CGAMESPRITEEQUIPMENT_SLOTS;
}

// count × sides + bonus, in 16 bits as the ability's own fields are.
SHORT DiceMaximum(const BYTE* pAbility)
{
    // The low byte comes first, and the cast to SHORT restores the sign: bytes FE FF make 0xFFFE,
    // which is -2. Two six-sided dice with that bonus give 2 * 6 - 2 = 10.
    const int nBonus = (SHORT)(pAbility[ABILITY_DAMAGE_BONUS] | (pAbility[ABILITY_DAMAGE_BONUS + 1] << 8));
    return (SHORT)(pAbility[ABILITY_DICE_COUNT] * pAbility[ABILITY_DICE_SIDES] + nBonus);
}

// The ground pile under a creature, held exclusively once per action.
class CHeldPile {
public:
    // Constructing it looks up and locks nothing. The pile is fetched by the first Get(), so an
    // action that ends up dropping nothing need not ask for one.
    CHeldPile(COrvGame* pGame, LONG nOwnerId) : m_pGame(pGame), m_nOwnerId(nOwnerId) {}
    ~CHeldPile()
    {
        // m_pPile is set after the lock is won and the type checked, so it doubles as the sign
        // that there is a lock to give back.
        if (m_pPile != nullptr)
            m_pGame->GetObjectArray().FreeDeny(m_nPileId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    // A copy would free the same lock a second time in its destructor.
    CHeldPile(const CHeldPile&) = delete;
    CHeldPile& operator=(const CHeldPile&) = delete;

    // Null when there is no pile to be had.
    CGameContainer* Get()
    {
        // Once the pile is held, later calls return it without locking again, so the single
        // release in the destructor stays balanced. A failed attempt leaves m_pPile null, and the
        // next call tries anew.
        if (m_pPile != nullptr || m_pGame == nullptr)
            return m_pPile;
        m_nPileId = m_pGame->GetGroundPile(m_nOwnerId);
        CGameObject* pObject = nullptr;
        if (m_nPileId == -1 || m_pGame->GetObjectArray().GetDenyWaiting(m_nPileId, CGameObjectArray::THREAD_ASYNCH,
                                                                         &pObject) != CGameObjectArray::SUCCESS)
            return nullptr;
        // The lock is already held at this point but m_pPile is still null, so the destructor
        // would not free it. It has to be given back here.
        if (pObject->GetObjectType() != CGameObject::TYPE_CONTAINER) {
            m_pGame->GetObjectArray().FreeDeny(m_nPileId, CGameObjectArray::THREAD_ASYNCH, -1);
            return nullptr;
        }
        m_pPile = static_cast<CGameContainer*>(pObject);
        return m_pPile;
    }
    // True from the first successful Get(), whether or not anything was then put on the pile.
    BOOL Used() const { return m_pPile != nullptr; }

private:
    COrvGame* m_pGame;
    LONG m_nOwnerId;
    LONG m_nPileId = -1;
    CGameContainer* m_pPile = nullptr;
};

} // namespace

// Takes the old weapon off, records the new slot and ability, then tries to wear the item. A
// launcher is not selected itself: the call passes on to the first ammunition that fits it. An
// item that cannot be used leads back to the old weapon if bRevertOnFailure is set, otherwise to
// the fist, which is accepted in any state. These detours are nested calls, and the outer call
// returns straight after them, so the messages at the end are queued by the call that actually
// wears something.
void CGameSprite::SelectWeapon(int nSlot, int nAbility, BOOL bRefuseIfFixed, BOOL bRevertOnFailure)
{
    CItem** aItems = m_equipment.m_items;
    // A stored slot outside the array is read as the fist, so that the index into aItems below
    // stays in range.
    const int nOldSlot = m_equipment.m_selectedWeapon < CGAMESPRITEEQUIPMENT_SLOTS ? (int)m_equipment.m_selectedWeapon
                                                                                   : (int)Slots::SLOT_FIST;
    const int nOldAbility = m_equipment.m_selectedWeaponAbility;
    // SetWeaponSet raises this flag after it has emptied the old hands itself. Reading and
    // clearing it at once makes it count for a single call, so a nested fallback call takes its
    // own old weapon off normally.
    const BOOL bOldOff = m_bSelectedWeaponOff;
    m_bSelectedWeaponOff = FALSE;
    CItem* pOld = aItems[nOldSlot];
    // This check stands before any change to the equipment, so a refusal leaves the old weapon
    // worn and selected.
    if (pOld != nullptr && bRefuseIfFixed && (pOld->GetItemFlags() & ITEM_FLAG_FIXED) != 0) {
        DisplayRollFeedback(FEEDBACK_WEAPON_FIXED, 0, 0, 0, (DWORD)-1, 0, 0);
        return;
    }
    if (pOld != nullptr && !bOldOff && pOld->Demand()) {
        int nLauncherSlot = 0;
        // Old ammunition was worn together with its launcher, so both come off, the launcher
        // first. The ability is read between Demand and Release.
        if (GetLauncher(pOld->GetAbility(nOldAbility), nLauncherSlot) != nullptr)
            UnequipItemAt(nLauncherSlot, TRUE, FALSE);
        UnequipItemAt(nOldSlot, TRUE, FALSE);
        pOld->Release();
    }

    if (nSlot < 0 || nSlot >= CGAMESPRITEEQUIPMENT_SLOTS) {
        nSlot = Slots::SLOT_FIST; // never an index past the slots; the fist answers for it
        nAbility = 0;
    }
    // The choice is recorded before the item is known to be usable. If it turns out not to be, the
    // nested call below finds the failed slot here as its old weapon.
    m_equipment.m_selectedWeapon = (BYTE)nSlot;
    m_equipment.m_selectedWeaponAbility = (WORD)nAbility;
    m_aSelectedWeaponCopy[0] = (BYTE)nSlot;
    m_aSelectedWeaponCopy[1] = (BYTE)nAbility;

    // Stays FALSE for an empty slot, an item that cannot be demanded, a missing ability, a
    // launcher without ammunition and ammunition without a launcher. They all share the fallback
    // below.
    BOOL bWorn = FALSE;
    CItem* pNew = aItems[nSlot];
    if (pNew != nullptr && pNew->Demand()) {
        const BYTE* pAbility = nAbility >= 0 ? pNew->GetAbility(nAbility) : nullptr;
        if (pAbility != nullptr && pAbility[0] == WEAPONS_ABILITY_LAUNCHER) {
            // Slots are tried in order and the first fitting ability of the first fitting item
            // wins, however small the stack. SelectAmmunition is the method that looks for the
            // fullest one.
            for (int nAmmo = Slots::SLOT_AMMO; nAmmo < Slots::SLOT_MISC; ++nAmmo) {
                CItem* pAmmo = aItems[nAmmo];
                if (pAmmo == nullptr || !pAmmo->Demand())
                    continue;
                int nFound = -1;
                for (int n = 0; n < AMMUNITION_ABILITIES && nFound < 0; ++n) {
                    const BYTE* pShot = pAmmo->GetAbility(n);
                    // The launcher is passed along so that the shot is matched against this very
                    // item, not against whatever else the creature holds.
                    if (pShot != nullptr && pShot[0] != WEAPONS_ABILITY_LAUNCHER && HasLauncher(pShot, pNew))
                        nFound = n;
                }
                pAmmo->Release();
                if (nFound >= 0) {
                    // Released before the nested call, which selects the ammunition and makes its
                    // own demands on the items. The return after it skips the fallback, since that
                    // call has settled the outcome.
                    pNew->Release();
                    SelectWeapon(nAmmo, nFound, bRefuseIfFixed, TRUE);
                    return;
                }
            }
        } else if (pAbility != nullptr && HasLauncher(pAbility, nullptr)) {
            // HasLauncher can pass while GetLauncher finds no item to pair with. The weapon is
            // then worn alone; otherwise its launcher goes on first.
            int nLauncherSlot = 0;
            if (GetLauncher(pAbility, nLauncherSlot) != nullptr)
                EquipItemAt(nLauncherSlot, FALSE);
            EquipItemAt(nSlot, FALSE);
            bWorn = TRUE;
        }
        pNew->Release();
    }

    if (!bWorn) {
        if (nSlot != Slots::SLOT_FIST) {
            // The nested call gets FALSE, which keeps two unusable weapons from reverting to each
            // other for ever. If slot A fails, the old slot B is tried, and if B fails as well the
            // fist is taken.
            if (bRevertOnFailure)
                SelectWeapon(nOldSlot, nOldAbility, bRefuseIfFixed, FALSE);
            else
                // The failed slot is the old one now: its own flag must not keep the fist out.
                SelectWeapon(Slots::SLOT_FIST, 0, FALSE, TRUE);
            return;
        }
        // The fist never fails: a missing one is made again, one without a usable ability is
        // worn as it is.
        // Reported once a run: a game's data without a fist item meets this for every
        // creature it reads, and a line each would cost more than the read itself.
        if (aItems[Slots::SLOT_FIST] == nullptr) {
            // exchange returns the previous value, so even when several threads get here together
            // one of them sees FALSE and writes the report.
            static std::atomic<BOOL> s_bMissingReported{FALSE};
            if (!s_bMissingReported.exchange(TRUE))
                SnReport(__LINE__, __FILE__, "a creature had no fist; it is made again");
            aItems[Slots::SLOT_FIST] = new CItem(CResRef(s_pszWeaponsFist), 0, 0, 0, 0, 0);
            SetMonkFist();
        } else {
            static std::atomic<BOOL> s_bUnusableReported{FALSE};
            if (!s_bUnusableReported.exchange(TRUE))
                SnReport(__LINE__, __FILE__, "a creature's fist has no ability to use; it is worn as it is");
        }
        // The ability asked for may be one the fist lacks, so both records go back to ability 0
        // before it is worn.
        m_equipment.m_selectedWeaponAbility = 0;
        m_aSelectedWeaponCopy[1] = 0;
        EquipItemAt(Slots::SLOT_FIST, FALSE);
    }

    // The peers know a creature once it has entered an area; one still being made (a character
    // on the multiplayer screen) exists on this machine only, and the peers would refuse news
    // of it.
    const BOOL bKnownToPeers = m_pArea != nullptr;
    if (WeaponsSessionOpen() && IsLocallyControlled() && bKnownToPeers)
        QueueWeaponMessage(new CMessageSetInventory(m_id, m_id));
    // Queued with or without an open session. The last argument keeps it on this machine while the
    // creature has no area.
    if (IsActive())
        QueueWeaponMessage(new CMessageSetAttackSequence((SHORT)GetIdleSequence(), m_id, m_id), !bKnownToPeers);
}

// Compares the highest possible damage of the melee abilities in all weapon-set slots and switches
// to the set holding the best. SetWeaponSet then decides which hand of that set is selected. The
// object argument is not used.
SHORT CGameSprite::SelectBestWeapon(CGameObject*)
{
    CItem** aItems = m_equipment.m_items;
    if (aItems[Slots::SLOT_MISC_LAST] != nullptr)
        return ACTION_STATUS_FAILED; // a magically created weapon stays in hand
    int nBestSlot = -1;
    // Starting from 0 with >= below lets a weapon with a maximum of exactly 0 be chosen, while one
    // with a negative maximum is passed over.
    SHORT nBest = 0;
    for (int nSlot = Slots::SLOT_WEAPON; nSlot < CGAMESPRITEEQUIPMENT_SLOTS; ++nSlot) {
        CItem* pItem = aItems[nSlot];
        if (pItem == nullptr || !pItem->Demand())
            continue;
        const LONG nAbilities = pItem->GetAbilityCount();
        for (LONG n = 0; n < nAbilities; ++n) {
            const BYTE* pAbility = pItem->GetAbility((int)n);
            if (pAbility == nullptr || pAbility[0] != WEAPONS_ABILITY_MELEE)
                continue;
            const SHORT nMaximum = DiceMaximum(pAbility);
            // Two six-sided dice with a bonus of 1 reach 13 and beat a twelve-sided die with 12.
            // With 13 in two slots, the higher slot is kept.
            if (nMaximum >= nBest) { // the later of equals wins
                nBest = nMaximum;
                nBestSlot = nSlot;
            }
        }
        pItem->Release();
    }
    if (nBestSlot < 0)
        SelectWeapon(Slots::SLOT_FIST, 0, TRUE, TRUE);
    else
        SetWeaponSet((BYTE)((nBestSlot - Slots::SLOT_WEAPON) / 2));
    COrvGame* pGame = Game();
    // The button bar is refreshed just for the creature leading the group. The count is checked
    // first so that GetLeader is not asked of an empty group.
    if (pGame != nullptr && GetAIType().m_nEnemyAlly == WEAPONS_ALLEGIANCE_PC && pGame->GetGroup()->GetCount() > 0 &&
        pGame->GetGroup()->GetLeader() == m_id)
        pGame->m_cButtonArray.RefreshState();
    return ACTION_STATUS_COMPLETED;
}

// Switches to a set that can shoot or throw, and to the best melee weapon when there is none. That
// fallback also reports COMPLETED, so the result does not tell whether a ranged weapon is in hand;
// FAILED comes back for a magically created weapon alone.
SHORT CGameSprite::SelectRangedWeapon(CGameObject*)
{
    CItem** aItems = m_equipment.m_items;
    if (aItems[Slots::SLOT_MISC_LAST] != nullptr)
        return ACTION_STATUS_FAILED;
    COrvGame* pGame = Game();
    // A party member already using a ranged ability keeps it, so its choice of weapon is not
    // overridden. Other creatures go through the search every time.
    if (pGame != nullptr && pGame->GetPartySlot(m_id) != -1) {
        CItem* pSelected = aItems[m_equipment.m_selectedWeapon % CGAMESPRITEEQUIPMENT_SLOTS];
        if (pSelected != nullptr && pSelected->Demand()) {
            const BYTE* pAbility = pSelected->GetAbility(m_equipment.m_selectedWeaponAbility);
            const BOOL bRanged = pAbility != nullptr && pAbility[0] == WEAPONS_ABILITY_RANGED;
            pSelected->Release();
            if (bRanged)
                return ACTION_STATUS_COMPLETED;
        }
    }
    // A ranged first ability whose launcher is at hand: the ammunition first, then thrown weapons.
    auto shootable = [&](int nSlot, int& nLauncherSlot) -> BOOL {
        CItem* pItem = aItems[nSlot];
        // Cleared on each call so that a launcher found for an earlier slot is not taken for this
        // one's.
        nLauncherSlot = 0;
        if (pItem == nullptr || !pItem->Demand())
            return FALSE;
        const BYTE* pAbility = pItem->GetAbility(0);
        const BOOL bShootable = pAbility != nullptr && pAbility[0] == WEAPONS_ABILITY_RANGED && HasLauncher(pAbility, nullptr);
        if (bShootable)
            GetLauncher(pAbility, nLauncherSlot);
        pItem->Release();
        return bShootable;
    };
    int nLauncherSlot = 0;
    for (int nSlot = Slots::SLOT_AMMO; nSlot < Slots::SLOT_MISC; ++nSlot)
        if (shootable(nSlot, nLauncherSlot)) {
            // The set is chosen by where the launcher is: offset 4 gives set 2. The ammunition
            // found here only proves that the launcher can shoot, because SetWeaponSet picks the
            // stack itself, the remembered one before the fullest.
            if (IsWeaponSetSlot(nLauncherSlot))
                SetWeaponSet((BYTE)((nLauncherSlot - Slots::SLOT_WEAPON) / 2));
            return ACTION_STATUS_COMPLETED;
        }
    for (int nSlot = Slots::SLOT_WEAPON; nSlot < CGAMESPRITEEQUIPMENT_SLOTS; ++nSlot)
        if (shootable(nSlot, nLauncherSlot)) {
            // Here the weapon's own slot names the set, since a thrown weapon lies in one of the
            // hands.
            SetWeaponSet((BYTE)((nSlot - Slots::SLOT_WEAPON) / 2));
            return ACTION_STATUS_COMPLETED;
        }
    SelectBestWeapon(nullptr);
    return ACTION_STATUS_COMPLETED;
}

// Selects the fullest stack that this launcher shoots and ties the launcher's quick button to it.
// With no such stack and bFallBack not 1, it returns FAILED with nothing changed, and SetWeaponSet
// relies on that to put the fist in instead.
SHORT CGameSprite::SelectAmmunition(CItem* pLauncher, BOOL bFallBack)
{
    CItem** aItems = m_equipment.m_items;
    int nChosen = -1;
    // Below zero so that a stack with a count of 0 can still be chosen when there is no other.
    LONG nMost = -1;
    for (int nSlot = Slots::SLOT_AMMO; pLauncher != nullptr && nSlot < Slots::SLOT_MISC; ++nSlot) {
        CItem* pItem = aItems[nSlot];
        if (pItem == nullptr || !pItem->Demand())
            continue;
        const BYTE* pAbility = pItem->GetAbility(0);
        int nLauncherSlot = 0;
        // GetLauncher must return this very item, so ammunition that would pair with another
        // launcher is left out. Among stacks of 20, 40 and 40, the first with 40 is taken.
        if (pAbility != nullptr && pAbility[0] == WEAPONS_ABILITY_RANGED && GetLauncher(pAbility, nLauncherSlot) == pLauncher &&
            (LONG)pItem->GetUsageCount(0) > nMost) { // the earlier of equal stacks stays
            nMost = pItem->GetUsageCount(0);
            nChosen = nSlot;
        }
        pItem->Release();
    }
    if (nChosen < 0) {
        if (bFallBack != 1)
            return ACTION_STATUS_FAILED;
        // This can lead back here through SetWeaponSet, but that passes FALSE for bFallBack, so
        // the calls cannot go round in a circle.
        SelectBestWeapon(nullptr);
        return ACTION_STATUS_COMPLETED;
    }
    SelectWeapon(nChosen, 0, TRUE, TRUE);
    // The hand holding the launcher gives the button number, as buttons and weapon-set slots run
    // in the same order.
    for (int nSlot = Slots::SLOT_WEAPON; nSlot < CGAMESPRITEEQUIPMENT_SLOTS; ++nSlot) {
        if (aItems[nSlot] != pLauncher)
            continue;
        const int nButton = nSlot - Slots::SLOT_WEAPON;
        std::vector<CQuickButtonData> aButtons = GetItemAbilityButtons(nChosen, 1, 0);
        if (!aButtons.empty()) {
            m_quickWeapons[nButton] = aButtons.front();
            const int nShown = aButtons.front().m_abilityId.m_nItemSlot;
            // SetWeaponSet and BuildQuickWeaponButtons read this byte as the remembered
            // ammunition, so the stack chosen now is chosen again when the set is next switched
            // to. Zero stands for none.
            m_quickButtonBytes[nButton] = WeaponsIsAmmunitionSlot(nShown) ? (BYTE)nShown : 0;
        }
        break;
    }
    return ACTION_STATUS_COMPLETED;
}

// Tells whether the selected weapon and, beside a main hand, the off hand may come off. It is not
// a pure query: the item that prevents it gets its ITEM_OWN_IDENTIFIED bit set. With bSkipSelected
// the off hand alone is checked.
BOOL CGameSprite::CanUnequipWeapon(BOOL bSkipSelected)
{
    CItem** aItems = m_equipment.m_items;
    const int nSelected = m_equipment.m_selectedWeapon % CGAMESPRITEEQUIPMENT_SLOTS;
    if (!bSkipSelected && aItems[nSelected] != nullptr && (aItems[nSelected]->GetItemFlags() & ITEM_FLAG_FIXED) != 0) {
        aItems[nSelected]->m_flags |= ITEM_OWN_IDENTIFIED;
        return FALSE;
    }
    // An even offset means a main hand is selected, and its off hand is the next slot. With
    // ammunition, the fist or an off hand selected, there is no second item to check.
    if (IsWeaponSetSlot(nSelected) && (nSelected - Slots::SLOT_WEAPON) % 2 == 0) {
        CItem* pOffHand = aItems[nSelected + 1];
        if (pOffHand != nullptr && (pOffHand->GetItemFlags() & ITEM_FLAG_FIXED) != 0) {
            pOffHand->m_flags |= ITEM_OWN_IDENTIFIED;
            return FALSE;
        }
    }
    return TRUE;
}

SHORT CGameSprite::EquipItemByName()
{
    const SHORT nSlot = FindItemSlot(CResRef(m_curAction.m_sParam1), 0, FALSE);
    if (nSlot < 0 || nSlot >= CGAMESPRITEEQUIPMENT_SLOTS || m_equipment.m_items[nSlot] == nullptr)
        return ACTION_STATUS_FAILED;
    // A nonzero number in the action puts the named item on and zero takes it off. The item is
    // called directly, without going through SelectWeapon.
    if (m_curAction.m_nParam1 != 0)
        m_equipment.m_items[nSlot]->Equip(this, nSlot, FALSE);
    else
        m_equipment.m_items[nSlot]->Unequip(this, nSlot, TRUE, FALSE);
    return ACTION_STATUS_COMPLETED;
}

// Having no pile to drop on is a failure, but an empty slot, the fist or an item that may not be
// dropped counts as completed with nothing done.
SHORT CGameSprite::DropItemFromSlot(SHORT nSlot)
{
    if (nSlot < 0 || nSlot >= CGAMESPRITEEQUIPMENT_SLOTS)
        return ACTION_STATUS_FAILED;
    CHeldPile pile(Game(), m_id);
    CGameContainer* pPile = pile.Get();
    if (pPile == nullptr)
        return ACTION_STATUS_FAILED;
    // A reference to the slot itself, so that the item can be put back in the same place if the
    // pile refuses it.
    CItem*& pSlot = m_equipment.m_items[nSlot];
    CItem* pItem = pSlot;
    if (nSlot == Slots::SLOT_FIST || pItem == nullptr || (pItem->GetItemFlags() & ITEM_FLAG_DROPPABLE) == 0)
        return ACTION_STATUS_COMPLETED;
    BOOL bLauncher = FALSE;
    if (pItem->Demand()) {
        const BYTE* pFirst = pItem->GetAbility(0);
        bLauncher = pFirst != nullptr && pFirst[0] == WEAPONS_ABILITY_LAUNCHER;
        pItem->Release();
    }
    const int nSelected = m_equipment.m_selectedWeapon;
    if (nSlot == nSelected || (WeaponsIsAmmunitionSlot(nSelected) && bLauncher))
        // Selecting the fist takes the weapon, or the ammunition with this launcher, off.
        SelectWeapon(Slots::SLOT_FIST, 0, FALSE, TRUE);
    else
        UnequipSlot(nSlot);
    // The creature's demands on the item end before it changes hands. The slot is emptied ahead of
    // the transfer too, so that creature and pile do not both hold it.
    pItem->ReleaseAll();
    pSlot = nullptr;
    if (!pPile->SendAddItem(pItem, 1, PILE_LIMIT))
        pSlot = pItem; // a full pile leaves the item where it was, taken off
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::GiveItem(CGameObject* pTarget)
{
    if (pTarget == nullptr)
        return ACTION_STATUS_FAILED;
    const CResRef item(m_curAction.m_sParam1);
    const SHORT nSlot = FindItemSlot(item, 0, FALSE);
    CItem* pItem = nullptr;
    if (nSlot == Slots::SLOT_FIST)
        return ACTION_STATUS_FAILED; // the natural weapon is no one's to give
    // The item is taken off while its slot still holds it and the slot is cleared afterwards. A
    // name not found in the slots is looked for in the creature's bags instead.
    if (nSlot >= 0 && nSlot < CGAMESPRITEEQUIPMENT_SLOTS) {
        pItem = m_equipment.m_items[nSlot];
        UnequipSlot(nSlot);
        m_equipment.m_items[nSlot] = nullptr;
    } else {
        pItem = TakeItemFromBags(item);
    }
    if (pItem == nullptr)
        return ACTION_STATUS_FAILED;
    COrvGame* pGame = Game();
    if (pTarget->GetObjectType() == TYPE_SPRITE) {
        if (pGame != nullptr && pGame->GetPartySlot(pTarget->GetId()) != -1)
            pGame->ShowFeedback(WEAPONS_FEEDBACK_ITEM_GIVEN, 0, TRUE);
        // The message is built from the item itself, so this must come before the item is handed
        // on or deleted below.
        QueueWeaponMessage(new CMessageGiveItem(*pItem, pTarget->GetId(), m_id));
    }
    // The item is out of its slot by now and nothing else here holds it, so the game takes it
    // over, or it is deleted when there is no game.
    if (pGame != nullptr)
        pGame->AddPendingItem(pItem);
    else
        delete pItem;
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::GivePartyAllItems(CGameObject*)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return ACTION_STATUS_FAILED;
    CGameObjectArray& objects = pGame->GetObjectArray();
    for (int nSlot = 0; nSlot < CGAMESPRITEEQUIPMENT_SLOTS; ++nSlot) {
        CItem* pItem = m_equipment.m_items[nSlot];
        if (nSlot == Slots::SLOT_FIST || pItem == nullptr || (pItem->GetItemFlags() & ITEM_FLAG_DROPPABLE) == 0)
            continue;
        UnequipSlot(nSlot);
        m_equipment.m_items[nSlot] = nullptr;
        // The first member with a free pack slot, from the last; with none, the first one
        // reached, whose message drops the item at its feet.
        LONG nReceiver = -1;
        // With six characters the search runs from index 5 down to 0. If 5 and 4 are full and 3
        // has room, 3 receives the item; if all are full, it goes to 5.
        for (int n = (int)pGame->m_nCharacters - 1; n >= 0; --n) {
            const LONG nMember = pGame->m_aCharacterIds[n];
            CGameObject* pObject = nullptr;
            if (nMember == m_id || nMember == -1 ||
                objects.GetShareWaiting(nMember, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
                continue;
            // The member's slots are examined while the share lock is held, so this comes before
            // FreeShare.
            const BOOL bRoom = pObject->GetObjectType() == TYPE_SPRITE &&
                               static_cast<CGameSprite*>(pObject)->FindEmptySlot(FIRST_PACK_SLOT, LAST_PACK_SLOT) >= 0;
            objects.FreeShare(nMember, CGameObjectArray::THREAD_ASYNCH, -1);
            if (nReceiver == -1 && pObject->GetObjectType() == TYPE_SPRITE)
                nReceiver = nMember;
            if (bRoom) {
                nReceiver = nMember;
                break;
            }
        }
        if (nReceiver != -1) {
            QueueWeaponMessage(new CMessageGiveItem(*pItem, nReceiver, m_id));
            pGame->AddPendingItem(pItem);
        } else if (DropItem(pItem) == -1) {
            pGame->AddPendingItem(pItem); // nobody to take it and no ground to lie on
        }
    }
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::DropAllItems(const CString& sExcept, BYTE nFlag)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || m_pArea == nullptr)
        return ACTION_STATUS_FAILED;
    const CResRef except(sExcept);
    CHeldPile pile(pGame, m_id);
    for (int nSlot = 0; nSlot < CGAMESPRITEEQUIPMENT_SLOTS; ++nSlot) {
        CItem* pItem = m_equipment.m_items[nSlot];
        if (nSlot == Slots::SLOT_FIST || pItem == nullptr)
            continue;
        const DWORD dwFlags = pItem->GetItemFlags();
        // With nFlag set, an item needs both bits: flags 0x5 are dropped, while 0x4 or 0x1 alone
        // are taken off and stay in their slot. With nFlag 0, flags 0x4 are enough, and what may
        // not be dropped is not even taken off.
        if ((dwFlags & ITEM_FLAG_DROPPABLE) == 0 || (nFlag != 0 && (dwFlags & ITEM_FLAG_KEPT) == 0)) {
            if (nFlag != 0)
                UnequipSlot(nSlot);
            continue;
        }
        // Asked for at the first item that may be dropped, ahead of the test for the excepted one.
        // The lock is then kept for the remaining items and the gold.
        CGameContainer* pPile = pile.Get();
        if (pPile == nullptr)
            return ACTION_STATUS_FAILED;
        if (!sExcept.IsEmpty() && pItem->GetResRef() == except)
            continue;
        UnequipSlot(nSlot);
        m_equipment.m_items[nSlot] = nullptr;
        pItem->ReleaseAll();
        if (!pPile->SendAddItem(pItem, 1, PILE_LIMIT))
            m_equipment.m_items[nSlot] = pItem; // a full pile leaves it with the creature
    }
    // The selected weapon may just have been dropped, so the selection must not keep pointing at
    // its slot. Passing FALSE for bRefuseIfFixed keeps a fixed weapon from blocking the change.
    SelectWeapon(Slots::SLOT_FIST, 0, FALSE, TRUE);

    // A gold item holds at most 65535: more gold goes as several.
    while (m_nGold != 0) {
        CGameContainer* pPile = pile.Get();
        if (pPile == nullptr)
            return ACTION_STATUS_FAILED;
        // 150000 gold becomes items of 65535, 65535 and 18930. The limit also means that the cast
        // to WORD below loses nothing.
        const DWORD nCount = std::min<DWORD>(m_nGold, GOLD_ITEM_LIMIT);
        CItemRecord record;
        record.m_resRef = CResRef(CITEM_GOLD);
        record.m_useCount1 = (WORD)nCount;
        std::unique_ptr<CItem> pGold(CItem::CItemFromRecord(&record));
        // Until the pile accepts it, the item belongs to the unique_ptr, which deletes it on a
        // refusal. The gold is subtracted after acceptance, so a refused amount is still the
        // creature's.
        if (pGold == nullptr || !pPile->SendAddItem(pGold.get(), 1, PILE_LIMIT))
            break; // the rest stays counted
        pGold.release();
        m_nGold -= nCount;
        m_nGoldBase = m_nGold;
    }

    // Skipped when no pile was ever held, as nothing can have been dropped then. Otherwise the
    // peers are told and the quick buttons are emptied, so that none still refers to an item that
    // is gone.
    if (pile.Used()) {
        if (WeaponsSessionOpen() && IsLocallyControlled())
            QueueWeaponMessage(new CMessageSetInventory(m_id, m_id));
        for (int n = 0; n < CGAMESPRITE_NUM_QUICK_WEAPONS; ++n) {
            m_quickWeapons[n] = CQuickButtonData();
            m_quickButtonBytes[n] = 0;
        }
        for (int n = 0; n < CGAMESAVECHARACTER_NUM_QUICK_ITEMS22; ++n)
            m_quickItems[n] = CQuickButtonData();
    }
    return ACTION_STATUS_COMPLETED;
}
