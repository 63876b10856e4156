// The item operations a peer's request performs on one of this machine's characters: the
// slot's item is swapped with the one given, under exclusive access to the character.
#include "Tarsen/game/COrvGame.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/creatures/CGameSpriteEquipment.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"

namespace {

// Puts pItem into the slot and hands back what it held; with bTakeOnly only takes. With
// bExclusiveTest a second exclusive item is refused, its text's reference in nOutNumber.
BYTE ExchangeSlotItem(COrvGame& game, LONG nCharacterId, WORD nSlot, CItem*& pItem, LONG& nOutNumber, BOOL bTakeOnly,
                      BOOL bExclusiveTest = FALSE)
{
    nOutNumber = -1;
    if (nCharacterId == -1 || nSlot >= CGAMESPRITEEQUIPMENT_SLOTS)
        return 0;
    CGameObjectArray& objects = game.GetObjectArray();
    CGameObject* pObject = nullptr;
    if (objects.GetDenyWaiting(nCharacterId, CGameObjectArray::THREAD_ASYNCH, &pObject, CORVGAME_PARTY_WAIT_MS) !=
        CGameObjectArray::SUCCESS)
        return 0;
    BYTE nResult = 0;
    CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject);
    DWORD nRefusal = (DWORD)-1;
    if (pSprite != nullptr && bExclusiveTest && game.CheckExclusiveItem(pSprite, nSlot, pItem, nRefusal) != 0) {
        nOutNumber = (LONG)nRefusal;
        pSprite = nullptr;
    }
    if (pSprite != nullptr) {
        CItem*& pSlot = pSprite->GetEquipment()->m_items[nSlot];
        if (!bTakeOnly || pSlot != nullptr) {
            CItem* pOld = pSlot;
            pSlot = bTakeOnly ? nullptr : pItem;
            if (bTakeOnly)
                delete pItem;
            pItem = pOld;
            nOutNumber = nSlot;
            nResult = 1;
        }
    }
    objects.FreeDeny(nCharacterId, CGameObjectArray::THREAD_ASYNCH, -1);
    return nResult;
}

} // namespace

BYTE COrvGame::AddItemToCharacter(LONG nCharacterId, WORD nSlot, CItem*& pItem, LONG& nOutNumber, WORD, BOOL)
{
    return ExchangeSlotItem(*this, nCharacterId, nSlot, pItem, nOutNumber, FALSE);
}

BYTE COrvGame::TakeItemFromCharacter(SHORT nPartySlot, CItem*& pItem, WORD nSlot, LONG& nOutNumber, WORD, BOOL, BOOL)
{
    if (!IsValidCharacterSlot(nPartySlot))
        return 0;
    return ExchangeSlotItem(*this, GetCharacterId(nPartySlot), nSlot, pItem, nOutNumber, TRUE);
}

BYTE COrvGame::SwapItemSlots(SHORT nPartySlot, WORD nSlot, CItem*& pItem, LONG& nOutNumber, WORD, BOOL)
{
    if (!IsValidCharacterSlot(nPartySlot))
        return 0;
    return ExchangeSlotItem(*this, GetCharacterId(nPartySlot), nSlot, pItem, nOutNumber, FALSE, TRUE);
}
