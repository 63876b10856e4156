#include "Tarsen/areas/CGameAreaSummon.h"

#include <algorithm>
#include <cstdint>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageFireProjectile.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/CProjectile.h"
#include "platform/Random.h"

namespace {

// The creature goes again: it was entered in the object table when it was made.
void DeleteSummoned(COrvGame* pGame, CGameSprite* pSprite)
{
    CGameObject* pGone = nullptr;
    if (pGame->GetObjectArray().DeleteWaiting(pSprite->GetId(), CGameObjectArray::THREAD_ASYNCH, &pGone) ==
        CGameObjectArray::SUCCESS)
        delete pGone;
}

} // namespace

BOOL SummonFromEffect(CGameAIBase& summoner, const CGameEffect& effect)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    CGameArea* pArea = summoner.GetArea();
    if (pGame == nullptr || pArea == nullptr)
        return FALSE;
    CGameSprite* pSprite = CGameSprite::CreateFromResource(effect.m_resource, effect.m_targetX, effect.m_targetY, 0);
    if (pSprite == nullptr)
        return FALSE;
    pSprite->m_resRef = effect.m_resource;
    CGameObject* pHeld = nullptr;
    if (pGame->GetObjectArray().GetDeny(pSprite->GetId(), CGameObjectArray::THREAD_ASYNCH, &pHeld, -1) !=
        CGameObjectArray::SUCCESS) {
        DeleteSummoned(pGame, pSprite);
        return FALSE;
    }
    const POINT cell = pArea->m_search.GetNearestOpenSquare(
        {effect.m_targetX / CGAMEAREA_CELL_WIDTH, effect.m_targetY / CGAMEAREA_CELL_HEIGHT}, pSprite->GetTerrainTable(),
        pSprite->GetPersonalSpace(), -1);
    const POINT pt{cell.x * CGAMEAREA_CELL_WIDTH, cell.y * CGAMEAREA_CELL_HEIGHT};
    if (pt.x < 0 || pt.y < 0 || pt.x >= pArea->m_nWidth || pt.y >= pArea->m_nHeight) {
        // Nowhere to stand: the creature goes again rather than being left outside every area.
        pGame->GetObjectArray().FreeDeny(pSprite->GetId(), CGameObjectArray::THREAD_ASYNCH, -1);
        DeleteSummoned(pGame, pSprite);
        return FALSE;
    }
    pSprite->AddToArea(pArea, pt, 0, CGameObject::LIST_FRONT);
    // The summoning flash, fired from the creature at its own place, on every machine.
    if (CProjectile* pFlash = CProjectile::CreateProjectile(SUMMON_PROJECTILE, pSprite, 0)) {
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageFireProjectile(SUMMON_PROJECTILE, pSprite->GetId(), pt, pFlash->GetSourceHeight(pSprite),
                                       pSprite->GetId(), 0),
            FALSE);
        pFlash->Fire(pArea, pSprite->GetId(), pSprite->GetId(), pt.x, pt.y, 0, 0);
    }
    // The type it was made with is the one it returns to.
    pSprite->SetTypeAI(pSprite->GetAIType(), TRUE, TRUE);
    if (effect.GetTimingMode() != SUMMON_TIMING_PERMANENT) {
        // An effect that has already run out leaves no negative time to the creature.
        const int64_t nLeft = (int64_t)effect.m_duration - (int64_t)pGame->m_worldTime.m_gameTime;
        ITEM_EFFECT unsummon;
        CGameEffect::ClearItemEffect(&unsummon, SUMMON_UNSUMMON_OPCODE);
        unsummon.durationType = SUMMON_TIMING_DELAYED_UNSUMMON;
        unsummon.duration = (DWORD)std::max<int64_t>(0, nLeft / 15);
        pSprite->AddEffect(CGameEffect::CreateFromItemEffect(&unsummon, summoner.m_pos, summoner.GetId(), pt), 0, TRUE,
                           FALSE);
    }
    pSprite->SetSequence(1);
    pSprite->SetDirection((SHORT)(CrtRand() % 16));
    pGame->GetObjectArray().FreeDeny(pSprite->GetId(), CGameObjectArray::THREAD_ASYNCH, -1);
    return TRUE;
}
