/*
 * Runs a series of strikes as a small state machine. Fire enters the table and strikes at once;
 * AIUpdate then waits for the child's arrival, counts the delay down, looks for the next target
 * and strikes again. Strike always leaves a fresh, unfired child in m_pChild for the following
 * round. Child and series are linked by id: the child's caller is the series, whose
 * m_bChildArrived opens the next round.
 */
#include "Tarsen/projectiles/CProjectileChain.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"

namespace {

COrvGame* ChainGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

} // namespace

CProjectileChain::CProjectileChain(WORD nChildType, const CResRef& animation, SHORT nJumps, WORD nDelay,
                                   BOOL bKeepSource, CAIObjectType selector)
    : CProjectileBAM(animation), m_nJumpsLeft(nJumps), m_nDelay(nDelay), m_bKeepSource(bKeepSource),
      m_nChildType(nChildType)
{
    m_pTravelCell->SequenceSet(0);
    m_targetSelector = selector;
    m_pChild = CreateProjectile((WORD)(nChildType + 1), nullptr, 0);
}

CProjectileChain::~CProjectileChain()
{
    delete m_pChild;
}

void CProjectileChain::Strike(CGameArea* pArea)
{
    CProjectile* pChild = m_pChild;
    // Cleared before firing because a fired child may delete itself; the destructor must only ever
    // delete an unfired one.
    m_pChild = nullptr;
    for (const auto& pEffect : m_aEffects)
        pChild->AddEffect(pEffect->Copy());
    // Needs the series' own id, so Fire enters the table before it calls this.
    pChild->m_callerId = m_id;
    // Reset before the child's Fire: resetting it afterwards would wipe out an arrival reported
    // inside that call, and the series would wait forever.
    m_bChildArrived = FALSE;
    LogPrintf("Strike series %d strikes object %d at (%d, %d), %d left\n", m_projectileType + 1, (int)m_targetId,
              (int)m_ptTarget.x, (int)m_ptTarget.y, (int)m_nJumpsLeft - 1);
    // The child may report its arrival inside its Fire (a column does).
    pChild->Fire(pArea, m_sourceId, m_targetId, m_ptTarget.x, m_ptTarget.y, m_nStrikeHeight, m_nLastArgument);
    m_pChild = CreateProjectile((WORD)(m_nChildType + 1), nullptr, 0);
    m_pChild->m_nSpellLevel = m_nSpellLevel;
    m_pChild->m_spellResRef = m_spellResRef;
    --m_nJumpsLeft;
    // With a delay of 300 and a child that arrives at once, 300 updates count down and the 301st
    // strikes.
    m_nCountdown = (SHORT)m_nDelay;
}

void CProjectileChain::Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight,
                            LONG nReserved)
{
    m_sourceId = nSourceId;
    m_targetId = nTargetId;
    m_ptTarget = {x, y};
    m_nFacing = 0;
    m_pProjectileArea = pArea;
    COrvGame* pGame = ChainGame();
    if (pGame == nullptr || pArea == nullptr ||
        pGame->GetObjectArray().Add(&m_id, this, -1) != CGameObjectArray::SUCCESS) {
        SnReport(__LINE__, __FILE__, "CProjectileChain::Fire: the series cannot enter the object table; dropped");
        delete this;
        return;
    }
    AddToArea(pArea, m_ptTarget, nHeight, LIST_FRONT);
    PlaySound(m_travelSound, m_bTravelLoop, FALSE);
    m_nStrikeHeight = nHeight;
    m_nLastArgument = (WORD)nReserved;
    // Strike passes level and spell only to the child it builds for next time, so the first child
    // gets them here.
    m_pChild->m_nSpellLevel = m_nSpellLevel;
    m_pChild->m_spellResRef = m_spellResRef;
    Strike(pArea);
}

void CProjectileChain::End()
{
    COrvGame* pGame = ChainGame();
    if (pGame != nullptr && m_callerId != -1)
        TellCallerArrived(pGame->GetObjectArray());
    RemoveSelf();
}

void CProjectileChain::AIUpdate()
{
    if (!m_bChildArrived)
        return;
    if (m_nCountdown > 0) {
        --m_nCountdown;
        return;
    }
    // Tested after the delay, so the series outlives its last child's arrival by the full
    // countdown.
    if (m_nJumpsLeft <= 0) {
        End();
        return;
    }
    CGameArea* pArea = m_pArea;
    if (pArea == nullptr) {
        RemoveSelf();
        return;
    }
    CGameObject* pTarget = HoldTargetHere();
    if (pTarget == nullptr)
        return;
    COrvGame* pGame = ChainGame();
    const LONG nRange = (LONG)pArea->m_nSightRange * CPROJECTILECHAIN_RANGE_UNIT;
    // A previous target in the front list is searched from by its id, one in another list by its
    // position. The range is in pixels: a sight range of 14 gives 448.
    const LONG nNext =
        pTarget->GetVertListType() == LIST_FRONT
            ? pArea->GetNearestObject(m_targetId, m_targetSelector, nRange, m_terrainTable, m_bVisibleOnly, FALSE)
            : pArea->GetNearestObjectToPoint(pTarget->m_pos.x, pTarget->m_pos.y, m_targetSelector, nRange,
                                             m_terrainTable, m_bVisibleOnly, FALSE);
    pGame->GetObjectArray().FreeShare(m_targetId, CGameObjectArray::THREAD_ASYNCH, -1);
    if (nNext == -1) {
        End();
        return;
    }
    CGameObject* pNext = nullptr;
    if (pGame->GetObjectArray().GetShareWaiting(nNext, CGameObjectArray::THREAD_ASYNCH, &pNext) !=
        CGameObjectArray::SUCCESS) {
        End();
        return;
    }
    // Copied while the share is held; pNext is not used after the release.
    const POINT ptNext = pNext->m_pos;
    pGame->GetObjectArray().FreeShare(nNext, CGameObjectArray::THREAD_ASYNCH, -1);
    // Must run before m_targetId is overwritten: the object just struck becomes the source of the
    // next strike.
    if (!m_bKeepSource)
        m_sourceId = m_targetId;
    m_targetId = nNext;
    m_ptTarget = ptNext;
    Strike(pArea);
}
