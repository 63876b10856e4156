// The party's reputation and the party-member queries: changes held to 10..200 and told to
// the peers and the members, the level set directly, the tables' defaults outside them, the
// member chosen by each criterion, and the dialogue tokens of the speaker.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "fixtures/TlkWriter.h"
#include "support/TestWorld.h"

namespace {
namespace ReputationTests {

// A talk table of "T<strref>" for every entry up to nLast; the folder is read unless the
// rules read it already.
void UseNumberedTexts(CTestWorld& world, DWORD nLast, bool bLoad = true)
{
    std::vector<fixtures::TlkEntry> aEntries(nLast + 1);
    for (DWORD n = 1; n <= nLast; ++n)
        aEntries[n].sText = "T" + std::to_string(n);
    if (bLoad) {
        EXPECT_TRUE(world.Resources().Load());
    }
    const std::string sTlk = world.Resources().Folder().Path() + "../numbered.tlk";
    EXPECT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
    EXPECT_TRUE(world.App().m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
}

size_t CountMessagesWith(const CTestWorld& world, const std::string& sPart)
{
    return (size_t)std::count_if(world.Messages().begin(), world.Messages().end(),
                                 [&](const std::string& s) { return s.find(sPart) != std::string::npos; });
}

} // namespace ReputationTests
} // namespace

using namespace ReputationTests;

TEST(COrvGame_Reputation, ChangesAreHeldToTheRangeAndTold)
{
    CTestWorld world;
    // Row r (level r + 1): happiness 100 + r for the good; the event of column 0 changes by -30.
    CRuleTableSet rules = world.Rules();
    for (int r = 0; r < 20; ++r) {
        rules.Set("HAPPY", "GOOD", std::to_string(r + 1), std::to_string(100 + r));
        rules.Set("REPUTATI", "EVENT", std::to_string(r + 1), "-30");
    }
    world.UseRules(rules);
    UseNumberedTexts(world, 19687, false);
    COrvGame& game = world.Game();
    game.m_cOptions.m_nEffectTextLevel |= 0x10;
    game.m_cOptions.m_bFeedbackNumbers = 1;
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nMember = world.AddCreature(pArea, {300, 300});
    world.AddPartyMember(nMember);
    world.Creature(nMember)->m_bSelected = TRUE; // the leader speaks for the change
    const struct {
        const char* pszName;
        SHORT nBefore;
        LONG nValue;
        BOOL bSet;
        SHORT nAfter;
    } aCases[] = {
        {"past the top", 190, 30, FALSE, 200},
        {"past the bottom", 100, -500, FALSE, 10},
        {"set", 100, 120, TRUE, 120},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        game.m_nReputation = c.nBefore;
        world.ClearMessages();
        game.ChangeReputation(c.nValue, c.bSet);
        EXPECT_EQ(game.m_nReputation, c.nAfter);
        EXPECT_EQ(CountMessagesWith(world, "CMessageChangeReputation"), 1u);
        EXPECT_EQ(CountMessagesWith(world, "CMessageSetCreatureReputation"), 1u);
        EXPECT_EQ(CountMessagesWith(world, "CMessageAddEffect"), 1u);
    }
    // The set's change is its difference, 20, and the feedback shows it in shown points.
    EXPECT_EQ(CountMessagesWith(world, "CMessageChangeReputation target " + std::to_string(nMember)), 1u);
    EXPECT_EQ(CountMessagesWith(world, "change 20"), 1u);
    EXPECT_EQ(CountMessagesWith(world, "T19686: 2"), 1u);
    // At 120 (level 12, row 11) the member's happiness comes from the table.
    EXPECT_EQ(CountMessagesWith(world, "value 111"), 1u) << world.Messages()[1];
    // An event at level 10 (row 9) changes by its column's value.
    game.m_nReputation = 100;
    game.ApplyReputationEvent(0);
    EXPECT_EQ(game.m_nReputation, 70);
    // Level 0: every look-up takes the table's default.
    game.m_nReputation = 5;
    world.ClearMessages();
    game.ApplyReputationEvent(0);
    EXPECT_EQ(game.m_nReputation, 10);
    EXPECT_EQ(game.m_cRuleTables.GetHappiness(5, 0x11), 0);
    world.ExpectNoHolds();
}

TEST(COrvGame_Reputation, TheLevelIsSetWithoutAnythingElse)
{
    CTestWorld world;
    COrvGame& game = world.Game();
    const struct {
        LONG nLevel;
        BOOL bLimit;
        SHORT nAfter;
    } aCases[] = {{25, TRUE, 200}, {0, FALSE, 0}, {0, TRUE, 10}, {12, FALSE, 120}};
    for (const auto& c : aCases) {
        game.SetReputationLevel(c.nLevel, c.bLimit);
        EXPECT_EQ(game.m_nReputation, c.nAfter) << c.nLevel;
    }
    EXPECT_TRUE(world.Messages().empty());
}

TEST(COrvGame_Reputation, FindsThePartyMemberByEachCriterion)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    COrvGame& game = world.Game();
    struct Member {
        int nLevel;
        int nTieLevel; // of class 1
        SHORT nMax, nNow;
        SHORT nArmor;
        BYTE nGender;
    };
    const auto Party = [&](const std::vector<Member>& aMembers) {
        std::vector<LONG> aIds;
        for (const Member& m : aMembers) {
            const LONG nId = world.AddCreature(pArea, {300, 300});
            CGameSprite* pSprite = world.Creature(nId);
            pSprite->m_derivedStats.SetClassLevel(2, m.nLevel - m.nTieLevel);
            pSprite->m_derivedStats.SetClassLevel(1, m.nTieLevel);
            pSprite->m_nMaxHitPoints = m.nMax;
            pSprite->m_nHitPoints = m.nNow;
            pSprite->m_nArmorClass = m.nArmor;
            pSprite->m_typeAI.m_nGender = m.nGender;
            world.AddPartyMember(nId);
            aIds.push_back(nId);
        }
        return aIds;
    };
    // Unhurt: no one for 3, the first living for 4.
    const std::vector<LONG> aA = Party({{3, 0, 10, 10, 2, 1}, {5, 0, 20, 20, 4, 2}});
    EXPECT_EQ(game.FindPartyMemberBy(3), -1);
    EXPECT_EQ(game.FindPartyMemberBy(4), aA[0]);
    EXPECT_EQ(game.FindPartyMemberBy(2), aA[1]);
    EXPECT_EQ(game.FindPartyMemberBy(5), aA[0]); // the only one of gender 1
    EXPECT_EQ(game.FindPartyMemberBy(6), aA[1]);
    EXPECT_EQ(game.FindPartyMemberBy(7), aA[0]);
    EXPECT_EQ(game.FindPartyMemberBy(0), -1);
    EXPECT_EQ(game.FindPartyMemberBy(8), -1);
    game.m_nCharacters = 0;

