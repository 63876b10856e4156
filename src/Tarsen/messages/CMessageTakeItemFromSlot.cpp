/*
 * Sends the order to empty one equipment slot to the creature's controller and carries it out
 * there. The frame holds the target's pair and a 16-bit slot number, which is range-checked on
 * arrival. Run moves the item to the game's pending items, queues the new equipment for the peers,
 * and then brings the quick buttons into line, all while it holds the creature.
 */
#include "Tarsen/messages/CMessageTakeItemFromSlot.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageSetInventory.h"
#include "Tarsen/screens/CScreenBase.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

namespace {
using Slots = CGameSpriteEquipment;
constexpr int FIRST_QUICK_ITEM_SLOT = 15;
} // namespace

void CMessageTakeItemFromSlot::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 2;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteU16((WORD)m_nSlot); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageTakeItemFromSlot::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_nSlot = reader.ReadS16();
    if (!EndUnmarshal(reader))
        return FALSE;
    if (m_nSlot < 0 || m_nSlot >= CGAMESPRITEEQUIPMENT_SLOTS)
        return Refuse("a slot a creature does not have");
    return TRUE;
}

void CMessageTakeItemFromSlot::Run()
{
    CGameSprite* pSprite = HoldTargetCreature();
    if (pSprite == nullptr)
        return;
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    const int nSlot = (int)m_nSlot;
    // The range is tested again because a message built on this machine has not been through
    // Unmarshal. The fist slot is not emptied.
    if (nSlot >= 0 && nSlot < CGAMESPRITEEQUIPMENT_SLOTS && nSlot != Slots::SLOT_FIST &&
        pSprite->m_equipment.m_items[nSlot] != nullptr) {
        // Read before the slot is emptied, since the choice of a new weapon below depends on it.
        const BOOL bSelected = nSlot == pSprite->m_equipment.m_selectedWeapon;
        CItem* pItem = pSprite->m_equipment.m_items[nSlot];
        // The item is unequipped while the slot still points to it; after that the slot lets go
        // and the pending list takes the pointer.
        pSprite->UnequipSlot(nSlot);
        pSprite->m_equipment.m_items[nSlot] = nullptr;
        pGame->AddPendingItem(pItem);
        if (bSelected)
            pSprite->SelectBestWeapon(nullptr);
    }
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageSetInventory(m_targetId, m_targetId), FALSE);
    CScreenBase::TellInventoryChanged(m_targetId);
    if (nSlot >= Slots::SLOT_WEAPON && nSlot < CGAMESPRITEEQUIPMENT_SLOTS) {
        // Weapon slots map to buttons by their distance from the first one, so the third weapon
        // slot clears button 2.
        pSprite->m_quickWeapons[nSlot - Slots::SLOT_WEAPON] = CQuickButtonData();
        pSprite->m_quickButtonBytes[nSlot - Slots::SLOT_WEAPON] = 0;
    } else if (nSlot >= FIRST_QUICK_ITEM_SLOT && nSlot < FIRST_QUICK_ITEM_SLOT + CGAMESAVECHARACTER_NUM_QUICK_ITEMS22) {
        pSprite->m_quickItems[nSlot - FIRST_QUICK_ITEM_SLOT] = CQuickButtonData();
    }
    // Divided toward zero: slot 42 counts as set 0.
    if ((nSlot - Slots::SLOT_WEAPON) / 2 == pSprite->m_selectedWeaponSet)
        pSprite->BuildQuickWeaponButtons();
    ReleaseTarget();
}
