// Which of the party may use an item by class. A class the item does not exclude is enough;
// four classes also need one of their kits that the item does not exclude. Wands and scrolls
// a bard or rogue with the device skill may try even where its classes are refused.
#include "Tarsen/game/COrvGame.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/rules/CItem.h"

namespace {

constexpr WORD ITEMRULES_TYPE_WAND = 35;
constexpr WORD ITEMRULES_TYPE_SCROLL = 11;
constexpr DWORD ITEMRULES_SCROLL_CLASSES = 0x100 | 0x2; // may try what their classes are refused

// The class bits in the order they are tried, with the kits each needs (0: none).
struct CItemRulesClass {
    DWORD dwClass;
    DWORD dwKits;
};
constexpr CItemRulesClass ITEMRULES_CLASSES[] = {
    {0x1, 0},      {0x2, 0},   {0x4, 0xFF8000}, {0x8, 0},   {0x10, 0},     {0x20, 0x38},
    {0x40, 0x7},   {0x80, 0},  {0x100, 0},      {0x200, 0}, {0x400, 0x7FC0},
};

// A class of the creature that the item leaves usable, with the kit it needs.
BOOL HasUsableClass(const CDerivedStats& stats, CItem& item)
{
    const DWORD dwExcluded = item.GetUsability();
    const DWORD dwKitsExcluded = item.GetKitUsability();
    for (const CItemRulesClass& c : ITEMRULES_CLASSES) {
        if ((stats.m_classMask & c.dwClass) == 0 || (dwExcluded & c.dwClass) != 0)
            continue;
        if (c.dwKits == 0 || (stats.m_nKit & c.dwKits & ~dwKitsExcluded) != 0)
            return TRUE;
    }
    return FALSE;
}

} // namespace

BYTE COrvGame::CheckItemRestrictions(CGameSprite* pSprite, CItem* pItem)
{
    if (pSprite == nullptr || pItem == nullptr)
        return 1;
    const WORD nType = pItem->GetItemType();
    if (nType != ITEMRULES_TYPE_WAND && nType != ITEMRULES_TYPE_SCROLL)
        return 1;
    const CDerivedStats& stats = pSprite->m_derivedStats;
    if (HasUsableClass(stats, *pItem))
        return 1;
    if ((stats.m_classMask & ITEMRULES_SCROLL_CLASSES) != 0 && stats.m_aSkills[CORVGAME_SKILL_USE_DEVICE] > 0)
        return 2;
    return 0;
}

BYTE COrvGame::CheckItemClass(CGameSprite* pSprite, CItem* pItem)
{
    if (pSprite == nullptr || pItem == nullptr)
        return 1;
    const WORD nType = pItem->GetItemType();
    if (nType == ITEMRULES_TYPE_WAND || nType == ITEMRULES_TYPE_SCROLL)
        return 1;
    const CDerivedStats& stats = pSprite->m_bEffectPassIdle ? pSprite->m_derivedStats : pSprite->m_derivedStatsSnapshot;
    // A creature without a class (most monsters) has no class the item could exclude.
    if ((stats.m_classMask & CORVGAME_CLASS_BITS) == 0)
        return 1;
    return HasUsableClass(stats, *pItem) ? 1 : 0;
}
