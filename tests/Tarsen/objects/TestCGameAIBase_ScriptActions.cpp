// The script, trigger and order actions: scripts installed by level, triggers raised in a
// target and in every object a shout reaches, a scene script's responses handed to their
// actors, and other objects' queues emptied.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/scripts/CScript.h"
#include "Tarsen/scripts/CScriptTrigger.h"
#include "fixtures/ScriptWriter.h"
#include "support/ActionFixture.h"
#include "support/ScriptedObject.h"

namespace {

using Sent = std::vector<std::string>;
using ScriptActionsIds = std::vector<SHORT>;
constexpr SHORT SCRIPTACTIONS_COMPLETED = CGameAIBase::ACTION_STATUS_COMPLETED;
constexpr SHORT SCRIPTACTIONS_ACTION_FAILED = CGameAIBase::ACTION_STATUS_FAILED;

std::string Id(LONG n)
{
    return std::to_string(n);
}

// A compiled script of the description, as a resource of the world's override folder.
void AddScript(CTestWorld& world, const char* pszFile, const std::string& sDescription)
{
    // Turns the readable description into a compiled script and adds it as a file, which has to
    // happen before Load. A failed ASSERT leaves only this helper: the test is marked as failed
    // but goes on after the call.
    fixtures::CompiledScript script;
    std::string sError;
    ASSERT_TRUE(fixtures::ParseCompiledScript(sDescription, script, &sError)) << sError;
    const std::string sText = fixtures::WriteCompiledScript(script);
    ASSERT_TRUE(world.Resources().Add(pszFile, fixtures::Bytes(sText.begin(), sText.end())));
}

} // namespace

// Action 60 takes the level from its own number, action 252 from the level that is running at the
// moment. A level out of range is ignored and the action still completes.
TEST(CGameAIBaseScriptActions, ScriptsGoToTheirLevel)
{
    CTestWorld world;
    AddScript(world, "GUARD.BCS", "block\ntrigger 1 0 0 0 0 \"\" \"\"\nresponse 100\naction 36 0 0 0 0 0 \"\" \"\"\n");
    ASSERT_TRUE(world.Resources().Load());
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nActor = world.Place(new CGameAIBase, pArea, {100, 100}, CAIObjectType::INACTIVE);
    CGameAIBase* pActor = world.Get<CGameAIBase>(nActor);

    // The name is in small letters while the file is GUARD.BCS, so the lookup does not depend on
    // case.
    EXPECT_EQ(RunAction(world, nActor, MakeAction(60, -1, 2, "guard")), SCRIPTACTIONS_COMPLETED);
    ASSERT_NE(pActor->GetScript(2), nullptr);
    // The count is of blocks, and the description has one.
    EXPECT_EQ(pActor->GetScript(2)->GetCount(), 1);
    // 252 takes the level whose response runs; with none running (-1), or past the last
    // level, no script is built at all.
    pActor->m_curScriptNum = 4;
    // The 0 in the action is not the level used: the script appears at 4, from m_curScriptNum.
    EXPECT_EQ(RunAction(world, nActor, MakeAction(252, -1, 0, "GUARD")), SCRIPTACTIONS_COMPLETED);
    EXPECT_NE(pActor->GetScript(4), nullptr);
    // Both actions get the same bad level, 252 through m_curScriptNum and 60 through its number.
    for (SHORT nLevel : {(SHORT)-1, (SHORT)7}) {
        SCOPED_TRACE(nLevel);
        pActor->m_curScriptNum = nLevel;
        EXPECT_EQ(RunAction(world, nActor, MakeAction(252, -1, 0, "GUARD")), SCRIPTACTIONS_COMPLETED);
        EXPECT_EQ(RunAction(world, nActor, MakeAction(60, -1, nLevel, "GUARD")), SCRIPTACTIONS_COMPLETED);
    }
    int nScripts = 0;
    for (int i = 0; i < CGAMEAIBASE_SCRIPT_LEVELS; ++i)
        nScripts += pActor->GetScript(i) != nullptr ? 1 : 0;
    // Levels 2 and 4 from the calls above; the four calls with a bad level added none.
    EXPECT_EQ(nScripts, 2);

    // A container keeps the script's first eight characters in its own field.
    const LONG nContainer = world.AddContainer(pArea, {200, 100});
    // No script file of this name was added and the action completes all the same, so a container
    // only stores the name. Of the ten characters "CHESTSCR10" the last two are dropped.
    EXPECT_EQ(RunAction(world, nContainer, MakeAction(60, -1, 0, "CHESTSCR10")), SCRIPTACTIONS_COMPLETED);
    // Read with an explicit length of 8, so that the comparison does not rely on a terminator
    // after the name.
    EXPECT_EQ(std::string(world.Get<CGameContainer>(nContainer)->m_scriptResRef, 8), "CHESTSCR");
}

