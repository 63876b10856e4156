// The values a creature takes from its levels and abilities when they are computed again, and
// the small rules asked of it: turning, sneak attack, lay on hands, morale, abilities given.
#include <gtest/gtest.h>

#include <string>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "fixtures/GameFileWriter.h"
#include "support/TestWorld.h"

namespace {

fixtures::Bytes LevelsSpellFile()
{
    fixtures::AbilityFile file;
    file.bSpell = true;
    return fixtures::WriteAbilityFile(file);
}

struct CLevelWorld {
    CTestWorld world;
    CGameSprite* pSprite = nullptr;

    CLevelWorld()
    {
        for (const char* pszSpell : {"SPIN970", "SPIN101"})
            EXPECT_TRUE(world.Resources().Add(std::string(pszSpell) + ".SPL", LevelsSpellFile()));
        CRuleTableSet tables = world.Rules();
        tables.Row("LISTINNT", "0", {"SPIN970"}).Row("LISTINNT", "1", {"SPIN101"});
        tables.Present("Backstab", "7").Row("Backstab", "0", {"0", "1", "1", "2", "2"});
        tables.Row("XPLevel", "0", {"0", "1000", "2000", "3000"});
        world.UseRules(tables);
        pSprite = world.Creature(world.AddCreature(world.AddArea("AR0001"), {50, 50}));
        pSprite->m_defaultTypeAI = CAIObjectType(2, 2, 1, 0, 1); // a fighter gains levels
        pSprite->m_derivedStats.SetClassLevel(1, 1);
        pSprite->m_derivedStats.m_nCON = 10;
        pSprite->m_derivedStats.m_nCHR = 10;
    }
    DWORD InnateMax(const char* pszSpell, DWORD* pnUses = nullptr)
    {
        DWORD nId = 0, nIndex = 0;
        if (!world.Game().m_innateSpells.Find(CResRef(pszSpell), &nId) || !pSprite->m_innateSpells.Find(nId, &nIndex))
            return 0;
        if (pnUses != nullptr)
            *pnUses = pSprite->m_innateSpells.GetAt(nIndex).m_nRemaining;
        return pSprite->m_innateSpells.GetAt(nIndex).m_nMax;
    }
};

} // namespace

TEST(CGameSprite_Levels, RecomputedValuesFollowAbilitiesAndExperience)
{
    CLevelWorld w;
    CGameSprite* pSprite = w.pSprite;
    ASSERT_TRUE(pSprite->AddInnateSpell(CResRef("SPIN970"), 4, 2, 0));

    // Uses by charisma: modifier + 3, at least 1; a fall takes uses as well, never below 0.
    const struct UsesCase {
        SHORT nCharisma;
        DWORD nMax, nUses;
    } aUses[] = {{12, 4, 2}, {16, 6, 4}, {3, 1, 0}, {10, 3, 2}};
    for (const UsesCase& c : aUses) {
        pSprite->m_derivedStats.m_nCHR = c.nCharisma;
        pSprite->UpdateLevelValues();
        DWORD nUses = 0;
        EXPECT_EQ(w.InnateMax("SPIN970", &nUses), c.nMax) << "charisma " << c.nCharisma;
        EXPECT_EQ(nUses, c.nUses) << "charisma " << c.nCharisma;
    }

    // Hit points follow the constitution bonus (level x modifier): a living creature keeps at
    // least 1, a dead one keeps 0.
    pSprite->m_derivedStats.SetClassLevel(1, 4);
    pSprite->m_derivedStats.m_nMaxHitPoints = 20;
    pSprite->m_nHitPoints = 10;
    pSprite->m_hitPointBonus = 0;
    pSprite->m_derivedStats.m_nCON = 18;
    pSprite->UpdateLevelValues();
    EXPECT_EQ(pSprite->m_nHitPoints, 26);
    EXPECT_EQ(pSprite->m_derivedStats.m_nMaxHitPoints, 36);
    EXPECT_EQ(pSprite->m_hitPointBonus, 16);
    EXPECT_EQ(pSprite->m_nHitPointThreshold, 26);
    pSprite->m_derivedStats.m_nCON = 3;
    pSprite->UpdateLevelValues();
    EXPECT_EQ(pSprite->m_nHitPoints, 1) << "a lower bonus never kills";
    EXPECT_EQ(pSprite->m_derivedStats.m_nMaxHitPoints, 4) << "at least the level sum";
    pSprite->m_derivedStateFlags = CGAMESPRITE_STATE_DEAD;
    pSprite->m_nHitPoints = 0;
    pSprite->m_derivedStats.m_nCON = 18;
    pSprite->UpdateLevelValues();
    EXPECT_EQ(pSprite->m_nHitPoints, 0) << "the dead stay at 0";
    pSprite->m_derivedStateFlags = 0;

    // Party members: experience capped, and the new level told once until levels match again.
    w.world.AddPartyMember(pSprite->GetId());
    pSprite->m_derivedStats.SetClassLevel(1, 1);
    pSprite->m_derivedStats.m_nXP = 600000;
    const DWORD nShown = pSprite->m_nRollFeedbackShown;
    pSprite->UpdateLevelValues();
    EXPECT_EQ(pSprite->m_derivedStats.m_nXP, 528000u);
    EXPECT_TRUE(pSprite->m_bLevelUpAvailable);
    EXPECT_EQ(pSprite->m_nLastRollFeedback, 21);
    pSprite->UpdateLevelValues();
    EXPECT_EQ(pSprite->m_nRollFeedbackShown, nShown + 1) << "once";
    pSprite->m_derivedStats.m_nXP = 500;
    pSprite->UpdateLevelValues();
    EXPECT_FALSE(pSprite->m_bLevelUpAvailable);
    pSprite->m_derivedStats.m_nXP = 1500;
    pSprite->UpdateLevelValues();
    EXPECT_EQ(pSprite->m_nRollFeedbackShown, nShown + 2) << "again after the levels matched";
}

