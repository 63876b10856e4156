// The variable actions through the dispatcher: scopes, the values written and announced,
// the timer forms, the do-once form, the bit operations, and the look-up by scope.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/game/CGameVariableArray.h"
#include "Tarsen/messages/CMessageSetVariable.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "support/TestWorld.h"

namespace {

// Holds a world with one loaded area, one creature and one container for the variable tests. A
// test calls Run to carry out an action, reads the result back through Value or Global, and calls
// Sent to see what was announced. The container stands for objects that have no local variables.
struct CVariableWorld {
    CVariableWorld()
    {
        pArea = world.AddArea("AR0100");
        // A clock other than 0 shows that timers store an end time and not a duration.
        world.SetClock(1000);
        nCreature = world.AddCreature(pArea, {100, 100});
        nContainer = world.AddContainer(pArea, {200, 100});
    }
    // Runs the action on the object and answers its status.
    SHORT Run(LONG nId, SHORT nAction, const char* psz1, LONG n1 = 0, LONG n2 = 0, const char* psz2 = "")
    {
        CScriptAction action;
        action.m_nActionId = nAction;
        action.m_sParam1 = psz1;
        action.m_sParam2 = psz2;
        action.m_nParam1 = n1;
        action.m_nParam2 = n2;
        CGameAIBase* pObject = world.Get<CGameAIBase>(nId);
        // ExecuteAction takes no argument and works on the current action, so the action has to be
        // set first. Nothing goes through the object's queue, and the status comes straight back.
        pObject->SetCurrentAction(action);
        return pObject->ExecuteAction();
    }
    // The value in a table; -999 when missing.
    static LONG Value(CGameVariableArray* pTable, const char* pszName)
    {
        CVariable* pVariable = pTable->Find(pszName);
        // A stored -999 would look the same as a missing variable, so tests must write other
        // values.
        return pVariable != nullptr ? pVariable->m_intValue : -999;
    }
    LONG Global(const char* pszName) { return Value(world.Game().GetVariables(), pszName); }
    // The fields of each CMessageSetVariable queued, in order.
    std::vector<std::string> Sent()
    {
        std::vector<std::string> asSent;
        for (const std::string& sMessage : world.Messages()) {
            const size_t nAt = sMessage.find("scope ");
            // Keeps messages whose text begins with the class name and cuts out the part from
            // "scope " up to " mode", for example "scope GLOBAL name QUEST value 3".
            if (sMessage.rfind("CMessageSetVariable", 0) == 0 && nAt != std::string::npos)
                asSent.push_back(sMessage.substr(nAt, sMessage.find(" mode") - nAt));
        }
        // Clears messages of every type, not just those returned, so each call answers only for
        // what came after the call before it.
        world.ClearMessages();
        return asSent;
    }

    CTestWorld world;
    CGameArea* pArea = nullptr;
    LONG nCreature = -1;
    LONG nContainer = -1;
};

using Sent = std::vector<std::string>;
constexpr SHORT VARIABLES_COMPLETED = CGameAIBase::ACTION_STATUS_COMPLETED;

} // namespace

