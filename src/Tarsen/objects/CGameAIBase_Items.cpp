// Items and gold that scripts move: items made for an object or a target, items taken from
// the party (one, all, a count, those a table lists), the party's gold taken, given and
// given by a variable, and the shared placing of an item with an object. Party gold and
// items of creatures other machines control change through game messages. A party member
// the object table refuses is found before anything moves, so the rerun of a RUNNING
// action never takes more than was asked.
#include "Tarsen/objects/CGameAIBase.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CVariable.h"
#include "Tarsen/messages/CMessageGiveItem.h"
#include "Tarsen/messages/CMessageSetQuickSlots.h"
#include "Tarsen/messages/CMessageChangePartyGold.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "sarnic/res/C2daTable.h"

namespace {

constexpr int MEMBER_FIRST_SLOT = 18; // a party member's inventory
constexpr int MEMBER_LAST_SLOT = 41;
constexpr int OTHER_FIRST_SLOT = 15;  // any other creature's
constexpr int OTHER_LAST_SLOT = 42;
constexpr int FEEDBACK_ITEM_GAINED = 3;
constexpr int FEEDBACK_ITEM_GIVEN = 4;
constexpr int CONTAINER_LIMIT = 0x7FFF;
// Upper bound for one call to RemoveItemsFromBags; in TakePartyItemAction it also caps what a
// script's count can ask for.
constexpr int BAG_ALL = 0x7FFF;
constexpr DWORD ITEM_FLAG_GIVEN = 0x2;
constexpr LONG ALL_ROWS = -1;

CMessageDispatcher& Dispatcher()
{
    return g_pTarsenSarnic->m_cMessageDispatcher;
}

// Whether an item file of that name can be had.
BOOL ItemFileExists(const CResRef& item)
{
    if (item.IsEmpty() || g_pTarsenSarnic == nullptr)
        return FALSE;
    CItem probe;
    probe.SetResRef(item, FALSE);
    // Release pairs with a Demand that succeeded, so a failed probe must not be released.
    const BOOL bFound = probe.Demand();
    if (bFound)
        probe.Release();
    return bFound;
}

// Takes the item out of the member's slot: a copy leaves with the caller, the member's own
// goes by message on every machine.
CItem* TakeFromSlot(CGameSprite* pMember, int nSlot, LONG nActorId)
{
    // The copy is made before the message is queued, while the slot still holds the item. The slot
    // goes on showing that item until the message is handled, so a caller must move on to later
    // slots and not search from the start again.
    CItem* pCopy = new CItem(*pMember->GetEquipment()->m_items[nSlot]);
    Dispatcher().QueueMessage(new CMessageSetQuickSlots((SHORT)nSlot, pMember->GetId(), nActorId), FALSE);
    for (int nAbility = 0; nAbility < 3; ++nAbility)
        pMember->UpdateQuickSpell(nSlot, nAbility);
    return pCopy;
}

// Every party member held shared, in party order: FALSE, holding none, when one cannot be
// had (the action runs again next tick).
class CPartyHold {
public:
    explicit CPartyHold(COrvGame* pGame) : m_pGame(pGame) {}
    // Frees the shares on every way out of the action, including the early returns in the middle
    // of a search.
    ~CPartyHold()
    {
        for (LONG nId : m_aHeld)
            m_pGame->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    // A copied holder would free the same shares a second time, so copying is ruled out.
    CPartyHold(const CPartyHold&) = delete;
    CPartyHold& operator=(const CPartyHold&) = delete;

    BOOL TakeAll()
    {
        for (int nSlot = 0; nSlot < m_pGame->m_nCharacters && nSlot < CORVGAME_MAXCHARACTERS; ++nSlot) {
            const LONG nId = m_pGame->m_aCharacterIds[nSlot];
            CGameObject* pObject = nullptr;
            // On a refusal the shares already taken stay listed and are freed by the destructor,
            // which runs when the caller returns RUNNING.
            if (m_pGame->GetObjectArray().GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
                CGameObjectArray::SUCCESS)
                return FALSE;
            // The id is recorded before the object's type is looked at, so that a member that is
            // no creature is freed too. Both lists grow together and keep the same order.
            m_aHeld.push_back(nId);
            m_apMembers.push_back(pObject->GetObjectType() == CGameObject::TYPE_SPRITE
                                      ? static_cast<CGameSprite*>(pObject)
                                      : nullptr);
        }
        return TRUE;
    }
    // Creatures only; null for a member that is none.
    const std::vector<CGameSprite*>& Members() const { return m_apMembers; }

private:
    COrvGame* m_pGame;
    std::vector<LONG> m_aHeld;
    std::vector<CGameSprite*> m_apMembers;
};

// The first stack count of an item that stacks, 1 for one that does not.
WORD StackCount(CItem& item)
{
    // The first usage count means a stack size for stacking items alone; for others it may hold
    // some other number and must not be read as a quantity.
    return item.GetMaxStackAmount() > 1 ? item.GetUsageCount(0) : (WORD)1;
}

} // namespace

// Places nCount items and answers TRUE if every one found room. The original goes last because
// GiveOneItem may delete or hand on what it gets, and the copies are made from it: with nCount 3,
// two copies are placed and then pItem. A count of 0 still places one.
BOOL CGameAIBase::GiveItem(CItem* pItem, BOOL bAlreadyHeld, BOOL bDropIfNoRoom, DWORD nCount, BOOL bFeedback)
{
    // No item counts as success, since nothing was left without a place.
    if (pItem == nullptr)
        return TRUE;
    // Copies one at a time: a count from a script can be 0x7FFF.
    BOOL bAll = TRUE;
    for (DWORD n = 1; n < nCount; ++n) {
        CItem* pCopy = new CItem(*pItem);
        if (!GiveOneItem(pCopy, bAlreadyHeld, bDropIfNoRoom, TRUE)) {
            bAll = FALSE;
            // With bDropIfNoRoom FALSE a refused item is not deleted by GiveOneItem. The copies
            // belong to this loop and are deleted here, while a refused original is left to the
            // caller.
            if (!bDropIfNoRoom)
                delete pCopy;
        }
    }
    return GiveOneItem(pItem, bAlreadyHeld, bDropIfNoRoom, bFeedback) && bAll;
}

BOOL CGameAIBase::GiveOneItem(CItem* pItem, BOOL bAlreadyHeld, BOOL bDropIfNoRoom, BOOL bFeedback)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return FALSE;
    pItem->m_flags |= ITEM_FLAG_GIVEN;
    // A familiar keeps nothing itself: the item goes by message to the active leader, and the
    // object passed in is deleted here.
    if (pGame->IsFamiliar(m_id)) {
        Dispatcher().QueueMessage(new CMessageGiveItem(*pItem, pGame->GetActiveLeader(), m_id), FALSE);
        delete pItem;
        return TRUE;
    }
    const BYTE nType = GetObjectType();
    if (nType == TYPE_CONTAINER) {
        if (static_cast<CGameContainer*>(this)->SendAddItem(pItem, 1, CONTAINER_LIMIT))
            return TRUE;
        if (bDropIfNoRoom)
            delete pItem;
        return FALSE;
    }
    if (nType != TYPE_SPRITE) {
        if (bDropIfNoRoom)
            delete pItem;
        return FALSE;
    }
    CGameSprite* pSprite = static_cast<CGameSprite*>(this);
    const BOOL bMember = pGame->GetPartySlot(m_id) >= 0;
    if (!bMember && bFeedback)
        pGame->ShowFeedback(FEEDBACK_ITEM_GIVEN, 0, FALSE);
    const int nSlot = bMember ? pSprite->FindEmptySlot(MEMBER_FIRST_SLOT, MEMBER_LAST_SLOT)
                              : pSprite->FindEmptySlot(OTHER_LAST_SLOT, OTHER_FIRST_SLOT);
    if (nSlot < 0) {
        // When no pile can be had DropItem answers -1 with the item untouched, so it is deleted
        // here. The result is FALSE even after a successful drop: it tells whether the object
        // itself took the item.
        if (bDropIfNoRoom && DropItem(pItem) == -1)
            delete pItem;
        return FALSE;
    }
    CGameObject* pHeld = nullptr;
    // bAlreadyHeld spares a second exclusive hold on this object. bHold remembers whether one was
    // obtained here, so that just such a hold is freed below.
    const BOOL bHold = !bAlreadyHeld && pGame->GetObjectArray().GetDenyWaiting(m_id, CGameObjectArray::THREAD_ASYNCH,
                                                                              &pHeld) == CGameObjectArray::SUCCESS;
    // The message is built from *pItem before PlaceItem receives the pointer. A creature
    // controlled by another machine gets both the message and the local placing.
    if (!IsLocallyControlled())
        Dispatcher().QueueMessage(new CMessageGiveItem(*pItem, m_id, m_id), FALSE);
    pSprite->PlaceItem(pItem, nSlot);
    if (bHold)
        pGame->GetObjectArray().FreeDeny(m_id, CGameObjectArray::THREAD_ASYNCH, -1);
    return TRUE;
}

