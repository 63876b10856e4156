// The status triggers on named variables and on the items creatures, containers
// and the party hold. Variables are named in four forms (scope and name in one
// string, in two, split at a colon, or a death count); a scope that names no
// table is false, a missing variable counts as 0 unless a trigger says
// otherwise. Only 0x40C9 changes anything: it sets its variable here and
// announces it to every machine.
#include "Tarsen/objects/CGameAIBase.h"

#include <algorithm>

#include "Tarsen/game/CGameVariableArray.h"
#include "Tarsen/game/CVariable.h"
#include "Tarsen/messages/CMessageSetVariable.h"
#include "Tarsen/objects/CGameAIBaseTriggerSteps.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/scripts/CScriptTrigger.h"

using namespace TriggerSteps;

namespace {

constexpr int SCOPE_LENGTH = 6;
constexpr int VARIABLE_NAME_LENGTH = 32;
constexpr int SLOT_LAST_INVENTORY = 23; // 0x40F0 reads slots 0 to 23
constexpr DWORD ITEM_FLAG_40 = 0x40;    // with 0x04 clear: not counted as held
constexpr DWORD ITEM_FLAG_04 = 0x04;

// Scope and name of each form, upper-cased as the form says.
void CombinedName(const CString& sText, CString& sScope, CString& sName)
{
    CString sUpper = sText;
    sUpper.MakeUpper();
    sScope = sUpper.Left(SCOPE_LENGTH);
    sName = sUpper.GetLength() > SCOPE_LENGTH ? sUpper.Mid(SCOPE_LENGTH) : CString();
}

void SplitName(const CString& sName1, const CString& sScope2, CString& sScope, CString& sName)
{
    sScope = sScope2.Left(SCOPE_LENGTH);
    sScope.MakeUpper();
    sName = sName1;
}

// Over a creature's slots 50 down to 0, every item not of the excepted name (an empty name
// excepts none): a stack by its count, a bag by fnBag, any other item by fnPlain (0 or 1).
template <class FBag, class FPlain>
LONG SumSlots(CGameSprite& sprite, const CResRef& except, FBag fnBag, FPlain fnPlain)
{
    int64_t nTotal = 0;
    for (int nSlot = CGAMESPRITEEQUIPMENT_SLOTS - 1; nSlot >= 0; --nSlot) {
        CItem* pItem = sprite.m_equipment.m_items[nSlot];
        if (pItem == nullptr || (!except.IsEmpty() && pItem->GetResRef() == except))
            continue;
        if (pItem->GetMaxStackAmount() >= 2)
            nTotal += pItem->GetUsageCount(0);
        else if (pItem->GetItemType() == CITEM_TYPE_BAG)
            nTotal += fnBag(*pItem);
        else
            nTotal += fnPlain(*pItem);
    }
    return (LONG)std::min<int64_t>(nTotal, INT32_MAX);
}

// A creature's total of 0x40B5: bags by their store's items, and the fist items and the
// items flagged as not carried count nothing.
LONG TotalItems(CGameSprite& sprite, COrvGame* pGame)
{
    return SumSlots(
        sprite, CResRef(), [pGame](CItem& bag) { return pGame->GetNumberOfItemsInBag(bag.GetResRef(), CString()); },
        [](CItem& item) {
            const CString sName = item.GetResRef().FormatResRef();
            const DWORD dwFlags = item.GetItemFlags();
            const BOOL bNotCarried = (dwFlags & ITEM_FLAG_40) != 0 && (dwFlags & ITEM_FLAG_04) == 0;
            return sName == "00FIST" || sName.Left(7) == "00MFIST" || bNotCarried ? 0 : 1;
        });
}

// A creature's count of 0x40C1-0x40C3, as it stands: the items of every other name, a bag
// by the items of the name in its store.
LONG ItemsOtherThan(CGameSprite& sprite, COrvGame* pGame, const CResRef& item)
{
    return SumSlots(
        sprite, item, [pGame, &item](CItem& bag) { return pGame->CountItemInBag(bag.GetResRef(), item, FALSE); },
        [](CItem&) { return 1; });
}

BOOL HoldsInSlotsOrBags(const CGameSprite& sprite, const CResRef& item)
{
    return sprite.FindItemSlot(item, 0, FALSE) != -1 || sprite.FindItemInBags(item, 0, FALSE) != -1;
}

} // namespace

