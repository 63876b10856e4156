// The footprint's polarity is the creature's MarkSearchMap(BYTE) and the peers' message: 1 lifts
// the footprint from the search map, 0 marks it again.
#include "Tarsen/effects/CGameEffectTeleport.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageMarkSearchMap.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr BYTE TELEPORT_LIFT = 1;
constexpr BYTE TELEPORT_MARK = 0;

// Changes the footprint here and, when the local player id is not 0, queues the same change as a
// message for the peers.
void TeleportFootprint(CGameSprite* pSprite, BYTE nMode)
{
    pSprite->MarkSearchMap(nMode);
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.m_nLocalPlayerId != 0)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageMarkSearchMap(nMode, pSprite->GetId(), pSprite->GetId()), FALSE);
}

} // namespace

void CGameEffectTeleport::Swap(CGameSprite* pSprite, CGameSprite* pSource)
{
    // Both positions are copied before anything moves. With the creature at (100, 100) and the
    // source at (300, 200), reading the source's position after its jump would send the creature
    // to (100, 100), where it already stands.
    const POINT ptCreature = pSprite->m_pos;
    const POINT ptSource = pSource->m_pos;
    // Both footprints come off the map before either jump, so neither mark lies on the square the
    // other creature moves to; they go back once both have moved.
    TeleportFootprint(pSource, TELEPORT_LIFT);
    TeleportFootprint(pSprite, TELEPORT_LIFT);
    pSource->JumpToPoint(ptCreature.x, ptCreature.y, TRUE);
    pSprite->JumpToPoint(ptSource.x, ptSource.y, TRUE);
    TeleportFootprint(pSource, TELEPORT_MARK);
    TeleportFootprint(pSprite, TELEPORT_MARK);
}

LONG CGameEffectTeleport::ApplyEffect(CGameSprite* pSprite)
{
    // Set before the mode is looked at, so a missing source or a different area also ends the
    // effect.
    m_done = TRUE;
    switch (m_param2) {
    case 0:
        pSprite->JumpToPoint(m_targetX, m_targetY, TRUE);
        return 1;
    case 2: {
        const CCreatureFileBaseStats& base = pSprite->m_baseStats;
        pSprite->JumpToPoint(base.U16(CCreatureFileBaseStats::START_X), base.U16(CCreatureFileBaseStats::START_Y),
                             TRUE);
        // The mask keeps the facing within 0-15: a stored 18 becomes 2.
        pSprite->SetTargetDirection((SHORT)(base.U8(CCreatureFileBaseStats::START_FACING) & 15));
        return 1;
    }
    case 1:
    case 3:
        break;
    default:
        SnReport(__LINE__, __FILE__, "a teleport effect names a mode other than 0-3; nothing moves");
        return 1;
    }
    COrvGame* pGame = Game();
    CGameObject* pObject = nullptr;
    // Modes 1 and 3 need a source other than the creature itself. Past this test the source is
    // held, and the paths below must all reach FreeDeny.
    if (pGame == nullptr || m_sourceId == -1 || m_sourceId == pSprite->GetId() ||
        pGame->GetObjectArray().GetDenyWaiting(m_sourceId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
            CGameObjectArray::SUCCESS)
        return 1;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameSprite* pSource = static_cast<CGameSprite*>(pObject);
        // JumpToPoint is given coordinates but no area, so both modes move nothing unless the two
        // share one.
        if (m_param2 == 1) {
            if (pSource->m_pArea == pSprite->m_pArea)
                pSource->JumpToPoint(pSprite->m_pos.x, pSprite->m_pos.y, TRUE);
        } else if (pSource->m_pArea == pSprite->m_pArea) {
            Swap(pSprite, pSource);
        }
    }
    pGame->GetObjectArray().FreeDeny(m_sourceId, CGameObjectArray::THREAD_ASYNCH, -1);
    return 1;
}
