/*
 * Empties one equipment slot of a creature: the item is taken off, handed to the game's pending
 * items and removed from the slot, and then the quick buttons are refreshed.
 */
#include "Tarsen/messages/CMessageSetQuickSlots.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"

void CMessageSetQuickSlots::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE && m_nSlot >= 0 &&
        m_nSlot < CGAMESPRITEEQUIPMENT_SLOTS) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        // A reference to the slot's pointer, so that setting it to null below empties the slot
        // itself.
        CItem*& pItem = pSprite->GetEquipment()->m_items[m_nSlot];
        if (pItem != nullptr) {
            pSprite->EquipItemInSlot(m_nSlot);
            g_pTarsenSarnic->GetObjectGame()->AddPendingItem(pItem);
            pItem = nullptr;
            // Runs after the slot is emptied, once for each ability number 0 to 2.
            for (int nAbility = 0; nAbility < 3; ++nAbility)
                pSprite->UpdateQuickSpell(m_nSlot, nAbility);
        }
    }
    ReleaseTarget();
}

CString CMessageSetQuickSlots::Describe() const
{
    CString sFields;
    sFields.Format("slot %d", m_nSlot);
    return DescribeAs("CMessageSetQuickSlots", sFields);
}
