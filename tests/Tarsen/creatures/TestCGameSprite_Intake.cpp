/*
 * Drives the two ways by which a creature takes something in, SetCurrentAction for orders and
 * TakeEffect for effects, and checks the state each leaves behind. CIntakeWorld gives every case
 * two fresh creatures in one area, so nothing carries over between cases. Targets tie the two
 * together: the actor's target puts a reticle request on the other creature's marker, and clearing
 * the target has to release it. Announcements travel as messages, and their result shows in the
 * sprite only after the world is pumped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "support/ActionWorld.h"

namespace {

// Creates an effect with no source object and no target point. The caller passes the pointer on to
// TakeEffect, which either keeps the effect or deletes it, so it must not be used again
// afterwards.
CGameEffect* MakeEffect(WORD nOpcode)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, nOpcode);
    return CGameEffect::CreateFromItemEffect(&record, POINT{0, 0}, -1, POINT{-1, -1});
}

size_t TimedCount(CGameSprite& sprite)
{
    return (size_t)sprite.m_aEffects.GetCount();
}

struct CIntakeWorld {
    CIntakeWorld()
    {
        nActor = w.world.AddCreature(w.pArea, POINT{100, 100});
        nOther = w.world.AddCreature(w.pArea, POINT{200, 100});
        pActor = w.world.Creature(nActor);
        pOther = w.world.Creature(nOther);
    }
    CActionWorld w;
    LONG nActor = -1;
    LONG nOther = -1;
    CGameSprite* pActor = nullptr;
    CGameSprite* pOther = nullptr;
};

} // namespace

// An ordinary action records the weapon slot in use, while action 92 leaves the record alone. So
// 43 stays saved although 44 is selected by then, and the next ordinary action replaces it with
// 44.
TEST(CGameSprite_Intake, SelectWeaponKeepsTheSavedSlot)
{
    CIntakeWorld t;
    t.pActor->m_equipment.m_selectedWeapon = 43;
    t.pActor->SetCurrentAction(CActionWorld::Action(1));
    EXPECT_EQ(t.pActor->m_savedWeaponSlot[0], 43);
    t.pActor->m_equipment.m_selectedWeapon = 44;
    t.pActor->SetCurrentAction(CActionWorld::Action(92));
    EXPECT_EQ(t.pActor->m_savedWeaponSlot[0], 43);
    t.pActor->SetCurrentAction(CActionWorld::Action(1));
    EXPECT_EQ(t.pActor->m_savedWeaponSlot[0], 44);
}

TEST(CGameSprite_Intake, EmptyActionResetsTheSwingAndFreesTheMarker)
{
    CIntakeWorld t;
    // The actor is selected before it gets a target, so that the target's marker receives a
    // reticle request for the empty action to release.
    t.pActor->m_bSelected = TRUE;
    t.pActor->SetTarget(t.pOther);
    EXPECT_TRUE(t.pOther->m_selectionMarker.m_nReticleRequests > 0);
    t.pActor->m_nAttackCount = 3;
    t.pActor->m_bSwing = TRUE;
    t.pActor->m_actionTicks = 9;
    t.pActor->m_idleSteps = 7;
    t.pActor->SetCurrentAction(CScriptAction());
    EXPECT_EQ(t.pActor->m_nAttackCount, 0);
    EXPECT_FALSE(t.pActor->m_bSwing);
    EXPECT_EQ(t.pActor->m_actionTicks, 0);
    EXPECT_EQ(t.pActor->m_markedTargetId, -1);
    EXPECT_FALSE(t.pOther->m_selectionMarker.m_nReticleRequests > 0);
    // Nothing is resolved or restarted for the empty action.
    EXPECT_EQ(t.pActor->m_idleSteps, 7);
    t.w.world.ExpectNoHolds();
}

TEST(CGameSprite_Intake, SetTargetWithTheCurrentTargetChangesNothing)
{
    CIntakeWorld t;
    t.pActor->m_bSelected = TRUE;
    // With 75 here the first SetTarget starts the marker's countdown at 15. The test then sets
    // that countdown to 0, so a second call that did its work again would be seen restarting it.
    t.pActor->m_nOrderCountdown = 75;
    t.pActor->SetTarget(t.pOther);
    EXPECT_EQ(t.pOther->m_selectionMarker.m_nReticleRequests, 1);
    EXPECT_EQ(t.pOther->m_selectionMarker.m_nCountdownA, 15);
    t.pOther->m_selectionMarker.m_nCountdownA = 0;
    t.pActor->SetTarget(t.pOther);
    // The request count has to stay at 1. If the repeated call raised it to 2, the single release
    // below would leave the reticle on a creature nobody targets.
    EXPECT_EQ(t.pOther->m_selectionMarker.m_nReticleRequests, 1);
    EXPECT_EQ(t.pOther->m_selectionMarker.m_nCountdownA, 0);
    t.pActor->SetTarget(nullptr);
    EXPECT_EQ(t.pOther->m_selectionMarker.m_nReticleRequests, 0);
    EXPECT_EQ(t.pActor->GetTargetId(), -1);
    t.w.world.ExpectNoHolds();
}

TEST(CGameSprite_Intake, EffectsThatNeverReachTheLists)
{
    struct Case {
        const char* pszName;
        WORD nOpcode;
        BOOL bFilter;
        BOOL bForce;
        bool bTaken;
    };
    // Forcing does not help opcode 150 or an effect stopped by the filter; both are refused before
    // the force flag counts. Opcodes 58, 146, 148 and 402 pass the filter unforced. A refused
    // effect must also leave m_bEffectsChanged unset.
    const Case aCases[] = {
        {"opcode 150", 150, FALSE, FALSE, false},
        {"opcode 150 forced", 150, FALSE, TRUE, false},
        {"behind the filter", 23, TRUE, TRUE, false},
        {"58 passes the filter", 58, TRUE, FALSE, true},
        {"146 passes the filter", 146, TRUE, FALSE, true},
        {"148 passes the filter", 148, TRUE, FALSE, true},
        {"402 passes the filter", 402, TRUE, FALSE, true},
        {"an ordinary effect", 23, FALSE, FALSE, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CIntakeWorld t;
        t.pActor->m_dwDerivedFlags = c.bFilter ? CGAMESPRITE_DERIVED_EFFECT_FILTER : 0;
        t.pActor->TakeEffect(MakeEffect(c.nOpcode), 0, c.bForce, FALSE);
        EXPECT_EQ(TimedCount(*t.pActor), c.bTaken ? 1u : 0u);
        EXPECT_EQ(t.pActor->m_bEffectsChanged == TRUE, c.bTaken);
    }
}

TEST(CGameSprite_Intake, FailedCheckDeletesUnlessForced)
{
    CIntakeWorld t;
    // The probability window refuses every roll above 0.
    t.pActor->m_percentRoll = 50;
    // Each call makes a new effect, because TakeEffect deletes the one that fails. The roll of 50
    // lies above the limit of 0, so only the forced call gets through.
    auto unlikely = [] {
        CGameEffect* p = MakeEffect(23);
        p->m_probability1 = 0;
        return p;
    };
    t.pActor->TakeEffect(unlikely(), 0, FALSE, FALSE);
    EXPECT_EQ(TimedCount(*t.pActor), 0u);
    t.pActor->TakeEffect(unlikely(), 0, TRUE, FALSE);
    EXPECT_EQ(TimedCount(*t.pActor), 1u);
}

TEST(CGameSprite_Intake, NoneCreatureTakesNothing)
{
    CIntakeWorld t;
    CAIObjectType none = CAIObjectType::NOONE;
    t.pActor->SetAIType(none);
    // The effect is forced, so this shows that the creature's type refuses it even where a failed
    // check would be overridden.
    t.pActor->TakeEffect(MakeEffect(23), 0, TRUE, FALSE);
    EXPECT_EQ(TimedCount(*t.pActor), 0u);
}

TEST(CGameSprite_Intake, ControllableOnlyWhenEveryRuleHolds)
{
    struct Case {
        const char* pszName;
        void (*pfnSetUp)(CGameSprite&, COrvGame&);
        bool bControllable;
    };
    // Every case starts from a controllable party member and changes only what its rule looks at.
    // Some rules depend on a second value: berserk blocks control only once an enemy is seen,
    // charm spares allegiance 5, and a time stop spares the creature whose id it carries.
    const Case aCases[] = {
        {"a party member", [](CGameSprite&, COrvGame&) {}, true},
        {"dead", [](CGameSprite& s, COrvGame&) { s.m_derivedStateFlags = 0x800; }, false},
        {"under a timer", [](CGameSprite& s, COrvGame&) { s.m_uncontrollableTimer = 1; }, false},
        {"allegiance 16", [](CGameSprite& s, COrvGame&) { s.m_typeAI.m_nEnemyAlly = 16; }, false},
        {"morale broken", [](CGameSprite& s, COrvGame&) { s.m_bMoraleBroken = TRUE; }, false},
        {"petrified", [](CGameSprite& s, COrvGame&) { s.m_derivedStateFlags = 0x80; }, false},
        {"panicking", [](CGameSprite& s, COrvGame&) { s.m_derivedStateFlags = 0x4; }, false},
        {"berserk alone", [](CGameSprite& s, COrvGame&) { s.m_derivedStateFlags = 0x2; }, true},
        {"berserk with an enemy", [](CGameSprite& s, COrvGame&) {
             s.m_derivedStateFlags = 0x2;
             s.m_bEnemySeen = TRUE;
         }, false},
        {"hostile to all", [](CGameSprite& s, COrvGame&) { s.m_bHostileToAll = 1; }, false},
        {"asleep", [](CGameSprite& s, COrvGame&) { s.m_derivedStateFlags = 0x1; }, false},
        {"confused", [](CGameSprite& s, COrvGame&) { s.m_derivedStateFlags = 0x80000000; }, false},
        {"charmed", [](CGameSprite& s, COrvGame&) { s.m_derivedStateFlags = 0x2000; }, false},
        {"charmed familiar", [](CGameSprite& s, COrvGame&) {
             s.m_derivedStateFlags = 0x2000;
             s.m_typeAI.m_nEnemyAlly = 5;
         }, true},
        {"another's time stop", [](CGameSprite&, COrvGame& g) {
             g.m_bTimeStop = TRUE;
             g.m_nTimeStopObjectId = 12345;
         }, false},
        {"its own time stop", [](CGameSprite& s, COrvGame& g) {
             g.m_bTimeStop = TRUE;
             g.m_nTimeStopObjectId = s.GetId();
         }, true},
        {"helpless", [](CGameSprite& s, COrvGame&) { s.m_dwDerivedFlags = CGAMESPRITE_DERIVED_HELPLESS; }, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CIntakeWorld t;
        c.pfnSetUp(*t.pActor, t.w.world.Game());
        EXPECT_EQ(t.pActor->IsControllable(FALSE) == TRUE, c.bControllable);
    }
}

TEST(CGameSprite_Intake, ModalStateEndsUnlessTheActionKeepsIt)
{
    // These are the action ids that leave a modal state running. The loop tries every id from 0 to
    // 325, so an id missing from this list must end the state, and a change to the rule has to be
    // matched here.
    const SHORT anKept[] = {0,  10, 13, 18, 22,  23,  30,  33,  36,  63,  83,  84,  85,  89,
                            90, 99, 183, 215, 233, 234, 236, 249, 252, 257, 273, 274, 293};
    for (SHORT nId = 0; nId <= 325; ++nId) {
        SCOPED_TRACE(nId);
        CIntakeWorld t;
        t.pActor->m_nModalState = 1;
        t.pActor->SetCurrentAction(CActionWorld::Action(nId));
        const bool bKept = std::find(std::begin(anKept), std::end(anKept), nId) != std::end(anKept);
        EXPECT_EQ(t.pActor->m_nModalState != 0, bKept);
    }
}

TEST(CGameSprite_Intake, DialogueActionsAreAnnounced)
{
    CIntakeWorld t;
    t.pActor->SetCurrentAction(CActionWorld::Action(8));
    t.w.world.Pump();
    EXPECT_EQ(t.pActor->m_lastAnnouncedAction, 8);
    // Leaving a dialogue announces 0, not the new action's id. Repeating action 1 then changes
    // nothing to announce, so the total stays at two messages.
    t.pActor->SetCurrentAction(CActionWorld::Action(1));
    t.w.world.Pump();
    EXPECT_EQ(t.pActor->m_lastAnnouncedAction, 0);
    t.pActor->SetCurrentAction(CActionWorld::Action(1));
    EXPECT_EQ(t.w.Sent("CMessageSetCurrentActionId").size(), 2u);
}

TEST(CGameSprite_Intake, CancelDialogActionStopsOnlyDialogues)
{
    // The four dialogue actions are replaced by action 0 and send one sequence message each.
    // Action 1 is the counter-example: it stays current and sends none.
    for (SHORT nId : {8, 137, 139, 198, 1}) {
        SCOPED_TRACE(nId);
        CIntakeWorld t;
        t.pActor->SetCurrentAction(CActionWorld::Action(nId));
        t.pActor->CancelDialogAction();
        EXPECT_EQ(t.pActor->GetCurrentAction().m_nActionId, nId == 1 ? 1 : 0);
        EXPECT_EQ(t.w.Sent("CMessageSetSequence").size(), nId == 1 ? 0u : 1u);
    }
}
