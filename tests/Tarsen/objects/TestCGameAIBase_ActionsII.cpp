// The dispatcher's own actions on creatures, names, joining and named entries, and the ids
// it has no case for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/creatures/CGameSpriteEquipLog.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/game/CGameJournal.h"
#include "Tarsen/game/CVariable.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/res/CResWED.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/ImageWriter.h"
#include "support/ActionWorld.h"
#include "support/WorldScreenFixture.h"

namespace {

// The ids the scripted objects' dispatcher gives a case, every one of them.
const std::set<int>& DispatchedIds()
{
    // Built once by the lambda at the first call and constant from then on, so the tests can ask
    // for it in a loop without building it again.
    static const std::set<int> s_ids = [] {
        std::set<int> ids = {0,   1,   7,   16,  26,  30,  36,  82,  83,  106, 109, 113, 114, 115, 116, 117, 118, 120,
                             121, 122, 123, 125, 126, 131, 132, 133, 136, 140, 141, 143, 144, 151, 167, 169, 170, 171,
                             172, 173, 177, 178, 181, 183, 193, 195, 196, 197, 199, 216, 217, 218, 220, 226, 227, 228,
                             230, 238, 251, 252, 253, 254, 258, 259, 260, 270, 301, 318, 320, 323, 324, 325};
        // Each number opens a run of ids, and the conditions below give the last id of that run,
        // for instance 49 to 68 or 153 to 165. A new run needs its first id here and its last id
        // there; otherwise it falls to the final 316.
        for (int nFirst : {49, 153, 185, 201, 209, 232, 241, 264, 271, 278, 303, 312})
            for (int nId = nFirst; nId <= (nFirst == 49    ? 68
                                           : nFirst == 153 ? 165
                                           : nFirst == 185 ? 190
                                           : nFirst == 201 ? 205
                                           : nFirst == 209 ? 214
                                           : nFirst == 232 ? 235
                                           : nFirst == 241 ? 248
                                           : nFirst == 264 ? 268
                                           : nFirst == 271 ? 275
                                           : nFirst == 278 ? 298
                                           : nFirst == 303 ? 308
                                                           : 316);
                 ++nId)
                ids.insert(nId);
        return ids;
    }();
    return s_ids;
}

// The setting most tests below start from: a bare scripted object that acts, and a creature named
// Guard for it to act on. The raw pointer pTarget stays good only while the world keeps the
// creature.
struct CInlineWorld : CActionWorld {
    CInlineWorld()
    {
        // The actor is no creature, so a case that passes here does not depend on a creature's own
        // version of the action.
        nActor = world.Place(new CGameAIBase, pArea, {100, 100}, CAIObjectType::INACTIVE);
        nTarget = world.AddNamedCreature(pArea, {200, 100}, CAIObjectType(128, 2, 1), "Guard");
        pTarget = world.Creature(nTarget);
    }
    // Runs an action of the bare object with the guard as its target and returns the status. Tests
    // that need another target, or none, call Run and Aim themselves.
    SHORT RunOn(SHORT nId, LONG n1 = 0, LONG n2 = 0, const char* psz1 = "")
    {
        CScriptAction action = CActionWorld::Action(nId, psz1, n1, n2);
        return Run(nActor, CActionWorld::Aim(action, nTarget));
    }
    LONG nActor = -1;
    LONG nTarget = -1;
    CGameSprite* pTarget = nullptr;
};

// The one message a case sends, written as its class and then a part of its fields; "" for none.
void ExpectSentOne(const std::vector<std::string>& asSent, const std::string& sSent)
{
    // An empty expectation means silence, so a message of any class fails it.
    if (sSent.empty()) {
        EXPECT_TRUE(asSent.empty());
        return;
    }
    ASSERT_EQ(asSent.size(), 1u);
    // The text splits at its first space. "CMessageDoorStatus open 1 flags 0x7" asks for a message
    // that starts with the class and has "open 1 flags 0x7" somewhere after it. A class without
    // fields after it would make the second substr throw, so each expectation needs both parts.
    const std::string sClass = sSent.substr(0, sSent.find(' '));
    EXPECT_EQ(asSent[0].rfind(sClass + " ", 0), 0u) << asSent[0];
    EXPECT_NE(asSent[0].find(sSent.substr(sClass.size() + 1)), std::string::npos) << asSent[0];
}

} // namespace

TEST(CGameAIBase_ActionsII, IdsWithoutACaseFailAndChangeNothing)
{
    // 70 single ids and 104 from the twelve runs. The count catches an id listed twice or a run
    // with a wrong end before the loop below relies on the set.
    EXPECT_EQ(DispatchedIds().size(), 174u);
    CInlineWorld w;
    // The range goes past both ends of the known ids, so negative numbers and those above the last
    // case, 325, are covered too.
    for (int nId = -3; nId <= 330; ++nId) {
        if (DispatchedIds().count(nId) != 0)
            continue;
        SCOPED_TRACE(nId);
        // The parameters and the target are all filled in, so a failure comes from the id and not
        // from something the action lacks.
        CScriptAction action = CActionWorld::Action((SHORT)nId, "GEM", 5, 5, 5, "GLOBAL");
        EXPECT_EQ(w.Run(w.nActor, CActionWorld::Aim(action, w.nTarget)), CGameAIBase::ACTION_STATUS_FAILED);
        EXPECT_EQ(w.world.Get<CGameAIBase>(w.nActor)->m_lastActionStatus, CGameAIBase::ACTION_STATUS_FAILED);
        EXPECT_TRUE(w.Sent().empty());
        w.world.ExpectNoHolds();
    }
    // 199 is for creatures; other objects fail it without a word.
    EXPECT_EQ(w.Run(w.nActor, CActionWorld::Action(CGameAIBase::ACTION_SHOW_CHAPTER_SCREEN, "CHAPTER1")),
              CGameAIBase::ACTION_STATUS_FAILED);
}

