/*
 * Creates up to a fixed number of creatures for one summoner and sets each up as a summoned
 * creature. ApplyEffect settles the summoner's id, rolls the count and holds the summoner while it
 * loops. For each creature it asks the summon table for room, has CreateCreature build and place
 * one, then attaches the departure and visual. The projectile is played once after the loop,
 * before the summoner is released.
 */
#include "Tarsen/effects/VelkaraCGameEffectSummon.h"

#include <algorithm>
#include <cstdint>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CSummonTable.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/messages/CMessageAddSummon.h"
#include "Tarsen/messages/CMessageFireProjectile.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/CProjectile.h"
#include "platform/CString.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD SUMMON_MARK = 0x10000000;    // base state flags: a summoned creature
constexpr BYTE SUMMON_PARTY_SIDE = 30;
constexpr BYTE SUMMON_ALLY = 4;
constexpr BYTE SUMMON_ENEMY = 255;
constexpr DWORD SUMMON_VISUAL = 21;
constexpr int SUMMON_FEEDBACK_LIMIT = 50;    // roll feedback: the party has all its summons
constexpr WORD SUMMON_ANIMATIONS[6] = {288, 289, 290, 291, 292, 360}; // param2 1-6

BYTE SummonSideOf(CGameAIBase* pSummoner)
{
    return pSummoner->GetAIType().m_nEnemyAlly;
}

CGameSprite* SummonAsSprite(CGameObject* pObject)
{
    return pObject != nullptr && pObject->GetObjectType() == CGameObject::TYPE_SPRITE
               ? static_cast<CGameSprite*>(pObject)
               : nullptr;
}

} // namespace

void VelkaraCGameEffectSummon::FindSummoner()
{
    CGameObject* pSource = nullptr;
    if (ShareSource(m_sourceId, &pSource) != SOURCE_HELD)
        return;
    m_nSummonerId = m_sourceId;
    FreeSource(m_sourceId);
}

LONG VelkaraCGameEffectSummon::RollCount() const
{
    // Counts come from data: the sum is held in 64 bits and the rolls stop once past the limit.
    int64_t nCount = m_param1;
    // Capped at 21, one past the limit, so that a huge count cannot stretch the loop yet still
    // shows up as too many. With param1 0 and 500 dice without sides, each die counts 1, the sum
    // stops at 21, is reported, and 20 is returned.
    const LONG nDice = std::clamp<LONG>(m_diceCount, 0, VELKARACGAMEEFFECTSUMMON_MAX_COUNT + 1);
    for (LONG i = 0; i < nDice && nCount <= VELKARACGAMEEFFECTSUMMON_MAX_COUNT; ++i)
        nCount += m_diceSides > 0 ? RollDice(1, m_diceSides) : 1;
    // A negative sum is reported too: param1 -3 with no dice becomes 0.
    if (nCount < 0 || nCount > VELKARACGAMEEFFECTSUMMON_MAX_COUNT) {
        CString sLine;
        sLine.Format("SUMMON: %d creatures and %d dice of %s held to 0-%d", (int)m_param1, (int)m_diceCount,
                     m_resource.FormatResRef().GetString(), (int)VELKARACGAMEEFFECTSUMMON_MAX_COUNT);
        SnReport(__LINE__, __FILE__, sLine);
    }
    return (LONG)std::clamp<int64_t>(nCount, 0, VELKARACGAMEEFFECTSUMMON_MAX_COUNT);
}