// Puts the item on the ground pile for this object, under an exclusive hold on the pile. An early
// -1 means no pile was had and the item is still the caller's; once the pile is held, the item
// must not be touched by the caller again.
LONG CGameAIBase::DropItem(CItem* pItem)
{
    COrvGame* pGame = Game();
    const LONG nPileId = pGame != nullptr ? pGame->GetGroundPile(m_id) : -1;
    CGameObject* pPile = nullptr;
    if (nPileId == -1 || pGame->GetObjectArray().GetDenyWaiting(nPileId, CGameObjectArray::THREAD_ASYNCH, &pPile) !=
                             CGameObjectArray::SUCCESS)
        return -1;
    // A pile that refuses the item ends its life here, so the caller has nothing left to free.
    if (!static_cast<CGameContainer*>(pPile)->SendAddItem(pItem, 1, CONTAINER_LIMIT))
        delete pItem;
    return pGame->GetObjectArray().FreeDeny(nPileId, CGameObjectArray::THREAD_ASYNCH, -1);
}

SHORT CGameAIBase::CreateItemAction()
{
    COrvGame* pGame = Game();
    const CResRef itemName = m_curAction.m_sParam1;
    // The file is looked up before anything is built, so a mistyped name in a script fails without
    // making an item.
    if (pGame == nullptr || !ItemFileExists(itemName))
        return ACTION_STATUS_FAILED;
    CItem* pItem = new CItem(itemName, (WORD)m_curAction.m_nParam1, (WORD)m_curAction.m_nParam2,
                             (WORD)m_curAction.m_nParam3, 0, 0);
    const BYTE nType = GetObjectType();
    const BOOL bMember = pGame->GetPartySlot(m_id) >= 0;
    if (nType == TYPE_CONTAINER && !bMember) {
        if (!static_cast<CGameContainer*>(this)->SendAddItem(pItem, 1, CONTAINER_LIMIT)) {
            delete pItem;
            return ACTION_STATUS_FAILED;
        }
        return ACTION_STATUS_COMPLETED;
    }
    if (nType == TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(this);
        const int nSlot = bMember ? pSprite->FindEmptySlot(MEMBER_FIRST_SLOT, MEMBER_LAST_SLOT)
                                  : pSprite->FindEmptySlot(OTHER_FIRST_SLOT, OTHER_LAST_SLOT);
        if (nSlot >= 0) {
            pSprite->PlaceItem(pItem, nSlot);
            return ACTION_STATUS_COMPLETED;
        }
        // A full creature drops it, and the action still tells that it found no room.
        if (DropItem(pItem) == -1)
            delete pItem;
        return ACTION_STATUS_FAILED;
    }
    // Objects that are neither creature nor container, with nothing to carry items in, put it on
    // the ground. For them that is the normal outcome and completes the action, unlike the drop by
    // a full creature above.
    if (DropItem(pItem) == -1) {
        delete pItem;
        return ACTION_STATUS_FAILED;
    }
    return ACTION_STATUS_COMPLETED;
}

