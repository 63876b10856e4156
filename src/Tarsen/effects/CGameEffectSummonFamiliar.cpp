/*
 * Summons a familiar for the active leader. ApplyEffect makes its refusals first, has the game
 * pick a creature file and builds the creature. It then takes a hold on the familiar through the
 * object array, and under that hold registers it, makes it global, sets its allegiance, places it
 * and queues the arrival and the paired effects. The effect is marked done at the start, so a
 * refusal is not retried.
 */
#include "Tarsen/effects/CGameEffectSummonFamiliar.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffectReplaceSelf.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/messages/CMessageFireProjectile.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr COLORREF SUMMONFAMILIAR_TEXT_COLOR = 0xBED7D7;
constexpr BYTE SUMMONFAMILIAR_ALLEGIANCE = 3;
constexpr WORD SUMMONFAMILIAR_ARRIVAL = 144;
constexpr WORD SUMMONFAMILIAR_OPCODE_HIT_POINTS = 18;
constexpr WORD SUMMONFAMILIAR_OPCODE_DEATH = 195;
constexpr WORD SUMMONFAMILIAR_OPCODE_PRESENT = 196;
constexpr DWORD SUMMONFAMILIAR_DEATH_PARAM2 = 0x400000;

void SpeakFamiliarLine(CGameSprite* pSprite, DWORD nStrref)
{
    pSprite->SpeakString(pSprite->GetNameRef(), nStrref, pSprite->GetSpeakerColor(), SUMMONFAMILIAR_TEXT_COLOR);
}

// Builds a permanent effect whose source is pSource and queues it for the object nTarget; if no
// effect is made, nothing is queued.
void SendFamiliarEffect(WORD nOpcode, LONG nParam1, DWORD dwParam2, CGameSprite* pSource, LONG nTarget)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, nOpcode);
    record.durationType = (BYTE)CGAMEEFFECT_TIMING_PERMANENT;
    record.effectAmount = nParam1;
    record.dwFlags = dwParam2;
    CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, pSource->m_pos, pSource->GetId(), POINT{-1, -1});
    if (pEffect != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageAddEffect(pEffect, nTarget, pSource->GetId()),
                                                           FALSE);
}

} // namespace

void CGameEffectSummonFamiliar::Place(CGameSprite* pSprite, CGameSprite* pFamiliar)
{
    CGameArea* pArea = pSprite->m_pArea;
    const BYTE nSpace = pFamiliar->m_animation != nullptr ? pFamiliar->m_animation->GetPersonalSpace() : 1;
    // Target pixels become search squares of 16 by 12, so (330, 250) starts the search at square
    // (20, 20).
    POINT cell =
        pArea->m_search.GetNearestOpenSquare(POINT{m_targetX / 16, m_targetY / 12}, pSprite->m_terrainTable, nSpace, 0);
    // A negative square is taken as none found, and the caster's own square is used without an
    // open-square test.
    if (cell.x < 0 || cell.y < 0)
        cell = POINT{pSprite->m_pos.x / 16, pSprite->m_pos.y / 12};
    const BYTE nList =
        pFamiliar->m_animation != nullptr ? pFamiliar->m_animation->GetListType() : CGameObject::LIST_FRONT;
    // Multiplying back gives the square's top left pixel: square (20, 20) becomes (320, 240).
    pFamiliar->AddToArea(pArea, POINT{cell.x * 16, cell.y * 12}, 0, nList);
    pFamiliar->SetDirection((SHORT)(CrtRand() % 16));
}

void CGameEffectSummonFamiliar::SendEffects(CGameSprite* pSprite, CGameSprite* pFamiliar)
{
    const LONG nHitPoints = (SHORT)pFamiliar->m_baseStats.U16(CCreatureFileBaseStats::HIT_POINTS);
    // Source and target are crossed: this effect goes from the familiar to the caster, the other
    // two from the caster to the familiar.
    SendFamiliarEffect(SUMMONFAMILIAR_OPCODE_HIT_POINTS, nHitPoints, 0, pFamiliar, pSprite->GetId());
    // The amount is twice the familiar's base hit points, negated: 12 hit points give -24.
    SendFamiliarEffect(SUMMONFAMILIAR_OPCODE_DEATH, -2 * nHitPoints, SUMMONFAMILIAR_DEATH_PARAM2, pSprite,
                       pFamiliar->GetId());
    SendFamiliarEffect(SUMMONFAMILIAR_OPCODE_PRESENT, 0, 0, pSprite, pFamiliar->GetId());
}

LONG CGameEffectSummonFamiliar::ApplyEffect(CGameSprite* pSprite)
{
    m_done = TRUE;
    COrvGame* pGame = Game();
    if (pGame == nullptr || g_pTarsenSarnic == nullptr || pSprite->m_pArea == nullptr)
        return 1;
    if (pGame->GetActiveLeader() != pSprite->GetId()) {
        SpeakFamiliarLine(pSprite, STRREF_NOT_LEADER);
        return 1;
    }
    if (pGame->m_bFamiliarPresent) {
        SpeakFamiliarLine(pSprite, STRREF_FAMILIAR_PRESENT);
        return 1;
    }
    CResRef familiar;
    pGame->PickFamiliar(pSprite->m_derivedStats.GetArcaneLevel(), pSprite->GetAIType().m_nAlignment, familiar);
    if (familiar.IsEmpty()) {
        SnReport(__LINE__, __FILE__,
                 "the game chooses no familiar for the caster's alignment; none is "
                 "summoned");
        return 1;
    }
    CGameSprite* pFamiliar = CGameEffectReplaceSelf::BuildCreature(familiar, POINT{m_targetX, m_targetY}, 0);
    if (pFamiliar == nullptr) {
        SnReport(__LINE__, __FILE__, "the familiar's creature file cannot be loaded; none is summoned");
        return 1;
    }
    const LONG nFamiliarId = pFamiliar->GetId();
    CGameObject* pHeld = nullptr;
    // Takes the hold that FreeDeny gives back at the end, so work on the familiar belongs between
    // the two calls. A failed hold returns before the familiar is registered or placed.
    if (pGame->GetObjectArray().GetDenyWaiting(nFamiliarId, CGameObjectArray::THREAD_ASYNCH, &pHeld) !=
        CGameObjectArray::SUCCESS)
        return 1;
    pGame->AddFamiliar(nFamiliarId);
    pFamiliar->MakeGlobal();
    CAIObjectType type = pFamiliar->GetAIType();
    type.m_nEnemyAlly = SUMMONFAMILIAR_ALLEGIANCE;
    pFamiliar->SetTypeAI(type, TRUE, TRUE);
    // The base type gets the same allegiance, which keeps it in step with the type passed to
    // SetTypeAI.
    pFamiliar->m_baseTypeAI.m_nEnemyAlly = SUMMONFAMILIAR_ALLEGIANCE;
    // Placing comes first because the arrival projectile and the hit point effect both read the
    // familiar's position.
    Place(pSprite, pFamiliar);
    // The message fires the arrival here as well as on the peers.
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
        new CMessageFireProjectile(SUMMONFAMILIAR_ARRIVAL, nFamiliarId,
                                   POINT{pFamiliar->m_pos.x, pFamiliar->m_pos.y + 1}, 0, nFamiliarId, 0),
        FALSE);
    SendEffects(pSprite, pFamiliar);
    pGame->GetObjectArray().FreeDeny(nFamiliarId, CGameObjectArray::THREAD_ASYNCH, -1);
    return 1;
}
