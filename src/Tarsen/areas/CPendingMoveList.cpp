/*
 * Carries creatures from one area to another through two lists of moves. Update counts the timed
 * list down and, once a move is due, either delivers it or passes it to the game's waiting list
 * when the target area is not there. MoveIntoArea empties the waiting list's share for one area,
 * and ConvertToEffects turns moves still pending into effects on their creatures. A move belongs
 * to one list at a time and is taken out before Deliver runs.
 */
#include "Tarsen/areas/CPendingMoveList.h"

#include <cstring>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"

void CPendingMoveList::Add(const CPendingMove& move)
{
    m_aMoves.push_back(std::make_unique<CPendingMove>(move));
}

// The exclusive hold taken here is given back by FreeDeny on the one path that got it. An object
// that is not a sprite is left where it is and still answers TRUE.
BOOL CPendingMoveList::Deliver(const CPendingMove& move, CGameArea* pArea)
{
    CGameObjectArray& objects = Game()->GetObjectArray();
    CGameObject* pObject = nullptr;
    if (objects.GetDenyWaiting(move.m_nObjectId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
        CGameObjectArray::SUCCESS)
        return FALSE;
    if (CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject))
        pSprite->MoveIntoArea(pArea, POINT{move.m_x, move.m_y}, move.m_nFacing);
    objects.FreeDeny(move.m_nObjectId, CGameObjectArray::THREAD_ASYNCH, -1);
    return TRUE;
}

void CPendingMoveList::Update()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    for (size_t i = 0; i < m_aMoves.size();) {
        CPendingMove& move = *m_aMoves[i];
        if (move.m_nCountdown > 0)
            --move.m_nCountdown;
        // A countdown of 2 waits one more update, while 1 or 0 is due in this one.
        if (move.m_nCountdown >= 1) {
            ++i;
            continue;
        }
        // Ownership moves out before the erase, which leaves the reference above dangling. The
        // index stays put because the next move slides into this position.
        std::unique_ptr<CPendingMove> pMove = std::move(m_aMoves[i]);
        m_aMoves.erase(m_aMoves.begin() + (ptrdiff_t)i);
        if (CGameArea* pArea = pGame->GetArea(pMove->m_area))
            Deliver(*pMove, pArea);
        else
            pGame->m_waitingMoves.m_aMoves.push_back(std::move(pMove));
    }
}

void CPendingMoveList::MoveIntoArea(CGameArea* pArea)
{
    for (size_t i = 0; i < m_aMoves.size();) {
        // Only the area name is compared; a countdown left on the move is not looked at.
        if (m_aMoves[i]->m_area != pArea->m_resRef) {
            ++i;
            continue;
        }
        std::unique_ptr<CPendingMove> pMove = std::move(m_aMoves[i]);
        m_aMoves.erase(m_aMoves.begin() + (ptrdiff_t)i);
        Deliver(*pMove, pArea);
    }
}

void CPendingMoveList::ConvertToEffects(CGameArea* pArea)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, CGAMEEFFECT_OPCODE_MOVE_TO_AREA);
    CGameObjectArray& objects = pGame->GetObjectArray();
    // Permanent: the move is asked for again when the creature comes back, and the effect
    // waits until it stands in that area. The point travels as the source point, the delay
    // in param2's low 16 bits.
    record.durationType = (BYTE)CGAMEEFFECT_TIMING_PERMANENT;
    for (const std::unique_ptr<CPendingMove>& pMove : m_aMoves) {
        if (pMove->m_bHandedOver)
            continue;
        record.duration = (DWORD)pMove->m_nCountdown;
        record.effectAmount = pMove->m_nFacing;
        record.dwFlags = (DWORD)(pMove->m_nCountdown & 0xFFFF);
        pMove->m_area.CopyToResRef(record.res);
        const POINT ptTarget{pMove->m_x, pMove->m_y};
        CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, ptTarget, pMove->m_nObjectId, ptTarget);
        if (pEffect == nullptr)
            continue;
        CGameObject* pObject = nullptr;
        if (objects.GetDenyWaiting(pMove->m_nObjectId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
            CGameObjectArray::SUCCESS) {
            // Nobody took the effect, so it is deleted here, and the flag stays clear so that a
            // later call tries this move again.
            delete pEffect;
            continue;
        }
        if (pArea != nullptr)
            pArea->m_aMovedObjects.push_back(pMove->m_nObjectId);
        if (CGameAIBase* pBase = dynamic_cast<CGameAIBase*>(pObject)) {
            pBase->AddEffect(pEffect, 1, 1, 0);
            pMove->m_bHandedOver = 1;
        } else {
            delete pEffect;
        }
        objects.FreeDeny(pMove->m_nObjectId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
}
