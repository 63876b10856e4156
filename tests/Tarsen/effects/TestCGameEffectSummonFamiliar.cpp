// The familiar: summoned once by the party's leader, its hit points on the caster's maximum, its
// death on the leader's, and the game's flag while it lives.
#include "Tarsen/effects/CGameEffectSummonFamiliar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Tarsen/effects/CGameEffectFamiliarDeath.h"
#include "Tarsen/effects/CGameEffectFamiliarPresent.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "support/ShapeEffectWorld.h"
#include "support/WorldScreenFixture.h"

namespace {

// The caster leads the party at 20 of 20 hit points; the effects its messages carry have run. The
// world screen's message window shows what is said.
struct CFamiliarWorld : CShapeEffectWorld {
    // Without bLeader the creature stays out of the party and gets no hit points set; the refusal
    // test needs just that. The screen is started in both cases, as refusals are read from its
    // message window.
    explicit CFamiliarWorld(bool bLeader = true)
    {
        m_pScreen = std::make_unique<CWorldScreenFixture>(world, false);
        m_pScreen->Start(true);
        if (!bLeader)
            return;
        world.AddPartyMember(nTarget);
        world.Game().GetGroup()->Add(pTarget);
        // The maximum goes into the base statistics and reaches the derived ones by the pass; the
        // tests compare the derived maximum with this 20.
        pTarget->m_baseStats.SetU16(CCreatureFileBaseStats::MAX_HIT_POINTS, 20);
        pTarget->m_nHitPoints = 20;
        pTarget->ApplyEffectPass();
    }
    // The order matters: the effect sends messages, Pump carries them out, and the pass then
    // brings what they added into the derived statistics. Before that pass the new maximum could
    // not be read.
    void Summon()
    {
        pTarget->AddEffect(MakeNamed(192, ""), 1, FALSE, TRUE);
        world.Pump();
        pTarget->ApplyEffectPass();
    }
    // The texts of the message window, oldest first.
    std::vector<std::string> Log()
    {
        std::vector<std::string> asTexts;
        CUIControlTextDisplay* pLog = m_pScreen->m_screen.m_pMessageDisplay;
        for (LONG i = 0; pLog != nullptr && i < pLog->GetItemCount(); ++i) {
            CString sLabel, sText;
            pLog->GetItemText(i, sLabel, sText);
            asTexts.push_back(sText.GetString());
        }
        return asTexts;
    }
    bool Said(const char* pszText)
    {
        const auto a = Log();
        return std::find(a.begin(), a.end(), pszText) != a.end();
    }
    // The familiar added last, or null while the game lists none.
    CGameSprite* Familiar()
    {
        COrvGame& game = world.Game();
        return game.m_aFamiliars.empty() ? nullptr : world.Creature(game.m_aFamiliars.back());
    }
    // Declared here and not in the base, so it is destroyed before the world it was built on.
    std::unique_ptr<CWorldScreenFixture> m_pScreen;
};

} // namespace

TEST(CGameEffectSummonFamiliar, ASecondCastSpeaksAndMakesNothing)
{
    CFamiliarWorld w;
    // The first cast has to succeed, or the second would have nothing to be refused for.
    w.Summon();
    ASSERT_NE(w.Familiar(), nullptr);
    EXPECT_TRUE(w.world.Game().m_bFamiliarPresent);
    EXPECT_EQ(w.Familiar()->GetAIType().m_nEnemyAlly, 3);
    EXPECT_EQ(w.Familiar()->GetArea(), w.pArea);
    w.world.ClearMessages();
    w.Summon();
    EXPECT_EQ(w.world.Game().m_aFamiliars.size(), 1u);
    EXPECT_TRUE(w.Said("T8537"));
}

TEST(CGameEffectSummonFamiliar, RefusedForACreatureThatDoesNotLead)
{
    CFamiliarWorld w(false);
    // Neither Pump nor a pass follows, so the refusal must be spoken while the effect is being
    // added.
    w.pTarget->AddEffect(CShapeEffectWorld::MakeNamed(192, ""), 1, FALSE, TRUE);
    EXPECT_TRUE(w.world.Game().m_aFamiliars.empty());
    EXPECT_TRUE(w.Said("T8538"));
}

