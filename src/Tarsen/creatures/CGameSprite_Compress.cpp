// Skipped time, global creatures, lightning and school kits. A skip (rest, travel, waiting)
// brings the creature to where it would stand: timers run down, it lands and settles, its
// actions go (but action 96), its schedule applies at once, and after a skip longer than a
// night's rest a creature outside the party goes home, heals and regains its spells.
// Update thread.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CVariable.h"
#include "Tarsen/messages/CMessageAddAction.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/messages/CMessageChangeArea.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/scripts/CScriptTrigger.h"
#include "sarnic/core/SnUtil.h"

namespace {

// The tick rate is 15 a second and a game hour lasts five such minutes, so an hour is 5 * 900 =
// 4500 ticks and a rest 8 * 4500 = 36000.
constexpr DWORD TICKS_PER_MINUTE = 60 * 15;
constexpr DWORD TICKS_PER_HOUR = 5 * 60 * 15;
constexpr DWORD TICKS_PER_REST = 8 * TICKS_PER_HOUR;
constexpr SHORT ACTION_KEPT = 96;
constexpr SHORT TRIGGER_ACTION_KEPT = 147;
constexpr DWORD CREATURE_FLAG_KEEP_BODY = 0x04;
constexpr DWORD CREATURE_FLAG_STAYS_PUT = 0x100000;
constexpr WORD OPCODE_HEAL = 17;
constexpr LONG FULL_HEAL = 10000;
constexpr BYTE MORALE_AT_REST = 10;
constexpr int CASTER_POOL_A = 0; // these two casters cast from a shared pool a level
constexpr int CASTER_POOL_B = 5;
constexpr SHORT LIGHTNING_ACTION = 181;
constexpr int LIGHTNING_CHANCE = 30;
constexpr int LIGHTNING_CHANCE_CHAIN = 65;
constexpr int LIGHTNING_CHANCE_PLATE = 100;
constexpr WORD SESSION_FORMATION = 6; // a session's members gather in this formation

// The levels below the highest get their uses back: the whole pool or each entry.
void RestoreList(CSpellList& list, BOOL bPool)
{
    // Levels count from 0, so a highest level of 3 restores levels 0, 1 and 2; the second bound
    // keeps a larger value inside the array.
    for (DWORD nLevel = 0; nLevel < list.m_nHighestLevel && nLevel < CSPELLLIST_MAX_LEVELS; ++nLevel) {
        CSpellListLevel& level = list.GetLevel(nLevel);
        if (bPool) {
            level.RestorePool(0, TRUE);
            continue;
        }
        // The loop walks a copy of the entries, so it stays valid whatever RestoreUses does to
        // level.m_List.
        for (const CSpellListEntry& entry : std::vector<CSpellListEntry>(level.m_List))
            level.RestoreUses(entry.m_nId, 0, TRUE);
    }
}

// For a single level that belongs to no class list, such as the innate spells and the shapes; it
// restores entry by entry, never as a pool.
void RestoreLevel(CSpellListLevel& level)
{
    for (const CSpellListEntry& entry : std::vector<CSpellListEntry>(level.m_List))
        level.RestoreUses(entry.m_nId, 0, TRUE);
}

} // namespace

// The schedule of the new hour, at once: no waiting for the seen counter.
static void ApplyScheduleNow(CGameSprite& sprite, DWORD nTime)
{
    // Each game hour owns one bit of m_dwActiveHours: 10000 ticks into the day give hour 2, so bit
    // 2 decides.
    const DWORD nHour = (nTime % CGAMESPRITE_TICKS_PER_DAY) / TICKS_PER_HOUR;
    const BOOL bHourSet = (sprite.m_dwActiveHours >> nHour) & 1;
    // Creatures on the back list whose derived state lacks bit 0x01 are marked on the map by a
    // plain occupied cell; the others go through the search map. Both branches below must use the
    // same test, or a mark set one way would be cleared the other way.
    const BOOL bBackAware = sprite.m_listType != CGameObject::LIST_BACK || (sprite.m_derivedStateFlags & 0x01) != 0;
    // Only a disagreement between presence and the hour's bit changes anything, so a repeated call
    // within the same hour does not mark or clear the map twice.
    if (sprite.IsPresent() && !bHourSet) {
        sprite.m_bScheduled = FALSE;
        if (sprite.m_listType > CGameObject::LIST_TOP)
            SnAssert(__LINE__, __FILE__, "FALSE", nullptr);
        // m_bScheduled has already changed here: a creature on the top list follows its schedule
        // but leaves the map's marks alone.
        if (sprite.m_listType == CGameObject::LIST_TOP)
            return;
        if (bBackAware)
            sprite.MarkSearchMap(FALSE);
        else if (sprite.m_pArea != nullptr)
            sprite.m_pArea->ClearCellOccupied(sprite.m_pos);
    } else if (!sprite.IsPresent() && bHourSet) {
        sprite.m_bScheduled = TRUE;
        if (sprite.m_listType > CGameObject::LIST_TOP)
            SnAssert(__LINE__, __FILE__, "FALSE", nullptr);
        if (sprite.m_listType == CGameObject::LIST_TOP)
            return;
        // JumpToPoint is called with the creature's own position, to put it back through the
        // normal placing path instead of only setting the flag.
        if (bBackAware)
            sprite.JumpToPoint(sprite.m_pos);
        else if (sprite.m_pArea != nullptr)
            sprite.m_pArea->SetCellOccupied(sprite.m_pos);
    }
}

