// The action dispatcher of the scripted-object base: the statuses of its first cases, ids
// without a case, the take-next placeholder, and targets taken and released whatever the
// status, protected creatures counting as none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/objects/CGameAIBase.h"
#include "support/TestWorld.h"

namespace {

// Builds an action with nothing but its id; tests that need a target fill it in themselves.
CScriptAction ActionsAction(SHORT nId)
{
    CScriptAction action;
    action.m_nActionId = nId;
    return action;
}

} // namespace

TEST(CGameAIBaseActions, FirstCasesAnswerTheirStatus)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    struct Case { const char* pszName; SHORT nId; bool bQueued; SHORT nStatus; };
    // For 178, bQueued says whether a 36 waits to be taken. The status is then that of the action
    // taken, COMPLETED for 36, or IDLE when the queue has nothing to give.
    const Case aCases[] = {
        {"none", 0, false, CGameAIBase::ACTION_STATUS_IDLE},
        {"take-next with an empty queue: none", 178, false, CGameAIBase::ACTION_STATUS_IDLE},
        {"take-next takes the queued 36", 178, true, CGameAIBase::ACTION_STATUS_COMPLETED},
        {"1 is a creature's", 1, false, CGameAIBase::ACTION_STATUS_FAILED},
        {"36", 36, false, CGameAIBase::ACTION_STATUS_COMPLETED},
        {"234", 234, false, CGameAIBase::ACTION_STATUS_COMPLETED},
        {"246", 246, false, CGameAIBase::ACTION_STATUS_COMPLETED},
        {"-1", -1, false, CGameAIBase::ACTION_STATUS_FAILED},
        {"326", 326, false, CGameAIBase::ACTION_STATUS_FAILED},
        {"2, without a case", 2, false, CGameAIBase::ACTION_STATUS_FAILED},
        {"-32768", -32768, false, CGameAIBase::ACTION_STATUS_FAILED},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const LONG nId = world.Place(new CGameAIBase, pArea, {100, 100}, CAIObjectType::INACTIVE);
        CGameAIBase* pObject = world.Get<CGameAIBase>(nId);
        // The creation trigger would otherwise still be pending and hide whether the action raised
        // one.
        pObject->ClearTriggers();
        const bool bTakeNext = c.nId == 178;
        if (c.bQueued)
            pObject->AddAction(ActionsAction(36));
        // A 64 waits in the queue as a witness that the dispatcher leaves the queue alone. The
        // take-next case with an empty queue goes without it, since 178 would take the 64 and run
        // it.
        if (!bTakeNext || c.bQueued)
            pObject->AddAction(ActionsAction(64));
        pObject->SetCurrentAction(ActionsAction(c.nId));
        // 99 is none of the expected statuses, so the check below proves that ExecuteAction stored
        // its result.
        pObject->m_lastActionStatus = 99;
        world.ClearMessages();
        EXPECT_EQ(pObject->ExecuteAction(), c.nStatus);
        EXPECT_EQ(pObject->m_lastActionStatus, c.nStatus);
        // Nothing else moved: the queue, the pending triggers and the messages.
        EXPECT_EQ(pObject->GetActionQueue().GetCount(), bTakeNext && !c.bQueued ? 0 : 1);
        EXPECT_TRUE(pObject->GetPendingTriggers().IsEmpty());
        EXPECT_TRUE(world.Messages().empty());
        // After take-next the action taken has replaced 178 as the current one: 36 when it was
        // queued, 0 when the queue was empty. Every other id stays current, even one that failed.
        EXPECT_EQ(pObject->GetCurrentAction().m_nActionId, bTakeNext ? (c.bQueued ? 36 : 0) : c.nId);
    }
    world.ExpectNoHolds();
}

