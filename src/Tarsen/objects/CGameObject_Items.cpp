// An object's items sent to another object, for the script action that empties one into
// the other. The items travel by game messages, so every machine moves the same ones.
#include "Tarsen/objects/CGameObject.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageGiveItem.h"
#include "Tarsen/messages/CMessageSetContainerItem.h"
#include "Tarsen/messages/CMessageSetQuickSlots.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/rules/CItem.h"

namespace {

// Shown once for each item moved, and only when the target is in the party.
constexpr int OBJECTITEMS_FEEDBACK_ITEM_GAINED = 3;
constexpr DWORD OBJECTITEMS_ITEM_FLAG_MOVABLE = 0x4;

// Queues the item for the target; the item stays the caller's.
void SendItem(const CItem& item, CGameObject* pTarget, LONG nSourceId)
{
    CMessageDispatcher& dispatcher = g_pTarsenSarnic->m_cMessageDispatcher;
    // MoveAllItemsTo lets only containers and creatures through as targets, so the else branch
    // means a creature.
    if (pTarget->GetObjectType() == CGameObject::TYPE_CONTAINER)
        dispatcher.QueueMessage(new CMessageSetContainerItem(item, CMessageSetContainerItem::FIRST_FREE_SLOT, 0,
                                                             pTarget->GetId(), nSourceId),
                                FALSE);
    else
        dispatcher.QueueMessage(new CMessageGiveItem(item, pTarget->GetId(), nSourceId), FALSE);
}

} // namespace

// The result is a script action status: FAILED without a game, without a target, or when either
// end is neither container nor creature; COMPLETED otherwise, even if no item qualified.
SHORT CGameObject::MoveAllItemsTo(CGameObject* pTarget)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr || pTarget == nullptr)
        return CGameAIBase::ACTION_STATUS_FAILED;
    const BYTE nTargetType = pTarget->GetObjectType();
    if (nTargetType != TYPE_CONTAINER && nTargetType != TYPE_SPRITE)
        return CGameAIBase::ACTION_STATUS_FAILED;
    const BOOL bToMember = pGame->GetPartySlot(pTarget->GetId()) >= 0;
    if (GetObjectType() == TYPE_CONTAINER) {
        CGameContainer* pContainer = static_cast<CGameContainer*>(this);
        // The count is read once and each round takes whatever stands at position 0: with three
        // items n runs 3, 2, 1. A null there ends the loop early, still as COMPLETED.
        for (int n = pContainer->GetItemCount(); n > 0; --n) {
            CItem* pItem = pContainer->GetItem(0);
            if (pItem == nullptr)
                break;
            if (bToMember)
                pGame->ShowFeedback(OBJECTITEMS_FEEDBACK_ITEM_GAINED, 0, FALSE);
            // The message is built from the item itself, so this must come before the item leaves
            // the container.
            SendItem(*pItem, pTarget, m_id);
            pContainer->RemoveItem(0);
        }
        return CGameAIBase::ACTION_STATUS_COMPLETED;
    }
    if (GetObjectType() == TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(this);
        for (int nSlot = 0; nSlot < CGAMESPRITEEQUIPMENT_SLOTS; ++nSlot) {
            CItem* pItem = pSprite->GetEquipment()->m_items[nSlot];
            // The null test has to stand before the flags are read. The fist slot and items
            // without the movable flag stay with the creature.
            if (nSlot == CGameSpriteEquipment::SLOT_FIST || pItem == nullptr ||
                (pItem->GetItemFlags() & OBJECTITEMS_ITEM_FLAG_MOVABLE) == 0)
                continue;
            if (bToMember)
                pGame->ShowFeedback(OBJECTITEMS_FEEDBACK_ITEM_GAINED, 0, FALSE);
            // The copy does not depend on the slot, so the slot message can be queued first and
            // the item message still be built afterwards, whatever becomes of pItem.
            const CItem copy(*pItem);
            g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageSetQuickSlots((SHORT)nSlot, m_id, m_id),
                                                               FALSE);
            SendItem(copy, pTarget, m_id);
        }
        return CGameAIBase::ACTION_STATUS_COMPLETED;
    }
    return CGameAIBase::ACTION_STATUS_FAILED;
}