TEST(CGameAIBaseVariables, SetAndAddByScope)
{
    CVariableWorld w;
    EXPECT_EQ(w.Run(w.nCreature, 30, "GLOBALQUEST", 3), VARIABLES_COMPLETED);
    // The first six characters are the scope and the rest is the name, both without regard to
    // case, so this finds QUEST and makes it 3 + 2 = 5.
    EXPECT_EQ(w.Run(w.nCreature, 109, "globalquest", 2), VARIABLES_COMPLETED);
    EXPECT_EQ(w.Global("QUEST"), 5);
    // An addition is announced with its result, 5, and not with the amount added. The outer
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(w.Sent(), (Sent{"scope GLOBAL name QUEST value 3", "scope GLOBAL name QUEST value 5"}));
    // A new variable added to starts from 0.
    w.Run(w.nCreature, 109, "GLOBALFRESH", -4);
    EXPECT_EQ(w.Global("FRESH"), -4);
    w.Sent();

    // "MYAREA" is announced under the area's name.
    w.Run(w.nContainer, 30, "MYAREADOORS", 7);
    EXPECT_EQ(CVariableWorld::Value(w.pArea->GetVariables(), "DOORS"), 7);
    EXPECT_EQ(w.Sent(), (Sent{"scope AR0100 name DOORS value 7"}));
    // "LOCALS" are a creature's own; anything else writes nothing and sends nothing.
    w.Run(w.nCreature, 30, "LOCALSMOOD", 2);
    EXPECT_EQ(CVariableWorld::Value(w.world.Creature(w.nCreature)->GetLocalVariables(), "MOOD"), 2);
    EXPECT_EQ(w.Sent(), (Sent{"scope LOCALS name MOOD value 2"}));
    // Three ways to name no variable: locals of a container, an area that is not loaded, and a
    // scope with no name after it. The action still completes, so the status does not tell whether
    // anything was written.
    for (const char* psz : {"LOCALSMOOD", "AR9999MOOD", "GLOBAL"}) {
        SCOPED_TRACE(psz);
        EXPECT_EQ(w.Run(w.nContainer, 30, psz, 9), VARIABLES_COMPLETED);
        EXPECT_TRUE(w.Sent().empty());
    }
    // Shows that a failed write does not fall back to the globals, as the look-up in
    // GetScopedVariable does.
    EXPECT_EQ(w.Global("MOOD"), -999);

    // The message sets the same value wherever it runs, and mode 1 adds.
    w.world.Pump();
    // Still 5 after delivery: the announcement carries a value to set, so running it does not add
    // 2 a second time.
    EXPECT_EQ(w.Global("QUEST"), 5);
    CMessageSetVariable add("GLOBAL", "QUEST", 10, CMessageSetVariable::MODE_ADD, 0, w.nCreature, w.nCreature);
    add.Run();
    // Mode 1 adds to the current value: 5 + 10 = 15.
    EXPECT_EQ(w.Global("QUEST"), 15);
    w.world.ExpectNoHolds();
}

TEST(CGameAIBaseVariables, RandomAndTimerForms)
{
    CVariableWorld w;
    // 306 names its variable from the eighth character: the seventh is skipped.
    w.Run(w.nCreature, 306, "GLOBAL:ROLL", 5, 5);
    EXPECT_EQ(w.Global("ROLL"), 5);
    for (int i = 0; i < 20; ++i) {
        // The upper bound comes first and the lower second, and both can be drawn. Twenty draws
        // check the range, not that each value turns up.
        w.Run(w.nCreature, 306, "GLOBAL:ROLL", 7, 3);
        EXPECT_GE(w.Global("ROLL"), 3);
        EXPECT_LE(w.Global("ROLL"), 7);
    }
    // Extreme bounds neither overflow nor divide by zero.
    w.Run(w.nCreature, 306, "GLOBAL:WIDE", INT32_MIN, INT32_MAX);
    // Equal bounds leave one possible result, so this run can be checked exactly. The run before
    // has its upper bound below its lower, and only has to get through.
    w.Run(w.nCreature, 306, "GLOBAL:WIDE", INT32_MAX, INT32_MAX);
    EXPECT_EQ(w.Global("WIDE"), INT32_MAX);
    w.Sent();

    w.Run(w.nCreature, 115, "GLOBALALARM", 10);
    // A second is 15 ticks, so the timer ends at 1000 + 10 * 15 = 1150.
    EXPECT_EQ(w.Global("ALARM"), 1150);
    EXPECT_EQ(w.Sent(), (Sent{"scope GLOBAL name ALARM value 1150"}));
    // 308 leaves an existing timer; a creature's own is announced again, unchanged.
    w.world.SetClock(2000);
    // The clock has already passed 1150, so what counts for 308 is that the variable exists, not
    // that its timer is still running.
    w.Run(w.nCreature, 308, "GLOBALALARM", 10);
    EXPECT_EQ(w.Global("ALARM"), 1150);
    EXPECT_TRUE(w.Sent().empty());
    w.Run(w.nCreature, 308, "LOCALSNAP", 1);
    w.Run(w.nCreature, 308, "LOCALSNAP", 50);
    // The first call stores 2000 + 1 * 15 = 2015. Had the second replaced it, the value would be
    // 2000 + 50 * 15 = 2750.
    EXPECT_EQ(CVariableWorld::Value(w.world.Creature(w.nCreature)->GetLocalVariables(), "NAP"), 2015);
    EXPECT_EQ(w.Sent(), (Sent{"scope LOCALS name NAP value 2015", "scope LOCALS name NAP value 2015"}));
    // Equal bounds make the random length certain: 2000 + 2 * 15 = 2030. The colon is skipped as
    // with 306.
    w.Run(w.nCreature, 307, "GLOBAL:LATER", 2, 2);
    EXPECT_EQ(w.Global("LATER"), 2030);
}