// One search serves several actions. The near form skips distant members, the count form works
// nWanted down to zero, the "all" form does not stop early, and any other id ends at the first
// item found. Equipment is searched before bags, member by member in party order.
SHORT CGameAIBase::TakePartyItemAction()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return ACTION_STATUS_FAILED;
    const SHORT nId = m_curAction.m_nActionId;
    const CResRef itemName = m_curAction.m_sParam1;
    LONG nWanted = nId == ACTION_TAKE_PARTY_ITEM_COUNT ? m_curAction.m_nParam1 : 1;
    const BOOL bEvery = nId == ACTION_TAKE_PARTY_ITEM_ALL;
    const BOOL bCounted = nId == ACTION_TAKE_PARTY_ITEM_COUNT;
    CPartyHold party(pGame);
    if (!party.TakeAll())
        return ACTION_STATUS_RUNNING;
    BOOL bTaken = FALSE;
    for (CGameSprite* pMember : party.Members()) {
        if (pMember == nullptr)
            continue;
        if (nId == ACTION_TAKE_PARTY_ITEM_NEAR) {
            if (pMember->GetArea() != m_pArea)
                continue;
            // Distance is measured in cells of 16 by 12 units, and the first parameter is the
            // squared limit. A member 160 to the right and 120 below is 10 and 10 cells away,
            // which makes 200: a parameter of 200 accepts it, 199 does not. The 64-bit type keeps
            // the squares from overflowing.
            const int64_t dx = pMember->m_pos.x / 16 - m_pos.x / 16;
            const int64_t dy = pMember->m_pos.y / 12 - m_pos.y / 12;
            if (dx * dx + dy * dy > (int64_t)m_curAction.m_nParam1)
                continue;
        }
        BOOL bFoundInSlots = FALSE;
        for (int nSlot = pMember->FindItemSlot(itemName, 0, FALSE); nSlot >= 0;) {
            bFoundInSlots = TRUE;
            CItem* pCopy = TakeFromSlot(pMember, nSlot, m_id);
            if (bCounted) {
                const WORD nStack = StackCount(*pCopy);
                // With 5 wanted, a stack of 3 goes whole and leaves 2 to find. A following stack
                // of 10 is split: 8 return to the member and 2 move on. An item that does not
                // stack counts as 1.
                if (pCopy->GetMaxStackAmount() <= 1 || nStack <= nWanted) {
                    nWanted -= nStack;
                } else {
                    // The member keeps the rest of the stack.
                    CItem rest(*pCopy);
                    rest.SetUsageCount(0, (WORD)(nStack - nWanted));
                    // The message from TakeFromSlot removes the whole stack, so the remainder has
                    // to be given back as an item of its own.
                    Dispatcher().QueueMessage(new CMessageGiveItem(rest, pMember->GetId(), m_id), FALSE);
                    pCopy->SetUsageCount(0, (WORD)nWanted);
                    nWanted = 0;
                }
            }
            bTaken = TRUE;
            // Placed, dropped or gone: the member has given it either way.
            GiveItem(pCopy, FALSE, TRUE, 1, TRUE);
            // The "all" form goes on regardless, the count form goes on while something is still
            // wanted, and the other forms finish with this item.
            if (!bEvery && (!bCounted || nWanted < 1))
                return ACTION_STATUS_COMPLETED;
            // The slot is emptied by message: the next occurrence follows this one.
            int nNext = -1;
            for (int nLater = nSlot + 1; nLater < CGAMESPRITEEQUIPMENT_SLOTS && nNext < 0; ++nLater) {
                const CItem* pLater = pMember->GetEquipment()->m_items[nLater];
                if (pLater != nullptr && pLater->GetResRef() == itemName)
                    nNext = nLater;
            }
            nSlot = nNext;
        }
        if (bFoundInSlots && !bEvery && !bCounted)
            continue;
        // In the count form the bags are asked for what the slots did not supply: with 5 wanted
        // and 2 found, at most 3. The clamp keeps a negative or huge script value within what the
        // call is given elsewhere.
        const int nBagged = pMember->RemoveItemsFromBags(itemName, (int)std::clamp<LONG>(nWanted, 0, BAG_ALL), -1);
        if (nBagged > 0) {
            bTaken = TRUE;
            nWanted -= nBagged;
            // The bags report a number and not the items, so a new item is built and GiveItem
            // repeats it: for 3 bagged, two copies and the item itself.
            GiveItem(new CItem(itemName, 1, 0, 0, 0, 0), FALSE, TRUE, (DWORD)nBagged, TRUE);
            if (!bEvery && (!bCounted || nWanted < 1))
                return ACTION_STATUS_COMPLETED;
        }
    }
    // Finding fewer than asked is still a success: 2 found of 5 wanted completes the action. It
    // fails when nothing at all was taken.
    return bTaken ? ACTION_STATUS_COMPLETED : ACTION_STATUS_FAILED;
}