TEST(CGameAIBase_ActionsII, SelectorFieldsChangeInAllThreeCopies)
{
    CInlineWorld w;
    EXPECT_EQ(w.RunOn(CGameAIBase::ACTION_SET_TARGET_EA, 200), CGameAIBase::ACTION_STATUS_COMPLETED);
    // The current, the base and the default type must agree. If one were left behind, a later
    // reset from it would bring the old value back.
    EXPECT_EQ(w.pTarget->GetAIType().m_nEnemyAlly, 200);
    EXPECT_EQ(w.pTarget->m_baseTypeAI.m_nEnemyAlly, 200);
    EXPECT_EQ(w.pTarget->m_defaultTypeAI.m_nEnemyAlly, 200);
    EXPECT_EQ(w.Sent("CMessageChangeArea").size(), 1u);
    w.world.ClearMessages();
    // A copy, so that the comparison below is with the class as it stood before the action.
    const CAIObjectType before(w.pTarget->GetAIType());
    EXPECT_EQ(w.RunOn(CGameAIBase::ACTION_SET_TARGET_CLASS, 9), CGameAIBase::ACTION_STATUS_COMPLETED);
    // The class action reports COMPLETED, yet the current type keeps its class and no message goes
    // out.
    EXPECT_EQ(w.pTarget->GetAIType().m_nClass, before.m_nClass);
    EXPECT_TRUE(w.Sent().empty());
    EXPECT_EQ(w.RunOn(CGameAIBase::ACTION_SET_TARGET_GENDER, 2), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(w.pTarget->m_defaultTypeAI.m_nGender, 2);
    w.world.ExpectNoHolds();
}

TEST(CGameAIBase_ActionsII, HitPointsScaleAndHeal)
{
    CInlineWorld w;
    // The maximum is fixed at 40, so half of it is 20 in the rows below.
    w.pTarget->m_nMaxHitPoints = 40;
    struct Case { const char* pszName; SHORT nAction; LONG p1; LONG p2; SHORT nBefore; SHORT nAfter; };
    // For scaling, p2 chooses the base: 1 the current points, 0 the maximum. The fraction is held
    // between 0 and 1, so 150 leaves 30 at 30. Half the maximum can raise 10 to 20 but does not
    // lower 30. Healing by 25 would reach 55 and stops at 40.
    const Case aCases[] = {
        {"150 of the current: fraction 1", CGameAIBase::ACTION_SCALE_HIT_POINTS, 150, 1, 30, 30},
        {"-5 of the current: fraction 0", CGameAIBase::ACTION_SCALE_HIT_POINTS, -5, 1, 30, 0},
        {"half the maximum, above the current", CGameAIBase::ACTION_SCALE_HIT_POINTS, 50, 0, 10, 20},
        {"half the maximum, below the current", CGameAIBase::ACTION_SCALE_HIT_POINTS, 50, 0, 30, 30},
        {"healing stops at the maximum", CGameAIBase::ACTION_HEAL_TARGET, 25, 0, 30, 40},
        {"set, at most the maximum", CGameAIBase::ACTION_SET_HIT_POINTS, 99, 0, 30, 40},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Written in each row, since the rows share one creature and the result of the row before
        // would carry over.
        w.pTarget->m_nHitPoints = c.nBefore;
        EXPECT_EQ(w.RunOn(c.nAction, c.p1, c.p2), CGameAIBase::ACTION_STATUS_COMPLETED);
        EXPECT_EQ(w.pTarget->m_nHitPoints, c.nAfter);
    }
    w.pTarget->m_derivedStateFlags |= CGAMESPRITE_STATE_DEAD;
    w.pTarget->m_nHitPoints = 0;
    // Healing does not bring back the dead: the action still reports COMPLETED, but the points
    // stay at 0.
    EXPECT_EQ(w.RunOn(CGameAIBase::ACTION_HEAL_TARGET, 10), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(w.pTarget->m_nHitPoints, 0);
}

TEST(CGameAIBase_ActionsII, WaitingOnAStateGivesWayWhileItHolds)
{
    CInlineWorld w;
    w.pTarget->m_nStateValue = 7;
    EXPECT_EQ(w.RunOn(CGameAIBase::ACTION_WAIT_WHILE_TARGET_STATE, 7), CGameAIBase::ACTION_STATUS_PREEMPTIBLE);
    // The same action runs again on the next update and keeps answering PREEMPTIBLE for as long as
    // the state is 7.
    EXPECT_EQ(w.Tick(w.nActor), CGameAIBase::ACTION_STATUS_PREEMPTIBLE);
    w.pTarget->m_nStateValue = 8;
    EXPECT_EQ(w.Tick(w.nActor), CGameAIBase::ACTION_STATUS_COMPLETED);
    CScriptAction none = CActionWorld::Action(CGameAIBase::ACTION_WAIT_WHILE_TARGET_STATE, "", 7);
    // Without a target there is no state to wait for. The action fails at once, so the script
    // cannot hang on it.
    EXPECT_EQ(w.Run(w.nActor, CActionWorld::Aim(none, 0x7FFF0000)), CGameAIBase::ACTION_STATUS_FAILED);
    w.world.ExpectNoHolds();
}

TEST(CGameAIBase_ActionsII, ARenameChangesBothNameTablesWithOneMessage)
{
    CInlineWorld w;
    // The guard stands in the area's table; give it a global entry too.
    CVariable entry;
    // The global table gets the same name and value as the area's, so the rename has two entries
    // to move.
    entry.SetName("Guard");
    entry.m_intValue = w.nTarget;
    w.world.Game().GetObjectNameTable()->Add(&entry);
    CScriptAction action = CActionWorld::Action(CGameAIBase::ACTION_RENAME_TARGET, "Captain");
    EXPECT_EQ(w.Run(w.nActor, CActionWorld::Aim(action, w.nTarget)), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(w.pArea->GetObjectNameTable()->FindWithValue("CAPTAIN", w.nTarget) != nullptr, true);
    // The old name must be gone as well as the new one present, or scripts could still find the
    // creature as Guard.
    EXPECT_EQ(w.pArea->GetObjectNameTable()->FindWithValue("GUARD", w.nTarget), nullptr);
    EXPECT_NE(w.world.Game().GetObjectNameTable()->FindWithValue("CAPTAIN", w.nTarget), nullptr);
    EXPECT_EQ(w.world.Game().GetObjectNameTable()->FindWithValue("GUARD", w.nTarget), nullptr);
    // Both tables changed, but the other machines are told once.
    EXPECT_EQ(w.Sent("CMessageSetVariable").size(), 1u);
    // The same name again changes nothing.
    w.world.ClearMessages();
    action.m_sParam1 = "captain";
    EXPECT_EQ(w.Run(w.nActor, action), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_TRUE(w.Sent().empty());
    w.world.ExpectNoHolds();
}

TEST(CGameAIBase_ActionsII, SequencesOutOfRangeDoNothing)
{
    CInlineWorld w;
    for (LONG nSequence : {-1, 0, 17, 18}) {
        SCOPED_TRACE(nSequence);
        w.world.ClearMessages();
        EXPECT_EQ(w.RunOn(CGameAIBase::ACTION_SET_TARGET_SEQUENCE, nSequence), CGameAIBase::ACTION_STATUS_COMPLETED);
        // 0 to 17 are sequences and send one message. -1 and 18 lie just outside and send none,
        // though the action still reports COMPLETED.
        EXPECT_EQ(w.Sent("CMessageSetAttackSequence").size(), nSequence >= 0 && nSequence <= 17 ? 1u : 0u);
    }
}

TEST(CGameAIBase_ActionsII, JoiningClosesOnceUntilReopened)
{
    CInlineWorld w;
    CMultiplayerSettings& settings = w.world.Game().m_cMultiplayerSettings;
    // Joining is open at the start, and that is the state the reopen action has to bring back.
    settings.SetListenToJoin(TRUE, FALSE);
    w.Run(w.nActor, CActionWorld::Action(CGameAIBase::ACTION_CLOSE_GAME_TO_JOINING));
    EXPECT_FALSE(settings.GetListenToJoin());
    // A second close must not remember the closed state as the one to restore.
    w.Run(w.nActor, CActionWorld::Action(CGameAIBase::ACTION_CLOSE_GAME_TO_JOINING));
    // The reopen restores what the first close saved. Had the second close saved again, it would
    // have saved FALSE, and this would leave the game closed.
    w.Run(w.nActor, CActionWorld::Action(CGameAIBase::ACTION_REOPEN_GAME_TO_JOINING));
    EXPECT_TRUE(settings.GetListenToJoin());
}

TEST(CGameAIBase_ActionsII, NamedEntriesHoldMinusOneToOne)
{
    CInlineWorld w;
    // The value is held to the range -1 to 1, so 5 is stored as 1 and the -9 below as -1.
    w.Run(w.nActor, CActionWorld::Action(CGameAIBase::ACTION_SET_NAMED_GAME_ENTRY, "Alliance", 5));
    w.Run(w.nActor, CActionWorld::Action(CGameAIBase::ACTION_SET_NAMED_GAME_ENTRY, "Feud", -9));
    w.Run(w.nActor, CActionWorld::Action(CGameAIBase::ACTION_SET_NAMED_GAME_ENTRY, "Unused", 0));
    // Names are matched without regard to case, so this changes the Alliance entry from 1 to -1
    // and adds no third one.
    w.Run(w.nActor, CActionWorld::Action(CGameAIBase::ACTION_SET_NAMED_GAME_ENTRY, "alliance", -1));
    const auto& aEntries = w.world.Game().m_aDifficultyChanges;
    // Alliance and Feud. A 0 for a name that has no entry yet does not create one.
    ASSERT_EQ(aEntries.size(), 2u);
    EXPECT_EQ(aEntries[0].nValue, -1);
    EXPECT_EQ(aEntries[0].dwFlags, 0x2u);
    EXPECT_EQ(aEntries[1].nValue, -1);
}

TEST(CGameAIBase_ActionsII, FlaggedMembersExportUnderPlainNamesOnly)
{
    CInlineWorld w;
    // The first and third members carry the bit 0x800 and the second does not. 0x801 shows that
    // the bit is tested by itself and not the whole value.
    for (DWORD dwFlags : {0x800u, 0u, 0x801u}) {
        const LONG nMember = w.world.AddCreature(w.pArea, {300, 300}, CAIObjectType(2, 2, 1));
        w.world.Creature(nMember)->m_dwRecordFlags = dwFlags;
        w.world.AddPartyMember(nMember);
    }
    const std::filesystem::path folder = w.world.Resources().Application().Folder().Path() / "characters";
    // Lists the folder at each call. With the error code passed in, a folder that does not exist
    // gives an empty list instead of an exception.
    auto exported = [&] {
        std::vector<std::string> asFiles;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            asFiles.push_back(entry.path().filename().string());
        // Directories come in no fixed order, so the names are sorted before they are compared.
        std::sort(asFiles.begin(), asFiles.end());
        return asFiles;
    };
    // The two names with path parts come first, while the folder is still empty, so any file they
    // wrote would show. The action reports COMPLETED for them as well.
    for (const char* pszName : {"..\\..\\Velkara2.ini", "sub/dir", "hero"}) {
        SCOPED_TRACE(pszName);
        EXPECT_EQ(w.Run(w.nActor, CActionWorld::Action(CGameAIBase::ACTION_EXPORT_FLAGGED_MEMBERS, pszName)),
                  CGameAIBase::ACTION_STATUS_COMPLETED);
        const bool bPlain = std::string(pszName) == "hero";
        // The number counts the exported members and not the places in the party: the first and
        // third members become hero1 and hero2.
        EXPECT_EQ(exported(), bPlain ? (std::vector<std::string>{"hero1.chr", "hero1.res", "hero2.chr", "hero2.res"})
                                     : std::vector<std::string>{});
    }
    w.world.ExpectNoHolds();
}

TEST(CGameAIBase_ActionsII, ExperienceComesFromTheTableRow)
{
    CInlineWorld w;
    // A small 2DA table: the 0 on its second line is the default, XP is the column and QUEST1 and
    // QUEST2 are the rows.
    const std::string sTable = "2DA V1.0\n0\nXP\nQUEST1 300\nQUEST2 90\n";
    ASSERT_TRUE(w.world.Resources().Add("EXPTABLE.2DA", fixtures::Bytes(sTable.begin(), sTable.end())));
    ASSERT_TRUE(w.world.Resources().Load());
    const LONG nFirst = w.world.AddCreature(w.pArea, {300, 300}, CAIObjectType(2, 2, 1));
    const LONG nSecond = w.world.AddCreature(w.pArea, {300, 300}, CAIObjectType(2, 2, 1));
    const LONG nDead = w.world.AddCreature(w.pArea, {300, 300}, CAIObjectType(2, 2, 1));
    for (LONG nId : {nFirst, nSecond, nDead})
        w.world.AddPartyMember(nId);
    w.world.Creature(nDead)->m_derivedStateFlags |= CGAMESPRITE_STATE_DEAD;
    // The row is found without regard to case. Its 300 points are shared by the two living
    // members, 150 for each, and the dead one gets none.
    EXPECT_EQ(w.Run(w.nActor, CActionWorld::Action(CGameAIBase::ACTION_GIVE_TABLE_EXPERIENCE, "quest1")),
              CGameAIBase::ACTION_STATUS_COMPLETED);
    // A row the table does not have fails the action and hands out nothing, so the totals below
    // are those of the first call alone.
    EXPECT_EQ(w.Run(w.nActor, CActionWorld::Action(CGameAIBase::ACTION_GIVE_TABLE_EXPERIENCE, "QUEST9")),
              CGameAIBase::ACTION_STATUS_FAILED);
    EXPECT_EQ(w.world.Creature(nFirst)->m_derivedStats.m_nXP, 150u);
    EXPECT_EQ(w.world.Creature(nSecond)->m_derivedStats.m_nXP, 150u);
    EXPECT_EQ(w.world.Creature(nDead)->m_derivedStats.m_nXP, 0u);
    w.world.ExpectNoHolds();
}

TEST(CGameAIBase_ActionsII, ScaledExperienceIsTheRatingsAwardAtTheLivingsAverageLevel)
{
    CTestWorld world;
    // Rows by average level from 1, columns by challenge rating from 1.
    world.UseRules(world.Rules()
                       .Row("MoncRate", "1", {"10", "20", "30"})
                       .Row("MoncRate", "2", {"100", "200", "600"})
                       .Row("MoncRate", "3", {"1000", "2000", "3000"}));
    CGameArea* pArea = world.AddArea("AR0100", 2000, 1500, true);
    const LONG nActor = world.Place(new CGameAIBase, pArea, {100, 100}, CAIObjectType::INACTIVE);
    // The members stand close together, and the third will be the dead one. Its level 9 would pull
    // the average up to 4 if it were counted.
    const LONG anMembers[] = {world.AddCreature(pArea, {300, 300}), world.AddCreature(pArea, {320, 300}),
                              world.AddCreature(pArea, {340, 300})};
    const BYTE anLevels[] = {2, 3, 9};
    for (int i = 0; i < 3; ++i) {
        world.AddPartyMember(anMembers[i]);
        world.Creature(anMembers[i])->m_derivedStats.m_nLevel = anLevels[i];
    }
    // The dead one neither shares nor counts in the average: (2 + 3) / 2 is level 2.
    world.Creature(anMembers[2])->m_derivedStateFlags |= CGAMESPRITE_STATE_DEAD;
    struct Case {
        const char* pszName;
        SHORT nAction;
        LONG nAmount;
        DWORD nEach;
    };
    // Row 2 holds 100, 200 and 600. Rating 3 takes the 600, halves it to 300 and shares it between
    // two for 150 each; rating 1 goes 100, 50, 25. The unscaled action skips the table and shares
    // its amount as it is.
    const Case aCases[] = {
        {"rating 3 at level 2: 600 halved", CGameAIBase::ACTION_GIVE_PARTY_EXPERIENCE_SCALED, 3, 150},
        {"rating 1 at level 2: 100 halved", CGameAIBase::ACTION_GIVE_PARTY_EXPERIENCE_SCALED, 1, 25},
        {"rating 0 gives nothing", CGameAIBase::ACTION_GIVE_PARTY_EXPERIENCE_SCALED, 0, 0},
        {"unscaled: 4 shared by two", CGameAIBase::ACTION_GIVE_PARTY_EXPERIENCE, 4, 2},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The points are put back to 0 before each row, so nEach is the award of that row alone.
        for (LONG nMember : anMembers)
            world.Creature(nMember)->m_derivedStats.m_nXP = 0;
        CGameAIBase* pActor = world.Get<CGameAIBase>(nActor);
        // The action is set and executed directly on the object, since this test builds its world
        // itself and has no Run helper.
        pActor->SetCurrentAction(CActionWorld::Action(c.nAction, "", c.nAmount));
        EXPECT_EQ(pActor->ExecuteAction(), CGameAIBase::ACTION_STATUS_COMPLETED);
        EXPECT_EQ(world.Creature(anMembers[0])->m_derivedStats.m_nXP, c.nEach);
        EXPECT_EQ(world.Creature(anMembers[1])->m_derivedStats.m_nXP, c.nEach);
        EXPECT_EQ(world.Creature(anMembers[2])->m_derivedStats.m_nXP, 0u);
    }
    world.ExpectNoHolds();
}

TEST(CGameAIBase_ActionsII, DeathEffectsGoToTheLivingOnly)
{
    CInlineWorld w;
    // The kill goes out as one effect message. The creature's state is not changed by this test's
    // first call, which is why the dead bit is set by hand below.
    EXPECT_EQ(w.RunOn(CGameAIBase::ACTION_KILL_CREATURE), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(w.Sent("CMessageAddEffect").size(), 1u);
    w.world.ClearMessages();
    w.pTarget->m_derivedStateFlags |= CGAMESPRITE_STATE_DEAD;
    // A creature that is already dead gets no second effect, but the action still counts as done.
    EXPECT_EQ(w.RunOn(CGameAIBase::ACTION_KILL_CREATURE), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_TRUE(w.Sent().empty());
    CScriptAction none = CActionWorld::Action(CGameAIBase::ACTION_KILL_CREATURE_KIND_8);
    EXPECT_EQ(w.Run(w.nActor, CActionWorld::Aim(none, 0x7FFF0000)), CGameAIBase::ACTION_STATUS_FAILED);
    // Without a target the two deaths differ: the kind 8 action fails, while the one in view
    // reports COMPLETED.
    none.m_nActionId = CGameAIBase::ACTION_KILL_CREATURE_IN_VIEW;
    EXPECT_EQ(w.Run(w.nActor, none), CGameAIBase::ACTION_STATUS_COMPLETED);
    w.world.Pump();
    w.world.ExpectNoHolds();
}

TEST(CGameAIBase_ActionsII, SwitchesAndDoorFlagsGoOutAsMessages)
{
    CInlineWorld w;
    const LONG nMember = w.world.AddCreature(w.pArea, {300, 300}, CAIObjectType(2, 2, 1));
    w.world.AddPartyMember(nMember);
    CGameDoor* pDoor = new CGameDoor;
    // The door starts with bit 0x1 set, which the two door rows below build on.
    pDoor->m_dwFlags = 0x1;
    const LONG nDoor = w.world.Place(pDoor, w.pArea, {10, 10}, CAIObjectType(0));
    // An id that no object in the table has, used here for an action without a target.
    const LONG nNobody = 0x7FFF0000;
    struct Case { const char* pszName; SHORT nAction; LONG nOn; LONG p1; LONG p2; const char* pszSent; };
    // The door rows depend on their order. 0x1 with 0x6 set gives 0x7, and clearing 0x3 from that
    // leaves 0x4. p2 says whether the bits of p1 are set or cleared.
    const Case aCases[] = {
        {"a cutscene starts", CGameAIBase::ACTION_START_CUTSCENE_MODE, nNobody, 0, 0, "CMessageStartCutscene start 1"},
        {"a cutscene ends", CGameAIBase::ACTION_END_CUTSCENE_MODE, nNobody, 0, 0, "CMessageStartCutscene start 0"},
        {"switched on", CGameAIBase::ACTION_ACTIVATE_OBJECT, w.nTarget, 0, 0, "CMessageAmbientSound value 1"},
        {"a party member too", CGameAIBase::ACTION_ACTIVATE_OBJECT, nMember, 0, 0, "CMessageAmbientSound value 1"},
        {"switched off", CGameAIBase::ACTION_DEACTIVATE_OBJECT, w.nTarget, 0, 0, "CMessageAmbientSound value 0"},
        {"never a party member", CGameAIBase::ACTION_DEACTIVATE_OBJECT, nMember, 0, 0, ""},
        {"nothing to switch", CGameAIBase::ACTION_ACTIVATE_OBJECT, nNobody, 0, 0, ""},
        {"door bits set", CGameAIBase::ACTION_SET_DOOR_FLAGS, nDoor, 0x6, 1, "CMessageDoorStatus open 1 flags 0x7"},
        {"door bits cleared", CGameAIBase::ACTION_SET_DOOR_FLAGS, nDoor, 0x3, 0, "CMessageDoorStatus open 0 flags 0x4"},
        {"only doors", CGameAIBase::ACTION_SET_DOOR_FLAGS, w.nTarget, 0x3, 1, ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Only the messages of the row at hand may be counted, since ExpectSentOne wants exactly
        // one or none.
        w.world.ClearMessages();
        CScriptAction action = CActionWorld::Action(c.nAction, "", c.p1, c.p2);
        // The status is COMPLETED in every row, also where nothing could be switched, so only the
        // messages tell the rows apart.
        EXPECT_EQ(w.Run(w.nActor, CActionWorld::Aim(action, c.nOn)), CGameAIBase::ACTION_STATUS_COMPLETED);
        ExpectSentOne(w.Sent(), c.pszSent);
    }
    // The door itself holds the flags of the last door row, so the change is made here as well as
    // announced.
    EXPECT_EQ(pDoor->m_dwFlags, 0x4u);
    w.world.ExpectNoHolds();
}

TEST(CGameAIBase_ActionsII, TargetCreaturesJumpMarkAndShowText)
{
    CInlineWorld w;
    const LONG nNobody = 0x7FFF0000;
    struct Case { const char* pszName; SHORT nAction; bool bTarget; SHORT nStatus; };
    // Without a target, jumping and marking fail but the floating text reports COMPLETED, so a
    // script does not stop over a line that nobody speaks.
    const Case aCases[] = {
        {"jump", CGameAIBase::ACTION_JUMP_TARGET_TO_POINT, true, CGameAIBase::ACTION_STATUS_COMPLETED},
        {"jump, nobody", CGameAIBase::ACTION_JUMP_TARGET_TO_POINT, false, CGameAIBase::ACTION_STATUS_FAILED},
        {"mark", CGameAIBase::ACTION_MARK_SEARCH_MAP, true, CGameAIBase::ACTION_STATUS_COMPLETED},
        {"mark, nobody", CGameAIBase::ACTION_MARK_SEARCH_MAP, false, CGameAIBase::ACTION_STATUS_FAILED},
        {"text", CGameAIBase::ACTION_SHOW_FLOATING_STRING, true, CGameAIBase::ACTION_STATUS_COMPLETED},
        {"text, nobody", CGameAIBase::ACTION_SHOW_FLOATING_STRING, false, CGameAIBase::ACTION_STATUS_COMPLETED},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The 1 is the mode for the marking action, one that it accepts; the point set below is
        // what the jump uses.
        CScriptAction action = CActionWorld::Action(c.nAction, "", 1);
        action.m_ptTarget = POINT{640, 480};
        EXPECT_EQ(w.Run(w.nActor, CActionWorld::Aim(action, c.bTarget ? w.nTarget : nNobody)), c.nStatus);
    }
    EXPECT_EQ(w.pTarget->m_pos.x, 640);
    EXPECT_EQ(w.pTarget->m_pos.y, 480);
    // The last position moves along with the position. Left behind, it would still name the place
    // the creature jumped from.
    EXPECT_EQ(w.pTarget->m_lastPosition.x, 640);
    w.world.ExpectNoHolds();
}

TEST(CGameAIBase_ActionsII, TargetCreaturesTakeBaseStatisticsSightAndCastingActions)
{
    CInlineWorld w;
    const LONG nNobody = 0x7FFF0000;
    struct Case {
        const char* pszName;
        SHORT nAction;
        bool bTarget;
        LONG n1, n2, n3;
        SHORT nStatus;
        const char* pszSent;
    };
    // A missing target is treated differently by each action: the statistic and the casting
    // effects fail, the item action completes, and the sight range turns to the actor and still
    // sends its message.
    const Case aCases[] = {
        {"base statistic", CGameAIBase::ACTION_SET_BASE_STAT, true, 22, 9, 0, CGameAIBase::ACTION_STATUS_COMPLETED, ""},
        {"base statistic, nobody", CGameAIBase::ACTION_SET_BASE_STAT, false, 22, 9, 0,
         CGameAIBase::ACTION_STATUS_FAILED, ""},
        {"sight range", CGameAIBase::ACTION_SET_VISUAL_RANGE, true, 7, 0, 0, CGameAIBase::ACTION_STATUS_COMPLETED,
         "CMessageSetVisualRange"},
        {"sight range past the tables", CGameAIBase::ACTION_SET_VISUAL_RANGE, true, 100000, 0, 0,
         CGameAIBase::ACTION_STATUS_COMPLETED, "CMessageSetVisualRange"},
        {"sight range, nobody: it goes to the actor", CGameAIBase::ACTION_SET_VISUAL_RANGE, false, 7, 0, 0,
         CGameAIBase::ACTION_STATUS_COMPLETED, "CMessageSetVisualRange"},
        {"mark, mode 2", CGameAIBase::ACTION_MARK_SEARCH_MAP, true, 2, 0, 0, CGameAIBase::ACTION_STATUS_FAILED, ""},
        {"casting effects, nobody", CGameAIBase::ACTION_PLAY_CASTING_EFFECTS, false, 17, 0, 0,
         CGameAIBase::ACTION_STATUS_FAILED, ""},
        {"casting effects", CGameAIBase::ACTION_PLAY_CASTING_EFFECTS, true, 17, 0, 0,
         CGameAIBase::ACTION_STATUS_RUNNING, "CMessageAddEffect"},
        {"item by name, none held", CGameAIBase::ACTION_MOVE_ITEM_BY_NAME, true, 18, 0, 0,
         CGameAIBase::ACTION_STATUS_FAILED, ""},
        {"item by name, nobody", CGameAIBase::ACTION_MOVE_ITEM_BY_NAME, false, 18, 0, 0,
         CGameAIBase::ACTION_STATUS_COMPLETED, ""},
        {"projectile at nobody", CGameAIBase::ACTION_LAUNCH_PROJECTILE_AT_OBJECT, true, 210, 0, 0,
         CGameAIBase::ACTION_STATUS_FAILED, ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        w.world.ClearMessages();
        CScriptAction action = CActionWorld::Action(c.nAction, "GEM", c.n1, c.n2, c.n3);
        // The second object is nobody in every row. It matters for the projectile, which fails
        // although its first target exists.
        EXPECT_EQ(w.Run(w.nActor, CActionWorld::Aim(action, c.bTarget ? w.nTarget : nNobody, nNobody)), c.nStatus);
        if (*c.pszSent == '\0') {
            EXPECT_TRUE(w.Sent().empty());
        } else {
            // Sent with a class name counts the messages of that class alone.
            EXPECT_EQ(w.Sent(c.pszSent).size(), 1u);
        }
    }
    // Statistic 22 has to reach both places, the base record's byte at 0x5D and the derived value.
    // With the base alone the 9 would not be seen until the next recompute.
    EXPECT_EQ(w.pTarget->m_baseStats.U8(0x5D), 9);
    EXPECT_EQ(w.pTarget->m_derivedStats.GetStat(22), 9);
    w.world.ExpectNoHolds();
}

// A strref is kept once in the whole journal; the finish action marks the open entry of the
// chapter the journal screen shows (chapter 0 while it has shown none), the remove action
// takes the first entry of the strref wherever it stands.
TEST(CGameAIBase_ActionsII, JournalEntriesFinishInTheShownChapterAndLeave)
{
    CInlineWorld w;
    CGameJournal& journal = w.world.Game().m_cJournal;
    // Added while the game has no CHAPTER variable yet, so the entry stands in chapter 0, the one
    // the finish action looks at here.
    EXPECT_TRUE(journal.AddEntryInCurrentChapter(500, CGameJournalEntry::STATE_OPEN));
    CVariable chapter;
    chapter.SetName("CHAPTER");
    chapter.m_intValue = 1;
    // From here on the current chapter is 1, and new entries go there while the journal screen has
    // still shown nothing.
    w.world.Game().GetVariables()->Add(&chapter);
    EXPECT_FALSE(journal.AddEntryInCurrentChapter(500, CGameJournalEntry::STATE_OPEN)) << "once in all chapters";
    // This entry is not open (0) and the next one is, both in chapter 1. Between them they cover
    // the two reasons for which the finish action passes an entry over.
    journal.AddEntryInCurrentChapter(600, 0);
    journal.AddEntryInCurrentChapter(700, CGameJournalEntry::STATE_OPEN);
    // The action reports COMPLETED for all three, whether or not it found an entry to mark.
    for (LONG nStrref : {500, 600, 700})
        EXPECT_EQ(w.Run(w.nActor, CActionWorld::Action(CGameAIBase::ACTION_FINISH_JOURNAL_ENTRY, "", nStrref)),
                  CGameAIBase::ACTION_STATUS_COMPLETED);
    std::vector<std::pair<DWORD, WORD>> aStates;
    for (const CGameJournalEntry& entry : journal.GetEntries())
        aStates.emplace_back(entry.m_nStrref, entry.m_nFlags);
    // Only 500 changes, from 1 for open to 2. 600 was never open, and 700 is open but in chapter
    // 1, which is not the chapter shown.
    EXPECT_EQ(aStates, (std::vector<std::pair<DWORD, WORD>>{{500, 2}, {600, 0}, {700, 1}}));
    // Removal does not look at the state: the finished entry goes, and the two others keep their
    // order.
    EXPECT_EQ(w.Run(w.nActor, CActionWorld::Action(CGameAIBase::ACTION_REMOVE_JOURNAL_ENTRY, "", 500)),
              CGameAIBase::ACTION_STATUS_COMPLETED);
    ASSERT_EQ(journal.GetEntries().size(), 2u);
    EXPECT_EQ(journal.GetEntries()[0].m_nStrref, 600u);
    EXPECT_EQ(journal.GetEntries()[1].m_nStrref, 700u);
}

TEST(CGameAIBase_ActionsII, WeatherStartsAndStopsInTheActorsArea)
{
    CInlineWorld w;
    CScreenWorld screen;
    // The weather belongs to the world screen, so the action needs one in place. The application
    // only points at this local object.
    w.world.App().m_pScreenWorld = &screen;
    // The player's weather option has to be on for the kinds below to show.
    w.world.Game().m_cOptions.m_bWeather = 1;
    // Rain follows snow without a stop between them, so a new kind must replace the running one
    // and not wait for it to end.
    for (WORD nKind : {CWeather::KIND_SNOW, CWeather::KIND_RAIN, CWeather::KIND_NONE}) {
        SCOPED_TRACE(nKind);
        EXPECT_EQ(w.Run(w.nActor, CActionWorld::Action(CGameAIBase::ACTION_SET_WEATHER, "", nKind)),
                  CGameAIBase::ACTION_STATUS_COMPLETED);
        EXPECT_EQ(screen.m_cWeather.m_nKind, nKind);
    }
    // The screen is declared after the world and so is destroyed first. The pointer is cleared
    // here, or the world would be torn down with a pointer to a dead screen.
    w.world.App().m_pScreenWorld = nullptr;
}

// Alone, a script hides the interface at once (no message waits for the next update) and
// each restore undoes one counted hide.
TEST(CGameAIBase_ActionsII, AloneTheInterfaceHidesAndShowsAtOnce)
{
    CInlineWorld w;
    CScreenWorld screen;
    w.world.App().m_pScreenWorld = &screen;
    // Drops what building the world may have sent, so the search at the end sees only what the
    // interface actions cause.
    w.world.ClearMessages();
    EXPECT_EQ(w.Run(w.nActor, CActionWorld::Action(CGameAIBase::ACTION_HIDE_INTERFACE)),
              CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_TRUE(screen.IsInterfaceHidden());
    EXPECT_EQ(screen.m_nInterfaceHides, 1u);
    EXPECT_EQ(w.Run(w.nActor, CActionWorld::Action(CGameAIBase::ACTION_HIDE_INTERFACE)),
              CGameAIBase::ACTION_STATUS_COMPLETED);
    // Hiding what is hidden already is not counted again. With a count of 2 the single show below
    // would leave the interface hidden.
    EXPECT_EQ(screen.m_nInterfaceHides, 1u);
    EXPECT_EQ(w.Run(w.nActor, CActionWorld::Action(CGameAIBase::ACTION_SHOW_INTERFACE)),
              CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_FALSE(screen.IsInterfaceHidden());
    // One hide was counted and one show takes it back, so the count is at 0 and the interface is
    // visible.
    EXPECT_EQ(screen.m_nInterfaceHides, 0u);
    for (const std::string& sSent : w.world.Messages())
        EXPECT_EQ(sSent.find("CMessageHideInterface"), std::string::npos) << sSent;
    // The same order as in the weather test: the pointer goes before the local screen does.
    w.world.App().m_pScreenWorld = nullptr;
}

TEST(CGameAIBase_ActionsII, FlaggedMembersAndTargetsPutTheirItemsOnAgain)
{
    CInlineWorld w;
    fixtures::AbilityFile file;
    // The item needs a type and one ability to be usable as equipment; its resource must be loaded
    // before the members below are given it.
    file.item.nType = 10;
    file.aAbilityEffects = {0};
    fixtures::AbilityRecord ability;
    ability.nType = 1;
    ability.nLocation = 1;
    file.aAbilities = {ability};
    ASSERT_TRUE(w.world.Resources().Add("GEAR.ITM", fixtures::WriteAbilityFile(file)));
    ASSERT_TRUE(w.world.Resources().Load());
    std::vector<LONG> aMembers;
    // The first member carries the bit 0x800 and the second does not, though both wear the same
    // item in slot 1.
    for (DWORD dwFlags : {0x800u, 0u}) {
        const LONG nMember = w.world.AddCreature(w.pArea, {300, 300}, CAIObjectType(2, 2, 1));
        CGameSprite* pMember = w.world.Creature(nMember);
        pMember->m_dwRecordFlags = dwFlags;
        pMember->m_equipment.m_items[1] = new CItem(CResRef("GEAR"), 1, 0, 0, 0, 0);
        w.world.AddPartyMember(nMember);
        aMembers.push_back(nMember);
    }
    std::vector<std::string> aLines;
    // The log writes through a static pointer to a vector of this test. It must be set back to
    // null before the vector goes, or a later test would write into freed memory.
    CGameSpriteEquipLog::s_pLines = &aLines;
    EXPECT_EQ(w.Run(w.nActor, CActionWorld::Action(CGameAIBase::ACTION_REEQUIP_FLAGGED_MEMBERS)),
              CGameAIBase::ACTION_STATUS_COMPLETED);
    // The lines are copied before the vector is cleared, because the log goes on filling the same
    // vector.
    const std::vector<std::string> aOnce = aLines;
    aLines.clear();
    // A target outside the flags goes through the same, once.
    CScriptAction action = CActionWorld::Action(CGameAIBase::ACTION_REEQUIP_TARGET);
    // The member without the flag is aimed at directly, which shows that this action goes by its
    // target and not by the flag.
    EXPECT_EQ(w.Run(w.nActor, CActionWorld::Aim(action, aMembers[1])), CGameAIBase::ACTION_STATUS_COMPLETED);
    const std::vector<std::string> aTarget = aLines;
    aLines.clear();
    // Without a target the action completes and no item is touched, so the log stays empty.
    EXPECT_EQ(w.Run(w.nActor, CActionWorld::Aim(action, 0x7FFF0000)), CGameAIBase::ACTION_STATUS_COMPLETED);
    CGameSpriteEquipLog::s_pLines = nullptr;
    // "-1" is the item of slot 1 taken off and "+1" the same item put on. One pair, not two, shows
    // that the member without the flag was passed over.
    EXPECT_EQ(aOnce, (std::vector<std::string>{"-1", "+1"}));
    EXPECT_EQ(aTarget, aOnce);
    EXPECT_TRUE(aLines.empty());
    w.world.ExpectNoHolds();
}

TEST(CGameAIBase_ActionsII, ClockAdvancesToAnHourOrATimeOfDay)
{
    CInlineWorld w;
    // A reference to the game's own clock, so each row can set the time before the action and read
    // it afterwards.
    CTimerWorld& clock = w.world.Game().m_worldTime;
    struct Case {
        const char* pszName;
        SHORT nId;
        LONG p1;
        DWORD nFrom, nTo;
    };
    // An hour is 4,500 ticks and a day 24 x 4,500 = 108,000. Hour 26 becomes hour 2, or tick
    // 9,000. An hour that has passed is taken on the next day. For 279 a value beyond the day
    // wraps, 128,000 to 20,000, and -8,000 becomes 108,000 - 8,000 = 100,000.
    const Case aCases[] = {
        {"hour 2 from tick 1000", 66, 2, 1000, 9000},
        {"hour 2 again: no time to pass", 66, 2, 9000, 9000},
        {"hour 26 is hour 2 of the next day", 66, 26, 1000, 9000},
        {"hour 1 from hour 2 is tomorrow", 66, 1, 9000, 108000 + 4500},
        {"900 ticks away: nothing", 279, 1900, 1000, 1000},
        {"a time of day later today", 279, 20000, 1000, 20000},
        {"a time of day past a day wraps into it", 279, 108000 + 20000, 1000, 20000},
        {"a negative time counts back from midnight", 279, -8000, 1000, 100000},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        clock.m_gameTime = c.nFrom;
        w.world.ClearMessages();
        EXPECT_EQ(w.Run(w.nActor, CActionWorld::Action(c.nId, "", c.p1)), CGameAIBase::ACTION_STATUS_COMPLETED);
        // In the rows where no time passes the clock must stay exactly as it was, and the action
        // still reports COMPLETED.
        EXPECT_EQ(clock.m_gameTime, c.nTo);
        // Only the time of day shows its feedback, and only for a span of an hour or more.
        EXPECT_EQ(w.Sent("CMessageDisplayText").size(), c.nId == 279 && c.p1 >= 4500 ? 1u : 0u);
    }
}

TEST(CGameAIBase_ActionsII, DropsGoToTheGroundUnderTheTarget)
{
    struct Case {
        const char* pszName;
        SHORT nId;
        bool bTarget;
        SHORT nStatus;
    };
    const Case aCases[] = {
        {"251 on the creature", 251, true, CGameAIBase::ACTION_STATUS_COMPLETED},
        {"251 without a target", 251, false, CGameAIBase::ACTION_STATUS_FAILED},
        {"278 on the creature", 278, true, CGameAIBase::ACTION_STATUS_COMPLETED},
        {"278 without a target", 278, false, CGameAIBase::ACTION_STATUS_FAILED},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CInlineWorld w;
        // The resources are loaded before the action runs, since the drop happens within it.
        ASSERT_TRUE(w.world.Resources().Add("MISC07.ITM", fixtures::WriteAbilityFile(fixtures::AbilityFile())));
        ASSERT_TRUE(w.world.Resources().Load());
        // Both gold values are set alike, so the creature starts with 30 whichever of them a
        // recompute would take.
        w.pTarget->m_nGold = w.pTarget->m_nGoldBase = 30;
        CScriptAction action = CActionWorld::Action(c.nId, "RING");
        // Without Aim the action carries no target at all, which is what the two failing rows are
        // about.
        if (c.bTarget)
            action = CActionWorld::Aim(action, w.nTarget);
        EXPECT_EQ(w.Run(w.nActor, action), c.nStatus);
        // Both drops take the whole purse: 30 becomes 0. When the action fails for want of a
        // target, the guard's gold is untouched.
        EXPECT_EQ(w.pTarget->m_nGold, c.bTarget ? 0u : 30u);
        w.world.ExpectNoHolds();
    }
    // Neither a creature nor a container: 278 fails.
    CInlineWorld w;
    CScriptAction action = CActionWorld::Action(278, "RING");
    // The target exists this time, but it is the bare scripted object, so the failure is about its
    // kind and not about its absence.
    EXPECT_EQ(w.Run(w.nActor, CActionWorld::Aim(action, w.nActor)), CGameAIBase::ACTION_STATUS_FAILED);
}

TEST(CGameAIBase_ActionsII, GameAndAreaChangesGoOutAsMessages)
{
    CInlineWorld w;
    const LONG nNobody = 0x7FFF0000;
    struct Case {
        const char* pszName;
        SHORT nAction;
        LONG nOn;
        LONG p1, p2, p3;
        SHORT nStatus;
        const char* pszSent; // the class, then a part of its fields; "" for none
    };
    // Values are cut to the width of their message fields: 70,000 - 65,536 = 4,464 for the
    // duration and 300 - 256 = 44 for the amplitude, while -2 fits. Percentages are held to 100 at
    // the top, but -5 passes as it is. The end of the game always carries 3 and then the
    // parameter.
    const Case aCases[] = {
        {"unexplored", CGameAIBase::ACTION_UNEXPLORE_AREA, nNobody, 0, 0, 0, CGameAIBase::ACTION_STATUS_COMPLETED,
         "CMessageSetAreaExplored flag 0"},
        {"explored", CGameAIBase::ACTION_EXPLORE_AREA, nNobody, 0, 0, 0, CGameAIBase::ACTION_STATUS_COMPLETED,
         "CMessageSetAreaExplored flag 1"},
        {"a sound set entry", CGameAIBase::ACTION_SPEAK_SOUND_SET_ENTRY, w.nTarget, 5, 0, 0,
         CGameAIBase::ACTION_STATUS_COMPLETED, "CMessagePlaySoundSetEntry index 5"},
        {"a sound set entry, nobody", CGameAIBase::ACTION_SPEAK_SOUND_SET_ENTRY, nNobody, 5, 0, 0,
         CGameAIBase::ACTION_STATUS_COMPLETED, ""},
        {"a familiar", CGameAIBase::ACTION_BECOME_FAMILIAR, nNobody, 0, 0, 0, CGameAIBase::ACTION_STATUS_COMPLETED,
         "CMessageSetFamiliar flag 1"},
        {"no familiar", CGameAIBase::ACTION_STOP_BEING_FAMILIAR, nNobody, 0, 0, 0,
         CGameAIBase::ACTION_STATUS_COMPLETED, "CMessageSetFamiliar flag 0"},
        {"an automatic save", CGameAIBase::ACTION_AUTOSAVE, nNobody, 5, 0, 0, CGameAIBase::ACTION_STATUS_COMPLETED,
         "CMessageAutoSave strref 5"},
        {"a shake in frame widths", CGameAIBase::ACTION_SHAKE_SCREEN, nNobody, 70000, 300, -2,
         CGameAIBase::ACTION_STATUS_COMPLETED, "CMessageScreenShake duration 4464 amplitude 44 -2 force 1"},
        {"area flag 0x40 set", CGameAIBase::ACTION_SET_AREA_FLAG_40, nNobody, 9, 0, 0,
         CGameAIBase::ACTION_STATUS_COMPLETED, "CMessageSetAreaFlags flags 65"},
        {"area flag 0x40 cleared", CGameAIBase::ACTION_SET_AREA_FLAG_40, nNobody, 0, 0, 0,
         CGameAIBase::ACTION_STATUS_COMPLETED, "CMessageSetAreaFlags flags 1"},
        {"percentages at most 100", CGameAIBase::ACTION_SET_AREA_PERCENTAGES, nNobody, 150, -5, 0,
         CGameAIBase::ACTION_STATUS_COMPLETED, "CMessageSetRestEncounterChance day 100 night -5"},
        {"the end of the game", CGameAIBase::ACTION_END_GAME, nNobody, 7, 0, 0, CGameAIBase::ACTION_STATUS_COMPLETED,
         "CMessageStartEndGame values 3 7 kind 3"},
    };
    // The area type starts as 0x1, so the flag rows show that only bit 0x40 moves: 0x1 with 0x40
    // is 65, and clearing it gives 1 again.
    w.pArea->m_header.m_areaType = 0x1;
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        w.world.ClearMessages();
        CScriptAction action = CActionWorld::Action(c.nAction, "", c.p1, c.p2, c.p3);
        EXPECT_EQ(w.Run(w.nActor, CActionWorld::Aim(action, c.nOn)), c.nStatus);
        // Each row may send one message at most; the row with the sound set entry and no speaker
        // sends none.
        ExpectSentOne(w.Sent(), c.pszSent);
    }
    EXPECT_EQ(w.pArea->m_header.m_areaType, 0x1);
    // The viewport has its own copy of the area type, which must follow the header in both
    // directions.
    EXPECT_EQ(w.pArea->m_cViewport.m_nAreaType, 0x1);
    // FALSE asks for the day and TRUE for the night.
    EXPECT_EQ(w.pArea->GetRestEncounterChance(FALSE), 100);
    EXPECT_EQ(w.pArea->GetRestEncounterChance(TRUE), -5);
    // The last row has changed the game itself as well as sending its message, with 3 and 7 in the
    // same order.
    EXPECT_TRUE(w.world.Game().m_bEndGameStarted);
    EXPECT_EQ(w.world.Game().m_nEndGameFirst, 3);
    EXPECT_EQ(w.world.Game().m_nEndGameSecond, 7);
    w.world.ExpectNoHolds();
}

TEST(CGameAIBase_ActionsII, AClientLeavesSavesAndTheEndSyncToTheHost)
{
    // The same steps run on one machine alone, on a host and on a client. Alone and as host the
    // results are the same; only the client leaves the work to another.
    for (CTestWorld::Mode mode : {CTestWorld::Mode::SinglePlayer, CTestWorld::Mode::Host, CTestWorld::Mode::Client}) {
        SCOPED_TRACE((int)mode);
        CInlineWorld w;
        w.world.SetMode(mode);
        // The end sync marks the world screen, so one has to be in place before the actions run.
        CWorldScreenFixture worldScreen(w.world);
        CScreenWorld& screen = worldScreen.m_screen;
        CTarsenMessage& session = w.world.App().m_cTarsenMessage;
        const bool bClient = mode == CTestWorld::Mode::Client;
        EXPECT_EQ(w.RunOn(CGameAIBase::ACTION_AUTOSAVE, 5), CGameAIBase::ACTION_STATUS_COMPLETED);
        // The client still reports COMPLETED, so its script goes on although the save is not its
        // to make.
        EXPECT_EQ(w.Sent("CMessageAutoSave").size(), bClient ? 0u : 1u);
        EXPECT_EQ(w.RunOn(CGameAIBase::ACTION_SYNC_ALL_PLAYERS), CGameAIBase::ACTION_STATUS_COMPLETED);
        EXPECT_EQ(session.m_nSyncRequests, bClient ? 0u : 1u);
        EXPECT_EQ(screen.m_bEndSyncStarted, bClient ? FALSE : TRUE);
        // The plain form leaves the flag alone, so the 1 seen below can only come from the flagged
        // form.
        EXPECT_EQ(session.m_bSyncFlag, 0);
        // The flagged form leaves the flag set for every later request, on a client too.
        EXPECT_EQ(w.RunOn(CGameAIBase::ACTION_SYNC_ALL_PLAYERS_FLAGGED), CGameAIBase::ACTION_STATUS_COMPLETED);
        EXPECT_EQ(session.m_bSyncFlag, 1);
        // The count goes on from the first request, so 2 means one request for each form.
        EXPECT_EQ(session.m_nSyncRequests, bClient ? 0u : 2u);
        if (!bClient)
            EXPECT_EQ(session.m_nLastSyncRequest, '6');
        w.world.App().m_pScreenWorld = nullptr;
    }
}

TEST(CGameAIBase_ActionsII, ThePartyRestsWhenItMay)
{
    struct Case {
        const char* pszName;
        SHORT nAction;
        DWORD dwAreaFlags;
        DWORD dwActionFlags;
        POINT ptSecond;
        bool bRests;
    };
    // Two members are apart when they are more than 512 away, with height counted 4/3. 512
    // sideways is just together; 385 upward counts as 513 and is too far. The action's own flag
    // 0x2 overrides the area's flag 0x2, and 230 looks at neither the area nor the distance.
    const Case aCases[] = {
        {"together", CGameAIBase::ACTION_REST_IF_ALLOWED, 0, 0, {500, 400}, true},
        {"the area forbids it", CGameAIBase::ACTION_REST_IF_ALLOWED, 0x2, 0, {500, 400}, false},
        {"resting in place", CGameAIBase::ACTION_REST_IF_ALLOWED, 0x2, 0x2, {500, 400}, true},
        {"512 apart is together", CGameAIBase::ACTION_REST_IF_ALLOWED, 0, 0, {812, 300}, true},
        {"apart: upward steps count 4/3", CGameAIBase::ACTION_REST_IF_ALLOWED, 0, 0, {300, 685}, false},
        {"230 does not ask", CGameAIBase::ACTION_REST_PARTY, 0x2, 0, {1800, 1400}, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // No bare script object in the area: one would keep the game from being saved, and so
        // the party from resting.
        CActionWorld w;
        // The first member both belongs to the party and runs the action, in place of the bare
        // object other tests use.
        const LONG nFirst = w.world.AddCreature(w.pArea, {300, 300}, CAIObjectType(2, 2, 1));
        const LONG nSecond = w.world.AddCreature(w.pArea, c.ptSecond, CAIObjectType(2, 2, 1));
        w.world.AddPartyMember(nFirst);
        w.world.AddPartyMember(nSecond);
        w.pArea->m_header.m_dwFlags = c.dwAreaFlags;
        // Read after the set-up, so the difference below is the time of the rest alone.
        const DWORD nBefore = w.world.Game().m_worldTime.m_gameTime;
        CScriptAction action = CActionWorld::Action(c.nAction);
        action.m_dwFlags = c.dwActionFlags;
        // COMPLETED comes back even when the party may not rest, so the clock and the messages are
        // what tell the rows apart.
        EXPECT_EQ(w.Run(nFirst, action), CGameAIBase::ACTION_STATUS_COMPLETED);
        // A rest takes 36,000 ticks, which is eight hours of 4,500.
        EXPECT_EQ(w.world.Game().m_worldTime.m_gameTime, c.bRests ? nBefore + 36000 : nBefore);
        // One action 96 goes to each of the two members, and none when the rest is refused.
        EXPECT_EQ(w.Sent("CMessageAddAction").size(), c.bRests ? 2u : 0u);
        if (c.bRests)
            EXPECT_NE(w.Sent("CMessageAddAction")[0].find("action 96"), std::string::npos);
        w.world.ExpectNoHolds();
    }
}

TEST(CGameAIBase_ActionsII, AClientAsksTheHostToRestAndSaysWhenAScriptAsked)
{
    struct Case {
        const char* pszName;
        SHORT nAction;
        const char* pszSent; // rate 1, quiet 1, then the script's marker
    };
    // The rate is four bytes with the lowest first, 01000000, followed by one byte for quiet and
    // one for the marker. Only the last byte differs between the two actions.
    const Case aCases[] = {
        {"258, a script's rest", CGameAIBase::ACTION_REST_IF_ALLOWED, "rR to Host 010000000101"},
        {"230", CGameAIBase::ACTION_REST_PARTY, "rR to Host 010000000100"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The member asks: a bare script object in the area would keep the game from being
        // saved, and so the party from resting.
        CActionWorld w;
        const LONG nMember = w.world.AddCreature(w.pArea, {300, 300}, CAIObjectType(2, 2, 1));
        w.world.AddPartyMember(nMember);
        // The mode changes after the party is in place, so the network calls checked below begin
        // with the rest.
        w.world.SetMode(CTestWorld::Mode::Client);
        const DWORD nBefore = w.world.Game().m_worldTime.m_gameTime;
        EXPECT_EQ(w.Run(nMember, CActionWorld::Action(c.nAction)), CGameAIBase::ACTION_STATUS_COMPLETED);
        EXPECT_EQ(w.world.NetworkCalls(), (std::vector<std::string>{c.pszSent}));
        // The marker is set only while the request is made. Left at 1, it would mark the player's
        // own next rest as a script's.
        EXPECT_EQ(w.world.Game().m_bRestByScript, 0);
        // The client does not rest by itself: its clock stands still and no member gets an action
        // until the host has decided.
        EXPECT_EQ(w.world.Game().m_worldTime.m_gameTime, nBefore);
        EXPECT_TRUE(w.Sent("CMessageAddAction").empty());
        // Asked again at once, the host is not asked twice.
        w.world.ClearNetworkCalls();
        EXPECT_EQ(w.Run(nMember, CActionWorld::Action(c.nAction)), CGameAIBase::ACTION_STATUS_COMPLETED);
        EXPECT_TRUE(w.world.NetworkCalls().empty());
    }

    // The host rests the party for a player of the session, and only for a whole request.
    CInlineWorld w;
    w.world.AddPartyMember(w.world.AddCreature(w.pArea, {300, 300}, CAIObjectType(2, 2, 1)));
    w.world.SetMode(CTestWorld::Mode::Host);
    CTarsenMessage& messages = w.world.App().m_cTarsenMessage;
    // The frame is 0xFF and the letters r and R, then the rate 1 in four bytes, quiet 1 and the
    // marker 1, nine bytes in all.
    const std::vector<BYTE> aRequest = {0xFF, 'r', 'R', 1, 0, 0, 0, 1, 1};
    const DWORD nBefore = w.world.Game().m_worldTime.m_gameTime;
    // Slot -1 belongs to no player and is refused, as is the next frame, which is one byte short.
    // Neither may move the clock.
    EXPECT_FALSE(messages.OnSessionMessage(-1, aRequest.data(), (DWORD)aRequest.size()));
    EXPECT_FALSE(messages.OnSessionMessage(1, aRequest.data(), (DWORD)aRequest.size() - 1));
    EXPECT_EQ(w.world.Game().m_worldTime.m_gameTime, nBefore);
    EXPECT_TRUE(messages.OnSessionMessage(1, aRequest.data(), (DWORD)aRequest.size()));
    EXPECT_EQ(w.world.Game().m_worldTime.m_gameTime, nBefore + 36000);
    // The party has one member here, so there is one action.
    EXPECT_EQ(w.Sent("CMessageAddAction").size(), 1u);
    EXPECT_EQ(w.world.Game().m_bRestByScript, 0);
    w.world.ExpectNoHolds();
}

TEST(CGameAIBase_ActionsII, TheHostsRestIsAnnouncedAndAClientTakesItWithoutAskingAgain)
{
    {
        SCOPED_TRACE("the host rests for a client's request and tells everyone, the option kept");
        CInlineWorld w;
        w.world.AddPartyMember(w.world.AddCreature(w.pArea, {300, 300}, CAIObjectType(2, 2, 1)));
        w.world.SetMode(CTestWorld::Mode::Host);
        const std::vector<BYTE> aRequest = {0xFF, 'r', 'R', 1, 0, 0, 0, 1, 1};
        EXPECT_TRUE(w.world.App().m_cTarsenMessage.OnSessionMessage(1, aRequest.data(), (DWORD)aRequest.size()));
        const std::vector<std::string> aCalls = w.world.NetworkCalls();
        // The list is searched and not compared whole, because the host may make other calls for
        // the rest. The rate and the quiet option of the request come back in the announcement,
        // and the last byte is 0.
        EXPECT_NE(std::find(aCalls.begin(), aCalls.end(), "rA to all 010000000100"), aCalls.end());
        // The host's own rest is announced too.
        w.world.ClearNetworkCalls();
        // The rate 2 and the option FALSE differ from the request above, so an announcement that
        // repeated old values would be noticed.
        w.world.Game().RestParty(2, FALSE);
        const std::vector<std::string> aOwn = w.world.NetworkCalls();
        EXPECT_NE(std::find(aOwn.begin(), aOwn.end(), "rA to all 020000000000"), aOwn.end());
    }

    // A client takes the announcement only from the host and whole; taking it asks nothing of
    // the host (no second rest, no clock change), and the player's own rest still asks.
    CInlineWorld w;
    w.world.AddPartyMember(w.world.AddCreature(w.pArea, {300, 300}, CAIObjectType(2, 2, 1)));
    w.world.SetMode(CTestWorld::Mode::Client);
    CTarsenMessage& messages = w.world.App().m_cTarsenMessage;
    // Laid out like the request but with A for its second letter, so only the sender and the
    // length are at stake in the refused cases.
    const std::vector<BYTE> aAnnounce = {0xFF, 'r', 'A', 1, 0, 0, 0, 1, 1};
    const DWORD nBefore = w.world.Game().m_worldTime.m_gameTime;
    struct Case {
        const char* pszName;
        int nSlot;
        DWORD nSize;
    };
    // Slot 0 is the host. Frames from slots 1 and -1 are refused though they are whole, and the
    // short one is refused though it comes from the host.
    const Case aRefused[] = {
        {"from another client", 1, (DWORD)aAnnounce.size()},
        {"from no player", -1, (DWORD)aAnnounce.size()},
        {"short", 0, (DWORD)aAnnounce.size() - 1},
    };
    for (const Case& c : aRefused) {
        SCOPED_TRACE(c.pszName);
        EXPECT_FALSE(messages.OnSessionMessage(c.nSlot, aAnnounce.data(), c.nSize));
    }
    EXPECT_TRUE(messages.OnSessionMessage(0, aAnnounce.data(), (DWORD)aAnnounce.size()));
    EXPECT_TRUE(w.world.NetworkCalls().empty());
    EXPECT_EQ(w.world.Game().m_worldTime.m_gameTime, nBefore);
    EXPECT_TRUE(w.Sent("CMessageAddAction").empty());
    // Both marks of a running rest are back at 0 once the announcement has been handled.
    EXPECT_EQ(w.world.Game().m_bRunningRestAnnounce, 0);
    EXPECT_EQ(w.world.Game().m_bRestByScript, 0);
    // Taking the announcement must leave nothing behind that would keep the next request from
    // going out.
    EXPECT_EQ(w.Run(w.nActor, CActionWorld::Action(CGameAIBase::ACTION_REST_PARTY)), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(w.world.NetworkCalls(), (std::vector<std::string>{"rR to Host 010000000100"}));
    w.world.ExpectNoHolds();
}

TEST(CGameAIBase_ActionsII, TheEndOfPlayWaitsForEveryPlayersAnswer)
{
    // 0xFF and SS name the frame, then come the answer's letter S and the code of the sync point.
    // The two answers differ only in the code, 5 or 6.
    const std::vector<BYTE> aAnswer5 = {0xFF, 'S', 'S', 'S', '5'};
    const std::vector<BYTE> aAnswer6 = {0xFF, 'S', 'S', 'S', '6'};
    {
        SCOPED_TRACE("alone: answered at the next update");
        CInlineWorld w;
        CWorldScreenFixture worldScreen(w.world);
        CScreenWorld& screen = worldScreen.m_screen;
        EXPECT_EQ(w.RunOn(CGameAIBase::ACTION_SYNC_ALL_PLAYERS), CGameAIBase::ACTION_STATUS_COMPLETED);
        EXPECT_TRUE(w.world.NetworkCalls().empty());
        // Alone there is nobody to wait for, but the answer still comes with the update and not
        // inside the action, so the tick is needed.
        screen.OnAsyncTick();
        EXPECT_FALSE(screen.m_bEndSyncStarted);
        EXPECT_TRUE(screen.m_bEndSyncAnswered);
        w.world.App().m_pScreenWorld = nullptr;
    }
    {
        SCOPED_TRACE("the host: until the client answers the code");
        CInlineWorld w;
        w.world.SetMode(CTestWorld::Mode::Host);
        CWorldScreenFixture worldScreen(w.world);
        CScreenWorld& screen = worldScreen.m_screen;
        CTarsenMessage& messages = w.world.App().m_cTarsenMessage;
        EXPECT_EQ(w.RunOn(CGameAIBase::ACTION_SYNC_ALL_PLAYERS_FLAGGED), CGameAIBase::ACTION_STATUS_COMPLETED);
        // 36 is the code 6 as a character and 01 the flag that the flagged form sets.
        EXPECT_EQ(w.world.NetworkCalls(), (std::vector<std::string>{"SR to all 3601"}));
        screen.OnAsyncTick();
        // The request has gone out but no answer has come, so the tick must leave the sync open.
        EXPECT_FALSE(screen.m_bEndSyncAnswered);
        // Another point's answer does not count, and waits for its own check.
        EXPECT_TRUE(messages.OnSessionMessage(1, aAnswer5.data(), (DWORD)aAnswer5.size()));
        screen.OnAsyncTick();
        EXPECT_TRUE(screen.m_bEndSyncStarted);
        EXPECT_FALSE(screen.m_bEndSyncAnswered);
        EXPECT_FALSE(messages.OnSessionMessage(-1, aAnswer6.data(), (DWORD)aAnswer6.size()));
        // With four bytes the code itself is missing, so the answer cannot be matched to a sync
        // point.
        EXPECT_FALSE(messages.OnSessionMessage(1, aAnswer6.data(), 4));
        screen.OnAsyncTick();
        EXPECT_FALSE(screen.m_bEndSyncAnswered);
        EXPECT_TRUE(messages.OnSessionMessage(1, aAnswer6.data(), (DWORD)aAnswer6.size()));
        screen.OnAsyncTick();
        EXPECT_FALSE(screen.m_bEndSyncStarted);
        EXPECT_TRUE(screen.m_bEndSyncAnswered);
        // A matched answer is used up: the tick took the 6, so asking again finds none. The 5 was
        // never asked for until now and is still there.
        EXPECT_EQ(messages.CheckSyncSignals('S', '6'), 0);
        EXPECT_EQ(messages.CheckSyncSignals('S', '5'), 1);
        w.world.App().m_pScreenWorld = nullptr;
    }
    {
        SCOPED_TRACE("a client answers the host and takes its flag");
        CInlineWorld w;
        w.world.SetMode(CTestWorld::Mode::Client);
        CTarsenMessage& messages = w.world.App().m_cTarsenMessage;
        const std::vector<BYTE> aRequest = {0xFF, 'S', 'R', '6', 1};
        // Slot 1 is another client. Only the host may ask, so the frame is refused and nothing is
        // answered.
        EXPECT_FALSE(messages.OnSessionMessage(1, aRequest.data(), (DWORD)aRequest.size()));
        EXPECT_TRUE(w.world.NetworkCalls().empty());
        EXPECT_TRUE(messages.OnSessionMessage(0, aRequest.data(), (DWORD)aRequest.size()));
        EXPECT_EQ(messages.m_bSyncFlag, 1);
        // 53 is the letter S and 36 the code 6 sent back, which is what the host compares with its
        // own request.
        EXPECT_EQ(w.world.NetworkCalls(), (std::vector<std::string>{"SS to Host 5336"}));
    }
}

TEST(CGameAIBase_ActionsII, AFeatRisesOneRankWhenItMayBeTaken)
{
    CInlineWorld w;
    const DWORD nFeat = 10;
    // The test stops here unless the guard starts without the feat, since the rise to 1 would mean
    // nothing otherwise.
    ASSERT_EQ(w.pTarget->GetFeatValue(nFeat), 0);
    EXPECT_EQ(w.RunOn(CGameAIBase::ACTION_RAISE_TARGET_FEAT, (LONG)nFeat), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(w.pTarget->GetFeatValue(nFeat), 1);
    // The rank feeds into other values, so the action marks the statistics to be worked out anew.
    EXPECT_TRUE(w.pTarget->m_bRecomputeStats);
    // Held already, it cannot be taken again; numbers that are no feat do nothing.
    const LONG anNumbers[] = {(LONG)nFeat, -1, CGAMESPRITE_FEAT_NUMFEATS, 0x7FFFFFFF};
    for (LONG nNumber : anNumbers) {
        SCOPED_TRACE(nNumber);
        EXPECT_EQ(w.RunOn(CGameAIBase::ACTION_RAISE_TARGET_FEAT, nNumber), CGameAIBase::ACTION_STATUS_COMPLETED);
    }
    EXPECT_EQ(w.pTarget->GetFeatValue(nFeat), 1);
    CScriptAction action = CActionWorld::Action(CGameAIBase::ACTION_RAISE_TARGET_FEAT, "", (LONG)nFeat);
    // A valid feat with nobody to take it fails, unlike a number that is no feat, which completes
    // without effect.
    EXPECT_EQ(w.Run(w.nActor, CActionWorld::Aim(action, 0x7FFF0000)), CGameAIBase::ACTION_STATUS_FAILED);
    w.world.ExpectNoHolds();
}

TEST(CGameAIBase_ActionsII, FloatingStringsReachThePeersFromTheActor)
{
    struct Case {
        const char* pszName;
        CTestWorld::Mode mode;
        bool bTargetHere;
        const char* pszKind; // "" for no message: shown at once
    };
    const Case aCases[] = {
        {"single player", CTestWorld::Mode::SinglePlayer, true, ""},
        {"the host controls the target", CTestWorld::Mode::Host, true, "kind 2"},
        {"another machine controls it", CTestWorld::Mode::Host, false, "kind 4"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CInlineWorld w;
        w.world.SetMode(c.mode);
        // The local id makes this machine the one that controls the guard; one more than it makes
        // the guard another machine's.
        w.pTarget->m_remotePlayerId =
            c.bTargetHere ? (LONG)w.world.App().cNetwork.m_nLocalPlayerId : (LONG)w.world.App().cNetwork.m_nLocalPlayerId + 1;
        w.world.ClearMessages();
        // The action reports COMPLETED on each path, whether the text is shown here or sent as a
        // message.
        EXPECT_EQ(w.RunOn(CGameAIBase::ACTION_SHOW_FLOATING_STRING, 12), CGameAIBase::ACTION_STATUS_COMPLETED);
        const std::vector<std::string> asSent = w.Sent("CMessageFloatingText");
        if (*c.pszKind == '\0') {
            EXPECT_TRUE(asSent.empty());
            // With no message expected there is no asSent[0] to look at, so the case ends here.
            continue;
        }
        ASSERT_EQ(asSent.size(), 1u);
        EXPECT_NE(asSent[0].find(c.pszKind), std::string::npos) << asSent[0];
    }
}

TEST(CGameAIBase_ActionsII, ADeathInViewCentresTheViewOnTheCreature)
{
    CInlineWorld w;
    // A viewport of 640 x 480 over the area's tiles.
    fixtures::Palette palette(256, 0);
    // One tile of 64 x 64 pixels is enough. The layer below repeats it 20 across and 15 down, so
    // the area is 1,280 x 960 pixels and has room to scroll.
    ASSERT_TRUE(w.world.Resources().Add(
        "AR0100.TIS", fixtures::WriteTileSet({fixtures::WriteTile(palette, std::vector<uint8_t>(64 * 64, 1))})));
    ASSERT_TRUE(w.world.Resources().Add(
        "AR0100.WED", fixtures::WriteTileDefinition(fixtures::SingleLayer(fixtures::PlainLayer(20, 15, "AR0100")))));
    ASSERT_TRUE(w.world.Resources().Load());
    CResWED* pWED = dynamic_cast<CResWED*>(w.world.App().cDimm.GetResObject(CResRef("AR0100"), 1001, FALSE));
    ASSERT_NE(pWED, nullptr);
    // The viewport needs its tiles before it is given a size, hence the order of these two calls.
    ASSERT_EQ(w.pArea->m_cViewport.AttachWED(pWED, 0, 1), 1);
    ASSERT_EQ(w.pArea->m_cViewport.SetViewportRect(RECT{0, 0, 640, 480}), 1);
    w.pTarget->m_pos = POINT{900, 700};
    EXPECT_EQ(w.RunOn(CGameAIBase::ACTION_KILL_CREATURE_IN_VIEW), CGameAIBase::ACTION_STATUS_COMPLETED);
    // The view is centred by taking half its size from the creature's place: 900 - 320 = 580 and
    // 700 - 240 = 460. Both lie within the 640 and 480 the view can scroll, so no edge holds them
    // back.
    EXPECT_EQ(w.pArea->m_cViewport.m_ptScrollTarget.x, 900 - 320);
    EXPECT_EQ(w.pArea->m_cViewport.m_ptScrollTarget.y, 700 - 240);
    EXPECT_EQ(w.pArea->m_cViewport.m_nScrollSpeed, 30);
    EXPECT_EQ(w.Sent("CMessageAddEffect").size(), 1u);
    // The other deaths leave the view where it is.
    w.pArea->m_cViewport.m_ptScrollTarget = POINT{-1, -1};
    // The scroll target was set to -1 by hand, so a death that moved the view would show here.
    EXPECT_EQ(w.RunOn(CGameAIBase::ACTION_KILL_CREATURE), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(w.pArea->m_cViewport.m_ptScrollTarget.x, -1);
    w.world.ExpectNoHolds();
    // The viewport lets go of the tile definition before the resource is released, so it never
    // points at something already given back.
    w.pArea->m_cViewport.DetachWED();
    w.world.App().cDimm.ReleaseResObject(pWED);
}

TEST(CGameAIBase_ActionsII, ContainersFireAtThemselvesWithoutACreature)
{
    struct Case {
        const char* pszName;
        bool bContainer;
        bool bTarget;
        LONG nKind;
        SHORT nStatus;
        size_t nFired;
    };
    // The container rows try a projectile kind and a visual effect kind, which must both turn back
    // on the container. With nobody as the target nothing is fired.
    const Case aCases[] = {
        {"a creature at the point", false, true, 210, CGameAIBase::ACTION_STATUS_COMPLETED, 1},
        {"a container at itself", true, true, 210, CGameAIBase::ACTION_STATUS_COMPLETED, 1},
        {"a container, a visual effect", true, true, 5, CGameAIBase::ACTION_STATUS_COMPLETED, 1},
        {"nobody", false, false, 210, CGameAIBase::ACTION_STATUS_FAILED, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CInlineWorld w;
        const LONG nContainer = w.world.AddContainer(w.pArea, {700, 600});
        CScriptAction action = CActionWorld::Action(CGameAIBase::ACTION_LAUNCH_PROJECTILE_AT_POINT, "", c.nKind, 9);
        // The point is far from the container's own (700, 600), so the place the projectile flies
        // to tells which of the two was used.
        action.m_ptTarget = POINT{400, 300};
        EXPECT_EQ(w.Run(w.nActor, CActionWorld::Aim(action, !c.bTarget     ? 0x7FFF0000
                                                            : c.bContainer ? nContainer
                                                                           : w.nTarget)),
                  c.nStatus);
        const std::vector<CProjectile*> apFired = w.Projectiles();
        // The test stops on a wrong count, because the lines below read the first projectile.
        ASSERT_EQ(apFired.size(), c.nFired);
        if (c.bContainer && c.nFired != 0) {
            EXPECT_EQ(w.Sent("CMessageFireProjectile").size(), 1u);
            // 700 is the container's own x and not the action's 400: without a creature as the
            // target, the point given is passed over.
            EXPECT_EQ(apFired[0]->m_ptTarget.x, 700);
        }
        w.world.ExpectNoHolds();
    }
}