TEST(CGameAIBaseVariables, SetOnceAndAdd)
{
    CVariableWorld w;
    // A missing: A becomes 1 and B gains p1; the action keeps the changed strings.
    EXPECT_EQ(w.Run(w.nCreature, 243, " global : done ", 25, 0, "GLOBAL:XP"), VARIABLES_COMPLETED);
    // The spaces and the lower case in " global : done " do not matter: the variable is DONE among
    // the globals.
    EXPECT_EQ(w.Global("DONE"), 1);
    EXPECT_EQ(w.Global("XP"), 25);
    // The marker is announced before the variable that gains.
    EXPECT_EQ(w.Sent(), (Sent{"scope GLOBAL name DONE value 1", "scope GLOBAL name XP value 25"}));
    // A is 1: nothing changes.
    w.Run(w.nCreature, 243, "GLOBAL:DONE", 25, 0, "GLOBAL:XP");
    // A second gain would have made it 50.
    EXPECT_EQ(w.Global("XP"), 25);
    EXPECT_TRUE(w.Sent().empty());
    // An area's A.
    w.Run(w.nCreature, 243, "AR0100:SEEN", 5, 0, "GLOBAL:XP");
    // The marker and the variable that gains may be in different scopes: SEEN belongs to the area,
    // while XP goes from 25 to 30 among the globals.
    EXPECT_EQ(CVariableWorld::Value(w.pArea->GetVariables(), "SEEN"), 1);
    EXPECT_EQ(w.Global("XP"), 30);
}

TEST(CGameAIBaseVariables, BitOperations)
{
    CVariableWorld w;
    // For 247 the first number is the operand and the second the operation. FLAGS does not exist
    // yet and counts as 0, so 0 | 4 = 4.
    EXPECT_EQ(w.Run(w.nCreature, 247, "GLOBAL:FLAGS", 4, CGameAIBase::BIT_OR), VARIABLES_COMPLETED);
    EXPECT_EQ(w.Global("FLAGS"), 4);
    EXPECT_EQ(w.Sent(), (Sent{"scope GLOBAL name FLAGS value 4"}));
    w.Run(w.nCreature, 247, "global:flags", 6, CGameAIBase::BIT_XOR);
    // 4 xor 6 = 2.
    EXPECT_EQ(w.Global("FLAGS"), 2);
    // No colon: an empty scope names no table. An unknown operation fails and changes nothing.
    EXPECT_EQ(w.Run(w.nCreature, 247, "FLAGS", 1, CGameAIBase::BIT_OR), VARIABLES_COMPLETED);
    EXPECT_EQ(w.Run(w.nCreature, 247, "GLOBAL:FLAGS", 1, 4), CGameAIBase::ACTION_STATUS_FAILED);
    EXPECT_EQ(w.Run(w.nCreature, 247, "GLOBAL:NEW", 1, 0), CGameAIBase::ACTION_STATUS_FAILED);
    EXPECT_EQ(w.Global("FLAGS"), 2);
    // The operation is refused before the variable is made, so a failed call leaves no NEW with
    // value 0 behind.
    EXPECT_EQ(w.Global("NEW"), -999);
    w.Sent();

    // B in an area that is not loaded reads as 0.
    struct Case { LONG nOperation; LONG nWant; };
    for (const Case& c : {Case{CGameAIBase::BIT_AND, 0}, Case{CGameAIBase::BIT_OR, 6}, Case{CGameAIBase::BIT_XOR, 6}}) {
        SCOPED_TRACE(c.nOperation);
        // Puts A back to 6 for each operation, since the one before may have changed it. With B as
        // 0 the results are 6 & 0 = 0, 6 | 0 = 6 and 6 ^ 0 = 6.
        w.Run(w.nCreature, 30, "GLOBALA", 6);
        // For 248 the operation is the first number, because the operand comes from the second
        // string.
        EXPECT_EQ(w.Run(w.nCreature, 248, "GLOBAL:A", c.nOperation, 0, "AR9999:B"), VARIABLES_COMPLETED);
        EXPECT_EQ(w.Global("A"), c.nWant);
    }
    w.Run(w.nCreature, 30, "MYAREAB", 3);
    w.Run(w.nCreature, 248, "GLOBAL:A", CGameAIBase::BIT_OR, 0, "MYAREA:B");
    // Builds on the 6 left by the last case of the loop: 6 | 3 = 7. Reordering the cases so that
    // BIT_AND comes last would change this.
    EXPECT_EQ(w.Global("A"), 7);
    // "LOCALS" of an object that is not a creature reads as 0 too.
    w.Run(w.nContainer, 248, "GLOBAL:A", CGameAIBase::BIT_AND, 0, "LOCALS:B");
    EXPECT_EQ(w.Global("A"), 0);
}