TEST(CGameAIBaseActions, ProtectedOrMistypedTargetsCountAsNone)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nActor = world.AddCreature(pArea, {100, 100}, CAIObjectType(200, 2, 1));
    const LONG nTarget = world.AddCreature(pArea, {200, 100}, CAIObjectType(2, 2, 1));
    const LONG nContainer = world.AddContainer(pArea, {300, 100});
    CGameSprite* pActor = world.Creature(nActor);
    CGameSprite* pTarget = world.Creature(nTarget);

    struct Case { const char* pszName; LONG nTargetId; BYTE nType; bool bProtected; bool bFound; };
    // TYPE_AIBASE accepts creatures and containers alike, while TYPE_DOOR and TYPE_SPRITE want
    // exactly that kind. Protection hides the target whichever type is asked for.
    const Case aCases[] = {
        {"any object", nTarget, 0, false, true},
        {"any scripted object", nTarget, CGameObject::TYPE_AIBASE, false, true},
        {"a creature", nTarget, CGameObject::TYPE_SPRITE, false, true},
        {"a door asked, a creature found", nTarget, CGameObject::TYPE_DOOR, false, false},
        {"a container as any scripted object", nContainer, CGameObject::TYPE_AIBASE, false, true},
        {"a container asked as a creature", nContainer, CGameObject::TYPE_SPRITE, false, false},
        {"protected, any object", nTarget, 0, true, false},
        {"protected, any scripted object", nTarget, CGameObject::TYPE_AIBASE, true, false},
        {"protected, a creature", nTarget, CGameObject::TYPE_SPRITE, true, false},
        {"gone", 0x7FFF0000, 0, false, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The target is shared by the rows, so the protection of an earlier row has to be removed
        // first.
        pTarget->m_protections.clear();
        if (c.bProtected)
            pTarget->m_protections.push_back(CAIObjectType(200));
        // The target is given by instance in m_object2 alone, and that is where both lookups find
        // it.
        CScriptAction action = ActionsAction(156);
        action.m_object2.m_nInstance = c.nTargetId;
        pActor->SetCurrentAction(action);
        CGameObject* pFound = c.nType == 0 ? pActor->GetTargetShare() : pActor->GetTargetShareOfType(c.nType);
        EXPECT_EQ(pFound != nullptr, c.bFound);
        if (pFound != nullptr) {
            EXPECT_EQ(pFound->GetId(), c.nTargetId);
            // A target that was found is held as a share and the caller has to give it back. A
            // null result holds nothing, so there is nothing to release for it.
            world.Objects().FreeShare(pFound->GetId(), CGameObjectArray::THREAD_ASYNCH, -1);
        }
        world.ExpectNoHolds();
    }
}

TEST(CGameAIBaseActions, FarCreaturesAreNoTargetsForARestrictedCreature)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nActor = world.AddCreature(pArea, {160, 120}, CAIObjectType(200, 2, 1));
    CGameSprite* pActor = world.Creature(nActor);
    pActor->m_nPersonalSpace = 3; // reach: 3 / 2 + 4 = 5 cells
    struct Case { const char* pszName; POINT pos; DWORD dwState; bool bInParty; bool bFound; };
    // A cell is 16 x 12 pixels, so five cells across is 80 pixels and six cells down is 72. Reach
    // is counted in cells, so six fail in either direction. Without state 0x40000, or for a party
    // member, the limit does not apply.
    const Case aCases[] = {
        {"five cells across", {160 + 5 * 16, 120}, 0x40000, false, true},
        {"six cells across", {160 + 6 * 16, 120}, 0x40000, false, false},
        {"six cells down", {160, 120 + 6 * 12}, 0x40000, false, false},
        {"six cells, unrestricted", {160 + 6 * 16, 120}, 0, false, true},
        {"six cells, a party member", {160 + 6 * 16, 120}, 0x40000, true, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const LONG nTarget = world.AddCreature(pArea, c.pos, CAIObjectType(2, 2, 1));
        pActor->m_derivedStateFlags = c.dwState;
        // Empties the party before each row, so only the row that asks for it has the actor as a
        // member.
        world.Game().m_nCharacters = 0;
        if (c.bInParty)
            world.AddPartyMember(nActor);
        CAIObjectType target;
        target.m_nInstance = nTarget;
        // No protection is set here, so a null result can come only from the distance.
        CGameObject* pFound = pActor->AcquireTarget(target, CGameObject::TYPE_SPRITE);
        EXPECT_EQ(pFound != nullptr, c.bFound);
        if (pFound != nullptr)
            world.Objects().FreeShare(nTarget, CGameObjectArray::THREAD_ASYNCH, -1);
        world.ExpectNoHolds();
    }
}