TEST(CGameEffectSummonFamiliar, EmptyChoiceOrMissingFileMakesNothing)
{
    for (const char* pszChoice : {"", "NOSUCH"}) {
        SCOPED_TRACE(pszChoice);
        CFamiliarWorld w;
        // The slot for lawful good is overwritten before the cast, so the familiar is looked up
        // under a name that yields no creature.
        const BYTE nIndex = COrvGame::GetRandomAlignmentIndex(shapeworld::LAWFUL_GOOD);
        w.world.Game().m_aRandomCreatureDefaults[nIndex] = CResRef(pszChoice);
        const SHORT nSequence = w.world.Objects().GetCurrentSequence();
        w.Summon();
        EXPECT_TRUE(w.world.Game().m_aFamiliars.empty());
        EXPECT_FALSE(w.world.Game().m_bFamiliarPresent);
        // An unmoved sequence shows that the failed summons did not use up an object number, and
        // the maximum of 20 below that no hit points were granted.
        EXPECT_EQ(w.world.Objects().GetCurrentSequence(), nSequence);
        EXPECT_EQ(w.pTarget->m_derivedStats.m_nMaxHitPoints, 20);
    }
}

TEST(CGameEffectFamiliarDeath, CasterGainsTheFamiliarsHitPointsAndTheLeaderLosesTwiceThem)
{
    CFamiliarWorld w;
    w.Summon();
    CGameSprite* pFamiliar = w.Familiar();
    ASSERT_NE(pFamiliar, nullptr);
    EXPECT_EQ(w.pTarget->m_derivedStats.m_nMaxHitPoints, 32) << "20 and the familiar's 12";
    // While it lives nothing happens to the leader.
    pFamiliar->ApplyEffectPass();
    EXPECT_EQ(w.pTarget->m_derivedStats.m_nMaxHitPoints, 32);
    // The dead flag is set in the derived and in the stored state, so a pass that rebuilds the
    // first from the second still finds it.
    pFamiliar->m_derivedStateFlags |= CGAMESPRITE_STATE_DEAD;
    pFamiliar->m_baseStats.SetStateFlags(pFamiliar->m_baseStats.GetStateFlags() | CGAMESPRITE_STATE_DEAD);
    pFamiliar->m_bEffectsChanged = TRUE;
    pFamiliar->ApplyEffectPass();
    // The familiar's pass sends its effect on the leader as a message: Pump delivers it, and the
    // leader's own pass makes it count.
    w.world.Pump();
    w.pTarget->ApplyEffectPass();
    // The 12 gained stay and twice 12 is taken: 20 + 12 - 24 = 8.
    EXPECT_EQ(w.pTarget->m_derivedStats.m_nMaxHitPoints, 32 - 24);
    EXPECT_TRUE(w.Said("T8536"));
    EXPECT_FALSE(w.world.Game().m_bFamiliarPresent) << "the flag follows the familiar";
    // Both effects the familiar carried, 195 for its death and 196 for its presence, must be gone
    // after they have acted.
    EXPECT_EQ(w.CountTimed(195, pFamiliar), 0);
    EXPECT_EQ(w.CountTimed(196, pFamiliar), 0);
}

TEST(CGameEffectFamiliarPresent, LoadingTheListSetsTheFlagAtOnce)
{
    CShapeEffectWorld w;
    CGameEffect* pPresent = CEffectWorld::Make(196, 0, 0, 1);
    w.world.Game().m_bFamiliarPresent = FALSE;
    // OnLoad alone must set the flag, with no pass run. The effect joins no list here, so the test
    // deletes it itself.
    pPresent->OnLoad(w.pSource);
    EXPECT_TRUE(w.world.Game().m_bFamiliarPresent);
    EXPECT_FALSE(pPresent->m_done);
    delete pPresent;
}
