// The name hash that places variables and object names; saved games depend on it.
#include <gtest/gtest.h>

#include "Tarsen/game/CGameVariableTable.h"

TEST(CGameVariableTable, HashesByTheMultiplierTable)
{
    struct Case { const char* pszName; const char* pszKey; int nSize; DWORD dwSlot; };
    const Case aCases[] = {
        {"ABC at 512", "ABC", 512, 203},
        {"ABC at 2048", "ABC", 2048, 203},
        {"ABC at 16", "ABC", 16, 11},
        {"empty key", "", 512, 1},
        // 'A' & 0x2F is 1, times 2: a zero factor never happens here, so the product
        // runs over all 32 multipliers; only the first 32 characters count.
        {"33rd character ignored", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAZ", 512,
         CGameVariableTable::Hash("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", 32, 512)},
        // '@' & 0x2F is 0: the product stays 0 and only the sum remains.
        {"zero factor", "@B", 512, 6},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(CGameVariableTable::Hash(c.pszKey, (int)strlen(c.pszKey), c.nSize), c.dwSlot);
    }
}
