#include "Tarsen/effects/CGameEffectReplaceItem.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffectCreateItem.h"
#include "Tarsen/effects/CGameEffectDestroyItem.h"
#include "Tarsen/rules/CItem.h"

namespace {

constexpr int REPLACEITEM_LAST_WORN = 8; // slots 0-8 carry a look

} // namespace

LONG CGameEffectReplaceItem::ApplyEffect(CGameSprite* pSprite)
{
    m_done = TRUE;
    // The slot is checked before anything is built, so a bad slot leaves nothing to free.
    if (m_param1 < 0 || m_param1 >= CGAMESPRITEEQUIPMENT_SLOTS)
        return 1;
    if (!CGameEffectCreateItem::IsListed(m_resource, TARSEN_RESTYPE_ITM))
        return 1;
    const int nSlot = (int)m_param1;
    CItem*& pSlot = pSprite->m_equipment.m_items[nSlot];
    if (pSlot != nullptr) {
        pSprite->EquipItemInSlot(nSlot);
        delete pSlot;
        pSlot = nullptr;
    }
    pSlot = new CItem(m_resource, 0, 0, 0, 0, 0);
    if (nSlot <= REPLACEITEM_LAST_WORN)
        pSprite->EquipItemAt(nSlot, TRUE);
    // The replacement goes when its time is up, as a created item does: the record carries the new
    // item's name, so what it removes is the item this effect put in.
    if (GetTimingMode() != CGAMEEFFECT_TIMING_PERMANENT)
        CGameEffectDestroyItem::AddDelayed(pSprite, m_resource, m_duration, m_casterLevel);
    return 1;
}
