/*
 * Picks a target near the creature once, resets its attack round, queues an attack sequence
 * message and forces an attack action on that target. FindTarget supplies the target's id or -1,
 * and -1 ends the effect before any attack state is touched.
 */
#include "Tarsen/effects/CGameEffectAttackNearestEnemy.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/messages/CMessageSetAttackSequence.h"
#include "Tarsen/scripts/CScriptAction.h"

namespace {

constexpr int ATTACKNEAREST_TRIES = 9;
constexpr SHORT ATTACKNEAREST_ACTION_ATTACK = 3;
constexpr int ATTACKNEAREST_FEEDBACK = 87;

} // namespace

LONG CGameEffectAttackNearestEnemy::FindTarget(CGameSprite* pSprite, const CAIObjectType& opponents) const
{
    CGameArea* pArea = pSprite->m_pArea;
    if (pArea == nullptr || pSprite->m_animation == nullptr)
        return -1;
    // A personal space of 3 gives a range of 65.
    const LONG nRange = (BYTE)(50 + 5 * pSprite->m_animation->GetPersonalSpace());
    BOOL bPassedOver = FALSE;
    // The nth nearest object is asked for in turn; the creature itself and the passed-over object
    // each use up a try.
    for (int n = 0; n < ATTACKNEAREST_TRIES; ++n) {
        const LONG nId = pArea->GetNthNearestObjectToPoint(pSprite->m_pos.x, pSprite->m_pos.y, opponents, nRange,
                                                           pSprite->m_terrainTable, FALSE, FALSE, n);
        if (nId == -1)
            return -1;
        if (nId == pSprite->GetId())
            continue;
        if (nId != m_special)
            return nId;
        // The search answers the farthest once it runs out: a second meeting ends it.
        if (bPassedOver)
            return -1;
        bPassedOver = TRUE;
    }
    return -1;
}

LONG CGameEffectAttackNearestEnemy::ApplyEffect(CGameSprite* pSprite)
{
    // Later passes stop here, so the round is not restarted and no second action is forced.
    if (!m_firstApplication)
        return 1;
    // This copy serves twice: first as the pattern for the search, then, with its instance set to
    // the found id, as the target of the forced action.
    CAIObjectType opponents = pSprite->GetAIType().GetOpponentType();
    const LONG nTarget = FindTarget(pSprite, opponents);
    if (nTarget == -1) {
        m_done = TRUE;
        return 1;
    }
    pSprite->DisplayRollFeedback(ATTACKNEAREST_FEEDBACK, (int)pSprite->m_nAttackCount, 0, 0, (DWORD)-1, 0, 0);
    pSprite->m_nAttackRoundTick = -2;
    pSprite->m_nAttackCount = (BYTE)(m_param1 & 0xFF);
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageSetAttackSequence(0, pSprite->GetId(), pSprite->GetId()), FALSE);
    opponents.m_nInstance = nTarget;
    pSprite->ForceAction(CScriptAction(ATTACKNEAREST_ACTION_ATTACK, opponents, CString(), 0, 0));
    return 1;
}