TEST(CGameSprite_Levels, SmallRulesOfClassesAndMorale)
{
    CLevelWorld w;
    CGameSprite* pSprite = w.pSprite;
    CDerivedStats& stats = pSprite->m_derivedStats;
    stats.SetClassLevel(1, 0);
    stats.SetClassLevel(3, 5);
    stats.SetClassLevel(7, 2);
    EXPECT_EQ(pSprite->GetTurnUndeadLevel(), 5);
    stats.SetClassLevel(7, 4);
    EXPECT_EQ(pSprite->GetTurnUndeadLevel(), 7);

    // Sneak attack: none without the rogue class in its selector; the table's default past
    // its columns.
    stats.SetClassLevel(9, 3);
    EXPECT_EQ(pSprite->GetBackstabValue(), 0);
    CAIObjectType rogue(2, 2, 1);
    rogue.m_dwClassMask = 0x100;
    pSprite->SetAIType(rogue);
    EXPECT_EQ(pSprite->GetBackstabValue(), 2);
    stats.SetClassLevel(9, 9);
    EXPECT_EQ(pSprite->GetBackstabValue(), 7);

    CAIObjectType paladin(2, 2, 1);
    paladin.m_dwClassMask = 0x40;
    pSprite->SetAIType(paladin);
    stats.m_nCHR = 14;
    EXPECT_EQ(pSprite->GetLayOnHandsPoints(), 8);
    stats.m_nCHR = 9;
    EXPECT_EQ(pSprite->GetLayOnHandsPoints(), 4);

    // Morale: 25 counts as 20; without a recovery time it is held at 10.
    CCreatureFileBaseStats& base = pSprite->m_baseStats;
    base.SetU8(CCreatureFileBaseStats::MORALE, 25);
    stats.m_nMoraleRecoveryTime = 2;
    stats.m_nMoraleBreak = 19;
    pSprite->m_updateCounter = 1;
    EXPECT_TRUE(pSprite->CheckMorale());
    EXPECT_EQ(base.U8(CCreatureFileBaseStats::MORALE), 20);
    pSprite->m_updateCounter = 30; // a multiple of the recovery time x 15: one step toward 10
    EXPECT_FALSE(pSprite->CheckMorale()) << "19 has reached the breaking point";
    stats.m_nMoraleRecoveryTime = 0;
    stats.m_nMoraleBreak = 12;
    EXPECT_FALSE(pSprite->CheckMorale());
    EXPECT_EQ(base.U8(CCreatureFileBaseStats::MORALE), 10);
    base.SetU8(CCreatureFileBaseStats::STRENGTHENED, 1);
    EXPECT_TRUE(pSprite->CheckMorale()) << "a strengthened creature never breaks";

    // An innate ability given twice has two uses; taken away it is gone.
    pSprite->AddSpecialAbility(CResRef("SPIN101"), FALSE);
    pSprite->AddSpecialAbility(CResRef("SPIN101"), TRUE);
    DWORD nUses = 0;
    EXPECT_EQ(w.InnateMax("SPIN101", &nUses), 2u);
    EXPECT_EQ(nUses, 2u);
    EXPECT_EQ(pSprite->m_nLastRollFeedback, 36);
    pSprite->AddSpecialAbility(CResRef("SPIN999"), FALSE); // no such spell: nothing
    pSprite->RemoveSpecialAbility(CResRef("SPIN101"));
    EXPECT_EQ(w.InnateMax("SPIN101"), 0u);
}

// The status update runs the recomputation: a bonus left over from other statistics is put
// right by the next update.
TEST(CGameSprite_Levels, TheStatusUpdateRecomputesTheLevelValues)
{
    CLevelWorld w;
    CGameSprite* pSprite = w.pSprite;
    pSprite->m_hitPointBonus = 999;
    pSprite->m_bUpdateRequested = TRUE;
    pSprite->RebuildAnimation();
    const CDerivedStats& stats = pSprite->m_derivedStats;
    const LONG nExpected =
        stats.m_classMask != 0 ? w.world.Game().m_cRuleTables.GetAbilityHitPointBonus(stats, stats.m_nCON) : 0;
    EXPECT_EQ(pSprite->m_hitPointBonus, nExpected);
    EXPECT_FALSE(pSprite->m_bHitPointBonusPending);
}