// The party's gold is not changed here but when the message is handled. The amount is signed: a
// positive one adds, a negative one takes away.
void CGameAIBase::SendPartyGold(LONG nAmount)
{
    Dispatcher().QueueMessage(new CMessageChangePartyGold(1, 1, nAmount, m_id, m_id), FALSE);
}

// Answers how much may be passed on. A creature pays from its own purse and no more than it has;
// any other object has no purse, so the full amount is granted without being taken from anywhere.
DWORD CGameAIBase::TakeOwnGold(DWORD nAmount)
{
    if (GetObjectType() != TYPE_SPRITE)
        return nAmount;
    CGameSprite* pSprite = static_cast<CGameSprite*>(this);
    nAmount = std::min(nAmount, pSprite->m_nGold);
    pSprite->m_nGold -= nAmount;
    // The base amount has its own cap, since both fields are unsigned and would wrap below zero.
    // With 30 gold, a base of 20 and 50 asked, the result is 30 and both fields end at 0.
    pSprite->m_nGoldBase -= std::min(nAmount, pSprite->m_nGoldBase);
    return nAmount;
}

SHORT CGameAIBase::TakePartyGoldAction()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return ACTION_STATUS_FAILED;
    // Unsigned: a negative amount takes all the party has.
    const DWORD nAmount = std::min((DWORD)m_curAction.m_nParam1, pGame->m_nPartyGold);
    if (GetObjectType() == TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(this);
        pSprite->m_nGold += nAmount;
        pSprite->m_nGoldBase += nAmount;
    }
    SendPartyGold(-(LONG)nAmount);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameAIBase::GiveGoldToPartyAction()
{
    if (Game() == nullptr)
        return ACTION_STATUS_FAILED;
    DWORD nAmount = (DWORD)m_curAction.m_nParam1;
    // One action makes the actor pay and is capped by its purse; the other adds the full amount to
    // the party at nobody's cost.
    if (m_curAction.m_nActionId == ACTION_GIVE_GOLD_TO_PARTY)
        nAmount = TakeOwnGold(nAmount);
    SendPartyGold((LONG)nAmount);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameAIBase::GivePartyGoldFromVariableAction()
{
    if (Game() == nullptr)
        return ACTION_STATUS_FAILED;
    CString sScope = m_curAction.m_sParam2;
    CString sName = m_curAction.m_sParam1;
    // Scope and name are both put in upper case before the lookup, so a script's spelling in small
    // letters finds the same variable.
    sScope.MakeUpper();
    sName.MakeUpper();
    CGameVariableArray* pTable = GetScopeTable(sScope);
    const CVariable* pVariable = pTable != nullptr ? pTable->Find(sName) : nullptr;
    // An unknown scope or a variable not yet set counts as 0, and the action completes with a gold
    // message of 0. A creature can give no more than it carries, whatever the variable says.
    const DWORD nAmount = TakeOwnGold(pVariable != nullptr ? (DWORD)pVariable->m_intValue : 0);
    SendPartyGold((LONG)nAmount);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameAIBase::CreateItemOnTargetAction(CGameObject* pTarget)
{
    COrvGame* pGame = Game();
    const CResRef itemName = m_curAction.m_sParam1;
    if (pGame == nullptr || pTarget == nullptr || !ItemFileExists(itemName))
        return ACTION_STATUS_FAILED;
    // The pointer owns the item until someone takes it, so a container's refusal or a target of
    // another type frees it without a delete on each path.
    auto pItem = std::make_unique<CItem>(itemName, (WORD)m_curAction.m_nParam1, (WORD)m_curAction.m_nParam2,
                                         (WORD)m_curAction.m_nParam3, 0, 0);
    if (pTarget->GetObjectType() == TYPE_SPRITE) {
        if (pGame->GetPartySlot(pTarget->GetId()) >= 0)
            pGame->ShowFeedback(FEEDBACK_ITEM_GAINED, 0, FALSE);
        Dispatcher().QueueMessage(new CMessageGiveItem(*pItem, pTarget->GetId(), m_id), FALSE);
        // The message is built from the item first; then ownership passes to the game's pending
        // items, which is why release() comes last.
        pGame->AddPendingItem(pItem.release());
        return ACTION_STATUS_COMPLETED;
    }
    if (pTarget->GetObjectType() == TYPE_CONTAINER) {
        // Ownership is given up just when the container accepted the item. A refusal deletes it,
        // and the action completes either way.
        if (static_cast<CGameContainer*>(pTarget)->SendAddItem(pItem.get(), 1, CONTAINER_LIMIT))
            pItem.release();
        return ACTION_STATUS_COMPLETED;
    }
    return ACTION_STATUS_FAILED;
}

SHORT CGameAIBase::DestroyOwnItemAction()
{
    COrvGame* pGame = Game();
    const CResRef itemName = m_curAction.m_sParam1;
    if (pGame == nullptr)
        return ACTION_STATUS_FAILED;
    if (GetObjectType() == TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(this);
        const int nSlot = pSprite->FindItemSlot(itemName, 0, FALSE);
        if (nSlot >= 0) {
            pSprite->EquipItemInSlot(nSlot);
            // The pointer is handed to the game before the slot is cleared; the other way round it
            // would be lost. The item is not deleted on the spot.
            pGame->AddPendingItem(pSprite->GetEquipment()->m_items[nSlot]);
            pSprite->GetEquipment()->m_items[nSlot] = nullptr;
            return ACTION_STATUS_COMPLETED;
        }
        // Bags are tried when no equipment slot holds the item, and a single one is removed.
        return pSprite->RemoveItemsFromBags(itemName, 1, -1) > 0 ? ACTION_STATUS_COMPLETED : ACTION_STATUS_FAILED;
    }
    if (GetObjectType() == TYPE_CONTAINER) {
        CGameContainer* pContainer = static_cast<CGameContainer*>(this);
        for (int nSlot = 0; nSlot < pContainer->GetItemCount(); ++nSlot) {
            CItem* pItem = pContainer->GetItem(nSlot);
            if (pItem == nullptr || !(pItem->GetResRef() == itemName))
                continue;
            pContainer->SetItem(nSlot, nullptr);
            pGame->AddPendingItem(pItem);
            // Closing the gap shifts the items behind it, so the loop ends here: the index would
            // no longer fit. One item goes even if the container holds several, and a container
            // without it still completes.
            pContainer->CompressItems();
            break;
        }
        return ACTION_STATUS_COMPLETED;
    }
    return ACTION_STATUS_FAILED;
}

SHORT CGameAIBase::TakeListedPartyItemsAction()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return ACTION_STATUS_FAILED;
    C2daTable table;
    table.Load(CResRef(m_curAction.m_sParam1));
    const BOOL bLimited = m_curAction.m_nActionId == ACTION_TAKE_LISTED_PARTY_ITEMS_LIMITED;
    // The limit counts table rows that were found, not items: a row whose item three members carry
    // uses up one.
    const LONG nLimit = bLimited ? m_curAction.m_nParam1 : ALL_ROWS;
    LONG nRemaining = nLimit;
    CPartyHold party(pGame);
    if (!party.TakeAll())
        return ACTION_STATUS_RUNNING;
    for (int nRow = 0; nRow < table.GetHeight(); ++nRow) {
        // A table without columns has no cell to read, so its default value stands in for the
        // name.
        const CResRef itemName = table.GetWidth() > 0 ? table.GetAt(0, nRow) : table.GetDefault();
        BOOL bFound = FALSE;
        for (CGameSprite* pMember : party.Members()) {
            if (pMember == nullptr)
                continue;
            // The scan runs forward through all slots and does not start over, because a slot
            // taken from still shows its item until the message is handled.
            for (int nSlot = 0; nSlot < CGAMESPRITEEQUIPMENT_SLOTS; ++nSlot) {
                const CItem* pItem = pMember->GetEquipment()->m_items[nSlot];
                if (pItem == nullptr || !(pItem->GetResRef() == itemName))
                    continue;
                bFound = TRUE;
                // Here bAlreadyHeld is TRUE, so GiveOneItem takes no exclusive hold of its own
                // while the party is held.
                GiveItem(TakeFromSlot(pMember, nSlot, m_id), TRUE, TRUE, 1, TRUE);
            }
            const int nBagged = pMember->RemoveItemsFromBags(itemName, BAG_ALL, -1);
            if (nBagged > 0) {
                bFound = TRUE;
                GiveItem(new CItem(itemName, 1, 0, 0, 0, 0), TRUE, TRUE, (DWORD)nBagged, FALSE);
            }
        }
        if (bLimited && bFound) {
            // With a limit of 2, the first row found leaves 1 and the second sees 1 and ends the
            // action. A limit of 0 or below ends after the first row found.
            const LONG nBefore = nRemaining--;
            if (nBefore <= 1)
                return ACTION_STATUS_COMPLETED;
        }
    }
    // An unchanged count means no listed item was found in the party. The limited form then hands
    // over the table's default item, if that names an item that exists; an empty name is turned
    // down by ItemFileExists.
    if (bLimited && nRemaining == nLimit) {
        CString sDefault = table.GetDefault();
        sDefault.MakeUpper();
        const CResRef defaultItem = sDefault;
        if (ItemFileExists(defaultItem))
            GiveItem(new CItem(defaultItem, 1, 0, 0, 0, 0), TRUE, TRUE, 1, TRUE);
    }
    return ACTION_STATUS_COMPLETED;
}
