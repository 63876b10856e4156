// Whether the party may leave its area: the save check's refusals turned into travel texts,
// and a party spread over two areas.
#include <gtest/gtest.h>

#include <functional>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "support/TestWorld.h"

// Asks the game whether the party may leave, once per row of a table, and compares both the answer
// and the text number handed back through the reference. A row's set-up changes one freshly built
// world just before the question, so rows cannot affect one another. The second test leaves that
// check alone and looks at what UpdateSettingsArea writes into the multiplayer settings.
TEST(COrvGame_Travel, ThePartyMayLeaveOnlyTogetherAndWhenTheGameCouldBeSaved)
{
    // Members are initialised in the order they are declared, and Member() uses world, so world
    // has to stay first and the two areas have to stand above nFirst and nSecond.
    struct CLeaveWorld {
        CTestWorld world;
        CGameArea* pHere = world.AddArea("AR0100", 2000, 1500, true);
        CGameArea* pThere = world.AddArea("AR0200");
        LONG nFirst = Member(pHere);
        LONG nSecond = Member(pHere);
        LONG Member(CGameArea* pArea)
        {
            const LONG nId = world.AddCreature(pArea, POINT{400, 400});
            world.AddPartyMember(nId);
            return nId;
        }
    };
    struct Case {
        const char* pszName;
        std::function<void(CLeaveWorld&)> fnSetUp;
        LONG nAnswer;
        DWORD nStrref;
    };
    const Case aCases[] = {
        {"together", [](CLeaveWorld&) {}, 1, (DWORD)-1},
        {"one in another area", [](CLeaveWorld& w) { w.Member(w.pThere); }, 0, 20690},
        {"a dead one in another area",
         [](CLeaveWorld& w) {
             // Changes only the derived state flags of a third member in AR0200; with the dead bit
             // set, that member no longer holds the party back.
             w.world.Creature(w.Member(w.pThere))->m_derivedStateFlags |= CGAMESPRITE_STATE_DEAD;
         },
         1, (DWORD)-1},
        {"one that cannot be had", [](CLeaveWorld& w) { w.world.AddPartyMember(12345); }, 0, 20690},
        {"a conversation runs", [](CLeaveWorld& w) { w.world.Game().m_bDialogRunning = 1; }, 0, 10847},
        {"an enemy has noticed the party",
         [](CLeaveWorld& w) {
             const LONG nEnemy = w.world.AddCreature(w.pHere, POINT{600, 400}, CAIObjectType(255, 2, 1));
             w.world.Creature(nEnemy)->m_nNoticeCountdown = 20;
         },
         0, 20049},
        {"the area may not be saved in", [](CLeaveWorld& w) { w.pThere->m_header.m_dwFlags |= 0x1; }, 0, 261},
        {"apart and in a conversation",
         [](CLeaveWorld& w) {
             w.Member(w.pThere);
             // Both reasons to refuse hold here, and the expected 10847 shows that the
             // conversation is reported ahead of the separated party's 20690.
             w.world.Game().m_bDialogRunning = 1;
         },
         0, 10847},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CLeaveWorld w;
        c.fnSetUp(w);
        // 7 is no row's expected number, so an allowed departure passes only if CanLeaveArea
        // itself writes (DWORD)-1.
        DWORD nStrref = 7;
        EXPECT_EQ(w.world.Game().CanLeaveArea(nStrref), c.nAnswer);
        EXPECT_EQ(nStrref, c.nStrref);
        w.world.ExpectNoHolds();
    }
}

// The session settings name where the party stands: the first party place whose character
// is in an area, past one that cannot be had.
TEST(COrvGame_Travel, TheSettingsNameTheAreaOfTheFirstMemberThatStandsInOne)
{
    CTestWorld world;
    CGameArea* pThere = world.AddArea("AR0200");
    world.AddPartyMember(12345); // no such object
    const LONG nMember = world.AddCreature(pThere, POINT{640, 480});
    world.AddPartyMember(nMember);
    world.Game().UpdateSettingsArea();
    EXPECT_EQ(world.Game().m_cMultiplayerSettings.GetAreaName(), CString("AR0200"));
    EXPECT_EQ(world.Game().m_cMultiplayerSettings.GetAreaPosition().x, 640);
    EXPECT_EQ(world.Game().m_cMultiplayerSettings.GetAreaPosition().y, 480);
    world.ExpectNoHolds();
}
