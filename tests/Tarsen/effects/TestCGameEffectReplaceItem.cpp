// Replace item: a slot's item swapped for a new one, and nothing built for a slot that is not one.
#include "Tarsen/effects/CGameEffectReplaceItem.h"

#include <gtest/gtest.h>

#include "support/ItemEffectWorld.h"

// Each case starts with SWORD in slot 20, lays effect 143 and reads that slot back. A good slot
// and item give the swap; a bad slot or an unknown item must leave the sword alone.
TEST(CGameEffectReplaceItem, ReplacesTheSlotOrBuildsNothing)
{
    struct Case {
        const char* pszName;
        LONG nSlot;
        const char* pszItem;
        DWORD nSeconds;
        const char* pszAfter; // slot 20 afterwards
        int nDestroyers;
    };
    const Case aCases[] = {
        {"an occupied slot takes the new item", 20, "POTION", 0, "POTION", 0},
        {"a timed replacement goes again", 20, "POTION", 30, "POTION", 1},
        {"a slot past 50 builds nothing", 51, "POTION", 30, "SWORD", 0},
        {"a negative slot builds nothing", -1, "POTION", 30, "SWORD", 0},
        {"a missing item builds nothing", 20, "NOSUCH", 30, "SWORD", 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CItemEffectWorld w;
        w.Put(20, "SWORD");
        w.pTarget->AddEffect(CItemEffectWorld::MakeItemEffect(143, c.pszItem, c.nSlot, c.nSeconds), 1, FALSE, TRUE);
        EXPECT_EQ(w.At(20), c.pszAfter);
        // Only a replacement with a duration leaves an effect 123 behind, to take the item away
        // later. The refused cases also ask for 30 seconds, so a stray one would be counted.
        EXPECT_EQ(w.CountTimed(123), c.nDestroyers);
        EXPECT_EQ(w.CountTimed(143), 0);
    }
}