LONG VelkaraCGameEffectSummon::ApplyEffect(CGameSprite* pSprite)
{
    // Set ahead of the early return, so a summoner that cannot be held still leaves the effect
    // marked done.
    m_done = TRUE;
    FindSummoner();
    // With no source found and no id set beforehand, the creature under the effect is its own
    // summoner.
    if (m_nSummonerId == -1)
        m_nSummonerId = pSprite->GetId();
    const LONG nCount = RollCount();
    // The summoner is taken again for this application only; the creature in the pass is
    // already ours.
    const BOOL bSelf = m_nSummonerId == pSprite->GetId();
    // Starts as the creature in the pass, so the self case skips the lookup. The release at the
    // end tests bSelf the same way, keeping hold and release paired.
    CGameObject* pHeld = pSprite;
    if (!bSelf && ShareSource(m_nSummonerId, &pHeld) != SOURCE_HELD)
        return 1;
    // A bit test, so AI objects other than sprites can summon as well. For anything else the loop
    // and animation are skipped, but the release below still runs.
    CGameAIBase* pSummoner = (pHeld->GetObjectType() & CGameObject::TYPE_AIBASE) != 0
                                 ? static_cast<CGameAIBase*>(pHeld)
                                 : nullptr;
    CGameSprite* pSummonerSprite = SummonAsSprite(pHeld);
    for (LONG i = 0; pSummoner != nullptr && i < nCount; ++i) {
        // Asked before each creature because CreateCreature adds entries as the loop runs. A
        // refusal ends the summoning, while a failed creation only moves on to the next one.
        if (!CSummonTable::CanAddSummon(pSummonerSprite)) {
            pSummonerSprite->DisplayRollFeedback(SUMMON_FEEDBACK_LIMIT, 0, 0, 0, (DWORD)-1, 0, 0);
            break;
        }
        CGameSprite* pCreature = CreateCreature(pSummoner, m_resource, POINT{m_targetX, m_targetY});
        if (pCreature == nullptr)
            continue;
        SetDeparture(pCreature);
        if (m_param2 != 0)
            AddSummonVisual(pCreature);
    }
    // Plays even when the count was 0 or no creature could be made.
    if (pSummoner != nullptr)
        PlaySummonAnimation(pSummoner);
    if (!bSelf)
        FreeSource(m_nSummonerId);
    return 1;
}

void VelkaraCGameEffectSummon::SetDeparture(CGameSprite* pCreature)
{
    const DWORD nMode = GetTimingMode();
    if (nMode != CGAMEEFFECT_TIMING_LIMITED && nMode != CGAMEEFFECT_TIMING_DELAY_LIMITED)
        return;
    // An effect that has already run out leaves no negative time to the creature.
    const int64_t nLeft = std::max<int64_t>(0, (int64_t)m_duration - (int64_t)GetGameTime());
    // m_duration is an end time, not a length: 1000 at game time 400 leaves 600 ticks, passed on
    // as whole seconds with the remainder dropped.
    CGameEffect* pUnsummon = ApplyUnsummonEffectTo(pCreature, (DWORD)(nLeft / TICKS_PER_SECOND), (BYTE)m_power);
    if (pUnsummon == nullptr)
        return;
    pUnsummon->m_casterLevel = m_casterLevel;
    pCreature->AddEffect(pUnsummon, 1, TRUE, TRUE);
}

void VelkaraCGameEffectSummon::AddSummonVisual(CGameSprite* pCreature)
{
    CGameObject* pSource = nullptr;
    const BOOL bShared = ShareSource(m_sourceId, &pSource) == SOURCE_HELD;
    // An effect without a source (-1) still shows the visual; one whose named source cannot be
    // held does not.
    if (!bShared && m_sourceId != -1)
        return;
    if (CGameEffect* pVisual = ApplyVisualEffectTo(pCreature, SUMMON_VISUAL, (BYTE)m_power, 0)) {
        pVisual->m_casterLevel = m_casterLevel;
        pCreature->AddEffect(pVisual, 1, TRUE, TRUE);
    }
    if (bShared)
        FreeSource(m_sourceId);
}

void VelkaraCGameEffectSummon::PlaySummonAnimation(CGameAIBase* pSummoner)
{
    // The table covers only 1-6, so param2 7 gives the creatures their own visual but no
    // projectile.
    if (m_param2 < 1 || m_param2 > 6 || pSummoner->GetArea() == nullptr)
        return;
    // param2 1 picks 288 and asks CreateProjectile for 289; the message to the peers carries the
    // type the projectile itself holds.
    const WORD nType = SUMMON_ANIMATIONS[m_param2 - 1];
    CProjectile* pProjectile = CProjectile::CreateProjectile((WORD)(nType + 1), pSummoner, 0);
    if (pProjectile == nullptr)
        return;
    const POINT pt{m_targetX, m_targetY};
    const LONG nId = pSummoner->GetId();
    QueueMessageOrDrop(new CMessageFireProjectile(pProjectile->m_projectileType, -1, pt, 0, nId, 0));
    pProjectile->Fire(pSummoner->GetArea(), nId, nId, pt.x, pt.y, 0, 0);
}

