// The forced attack on the nearest enemy: its range, the object it passes over, and the new round
// it starts.
#include "Tarsen/effects/CGameEffectAttackNearestEnemy.h"

#include <gtest/gtest.h>

#include <memory>

#include "Tarsen/animations/CGameAnimationType.h"
#include "support/EffectWorld.h"

TEST(CGameEffectAttackNearestEnemy, AttacksTheNearestEnemyPassingOverTheNamedOne)
{
    // Passing over the nearest enemy must yield the second one and not end the effect; only the
    // case with nobody in range sets m_done.
    struct Case {
        const char* pszName;
        bool bPassOverNearest;
        bool bEnemiesFar;
        int nTarget; // 0 the nearest enemy, 1 the second, -1 none
    };
    const Case aCases[] = {
        {"the nearest", false, false, 0},
        {"the one m_special names is passed over", true, false, 1},
        {"none within range ends the effect", false, true, -1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        CGameSprite* pActor = w.pTarget;
        pActor->SetTypeAI(CAIObjectType(2, 2, 1), TRUE, TRUE);
        pActor->m_animation.reset(new CGameAnimationType);
        // Moves both enemies 400 to the right, to x 560 and 580, keeping their order and the gap
        // of 20 between them.
        const LONG nOffset = c.bEnemiesFar ? 400 : 0;
        const LONG aEnemies[2] = {
            w.world.AddCreature(w.pArea, {160 + nOffset, 100}, CAIObjectType(255, 2, 1)),
            w.world.AddCreature(w.pArea, {180 + nOffset, 100}, CAIObjectType(255, 2, 1)),
        };
        w.pSource->SetTypeAI(CAIObjectType(2, 2, 1), TRUE,
                             TRUE); // the source is on the actor's side
        w.world.Reveal(w.pArea);
        // The low byte of 0x103 is 3, which is the attack count expected below; the whole value
        // would be 259.
        std::unique_ptr<CGameEffect> pEffect(CEffectWorld::Make(442, 0x103, 0, 0));
        pEffect->m_special = c.bPassOverNearest ? aEnemies[0] : -1;
        // Start values that differ from the results, 3 and -2, so that a pass which changes
        // nothing cannot look like a new round.
        pActor->m_nAttackCount = 1;
        pActor->m_nAttackRoundTick = 5;
        pEffect->ApplyEffect(pActor);
        EXPECT_EQ(pEffect->m_done != FALSE, c.nTarget == -1);
        if (c.nTarget == -1) {
            // Finding nobody ends the effect without touching the round in progress.
            EXPECT_EQ(pActor->m_nAttackRoundTick, 5);
            continue;
        }
        EXPECT_EQ(pActor->m_nAttackRoundTick, -2) << "a new round";
        EXPECT_EQ(pActor->m_nAttackCount, 3) << "param1's low byte";
        EXPECT_EQ(pActor->m_nLastRollFeedback, 87);
        EXPECT_EQ(w.Sent("CMessageSetAttackSequence").size(), 1u);
        const CPtrList& queue = pActor->GetActionQueue();
        ASSERT_FALSE(queue.IsEmpty());
        // The queue stores untyped pointers, so the entry has to be cast back. The check for an
        // empty queue must come first.
        const CScriptAction& attack = *static_cast<CScriptAction*>(queue.GetHead());
        EXPECT_EQ(attack.m_nActionId, 3);
        EXPECT_EQ(attack.m_object2.m_nInstance, aEnemies[c.nTarget]);
        // Later passes leave it alone.
        pEffect->m_firstApplication = 0;
        // ApplyEffect is called directly, so m_firstApplication is cleared by hand to stand for a
        // later pass. Had the round been started again, the 9 would have turned into -2.
        pActor->m_nAttackRoundTick = 9;
        pEffect->ApplyEffect(pActor);
        EXPECT_EQ(pActor->m_nAttackRoundTick, 9);
        EXPECT_FALSE(pEffect->m_done);
    }
}