// The actions give way to the skip; action 96 stays at the head with trigger 147.
static void DropActions(CGameSprite& sprite)
{
    const CScriptTrigger kept(TRIGGER_ACTION_KEPT, 0);
    // With no action running, the next one is fetched and made current first, so that an action 96
    // about to start is examined too.
    if (sprite.GetCurrentAction().m_nActionId == 0) {
        CScriptAction next;
        sprite.GetNextAction(next);
        sprite.CGameAIBase::SetCurrentAction(next);
    }
    // Copies are taken because ClearAI runs before they are put back. Only the current action and
    // the head of the queue are looked at; an action 96 further back is lost with the rest.
    std::vector<CScriptAction> aKept{sprite.GetCurrentAction()};
    if (!sprite.GetActionQueue().IsEmpty())
        aKept.push_back(*static_cast<const CScriptAction*>(sprite.GetActionQueue().GetHead()));
    sprite.ClearAI(TRUE);
    sprite.ClearPath();
    sprite.CancelSearchRequest();
    for (const CScriptAction& action : aKept) {
        if (action.m_nActionId != ACTION_KEPT)
            continue;
        sprite.InsertAction(action);
        sprite.AddTrigger(kept);
    }
}

// Brings the creature forward by nDeltaTime ticks. FALSE means it was taken out of its area on the
// way, TRUE that it stays, so a caller must not go on treating it as placed after FALSE.
BOOL CGameSprite::CompressTime(DWORD nDeltaTime)
{
    // The timers count seconds, and they run even for the shortest skip: 900 ticks advance them by
    // 60 and the method then stops, since only a skip above one minute does the rest.
    AdvanceTimers((LONG)(nDeltaTime / 15));
    if (nDeltaTime <= TICKS_PER_MINUTE)
        return TRUE;
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return TRUE;
    const DWORD nNow = pGame->m_worldTime.m_gameTime;
    // The cast makes a negative removal tick very large: -1 becomes 4294967295, which no game time
    // exceeds, so such a creature does not expire here.
    if ((DWORD)m_nRemovalTick < nNow) {
        RemoveFromArea();
        return FALSE;
    }
    // Sobering: the constitution's rate for each hour skipped.
    int nA = 0, nB = 0, nRate = 0;
    pGame->m_cRuleTables.GetIntoxicationModifiers((BYTE)m_derivedStats.m_nCON, nA, nB, nRate);
    // Whole hours only: 13000 ticks count as 2 hours, and at a rate of 5 take off 10. The 64-bit
    // product cannot overflow on a long skip, and the clamp below keeps the result between 0 and
    // the old value, so a negative rate cannot add intoxication.
    const int64_t nSober = (int64_t)(nDeltaTime / TICKS_PER_HOUR) * nRate;
    const int64_t nIntoxication = m_baseStats.U8(CCreatureFileBaseStats::INTOXICATION);
    m_baseStats.SetU8(CCreatureFileBaseStats::INTOXICATION,
                      (BYTE)std::clamp<int64_t>(nIntoxication - nSober, 0, nIntoxication));
    AdvanceTimedLists(nDeltaTime);
    m_bRecomputeStats = TRUE;
    m_nBloodState = 0;

    // Morale returns towards rest by one point per recovery time passed at half speed.
    const DWORD nRecovery = m_derivedStats.m_nMoraleRecoveryTime;
    BYTE nMorale = m_baseStats.U8(CCreatureFileBaseStats::MORALE);
    // A recovery time of 0 would divide by zero below, so morale goes straight to 10.
    if (nRecovery == 0) {
        nMorale = MORALE_AT_REST;
    } else {
        // With 9000 ticks and a recovery time of 60, d is 4500 / 900 = 5: morale 3 rises to 8 and
        // 17 falls to 12. The signed 64-bit sums keep a large d from wrapping, and max and min
        // stop the move at 10.
        const DWORD d = (nDeltaTime / 2) / (nRecovery * 15);
        if (nMorale > MORALE_AT_REST)
            nMorale = (BYTE)std::max<int64_t>(MORALE_AT_REST, (int64_t)nMorale - d);
        else if (nMorale < MORALE_AT_REST)
            nMorale = (BYTE)std::min<int64_t>(MORALE_AT_REST, (int64_t)nMorale + d);
    }
    m_baseStats.SetU8(CCreatureFileBaseStats::MORALE, nMorale);

    // A negative height means the creature is off the ground; it is put down at once, with no
    // bounces left to play.
    if (m_posZ < 0) {
        m_posZ = 0;
        m_nBouncesLeft = 0;
        m_bAnimated = FALSE;
    }
    // The turn is finished in one step, and the animation is told too so that both agree.
    m_nDirection = m_nNewDirection;
    if (m_animation != nullptr)
        m_animation->SetDirection((WORD)m_nDirection);
    // A dying or twitching body ends lying still, with no twitches left; a sleeping one keeps its
    // sequence. The others go to idle, which is restarted only if it was not playing or had
    // reached its end.
    if (m_nSequence == CGameAnimationType::SEQ_DIE || m_nSequence == CGameAnimationType::SEQ_TWITCH) {
        m_nTwitchesLeft = 0;
        SetSequence(CGameAnimationType::SEQ_TWITCH);
    } else if (m_nSequence != CGameAnimationType::SEQ_SLEEP) {
        const WORD nIdle = GetIdleSequence();
        if (m_nSequence != nIdle || (m_animation != nullptr && m_animation->IsEndOfSequence()))
            SetSequence(nIdle);
    }
    // A cutscene, or bit 0x01 of the script flags, protects the actions: they carry on after the
    // skip as they were.
    if (!pGame->m_bCutscene && (GetScriptFlags() & 0x01) == 0)
        DropActions(*this);
    ApplyScheduleNow(*this, nNow);

    // Global creatures leave here, so neither the trip home nor the removal below can reach them.
    if (m_bGlobal) {
        GatherRoundLeader(*pGame);
        return TRUE;
    }
    // An active creature stays after a skip of any length, and an inactive one after up to an
    // hour. Only skips above 36000 ticks lead home, which leaves that to the active ones. An
    // inactive creature after more than an hour is removed, unless its flags keep the body.
    if (nDeltaTime <= TICKS_PER_HOUR || IsActive()) {
        if (nDeltaTime > TICKS_PER_REST)
            ReturnHome(*pGame);
    } else if ((m_baseStats.GetFlags() & CREATURE_FLAG_KEEP_BODY) == 0) {
        RemoveFromArea();
        return FALSE;
    }
    return TRUE;
}