// A trigger can be sent to one target (62), to the objects within shouting range (106) or to the
// whole area (212). Each is checked by the messages it sends, and the last also by what arrives.
TEST(CGameAIBaseScriptActions, NumberTriggersAndShouts)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nActor = world.AddCreature(pArea, {100, 100});
    // The area's sight range 14 carries a shout 14 x 48 = 672 pixels.
    const LONG nNear = world.AddCreature(pArea, {100 + 660, 100});
    // 690 pixels away and so beyond the 672, while the near creature at 660 is inside.
    const LONG nFar = world.AddCreature(pArea, {100 + 690, 100});
    world.ClearMessages();

    EXPECT_EQ(RunAction(world, nActor, MakeAction(62, nNear, 7)), SCRIPTACTIONS_COMPLETED);
    EXPECT_EQ(TakeMessages(world), (Sent{"CMessageAddTrigger target " + Id(nNear) + " trigger 0x0024 param1 7"}));
    // With no target the action fails, and the next line makes sure that no message was sent
    // either.
    EXPECT_EQ(RunAction(world, nActor, MakeAction(62, -1, 7)), SCRIPTACTIONS_ACTION_FAILED);
    EXPECT_TRUE(TakeMessages(world).empty());

    EXPECT_EQ(RunAction(world, nActor, MakeAction(106, -1, 3)), SCRIPTACTIONS_COMPLETED);
    Sent sent = TakeMessages(world);
    // Searched for in the list instead of compared with all of it, because the shout may reach
    // other objects too.
    EXPECT_NE(std::find(sent.begin(), sent.end(), "CMessageAddTrigger target " + Id(nNear) + " trigger 0x002f param1 3"),
              sent.end());
    // The space after the id matters: without it, an id such as 12 would also match a message to
    // 123.
    for (const std::string& s : sent)
        EXPECT_EQ(s.find("target " + Id(nFar) + " "), std::string::npos) << s;
    // The whole area hears 212.
    EXPECT_EQ(RunAction(world, nActor, MakeAction(212, -1, 3)), SCRIPTACTIONS_COMPLETED);
    sent = TakeMessages(world);
    EXPECT_NE(std::find(sent.begin(), sent.end(), "CMessageAddTrigger target " + Id(nFar) + " trigger 0x002f param1 3"),
              sent.end());
    world.Pump();
    const CPtrList& pending = world.Get<CGameAIBase>(nFar)->GetPendingTriggers();
    // The newest trigger is at the tail. It carries the shouting creature as its object, so the
    // listener can tell who called.
    EXPECT_EQ(static_cast<CScriptTrigger*>(pending.GetTail())->m_object.m_nInstance, nActor);
    world.ExpectNoHolds();
}

// Each block's response goes to the actor named in its first action. That first action is not
// passed on, and the actor's own scripts are suspended after its response is queued.
TEST(CGameAIBaseScriptActions, SceneScriptHandsResponsesToTheirActors)
{
    CTestWorld world;
    // Three blocks: for Guard, for a stone (no scripted object), for Cook; the first action of
    // each only names the actor.
    auto block = [](const char* pszActor, const char* pszActions) {
        // The name is written in the second object of the opening action; the actions that the
        // actor is to perform follow it.
        return std::string("block\ntrigger 1 0 0 0 0 \"\" \"\"\nresponse 100\n") +
               "action 1 0 0 0 0 0 \"\" \"\"\nobject 0 0 0 0 0 0 0 0 0 0 0 0 0\nobject 0 0 0 0 0 0 0 0 0 0 0 0 0 \"" +
               pszActor + "\"\n" + pszActions;
    };
    // Guard's response has three actions and two are passed on, 83 and 36; Cook's has two and one
    // is passed on. The last block has no actions, so it names nobody and sends nothing.
    AddScript(world, "SCENE.BCS",
              block("Guard", "action 83 5 0 0 0 0 \"\" \"\"\naction 36 0 0 0 0 0 \"\" \"\"\n") +
                  block("Stone", "action 83 6 0 0 0 0 \"\" \"\"\n") +
                  block("Cook", "action 63 2 0 0 0 0 \"\" \"\"\n") + "block\nresponse 100\n");
    ASSERT_TRUE(world.Resources().Load());
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nActor = world.Place(new CGameAIBase, pArea, {100, 100}, CAIObjectType::INACTIVE);
    const LONG nGuard = world.AddNamedCreature(pArea, {200, 100}, CAIObjectType(2, 2, 1), "Guard");
    const LONG nCook = world.AddNamedCreature(pArea, {300, 100}, CAIObjectType(2, 2, 1), "Cook");
    CAIObjectType stone(CAIObjectType::INACTIVE);
    stone.m_sName = "Stone";
    const LONG nStone = world.AddObject(pArea, {400, 100}, stone);
    // Enters the stone in the area's name table so that a lookup by name can find it. It is then
    // skipped for not being a scripted object, not for being unknown.
    CVariable entry;
    entry.SetName("Stone");
    entry.m_intValue = nStone;
    pArea->GetObjectNameTable()->Add(&entry);
    world.ClearMessages();

    EXPECT_EQ(RunAction(world, nActor, MakeAction(120, -1, 0, "SCENE")), SCRIPTACTIONS_COMPLETED);
    // The order is part of the check: each actor gets its response before its scripts are
    // suspended, and the skipped stone does not stop Cook's block from being handled.
    EXPECT_EQ(TakeMessages(world), (Sent{"CMessageQueueResponse target " + Id(nGuard) + " actions 2 values 0 0 0",
                                         "CMessageSetScriptsSuspended target " + Id(nGuard) + " suspended 1",
                                         "CMessageQueueResponse target " + Id(nCook) + " actions 1 values 0 0 0",
                                         "CMessageSetScriptsSuspended target " + Id(nCook) + " suspended 1"}));
    // TakeMessages cleared only the record of what was sent. The messages themselves are still
    // waiting and are delivered here.
    world.Pump();
    EXPECT_EQ(QueuedIds(*world.Get<CGameAIBase>(nGuard)), (ScriptActionsIds{83, 36}));
    EXPECT_EQ(QueuedIds(*world.Get<CGameAIBase>(nCook)), (ScriptActionsIds{63}));
    EXPECT_TRUE(world.Get<CGameAIBase>(nGuard)->m_scriptsSuspended);
    EXPECT_TRUE(world.Get<CGameAIBase>(nCook)->m_scriptsSuspended);

    EXPECT_EQ(RunAction(world, nActor, MakeAction(120, -1, 0, "")), SCRIPTACTIONS_ACTION_FAILED);
    // A script that does not exist counts as one without blocks: the action completes and sends
    // nothing.
    EXPECT_EQ(RunAction(world, nActor, MakeAction(120, -1, 0, "NOSUCH")), SCRIPTACTIONS_COMPLETED);
    EXPECT_TRUE(TakeMessages(world).empty());
    world.ExpectNoHolds();
}

