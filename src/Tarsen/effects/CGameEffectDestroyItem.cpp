/*
 * Takes the first item matching m_resource out of the creature's equipment, hands it to the game's
 * pending items, and resets the matching quick button for a party leader. AddDelayed schedules
 * such a removal for a later tick.
 */
#include "Tarsen/effects/CGameEffectDestroyItem.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CPartyGroup.h"
#include "Tarsen/rules/CItem.h"

namespace {

constexpr WORD DESTROYITEM_OPCODE = 123;
constexpr int DESTROYITEM_QUICK_FIRST = 15;
constexpr int DESTROYITEM_QUICK_LAST = 17;
constexpr DWORD DESTROYITEM_TICKS_PER_SECOND = 15;

} // namespace

void CGameEffectDestroyItem::AddDelayed(CGameSprite* pSprite, const CResRef& item, DWORD nEndTick, DWORD nCasterLevel)
{
    ITEM_EFFECT record;
    ClearItemEffect(&record, DESTROYITEM_OPCODE);
    record.durationType = (BYTE)CGAMEEFFECT_TIMING_DELAY_PERMANENT;
    const DWORD nNow = GetGameTime();
    // Whole seconds, rounded down: 100 ticks ahead gives 6. The comparison keeps the unsigned
    // subtraction from wrapping when the end has passed.
    record.duration = nEndTick > nNow ? (nEndTick - nNow) / DESTROYITEM_TICKS_PER_SECOND : 0;
    item.CopyToResRef(record.res);
    CGameEffect* pDestroy = CreateFromItemEffect(&record, POINT{-1, -1}, -1, POINT{-1, -1});
    if (pDestroy == nullptr)
        return;
    pDestroy->m_casterLevel = nCasterLevel;
    pSprite->AddEffect(pDestroy, 1, TRUE, TRUE);
}

void CGameEffectDestroyItem::ClearQuickItem(CGameSprite* pSprite, int nButton)
{
    if (nButton < 0 || nButton >= CGAMESAVECHARACTER_NUM_QUICK_ITEMS22)
        return;
    pSprite->m_quickItems[nButton] = CQuickButtonData();
    pSprite->m_quickItems[nButton].m_nCount = -1;
    COrvGame* pGame = Game();
    if (pGame != nullptr && pGame->GetGroup()->GetLeader() == pSprite->GetId())
        pGame->m_cButtonArray.RefreshState();
}

LONG CGameEffectDestroyItem::ApplyEffect(CGameSprite* pSprite)
{
    m_done = TRUE;
    pSprite->m_forceEvaluation = TRUE;
    int nSlot = 0;
    // Empty slots are skipped and the first match ends the search, so a second copy stays.
    while (nSlot < CGAMESPRITEEQUIPMENT_SLOTS && (pSprite->m_equipment.m_items[nSlot] == nullptr ||
                                                  pSprite->m_equipment.m_items[nSlot]->GetResRef() != m_resource))
        ++nSlot;
    if (nSlot == CGAMESPRITEEQUIPMENT_SLOTS)
        return 1;
    pSprite->EquipItemInSlot(nSlot);
    CItem* pItem = pSprite->m_equipment.m_items[nSlot];
    // Emptied before the item is handed over, so the slot cannot point at an item deleted below.
    pSprite->m_equipment.m_items[nSlot] = nullptr;
    if (COrvGame* pGame = Game())
        pGame->AddPendingItem(pItem);
    else
        delete pItem;
    // Slots 15 to 17 are buttons 0 to 2: emptying slot 16 resets button 1.
    if (nSlot >= DESTROYITEM_QUICK_FIRST && nSlot <= DESTROYITEM_QUICK_LAST) {
        COrvGame* pGame = Game();
        if (pGame != nullptr && pGame->GetPartySlot(pSprite->GetId()) >= 0 &&
            pGame->GetGroup()->GetLeader() == pSprite->GetId())
            ClearQuickItem(pSprite, nSlot - DESTROYITEM_QUICK_FIRST);
    }
    return 1;
}