void CGameSprite::AdvanceTimedLists(DWORD nTicks)
{
    // The lists take a signed count, so a larger skip is capped instead of turning negative.
    const LONG nElapsed = (LONG)std::min<DWORD>(nTicks, 0x7FFFFFFF);
    m_timedObjects.Update(this, nElapsed);
    m_periodicEvents.Update(this, nElapsed);
}

// A cell near the target that the creature fits, in a walkable line from the leader; FALSE
// when none is.
BOOL CGameSprite::FindGatheringCell(const POINT& target, const POINT& ptLeader, POINT& cell)
{
    // The result is written to cell even when the method returns FALSE, so a caller may use it
    // only after TRUE. m_pArea must be set.
    cell = m_pArea->m_search.GetNearestOpenSquare(target, m_terrainTable, GetPersonalSpace(), -1);
    // A search cell is 16 by 12 pixels and the offsets point at its middle: cell (10, 5) becomes
    // (168, 66).
    const POINT centre{cell.x * 16 + 8, cell.y * 12 + 6};
    // The nearest square is only a candidate: cost 255 means the creature cannot stand there, and
    // the line test rejects a cell that is near but cut off from the leader, for example by a
    // wall.
    return m_pArea->m_search.GetCellCost(cell, m_terrainTable, GetPersonalSpace(), nullptr, FALSE) != 255 &&
           m_pArea->CheckWalkLine(ptLeader, centre, m_visibleTerrainTable, (BYTE)(GetPersonalSpace() + 2), FALSE);
}

