// CRuleTables.h — the game's rule tables read from text tables. For now the two the
// loading screen reads: the loading hints and the pictures of the areas being loaded.
#pragma once
#include "sarnic/res/C2daTable.h"
#include "platform/WinTypes.h"

class CRuleTables {
public:
    // Loads every table; a missing table stays empty.
    CRuleTables();

    // The string reference of hint nHint; the table's default for an index out of range.
    LONG GetLoadHint(int nHint) const;
    // The number of hints minus 1 (-1 without hints).
    int GetLastLoadHintIndex() const { return m_tLoadHint.GetHeight() - 1; }

    C2daTable m_tLoadHint; // "LoadHint"
    C2daTable m_tAreaLoad; // "AREALOAD": column 0 the picture of an area (by row name), "*" for none
};