void VelkaraCGameEffectSummon::SetAllegiance(CGameAIBase* pSummoner, CGameSprite* pCreature)
{
    if (m_nAllegianceMode != 1 && m_nAllegianceMode != 2)
        return;
    const BOOL bPartySide = SummonSideOf(pSummoner) <= SUMMON_PARTY_SIDE;
    // A summoner of side 2 is within 30, so mode 1 makes an ally (4) and mode 2 an enemy (255). A
    // summoner of side 255 gets the reverse, and its mode 2 creatures join the party's summons.
    const BOOL bAlly = m_nAllegianceMode == 1 ? bPartySide : !bPartySide;
    COrvGame* pGame = Game();
    if (bAlly && pGame != nullptr)
        pGame->AddPartySummon(pCreature->GetId());
    const BYTE nSide = bAlly ? SUMMON_ALLY : SUMMON_ENEMY;
    // The default, live and base types must all get the side. The live type is changed from its
    // own copy, so its other fields survive.
    CAIObjectType type(pCreature->m_baseTypeAI);
    type.m_nEnemyAlly = nSide;
    pCreature->m_defaultTypeAI = type;
    CAIObjectType live(pCreature->GetAIType());
    live.m_nEnemyAlly = nSide;
    pCreature->SetAIType(live, FALSE);
    pCreature->m_baseTypeAI.m_nEnemyAlly = nSide;
}

CGameSprite* VelkaraCGameEffectSummon::CreateCreature(CGameAIBase* pSummoner, const CResRef& resource, const POINT& pt)
{
    COrvGame* pGame = Game();
    CGameArea* pArea = pSummoner->GetArea();
    if (resource.IsEmpty() || pArea == nullptr || pGame == nullptr)
        return nullptr;
    CGameSprite* pSummonerSprite = SummonAsSprite(pSummoner);
    // The search works in cells, so the point is divided down and the result scaled back up. The
    // summoner's terrain table and size guide it, as the creature does not exist yet; a summoner
    // that is no sprite counts as size 1.
    const POINT cell = pArea->m_search.GetNearestOpenSquare(
        {pt.x / CGAMEAREA_CELL_WIDTH, pt.y / CGAMEAREA_CELL_HEIGHT}, pSummoner->GetTerrainTable(),
        pSummonerSprite != nullptr ? pSummonerSprite->GetPersonalSpace() : 1, -1);
    const POINT ptAt{cell.x * CGAMEAREA_CELL_WIDTH, cell.y * CGAMEAREA_CELL_HEIGHT};
    // Checked before the creature is made, so a place outside the area leaves nothing to undo.
    if (ptAt.x < 0 || ptAt.y < 0 || ptAt.x >= pArea->m_nWidth || ptAt.y >= pArea->m_nHeight)
        return nullptr;

    CGameSprite* pCreature = CGameSprite::CreateFromResource(resource, ptAt.x, ptAt.y, 0);
    if (pCreature == nullptr)
        return nullptr;
    pCreature->m_resRef = resource;
    pCreature->m_baseStats.SetStateFlags(pCreature->m_baseStats.GetStateFlags() | SUMMON_MARK);
    // Must come before SetTypeAI below, which takes the live type as it stands then, including the
    // side chosen here.
    SetAllegiance(pSummoner, pCreature);

    CGameObject* pHeld = nullptr;
    CGameObjectArray& objects = pGame->GetObjectArray();
    // The new creature is held while it enters the area and the table. If that fails it is deleted
    // only once the object array has let go of it, so the array keeps no pointer to freed memory.
    if (objects.GetDeny(pCreature->GetId(), CGameObjectArray::THREAD_ASYNCH, &pHeld, -1) != CGameObjectArray::SUCCESS) {
        CGameObject* pGone = nullptr;
        if (objects.DeleteWaiting(pCreature->GetId(), CGameObjectArray::THREAD_ASYNCH, &pGone) ==
            CGameObjectArray::SUCCESS)
            delete pGone;
        return nullptr;
    }
    pCreature->AddToArea(pArea, ptAt, 0, CGameObject::LIST_FRONT);
    // The type it was made with is the one it returns to.
    pCreature->SetTypeAI(pCreature->GetAIType(), TRUE, TRUE);
    pCreature->SetDirection(pSummonerSprite != nullptr ? pSummonerSprite->m_nDirection : 0);
    pCreature->m_ptDestination = pCreature->m_pos;
    if (pSummonerSprite != nullptr)
        CSummonTable::GetInstance().AddSummon(pSummonerSprite, pCreature);
    QueueMessageOrDrop(new CMessageAddSummon(pCreature->GetId(), pSummoner->GetId(), pCreature->GetId(),
                                             pCreature->GetId()));
    objects.FreeDeny(pCreature->GetId(), CGameObjectArray::THREAD_ASYNCH, -1);
    return pCreature;
}