// Redraws a party member after the skip and, outdoors, moves it into formation round the leader.
// Global creatures outside the party have no slot and leave before anything is touched.
void CGameSprite::GatherRoundLeader(COrvGame& game)
{
    const BOOL bSession = g_pTarsenSarnic->cNetwork.GetSessionOpen();
    LONG nLeader = -1;
    SHORT nIndex = -1;
    if (bSession) {
        nLeader = game.GetActiveLeader();
        nIndex = game.GetCharacterSlotByOrder(m_id);
    } else {
        nLeader = game.m_nCharacters > 0 ? game.m_aCharacterIds[0] : -1;
        nIndex = game.GetPartySlot(m_id);
    }
    if (nIndex < 0)
        return;
    RebuildAnimation();
    if (CScreenBase* pScreen = dynamic_cast<CScreenBase*>(g_pTarsenSarnic->GetActiveEngine()))
        pScreen->UpdatePortrait(m_id);
    if (bSession && IsLocallyControlled()) {
        m_footprint.Reset();
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageChangeArea(this, m_id, m_id), FALSE);
    }
    // The leader itself stays where it is, since the others are placed round it.
    if (nLeader == m_id || nLeader == -1 || m_pArea == nullptr || !IsControllable(FALSE))
        return;
    CGameObjectArray& objects = game.GetObjectArray();
    CGameObject* pObject = nullptr;
    // From here the leader's share is held until FreeShare at the end, so no path between may
    // return early.
    if (objects.GetShareWaiting(nLeader, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return;
    CGameSprite* pLeader = dynamic_cast<CGameSprite*>(pObject);
    if (pLeader != nullptr && pLeader->m_pArea == m_pArea && (m_pArea->GetAreaType() & CGAMEAREA_TYPE_OUTDOOR) != 0) {
        const WORD nFormation = bSession ? SESSION_FORMATION : game.m_nCurrentFormation;
        // Adding 8 of the 16 directions turns the angle to the leader's back: direction 0 gives
        // 180 degrees, and direction 12 gives 450, reduced to 90.
        const WORD nAngle = (WORD)(((pLeader->m_nDirection + 8) * 360 / 16) % 360);
        const std::vector<POINT> aPoints = game.GetGroup()->GetFormationPoints(nFormation, nAngle, TRUE);
        const POINT ptLeader = pLeader->m_pos;
        const POINT cellLeader = CellOfPoint(ptLeader);
        POINT target = cellLeader;
        // Formation points are thousandths of a cell, cut towards zero: 1500 moves the target by
        // one cell. A slot beyond the list aims at the leader's own cell.
        if ((size_t)nIndex < aPoints.size()) {
            target.x += aPoints[(size_t)nIndex].x / 1000;
            target.y += aPoints[(size_t)nIndex].y / 1000;
        }
        POINT cell;
        // If the formation place fails, the leader's cell is tried; if that fails too, the
        // creature does not move.
        if (FindGatheringCell(target, ptLeader, cell) || FindGatheringCell(cellLeader, ptLeader, cell))
            JumpToPoint(POINT{cell.x * 16 + 8, cell.y * 12 + 6});
    }
    objects.FreeShare(nLeader, CGameObjectArray::THREAD_ASYNCH, -1);
}

void CGameSprite::ReturnHome(COrvGame& game)
{
    const POINT home = m_ptDestination;
    if ((home.x != m_pos.x || home.y != m_pos.y) && (m_baseStats.GetFlags() & CREATURE_FLAG_STAYS_PUT) == 0) {
        // Clears the progress of a scripted move before the jump, so no steps counted from the old
        // place remain.
        m_fScriptedMoveSteps = 0;
        m_fScriptedMoveStep = 1.0;
        JumpToPoint(home);
        // The area's count drops once for a creature that was counted. The mark and the counter
        // are cleared before CheckSeenByParty, which then judges the creature afresh at home.
        if (m_bCountedAsSeenEnemy && m_pArea != nullptr && m_pArea->m_nSeenEnemies > 0)
            --m_pArea->m_nSeenEnemies;
        m_bCountedAsSeenEnemy = FALSE;
        m_nSeenCounter = 0;
        CheckSeenByParty();
    }
    const CString sName = GetName();
    const BOOL bNeverHealed = sName == "Roderir" || sName == "Vozu" || sName == "Zidaror";
    // Healing goes out as a queued effect, so m_nHitPoints is not yet changed when this method
    // ends. Creatures with one of the three names above are passed over.
    if (!bNeverHealed && m_nHitPoints != m_derivedStats.m_nMaxHitPoints) {
        ITEM_EFFECT record;
        CGameEffect::ClearItemEffect(&record, OPCODE_HEAL);
        record.effectAmount = FULL_HEAL;
        record.dwFlags = 0;
        if (CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, m_pos, m_id, POINT{-1, -1}))
            g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageAddEffect(pEffect, m_id, m_id), FALSE);
    }
    for (int nClass = 0; nClass < CSPELLLIST_NUM_CLASSES; ++nClass)
        RestoreList(m_spells[nClass], nClass == CASTER_POOL_A || nClass == CASTER_POOL_B);
    RestoreList(m_domainSpells, FALSE);
    RestoreLevel(m_innateSpells);
    RestoreLevel(m_shapes);
    (void)game;
}

