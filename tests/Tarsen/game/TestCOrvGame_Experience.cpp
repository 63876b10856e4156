// The party's experience: shared in party order among the living, the first
// members taking the remainder, a multiclass penalty off a member's portion, and the total given.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "support/TestWorld.h"

namespace {

constexpr BYTE EXPERIENCE_FIGHTER = 5;
constexpr BYTE EXPERIENCE_ROGUE = 9;
constexpr BYTE EXPERIENCE_ELF = 2;

// world is declared first because pArea's initialiser calls it. The constructor then stores ids in
// the order the members join, so aParty[i] and Xp(i) both speak of party position i.
struct CExperienceWorld {
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100", 2000, 1500, true);
    std::vector<LONG> aParty;
    explicit CExperienceWorld(int nMembers)
    {
        for (int i = 0; i < nMembers; ++i) {
            aParty.push_back(world.AddCreature(pArea, POINT{300 + 40 * i, 300}));
            world.AddPartyMember(aParty.back());
        }
    }
    DWORD Xp(int i) { return world.Creature(aParty[i])->m_derivedStats.m_nXP; }
};

} // namespace

TEST(COrvGame_Experience, SharesInPartyOrderWithTheRemainderFirst)
{
    struct Case {
        const char* pszName;
        std::function<void(CExperienceWorld&)> fnSetUp;
        LONG nAmount;
        BOOL bScale;
        // Compared with a member's whole experience, so it works as a gain only while a new
        // creature starts at 0.
        std::vector<DWORD> anGains;
        LONG nTotal;
    };
    // With the first member dead, 11 among the two living is 5 each and 1 over, and that point
    // goes to the second member: 6 and 5.
    const Case aCases[] = {
        {"10 among 3", [](CExperienceWorld&) {}, 10, FALSE, {4, 3, 3}, 10},
        {"a 20 % penalty on the first turns its 4 into 3",
         [](CExperienceWorld& w) {
             // 10 among 3 is 3 each and 1 over, so the first is due 4. Less 20 % that is 3.2, cut
             // to 3. The withheld point goes to nobody, hence a total of 9.
             CGameSprite* pFirst = w.world.Creature(w.aParty[0]);
             pFirst->m_typeAI.m_nRace = EXPERIENCE_ELF;
             pFirst->SetBaseClassLevel(EXPERIENCE_FIGHTER, 5);
             pFirst->m_derivedStats.SetClassLevel(EXPERIENCE_FIGHTER, 5);
             pFirst->SetBaseClassLevel(EXPERIENCE_ROGUE, 1);
             pFirst->m_derivedStats.SetClassLevel(EXPERIENCE_ROGUE, 1);
             // A failed ASSERT leaves this lambda but not the test, so the case would still run
             // on.
             ASSERT_EQ(pFirst->GetMulticlassPenalty(), 20);
         },
         10,
         FALSE,
         {3, 3, 3},
         9},
        {"the dead share nothing and take no remainder",
         [](CExperienceWorld& w) { w.world.Creature(w.aParty[0])->m_derivedStateFlags |= CGAMESPRITE_STATE_DEAD; },
         11,
         FALSE,
         {0, 6, 5},
         11},
        {"nobody living: total 0",
         [](CExperienceWorld& w) {
             for (LONG nId : w.aParty)
                 w.world.Creature(nId)->m_derivedStateFlags |= CGAMESPRITE_STATE_DEAD;
         },
         10,
         FALSE,
         {0, 0, 0},
         0},
        {"a scaled rating whose cell is 0 gives 0", [](CExperienceWorld&) {}, 0, TRUE, {0, 0, 0}, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // A new party for each case, since levels, state flags and experience stay on the
        // creatures.
        CExperienceWorld w(3);
        c.fnSetUp(w);
        EXPECT_EQ(w.world.Game().GiveExperienceToParty(c.nAmount, FALSE, c.bScale), c.nTotal);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(w.Xp(i), c.anGains[i]) << "member " << i;
        w.world.ExpectNoHolds();
    }
}
