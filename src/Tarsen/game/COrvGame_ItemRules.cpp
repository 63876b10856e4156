// Which of the party may use an item's ability. Wands and scrolls are tested by class: one
// class the item does not exclude is enough.
#include "Tarsen/game/COrvGame.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/rules/CItem.h"

namespace {

constexpr WORD ITEMRULES_TYPE_WAND = 35;
constexpr WORD ITEMRULES_TYPE_SCROLL = 11;
constexpr BYTE ITEMRULES_CLASSES = 11;
constexpr DWORD ITEMRULES_SCROLL_CLASSES = 0x100 | 0x2; // may try what their classes are refused

} // namespace

BYTE COrvGame::CheckItemRestrictions(CGameSprite* pSprite, CItem* pItem)
{
    if (pSprite == nullptr || pItem == nullptr)
        return 1;
    const WORD nType = pItem->GetItemType();
    if (nType != ITEMRULES_TYPE_WAND && nType != ITEMRULES_TYPE_SCROLL)
        return 1;
    // FIXME: the kit conditions of the cleric, druid, paladin and wizard bits, and the skill
    // that lets the scroll classes try, come with the item rules.
    const DWORD dwExcluded = pItem->GetUsability();
    for (BYTE nClass = 1; nClass <= ITEMRULES_CLASSES; ++nClass) {
        const DWORD dwBit = 1u << (nClass - 1);
        if (pSprite->m_derivedStats.HasClass(nClass) && (dwExcluded & dwBit) == 0)
            return 1;
    }
    return (pSprite->m_derivedStats.m_classMask & ITEMRULES_SCROLL_CLASSES) != 0 ? 2 : 0;
}
