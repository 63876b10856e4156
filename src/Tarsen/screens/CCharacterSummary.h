// CCharacterSummary.h — the read-only summary of a party character that both party screens
// show in their summary pop-up: who it is, its classes and abilities on the left; its feats,
// skills, items and spells on the right. The creature may have come from a peer, so indexes
// into the spell lists and the class levels are checked here, never asserted. Update thread,
// with the caller holding a share of the creature.
#pragma once
#include "platform/WinTypes.h"

class CGameSprite;
class CSpellList;
class CUIControlTextDisplay;

constexpr COLORREF CCHARACTERSUMMARY_HEADING_COLOR = 0x0000C8C8;

class CCharacterSummary {
public:
    // Empties both displays and fills them; their first lines show.
    static void Fill(CUIControlTextDisplay* pLeft, CUIControlTextDisplay* pRight, CGameSprite& sprite);
    // One line (11293 with the tokens CLASS and LEVEL) for each class 1-11 it has levels in.
    static void AddClassLevelLines(CUIControlTextDisplay* pText, CGameSprite& sprite);
    // One line for each spell of the list the game's master list names, level by level: its
    // name, after "level: " with bLevels. A spell that cannot be read is left out.
    static void AddSpellNameLines(CUIControlTextDisplay* pText, const CSpellList& list, BOOL bLevels);

private:
    static void FillLeft(CUIControlTextDisplay* pText, CGameSprite& sprite);
    static void FillRight(CUIControlTextDisplay* pText, CGameSprite& sprite);
    static void AddSpellLines(CUIControlTextDisplay* pText, CGameSprite& sprite);
};
