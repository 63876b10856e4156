// Which of the party may use an item's ability. Wands and scrolls are tested by class: one
// class the item does not exclude is enough, and a bard or rogue with the device skill may
// try what its classes are refused.
#include "Tarsen/game/COrvGame.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/rules/CItem.h"

namespace {

constexpr WORD ITEMRULES_TYPE_WAND = 35;
constexpr WORD ITEMRULES_TYPE_SCROLL = 11;
constexpr BYTE ITEMRULES_CLASSES = 11;
constexpr DWORD ITEMRULES_SCROLL_CLASSES = 0x100 | 0x2; // may try what their classes are refused
constexpr int ITEMRULES_DEVICE_SKILL = 14;               // the skill the use roll adds

// The classes whose members need a kit of theirs that the item does not exclude: clerics by
// deity, monks and paladins by order, wizards by school.
struct CItemRulesKitClass {
    DWORD dwClassBit;
    DWORD dwKitBits;
};
constexpr CItemRulesKitClass ITEMRULES_KIT_CLASSES[] = {
    {0x4, 0xFF8000},
    {0x20, 0x38},
    {0x40, 0x7},
    {0x400, 0x7FC0},
};

} // namespace

BYTE COrvGame::CheckItemRestrictions(CGameSprite* pSprite, CItem* pItem)
{
    if (pSprite == nullptr || pItem == nullptr)
        return 1;
    const WORD nType = pItem->GetItemType();
    if (nType != ITEMRULES_TYPE_WAND && nType != ITEMRULES_TYPE_SCROLL)
        return 1;
    const CDerivedStats& stats = pSprite->m_derivedStats;
    const DWORD dwExcluded = pItem->GetUsability();
    const DWORD dwKitExcluded = pItem->GetKitUsability();
    for (BYTE nClass = 1; nClass <= ITEMRULES_CLASSES; ++nClass) {
        const DWORD dwBit = 1u << (nClass - 1);
        if (!stats.HasClass(nClass) || (dwExcluded & dwBit) != 0)
            continue;
        BOOL bKitAllows = TRUE;
        for (const CItemRulesKitClass& kitClass : ITEMRULES_KIT_CLASSES)
            if (kitClass.dwClassBit == dwBit)
                bKitAllows = (stats.m_nKit & kitClass.dwKitBits & ~dwKitExcluded) != 0;
        if (bKitAllows)
            return 1;
    }
    if ((stats.m_classMask & ITEMRULES_SCROLL_CLASSES) != 0 && stats.m_aSkills[ITEMRULES_DEVICE_SKILL] > 0)
        return 2;
    return 0;
}