// Action 133 empties the queue of one target, action 123 those of the other objects in the area.
TEST(CGameAIBaseScriptActions, ClearingOtherObjectsActions)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nActor = world.AddCreature(pArea, {100, 100});
    const LONG nOther = world.AddCreature(pArea, {200, 100});
    // Placed in the LIST_BACK list, so action 123 has to find it there as well.
    const LONG nBase = world.Place(new CGameAIBase, pArea, {300, 100}, CAIObjectType::INACTIVE, CGameObject::LIST_BACK);
    const LONG nContainer = world.AddContainer(pArea, {400, 100});
    // All four start with the same queue, 83 then 63, so any queue that still reads that way was
    // left alone.
    for (LONG nId : {nActor, nOther, nBase, nContainer}) {
        world.Get<CGameAIBase>(nId)->AddAction(MakeAction(83, -1, 9));
        world.Get<CGameAIBase>(nId)->AddAction(MakeAction(63, -1, 9));
    }
    world.ClearMessages();

    EXPECT_EQ(RunAction(world, nActor, MakeAction(133, nOther)), SCRIPTACTIONS_COMPLETED);
    // The clearing has to come before the new action 0, or it would remove that one too.
    EXPECT_EQ(TakeMessages(world), (Sent{"CMessageClearActions target " + Id(nOther),
                                         "CMessageAddAction target " + Id(nOther) + " action 0 param1 0 point 0,0"}));
    world.Pump();
    EXPECT_EQ(QueuedIds(*world.Get<CGameAIBase>(nOther)), (ScriptActionsIds{0}));
    EXPECT_EQ(RunAction(world, nActor, MakeAction(133, -1)), SCRIPTACTIONS_ACTION_FAILED);
    EXPECT_TRUE(TakeMessages(world).empty());

    // 123: every other plain scripted object and creature, the actor's own queue untouched.
    EXPECT_EQ(RunAction(world, nActor, MakeAction(123)), SCRIPTACTIONS_COMPLETED);
    world.Pump();
    // Still a single 0, not two: the one left by action 133 was cleared before the new one was
    // added.
    EXPECT_EQ(QueuedIds(*world.Get<CGameAIBase>(nOther)), (ScriptActionsIds{0}));
    EXPECT_EQ(QueuedIds(*world.Get<CGameAIBase>(nBase)), (ScriptActionsIds{0}));
    EXPECT_EQ(QueuedIds(*world.Get<CGameAIBase>(nActor)), (ScriptActionsIds{83, 63}));
    // A container is a scripted object as well, but action 123 passes it over.
    EXPECT_EQ(QueuedIds(*world.Get<CGameAIBase>(nContainer)), (ScriptActionsIds{83, 63}));
    world.ExpectNoHolds();
}
