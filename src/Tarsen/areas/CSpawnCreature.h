// CSpawnCreature.h — the creatures the area's spawning makes (spawn points, the spawn INI,
// rest encounters): built from a creature file into the object table, placed in the area or
// discarded again. Update thread.
#pragma once
#include "platform/WinTypes.h"
#include "sarnic/res/CResRef.h"

class CGameArea;
class CGameSprite;

class CSpawnCreature {
public:
    // The creature of the file with the actor fields given, in the object table and in no
    // area yet; null when the file is missing, holds no creature or the table has no room.
    static CGameSprite* Make(const CResRef& file, BYTE bSpawned, LONG nRemovalTick, WORD nMoveRange1,
                             WORD nMoveRange2, DWORD dwActiveHours, const POINT& ptDestination, SHORT nFacing);
    // Takes a creature that stands in no area out of the object table and destroys it.
    static void Discard(CGameSprite* pSprite);
    // The creature stands in the area at the point, on the list it belongs on, with the
    // facing AND 15 (a facing may come from area data).
    static void Place(CGameSprite* pSprite, CGameArea* pArea, const POINT& pt, LONG nFacing);
    // The facing from one point toward another: 0 south, 4 west, 8 north, 12 east, y
    // counting 4/3 as distances do.
    static SHORT DirectionTo(const POINT& ptFrom, const POINT& ptTo);
    // The cell centre of a search-map cell, in area pixels.
    static POINT CellCentre(const POINT& cell);
};
