// CGameSpriteBaseStatTable.h — where a script's base statistic lives in the creature file's
// header: the field of each statistic id that SetBaseStat writes besides the derived value of
// the same id. Class levels (96-106) and the ids scripts may not set are not in the table.
#pragma once
#include "platform/WinTypes.h"

class CGameSpriteBaseStatTable {
public:
    struct Entry {
        SHORT nId;
        WORD nBaseAt;   // offset in the header; 0 for a statistic that has only its derived value
        BYTE nBaseBytes; // 1, 2 or 4; 0 for derived only
    };
    // The entry of an id; null for an id outside the table.
    static const Entry* Find(SHORT nId);
    // Every entry, in id order.
    static const Entry* GetEntries(int* pnCount);
};
