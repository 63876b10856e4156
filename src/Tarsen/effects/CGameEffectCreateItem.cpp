/*
 * Puts a new item into an empty storage slot and, for a timed effect, hands its removal to a
 * delayed destroy effect. The slot range depends on whether the creature is in the party; the
 * static helpers answer the same question for other code.
 */
#include "Tarsen/effects/CGameEffectCreateItem.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffectDestroyItem.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CItem.h"

namespace {

constexpr int CREATEITEM_PARTY_FIRST = 18;
constexpr int CREATEITEM_PARTY_LAST = 41;
constexpr int CREATEITEM_OTHER_FIRST = 15;
constexpr int CREATEITEM_OTHER_LAST = 42;

// Without a game this is FALSE, so the wider range of other creatures applies.
BOOL IsStoringPartyMember(CGameSprite* pSprite)
{
    COrvGame* pGame = Game();
    return pGame != nullptr && pGame->GetPartySlot(pSprite->GetId()) >= 0;
}

} // namespace

int CGameEffectCreateItem::FindStorageSlot(CGameSprite* pSprite)
{
    if (IsStoringPartyMember(pSprite))
        return pSprite->FindEmptySlot(CREATEITEM_PARTY_FIRST, CREATEITEM_PARTY_LAST);
    return pSprite->FindEmptySlot(CREATEITEM_OTHER_FIRST, CREATEITEM_OTHER_LAST);
}

BOOL CGameEffectCreateItem::IsStorageSlot(CGameSprite* pSprite, int nSlot)
{
    if (IsStoringPartyMember(pSprite))
        return nSlot >= CREATEITEM_PARTY_FIRST && nSlot <= CREATEITEM_PARTY_LAST;
    return nSlot >= CREATEITEM_OTHER_FIRST && nSlot <= CREATEITEM_OTHER_LAST;
}

// An empty name is refused before the key table is asked.
BOOL CGameEffectCreateItem::IsListed(const CResRef& resource, WORD nType)
{
    return g_pTarsenSarnic != nullptr && !resource.IsEmpty() &&
           g_pSarnic->cDimm.m_cKeyTable.Find(resource, nType) != nullptr;
}

LONG CGameEffectCreateItem::ApplyEffect(CGameSprite* pSprite)
{
    // Set first, so each path below ends the effect after one run.
    m_done = TRUE;
    // A missing item makes nothing, and nothing is left behind to take it away again.
    if (!IsListed(m_resource, TARSEN_RESTYPE_ITM))
        return 1;
    const int nSlot = FindStorageSlot(pSprite);
    if (nSlot >= 0) {
        // Keeps the low word only: 0x10003 gives 3 uses.
        const WORD nUses = (WORD)(m_param1 & 0xFFFF);
        // FindStorageSlot returned an empty slot, so no item is overwritten.
        pSprite->m_equipment.m_items[nSlot] = new CItem(m_resource, nUses, nUses, nUses, 0, 0);
    }
    if (GetTimingMode() != CGAMEEFFECT_TIMING_PERMANENT)
        CGameEffectDestroyItem::AddDelayed(pSprite, m_resource, m_duration, m_casterLevel);
    return 1;
}