LONG CGameAIBase::EvaluateVariableTrigger(CScriptTrigger& trigger)
{
    const SHORT nId = trigger.m_nTriggerId;
    const LONG nP1 = trigger.m_nParam1;
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return nId == 0x40C9;
    CString sScope;
    CString sName;
    if (nId == 0x400F || nId == 0x4034 || nId == 0x4035 || nId == 0x40C9) {
        CombinedName(trigger.m_sParam1, sScope, sName);
    } else if (nId == 0x4071 || nId == 0x4072 || nId == 0x4073) {
        sScope = "GLOBAL";
        sName = ("_DEAD" + trigger.m_sParam1).Left(VARIABLE_NAME_LENGTH);
    } else if (nId == 0x40A5 || nId == 0x40A6) {
        SplitScopedName(trigger.m_sParam1, sScope, sName);
    } else {
        SplitName(trigger.m_sParam1, trigger.m_sParam2, sScope, sName);
    }
    // 0x40A6 reads its second variable first; it is 0 when missing or its table
    // is absent.
    LONG nSecond = 0;
    if (nId == 0x40A6) {
        CString sScope2;
        CString sName2;
        SplitScopedName(trigger.m_sParam2, sScope2, sName2);
        CGameVariableArray* pTable2 = GetScopeTable(sScope2);
        CVariable* pSecond = pTable2 != nullptr && !sName2.IsEmpty() ? pTable2->Find(sName2) : nullptr;
        nSecond = pSecond != nullptr ? pSecond->m_intValue : 0;
    }
    CGameVariableArray* pTable = GetScopeTable(sScope);
    if (pTable == nullptr)
        return nId == 0x40C9;
    CVariable* pVariable = sName.IsEmpty() ? nullptr : pTable->Find(sName);
    const LONG nValue = pVariable != nullptr ? pVariable->m_intValue : 0;
    const DWORD nGameTime = pGame->m_worldTime.m_gameTime;
    switch (nId) {
    case 0x400F:
    case 0x4034:
    case 0x4035:
        return Compared(nValue, nP1, RowCompare(nId, 0x400F));
    case 0x4071:
    case 0x4072:
    case 0x4073:
        return Compared(nValue, nP1, RowCompare(nId, 0x4071));
    case 0x403F:
        return pVariable != nullptr && (DWORD)nValue == nGameTime;
    case 0x4040:
        return pVariable == nullptr || (DWORD)nValue < nGameTime;
    case 0x4041:
        return pVariable != nullptr && nGameTime < (DWORD)nValue;
    case 0x40A5:
        // Only mode 1 is reached: the tests of modes 2 and 3 stand behind it, as
        // scripts know them.
        if (pVariable == nullptr)
            return nP1 == 0;
        return trigger.m_nParam2 == 1 && (nValue & nP1) != 0;
    case 0x40A6:
        if (pVariable == nullptr)
            return nP1 == 0;
        return nP1 == 1 && (nValue & nSecond) != 0;
    case 0x40C9:
        if (sName.IsEmpty())
            return 1;
        if (pVariable != nullptr) {
            pVariable->m_intValue = nP1;
        } else {
            CVariable variable;
            variable.SetName(sName);
            variable.m_intValue = nP1;
            pTable->Add(&variable);
        }
        SendVariable(sScope, sName, nP1);
        return 1;
    default: // 0x40E3
        return pVariable != nullptr;
    }
}