TEST(CGameAIBaseVariables, ScopedLookUpFallsBackToTheGlobals)
{
    CVariableWorld w;
    w.Run(w.nCreature, 30, "GLOBALBOTH", 1);
    w.Run(w.nCreature, 30, "GLOBALONLY", 2);
    w.Run(w.nCreature, 30, "AR0100BOTH", 3);
    struct Case { const char* pszScope; const char* pszName; LONG nWant; };
    // The area's own value wins where it has one (BOTH is 3), and otherwise the global is used
    // (ONLY is 2). An area that is not loaded falls back the same way, and a name found in neither
    // gives null.
    const Case aCases[] = {
        {"ar0100", "both", 3}, {"AR0100", "ONLY", 2}, {"GLOBAL", "BOTH", 1},
        {"AR9999", "BOTH", 1}, {"LOCALS", "ONLY", 2}, {"AR0100", "NONE", -999},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::string(c.pszScope) + ":" + c.pszName);
        // No object is passed, so "LOCALS" has no creature to refer to and ends at the globals.
        CVariable* pVariable = GetScopedVariable(c.pszScope, c.pszName);
        EXPECT_EQ(pVariable != nullptr ? pVariable->m_intValue : -999, c.nWant);
    }
}

TEST(CGameAIBaseVariables, PartyExperienceFromAVariable)
{
    CVariableWorld w;
    LONG aMembers[3];
    for (int i = 0; i < 3; ++i) {
        aMembers[i] = w.world.AddCreature(w.pArea, {100 + 50 * i, 200});
        w.world.AddPartyMember(aMembers[i]);
        w.world.Creature(aMembers[i])->m_derivedStats.m_nXP = 1000;
    }
    // The dead member stays in the party but takes no share, so amounts are divided by two and not
    // by three.
    w.world.Creature(aMembers[2])->m_derivedStateFlags = CGAMESPRITE_STATE_DEAD;
    const LONG nDoor = w.world.Place(new CGameDoor, w.pArea, {400, 100}, CAIObjectType::INACTIVE);
    w.Run(w.nCreature, 30, "GLOBALREWARD", 301);
    // Has the same name as the global but another value, so reading the wrong scope shows up in
    // the gains.
    w.Run(w.nCreature, 30, "LOCALSREWARD", 999);
    w.Sent();

    // The first living member takes what does not divide evenly.
    struct Case { const char* pszName; LONG nActor; const char* pszVariable; const char* pszScope; DWORD nFirst; DWORD nGain; };
    // 301 over two members is 150 each with 1 left, so the first gains 151; 999 gives 500 and 499.
    // The door gains nothing even though a global REWARD exists, so this action does not fall back
    // to the globals.
    const Case aCases[] = {
        {"global, shared by the living", w.nCreature, "reward", "global", 151, 150},
        {"a creature's own", w.nCreature, "REWARD", "LOCALS", 500, 499},
        {"LOCALS of a door: 0", nDoor, "REWARD", "LOCALS", 0, 0},
        {"an area not loaded: 0", w.nCreature, "REWARD", "AR9999", 0, 0},
        {"a missing variable: 0", w.nCreature, "NOSUCH", "GLOBAL", 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Starts each case from 1000 again, so gains do not add up from one case to the next.
        for (LONG nId : aMembers)
            w.world.Creature(nId)->m_derivedStats.m_nXP = 1000;
        EXPECT_EQ(w.Run(c.nActor, 165, c.pszVariable, 0, 0, c.pszScope), VARIABLES_COMPLETED);
        EXPECT_EQ(w.world.Creature(aMembers[0])->m_derivedStats.m_nXP, 1000 + c.nFirst);
        EXPECT_EQ(w.world.Creature(aMembers[1])->m_derivedStats.m_nXP, 1000 + c.nGain);
        EXPECT_EQ(w.world.Creature(aMembers[2])->m_derivedStats.m_nXP, 1000u);
        EXPECT_TRUE(w.Sent().empty());
    }
    // Experience stays within 0 and the rules' largest.
    w.world.Game().GiveExperienceToParty(-5000, FALSE, FALSE);
    // Each member held 1000, less than what was taken away, and the value stops at 0 instead of
    // wrapping round to a huge unsigned number.
    EXPECT_EQ(w.world.Creature(aMembers[0])->m_derivedStats.m_nXP, 0u);
    w.world.Game().GiveExperienceToParty(INT32_MAX, FALSE, FALSE);
    EXPECT_EQ(w.world.Creature(aMembers[0])->m_derivedStats.m_nXP, CRULETABLES_MAX_EXPERIENCE);
    w.world.ExpectNoHolds();
}

TEST(CGameAIBaseVariables, SetVariableMessageRemovesScriptNames)
{
    CVariableWorld w;
    CVariable entry;
    entry.SetName("GUARD");
    // A name table keeps the id of the object that bears the name as the entry's value, and the
    // message's value is compared with it before anything is removed.
    entry.m_intValue = w.nCreature;
    w.pArea->GetObjectNameTable()->Add(&entry);
    w.world.Game().GetObjectNameTable()->Add(&entry);
    CGameObjectNameTable* pAreaNames = w.pArea->GetObjectNameTable();
    CGameObjectNameTable* pGameNames = w.world.Game().GetObjectNameTable();

    // Another object's entry of the name stays.
    CMessageSetVariable(w.pArea->m_resRef.FormatResRef(), "GUARD", w.nContainer, CMessageSetVariable::MODE_SET,
                        CMessageSetVariable::FLAG_REMOVE_AREA_NAME, w.nContainer, w.nContainer)
        .Run();
    // The message carries the container's id while the entry holds the creature's, so the name is
    // left alone.
    EXPECT_NE(pAreaNames->Find("GUARD"), nullptr);
    CMessageSetVariable(w.pArea->m_resRef.FormatResRef(), "GUARD", w.nCreature, CMessageSetVariable::MODE_SET,
                        CMessageSetVariable::FLAG_REMOVE_AREA_NAME, w.nCreature, w.nCreature)
        .Run();
    EXPECT_EQ(pAreaNames->Find("GUARD"), nullptr);
    // The area flag alone does not touch the game's table, though it holds the same name and id.
    EXPECT_NE(pGameNames->Find("GUARD"), nullptr);
    // Both tables with 6, and no variable is made.
    pAreaNames->Add(&entry);
    // The area's entry was put back just before, so both removals can be seen here.
    CMessageSetVariable(w.pArea->m_resRef.FormatResRef(), "GUARD", w.nCreature, CMessageSetVariable::MODE_SET, 6, w.nCreature, w.nCreature)
        .Run();
    EXPECT_EQ(pAreaNames->Find("GUARD"), nullptr);
    EXPECT_EQ(pGameNames->Find("GUARD"), nullptr);
    // With these flags the message acts on names only; its value is not stored as a variable in
    // either scope.
    EXPECT_EQ(w.Global("GUARD"), -999);
    EXPECT_EQ(CVariableWorld::Value(w.pArea->GetVariables(), "GUARD"), -999);
    w.world.ExpectNoHolds();
}
