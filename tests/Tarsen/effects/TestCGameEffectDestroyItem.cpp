// Items taken away by effect: the first of the name, with its quick button.
#include "Tarsen/effects/CGameEffectDestroyItem.h"

#include <gtest/gtest.h>

#include "Tarsen/game/COrvGame.h"
#include "support/ItemEffectWorld.h"

// Destroying an item by name empties the first slot that holds it, leaves a second one alone and
// wakes the creature's scripts. The quick button is cleared only when the slot belongs to one and
// the creature is in the group whose leader the bar shows.
TEST(CGameEffectDestroyItem, TakesTheFirstOfTheNameAndClearsItsQuickButton)
{
    struct Case {
        const char* pszName;
        bool bLeader;
        int nSlot;
        bool bButtonCleared;
    };
    const Case aCases[] = {
        {"quick slot 16 of the bar's leader clears button 1", true, 16, true},
        {"quick slot of a member the bar does not show", false, 16, false},
        {"a pack slot leaves the buttons alone", true, 20, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CItemEffectWorld w;
        w.world.AddPartyMember(w.nTarget);
        if (c.bLeader)
            w.world.Game().GetGroup()->Add(w.pTarget);
        w.Put(c.nSlot, "POTION");
        // A second potion in a later slot than any case uses, so that taking both, or the wrong
        // one, would show.
        w.Put(30, "POTION");
        for (CQuickButtonData& button : w.pTarget->m_quickItems) {
            button.m_icon = CResRef("IPOTION");
            button.m_nCount = 3;
        }
        w.pTarget->m_forceEvaluation = FALSE;
        w.pTarget->AddEffect(CItemEffectWorld::MakeItemEffect(123, "POTION", 0, 0), 1, FALSE, TRUE);
        EXPECT_EQ(w.At(c.nSlot), "");
        EXPECT_EQ(w.At(30), "POTION") << "only the first";
        EXPECT_TRUE(w.pTarget->m_forceEvaluation);
        for (int nButton = 0; nButton < 3; ++nButton) {
            // Buttons 0 to 2 stand for slots 15 to 17: slot 16 gives button 1, while slot 20 would
            // give 5, which is no button.
            const bool bCleared = c.bButtonCleared && nButton == c.nSlot - 15;
            EXPECT_EQ(w.pTarget->m_quickItems[nButton].m_icon.IsEmpty() != FALSE, bCleared) << nButton;
        }
    }
}

// The evaluation flag is raised even when nothing matches, and the effect does not stay on the
// timed list.
TEST(CGameEffectDestroyItem, WithoutTheItemOnlyWakesTheScripts)
{
    CItemEffectWorld w;
    w.Put(20, "SWORD");
    w.pTarget->m_forceEvaluation = FALSE;
    w.pTarget->AddEffect(CItemEffectWorld::MakeItemEffect(123, "POTION", 0, 0), 1, FALSE, TRUE);
    EXPECT_EQ(w.At(20), "SWORD");
    EXPECT_TRUE(w.pTarget->m_forceEvaluation);
    EXPECT_EQ(w.CountTimed(123), 0);
}
