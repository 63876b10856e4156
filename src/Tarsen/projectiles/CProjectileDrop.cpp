/*
 * Drops an animation onto a target. Fire copies the target's position under a share, then enters
 * the object table and the area above that point. From then on each AIUpdate advances the frame,
 * tests for arrival, looks the target up again and lowers the height by one step.
 */
#include "Tarsen/projectiles/CProjectileDrop.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"

namespace {

// Null when there is no game, which both callers treat like a target that cannot be reached.
CGameObjectArray* DropObjects()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    return pGame != nullptr ? &pGame->GetObjectArray() : nullptr;
}

} // namespace

void CProjectileDrop::Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG, LONG, LONG, LONG)
{
    m_pProjectileArea = pArea;
    m_sourceId = nSourceId;
    m_targetId = nTargetId;
    CGameObjectArray* pObjects = DropObjects();
    CGameObject* pTarget = nullptr;
    if (pArea == nullptr || pObjects == nullptr ||
        pObjects->GetShare(nTargetId, CGameObjectArray::THREAD_ASYNCH, &pTarget, -1) != CGameObjectArray::SUCCESS) {
        delete this;
        return;
    }
    // Copied while the share is held; pTarget is not used after FreeShare.
    const POINT ptStart = pTarget->m_pos;
    pObjects->FreeShare(nTargetId, CGameObjectArray::THREAD_ASYNCH, -1);
    const RECT& rView = pArea->m_cViewport.GetViewportRect();
    const LONG nStartHeight = rView.bottom - rView.top;
    if (pObjects->Add(&m_id, this, -1) != CGameObjectArray::SUCCESS) {
        delete this;
        return;
    }
    AddToArea(pArea, ptStart, nStartHeight, LIST_FRONT);
    PlaySound(m_travelSound, m_bTravelLoop, FALSE);
    m_nFixedX = (LONG)((int64_t)ptStart.x << 10);
    m_nFixedY = (LONG)(((int64_t)ptStart.y << 10) * 4 / 3);
    m_ptTarget = ptStart;
    m_nFacing = 0;
}

void CProjectileDrop::AIUpdate()
{
    if (m_pTravelCell != nullptr)
        m_pTravelCell->FrameAdvance();
    // Tested before the step, so the height stays above zero in flight: at speed 20 a height of 60
    // goes to 40, then 20, and the third update arrives.
    if (m_posZ <= m_nSpeed) {
        OnArrival();
        return;
    }
    if (m_targetId != -1) {
        CGameObjectArray* pObjects = DropObjects();
        CGameObject* pTarget = nullptr;
        if (pObjects == nullptr ||
            pObjects->GetShare(m_targetId, CGameObjectArray::THREAD_ASYNCH, &pTarget, -1) != CGameObjectArray::SUCCESS) {
            RemoveSelf();
            return;
        }
        // Each successful GetShare needs its FreeShare, so the share goes back before the early
        // return too.
        if (pTarget->GetArea() != m_pArea) {
            pObjects->FreeShare(m_targetId, CGameObjectArray::THREAD_ASYNCH, -1);
            RemoveSelf();
            return;
        }
        // The drop takes over the target's position outright, so only the height measures the
        // fall.
        m_pos = pTarget->m_pos;
        m_posZ -= m_nSpeed;
        pObjects->FreeShare(m_targetId, CGameObjectArray::THREAD_ASYNCH, -1);
    } else {
        m_posZ -= m_nSpeed;
    }
    if (m_bTrail)
        LeaveTrail();
    m_sound.SetPosition(m_pos.x, m_pos.y, m_posZ);
}