    // Level ties: the lower class-mask sum for 1, then party order.
    const std::vector<LONG> aB = Party({{4, 2, 10, 5, 0, 1}, {4, 1, 10, 2, 0, 1}, {4, 1, 10, 9, 0, 1}});
    EXPECT_EQ(game.FindPartyMemberBy(1), aB[1]);
    EXPECT_EQ(game.FindPartyMemberBy(2), aB[0]);
    EXPECT_EQ(game.FindPartyMemberBy(3), aB[1]);
    EXPECT_EQ(game.FindPartyMemberBy(4), aB[2]);
    // A dead party gives no one.
    for (LONG nId : aB)
        world.Creature(nId)->m_derivedStateFlags = 0x800;
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(game.FindPartyMemberBy(n), -1) << n;
    world.ExpectNoHolds();
}

TEST(COrvGame_Reputation, TheTokensNameTheSpeakersRaceAndGender)
{
    CTestWorld world;
    UseNumberedTexts(world, 27490);
    CGameArea* pArea = world.AddArea("AR0100");
    COrvGame& game = world.Game();
    const struct {
        BYTE nRace, nSubRace, nGender;
        const char* pszRace;
        const char* pszSurface;
        const char* pszHeShe;
        const char* pszHimHer;
    } aCases[] = {
        {4, 2, 1, "T7182", "T25689", "T27484", "T27488"},
        {4, 0, 2, "T7182", "T25688", "T27485", "T27487"},
        {2, 1, 2, "T7194", "T25689", "T27485", "T27487"},
        {1, 1, 1, "T7193", "T25688", "T27484", "T27488"},
        {9, 0, 1, "", "T25688", "T27484", "T27488"},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE((int)c.nRace);
        CAIObjectType typeAI(2, 2, 1);
        typeAI.m_nRace = c.nRace;
        typeAI.m_nSubRace = c.nSubRace;
        typeAI.m_nGender = c.nGender;
        const LONG nId = world.AddCreature(pArea, {300, 300}, typeAI);
        game.SetCharacterTokens(nId);
        EXPECT_EQ(game.m_nTokenOwnerId, nId);
        CString sText = "<PROTAGONIST_RACE>|<SURFACE_UNDERDARK>|<PROTAGONIST_HESHE>|<PROTAGONIST_HIMHER>";
        world.App().m_tlkTable.ResolveTokens(sText);
        EXPECT_EQ(std::string(sText.GetString()), std::string(c.pszRace) + "|" + c.pszSurface + "|" + c.pszHeShe +
                                                      "|" + c.pszHimHer);
    }
    game.SetCharacterTokens(-1);
    world.ExpectNoHolds();
}
