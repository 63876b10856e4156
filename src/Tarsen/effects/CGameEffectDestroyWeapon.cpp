/*
 * Takes one item out of a creature's equipment, found by slot number or by resource name, and has
 * a new weapon picked when the selected one went. Both entry points share one removal step, which
 * unequips the item, empties the slot, hands the item on and tells the peers. Whether the slot was
 * the selected one is read before that step, because unequipping can change the selection.
 */
#include "Tarsen/effects/CGameEffectDestroyWeapon.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageSetInventory.h"
#include "Tarsen/rules/CItem.h"

namespace {

// Queued only on the machine that controls the creature, and only while a session is open.
void SendInventory(CGameSprite* pSprite)
{
    if (g_pTarsenSarnic == nullptr || !g_pTarsenSarnic->cNetwork.GetSessionOpen() || !pSprite->IsLocallyControlled())
        return;
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageSetInventory(pSprite->GetId(), pSprite->GetId()),
                                                       FALSE);
}

// Out of the slot with its effects, into the game's pending items (or gone without a game).
void TakeOut(CGameSprite* pSprite, int nSlot)
{
    CItem* pItem = pSprite->m_equipment.m_items[nSlot];
    // The selected weapon comes off through the selection, which puts the fist on.
    pSprite->EquipItemInSlot(nSlot);
    // Emptied before the item is handed on or deleted, so the equipment keeps no pointer to it.
    pSprite->m_equipment.m_items[nSlot] = nullptr;
    if (COrvGame* pGame = Game())
        pGame->AddPendingItem(pItem);
    else
        delete pItem;
    SendInventory(pSprite);
}

} // namespace

BOOL CGameEffectDestroyWeapon::DestroySlotItem(CGameSprite* pSprite, int nSlot)
{
    if (nSlot < 0 || nSlot >= CGAMESPRITEEQUIPMENT_SLOTS || pSprite->m_equipment.m_items[nSlot] == nullptr)
        return FALSE;
    const BOOL bSelected = pSprite->m_equipment.m_selectedWeapon == nSlot;
    TakeOut(pSprite, nSlot);
    if (bSelected)
        pSprite->SelectBestWeapon(nullptr);
    return TRUE;
}

LONG CGameEffectDestroyWeapon::ApplyEffect(CGameSprite* pSprite)
{
    pSprite->m_bColorRangesChanged = TRUE;
    pSprite->m_bColorEffectsReset = TRUE;
    pSprite->m_bAnimationChanged = TRUE;
    m_done = TRUE;
    int nSlot = 0;
    // Stops at the first match, so a second item of the same name stays; without a match nSlot
    // ends at the slot count.
    while (nSlot < CGAMESPRITEEQUIPMENT_SLOTS &&
           (pSprite->m_equipment.m_items[nSlot] == nullptr ||
            pSprite->m_equipment.m_items[nSlot]->GetResRef() != m_resource))
        ++nSlot;
    if (nSlot == CGAMESPRITEEQUIPMENT_SLOTS)
        return 1;
    const BOOL bSelected = pSprite->m_equipment.m_selectedWeapon == nSlot;
    TakeOut(pSprite, nSlot);
    // For slots 42 to SLOT_WEAPON + 6 the weapon is chosen again even when the item was not the
    // selected one.
    if (bSelected || (nSlot >= SLOT_SUMMONED && nSlot <= CGameSpriteEquipment::SLOT_WEAPON + 6))
        pSprite->SelectBestWeapon(nullptr);
    PlaySound(CResRef("EFF_M02"), pSprite);
    return 1;
}
