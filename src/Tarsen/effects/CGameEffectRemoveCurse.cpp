/*
 * Goes through all equipment slots, takes cursed items out of use and moves them to a storage slot
 * or, when none is free, drops them. Losing the selected weapon or its launcher is only noted
 * during the walk, and a new weapon is chosen once it is over. An inventory message then goes out,
 * and the effect is spent after this one run.
 */
#include "Tarsen/effects/CGameEffectRemoveCurse.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffectCreateItem.h"
#include "Tarsen/messages/CMessageSetInventory.h"
#include "Tarsen/rules/CItem.h"

namespace {

constexpr DWORD REMOVECURSE_CURSED = 0x10;
constexpr int REMOVECURSE_LAST_WORN = 9;

BOOL IsCursedItem(CItem* pItem)
{
    // An empty slot counts as not cursed.
    return pItem != nullptr && (pItem->GetItemFlags() & REMOVECURSE_CURSED) != 0;
}

} // namespace

LONG CGameEffectRemoveCurse::ApplyEffect(CGameSprite* pSprite)
{
    m_done = TRUE;
    CItem** aItems = pSprite->m_equipment.m_items;
    const int nSelected = pSprite->m_equipment.m_selectedWeapon;
    const int nAbility = pSprite->m_equipment.m_selectedWeaponAbility;
    // Looked up before the loop, while the weapon and launcher are still in their slots; a move
    // would spoil the search.
    const int nLauncher = pSprite->FindLauncherSlot(nSelected, nAbility);
    BOOL bChooseWeapon = FALSE;
    for (int nSlot = 0; nSlot < CGAMESPRITEEQUIPMENT_SLOTS; ++nSlot) {
        if (!IsCursedItem(aItems[nSlot]))
            continue;
        // Slots 0 to 9 are handled whenever they hold a cursed item; higher slots only when they
        // are the selected weapon or its launcher. EquipItemInSlot is called while the item is
        // still in its slot.
        if (nSlot <= REMOVECURSE_LAST_WORN) {
            pSprite->EquipItemInSlot(nSlot);
        } else if (nSlot == nSelected) {
            pSprite->EquipItemInSlot(nSlot);
            pSprite->UpdateQuickSpell(nSlot, nAbility);
            bChooseWeapon = TRUE;
        } else if (nSlot == nLauncher) {
            pSprite->EquipItemInSlot(nSlot);
            bChooseWeapon = TRUE;
        }
        // One already stored stays: a full pack must not throw it to the ground.
        if (CGameEffectCreateItem::IsStorageSlot(pSprite, nSlot))
            continue;
        const int nStore = CGameEffectCreateItem::FindStorageSlot(pSprite);
        if (nStore >= 0) {
            aItems[nStore] = aItems[nSlot];
            // The old slot is cleared so that two slots never hold the same item.
            aItems[nSlot] = nullptr;
        } else if (pSprite->DropItem(aItems[nSlot]) != -1) {
            aItems[nSlot] = nullptr;
        }
        // With no pile to take it the item stays where it is, worn no longer.
    }
    // Left until every slot is done, so the choice cannot fall on a cursed weapon that the loop
    // would still move.
    if (bChooseWeapon)
        pSprite->SelectBestWeapon(nullptr);
    // Queued even when no item was cursed.
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageSetInventory(pSprite->GetId(), pSprite->GetId()),
                                                           FALSE);
    return 1;
}
