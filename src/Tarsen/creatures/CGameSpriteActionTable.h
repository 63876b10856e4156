// CGameSpriteActionTable.h — what a creature does with each action id from 0 to 322: carry
// it out in the dispatch itself (inline), hand it to its handler, or pass it to the scripted
// object's dispatch (base). Each entry also names the target the dispatch looks up first.
#pragma once
#include "platform/WinTypes.h"

class CGameObject;
class CGameSprite;

constexpr SHORT CGAMESPRITEACTIONTABLE_LAST = 322;

class CGameSpriteActionTable {
public:
    enum Kind : BYTE { KIND_BASE = 0, KIND_INLINE = 1, KIND_HANDLER = 2 };
    enum Target : BYTE {
        TARGET_NONE = 0,
        TARGET_CREATURE = 1,        // a creature, null when none
        TARGET_SCRIPTED = 2,        // any scripted object
        TARGET_ATTACK = 3,          // a creature, else for a party member an opponent; marked
        TARGET_CREATURE_MARKED = 4, // a creature, marked when on the good side
        TARGET_OPPONENT = 5,        // always the nearest of the other side
    };
    using Handler = SHORT (CGameSprite::*)(CGameObject* pTarget);
    struct Entry {
        BYTE nKind = KIND_BASE;
        BYTE nTarget = TARGET_NONE;
        Handler pHandler = nullptr;
        // The handler the action reaches, as the creature names it; empty for an action the
        // dispatch carries out alone.
        const char* pszHandler = "";
    };

    // The entry of the id; ids outside 0-322 have the base entry.
    static const Entry& Get(LONG nActionId);
};