LONG CGameAIBase::EvaluateItemTrigger(CScriptTrigger& trigger)
{
    const SHORT nId = trigger.m_nTriggerId;
    const LONG nP1 = trigger.m_nParam1;
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return 0;
    CString sItem = trigger.m_sParam1;
    sItem.MakeUpper();
    const CResRef item(sItem);
    switch (nId) {
    case 0x4042:
        return WalkParty(pGame, Unreachable::EndFalse, TRUE, [&](CGameObject* pObject) -> BOOL {
                   return pObject->GetObjectType() == TYPE_SPRITE &&
                          HoldsInSlotsOrBags(*static_cast<CGameSprite*>(pObject), item);
               }) == Walk::Stopped;
    case 0x407A:
    case 0x407B:
    case 0x407C: {
        int64_t nSum = 0;
        const Walk walk = WalkParty(pGame, Unreachable::EndFalse, TRUE, [&](CGameObject* pObject) -> BOOL {
            if (pObject->GetObjectType() == TYPE_SPRITE)
                nSum += static_cast<CGameSprite*>(pObject)->CountItems(item);
            return FALSE;
        });
        return walk != Walk::Failed && Compared(nSum, nP1, RowCompare(nId, 0x407A));
    }
    case 0x40C5: {
        LONG nIdentified = 0;
        WalkParty(pGame, Unreachable::Skip, TRUE, [&](CGameObject* pObject) -> BOOL {
            if (pObject->GetObjectType() != TYPE_SPRITE)
                return FALSE;
            CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
            SHORT nSlot = pSprite->FindItemSlot(item, 0, FALSE);
            if (nSlot == -1)
                nSlot = pSprite->FindItemInBags(item, 0, FALSE);
            if (nSlot == -1)
                return FALSE;
            const CItem* pItem = pSprite->m_equipment.m_items[nSlot];
            nIdentified = pItem != nullptr && (pItem->m_flags & CITEM_IDENTIFIED) != 0;
            return TRUE;
        });
        return nIdentified;
    }
    case 0x40C6: {
        if (m_pArea == nullptr)
            return 0;
        const LONG nRange = nP1 != 0 ? nP1 : std::max(m_pArea->m_nWidth, m_pArea->m_nHeight);
        return m_pArea->GetNearestCreatureWithDialog(m_id, item, nRange) != -1;
    }
    default:
        break;
    }
    // The rest ask about the object the selector names.
    CAIObjectType& type = trigger.m_object;
    type.Resolve(this);
    CShare share;
    if (nId == 0x4075 || nId == 0x40D6)
        share.Reset(type.GetShareObject(this, FALSE));
    else if (nId == 0x40F0)
        share.Reset(type.GetShareObjectOfType(this, TYPE_SPRITE, FALSE));
    else
        share.Reset(type.GetShareObjectOfType(this, TYPE_AIBASE, FALSE));
    if (!share)
        return nId == 0x40D6 ? -2 : 0;
    CGameSprite* pSprite = share.Sprite();
    CGameContainer* pContainer =
        share->GetObjectType() == TYPE_CONTAINER ? static_cast<CGameContainer*>(share.Get()) : nullptr;
    switch (nId) {
    case 0x4061:
        if (pSprite != nullptr)
            return HoldsInSlotsOrBags(*pSprite, item);
        return pContainer != nullptr && pContainer->GetItemIndex(item) != -1;
    case 0x4075:
        return pContainer != nullptr && pContainer->GetItemIndex(item) != -1;
    case 0x4077:
    case 0x4078:
    case 0x4079: {
        const LONG nCount = pSprite != nullptr      ? pSprite->CountItems(item)
                            : pContainer != nullptr ? pContainer->CountItems(item)
                                                    : 0;
        return Compared(nCount, nP1, RowCompare(nId, 0x4077));
    }
    case 0x407F:
        return pSprite != nullptr && pSprite->FindItemSlot(item, 0, FALSE) != -1;
    case 0x40B5:
    case 0x40B6:
    case 0x40B7: {
        const LONG nTotal = pSprite != nullptr      ? TotalItems(*pSprite, pGame)
                            : pContainer != nullptr ? pContainer->CountItemsExcept(CResRef())
                                                    : 0;
        return Compared(nTotal, nP1, RowCompare(nId, 0x40B5));
    }
    case 0x40C1:
    case 0x40C2:
    case 0x40C3: {
        // As it stands: the container's count excepts the name only for 0x40C2.
        const LONG nCount = pSprite != nullptr      ? ItemsOtherThan(*pSprite, pGame, item)
                            : pContainer != nullptr ? pContainer->CountItemsExcept(nId == 0x40C2 ? item : CResRef())
                                                    : 0;
        return Compared(nCount, nP1, RowCompare(nId, 0x40C1));
    }
    case 0x40D6: {
        if (pSprite == nullptr)
            return 0;
        const SHORT nSlot = pSprite->FindItemSlot(item, 0, FALSE);
        if (nSlot == -1)
            return 0;
        return ComparedByMode(pSprite->m_equipment.m_items[nSlot]->GetUsageCount(nP1), trigger.m_nParam2,
                              trigger.m_nParam3);
    }
    default: { // 0x40F0
        if (nP1 < 0 || nP1 > SLOT_LAST_INVENTORY)
            return 0;
        const CItem* pItem = pSprite->m_equipment.m_items[nP1];
        return pItem != nullptr ? pItem->GetResRef() == item : item.IsEmpty();
    }
    }
}