void CGameSprite::MakeGlobal()
{
    COrvGame* pGame = Game();
    // The guard keeps an id from entering the list twice. Without a game the flag stays clear, so
    // a later call can still do the work.
    if (m_bGlobal || pGame == nullptr)
        return;
    m_bGlobal = 1;
    pGame->m_aGlobalCreatures.push_back(m_id);
    pGame->GetObjectNameTable()->SetValue(GetScriptNameText(), m_id);
}

void CGameSprite::StrikeReaction()
{
    if (m_pArea == nullptr)
        return;
    LONG nLeft = 0, nTop = 0;
    m_pArea->m_cViewport.GetViewPosition(nLeft, nTop);
    const RECT& rView = m_pArea->m_cViewport.GetViewportRect();
    const LONG nRight = nLeft + (rView.right - rView.left);
    const LONG nBottom = nTop + (rView.bottom - rView.top);
    // Only a creature inside the visible part of the area can be struck; the right and bottom
    // edges are already outside.
    if (m_pos.x < nLeft || m_pos.y < nTop || m_pos.x >= nRight || m_pos.y >= nBottom)
        return;
    int nChance = LIGHTNING_CHANCE;
    if (CItem* pArmor = m_equipment.m_items[CGameSpriteEquipment::SLOT_ARMOR]) {
        // The code packs two characters, the first in the high byte: 0x3341 is '3' then 'A' and
        // gives 65. A second character 'W' leaves the chance at 30, as does wearing no armour.
        const WORD nCode = pArmor->GetAppearanceCode();
        const char chFirst = (char)(nCode >> 8), chSecond = (char)(nCode & 0xFF);
        if (chSecond != 'W') {
            if (chFirst == '3')
                nChance = LIGHTNING_CHANCE_CHAIN;
            else if (chFirst == '4')
                nChance = LIGHTNING_CHANCE_PLATE;
        }
    }
    // The roll runs from 0 to 99, so a chance of 30 strikes on 0 to 29 and a chance of 100 on
    // every roll.
    if (rand() % 100 >= nChance)
        return;
    CScriptAction strike;
    strike.m_nActionId = LIGHTNING_ACTION;
    strike.m_object2 = m_typeAI;
    strike.SetString1("SpWi938");
    strike.m_nParam1 = 0;
    strike.m_ptTarget = POINT{-1, 0};
    strike.m_nParam2 = -1;
    strike.m_nParam3 = -1;
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageAddAction(strike, m_id, m_pArea->m_scriptObjectId),
                                                       FALSE);
}

BOOL CGameSprite::HasSchoolKit(BYTE nSchool) const
{
    // Schools 5 and 6 take their bits crosswise, as the wizard kits are numbered.
    static const DWORD s_aBits[] = {0, 0x40, 0x80, 0x100, 0x200, 0x800, 0x400, 0x1000, 0x2000, 0x4000};
    // Entry 0 only pads the table so that the school number is the index: school 3 tests 0x100.
    // Numbers outside 1 to 9 must be turned away before the lookup.
    if (nSchool < 1 || nSchool > 9)
        return FALSE;
    return (GetKit() & s_aBits[nSchool]) != 0;
}
