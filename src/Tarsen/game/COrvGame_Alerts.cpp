// Four small services others ask of the game: whether an area is on alert (its creatures
// stand ready), whether an exclusive item may be worn beside the others, which of the two
// world maps holds an area, and whether the pointer's tooltip shows a creature's hit points.
#include "Tarsen/game/COrvGame.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/ui/COrvCursor.h"
#include "sarnic/res/C2daTable.h"

namespace {

// The string reference CheckExclusiveItem hands back together with a refusal.
constexpr DWORD ALERTS_EXCLUSIVE_REFUSED = 20685;
// Only these slots are searched for a second exclusive item; one worn in another slot does not
// count against the new one.
constexpr int ALERTS_EXCLUSIVE_SLOTS[] = {
    CGameSpriteEquipment::SLOT_RING_LEFT, CGameSpriteEquipment::SLOT_RING_RIGHT, CGameSpriteEquipment::SLOT_ARMOR,
    CGameSpriteEquipment::SLOT_CLOAK, CGameSpriteEquipment::SLOT_AMULET,
};
constexpr LONG ALERTS_FIRST_SECOND_MAP_AREA = 9000;

// Skips the first two characters of the name and reads the rest as a number: "AR9100" gives 9100,
// which is at least 9000, so the second map. A name under three characters has nothing left to
// read and counts as the first map.
BOOL IsOnSecondMap(const CResRef& area)
{
    const CString sName = area.FormatResRef();
    return sName.GetLength() >= 3 && C2daTable::ToInt(CString(sName.GetString() + 2)) >= ALERTS_FIRST_SECOND_MAP_AREA;
}

} // namespace

// Stores each loaded area's answer in m_bSaveRefused, which IsAreaAlert later reads.
void COrvGame::UpdateAreaAlerts()
{
    for (CGameArea* pArea : m_apArea) {
        if (pArea == nullptr || !pArea->m_bLoaded)
            continue;
        // CanSaveGame needs somewhere to put its reason; the reason is dropped here.
        DWORD nStrRef = 0;
        pArea->m_bSaveRefused = pArea->CanSaveGame(nStrRef) ? 0 : 1;
    }
}

// Reports what the last UpdateAreaAlerts stored and computes nothing itself, so the answer is as
// old as that call. While a game loads, or for a null or unloaded area, it is 0.
BYTE COrvGame::IsAreaAlert(const CGameArea* pArea) const
{
    if (m_bInLoadingGame || pArea == nullptr || !pArea->m_bLoaded)
        return 0;
    return pArea->m_bSaveRefused != 0 ? 1 : 0;
}

// Returns 1 when the item is refused and 0 when it may be worn; nStrRef is -1 unless it is
// refused.
LONG COrvGame::CheckExclusiveItem(CGameSprite* pSprite, int nSlot, CItem* pItem, DWORD& nStrRef)
{
    nStrRef = (DWORD)-1;
    if (pItem == nullptr || m_cRuleTables.GetItemExclusion(pItem->GetResRef()) == 0)
        return 0;
    for (int nOther : ALERTS_EXCLUSIVE_SLOTS) {
        // The target slot is passed over, so one exclusive item can replace another in the same
        // slot.
        if (nOther == nSlot)
            continue;
        const CItem* pWorn = pSprite->GetEquipment()->m_items[nOther];
        if (pWorn != nullptr && m_cRuleTables.GetItemExclusion(pWorn->GetResRef()) != 0) {
            nStrRef = ALERTS_EXCLUSIVE_REFUSED;
            return 1;
        }
    }
    return 0;
}

CWorldMap& COrvGame::GetWorldMapForArea(const CResRef& area)
{
    return m_aWorldMaps[IsOnSecondMap(area) ? 1 : 0];
}

LONG COrvGame::IsAreaOnSecondWorldMap(const CResRef& area) const
{
    return IsOnSecondMap(area) ? 1 : 0;
}

// Requires a hovered object with this id and a tooltip cursor that has no owner. The id -1 is
// turned away first, or it could match a hovered id of -1.
BOOL COrvGame::IsHitPointsTooltipOf(LONG nCreatureId) const
{
    COrvCursor* pCursor = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pCursor : nullptr;
    return pCursor != nullptr && m_pVisibleArea != nullptr && nCreatureId != -1 &&
           m_pVisibleArea->m_nHoveredObjectId == nCreatureId && pCursor->m_nCursor == CORVCURSOR_TOOLTIP &&
           pCursor->GetToolTipOwner() == nullptr;
}
