/*
 * Decides when a group of creatures appears at a point of the area, and builds that group up to a
 * strength limit drawn from the party's levels. ShouldUpdate goes through state, hour, visibility,
 * tick and chance before it visits the party members, then hands the last member's position and
 * the level sum to Spawn. Spawn repeats the main conditions itself and places or discards each
 * creature it gets from MakeCreature. The two share m_bSpawned: Spawn sets it, and ShouldUpdate
 * then holds back further groups while the area still has spawned creatures, or without end if the
 * record allows one group only.
 */
#include "Tarsen/areas/CGameSpawning.h"

#include <algorithm>
#include <cstdint>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CSpawnCreature.h"
#include "Tarsen/areas/CTimerWorld.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/objects/CPartyGroup.h"
#include "platform/Random.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/CResRef.h"

namespace {

// The record's fields.
constexpr DWORD SPAWN_RECORD_NAMES = 0x24;
constexpr DWORD SPAWN_RECORD_NAME_COUNT = 0x74;
constexpr DWORD SPAWN_RECORD_DIFFICULTY = 0x76;
constexpr DWORD SPAWN_RECORD_FREQUENCY = 0x78;
constexpr DWORD SPAWN_RECORD_FLAGS = 0x7A;
constexpr DWORD SPAWN_RECORD_LIFESPAN = 0x7C;
constexpr DWORD SPAWN_RECORD_MOVE_RANGE = 0x80;
constexpr DWORD SPAWN_RECORD_MAX_CREATURES = 0x84;
constexpr DWORD SPAWN_RECORD_ENABLED = 0x86;
constexpr DWORD SPAWN_RECORD_HOURS = 0x88;
constexpr DWORD SPAWN_RECORD_DAY_CHANCE = 0x8C;
constexpr DWORD SPAWN_RECORD_NIGHT_CHANCE = 0x8E;
constexpr WORD FLAG_ONCE = 0x1;

constexpr DWORD SPAWN_DAY_TICKS = 108000;
constexpr DWORD HOUR_TICKS = 4500;
constexpr DWORD NIGHT_FROM = 99000;
constexpr DWORD NIGHT_UNTIL = 27000;
constexpr int64_t NEAR_DISTANCE_SQUARED = 640000; // 800 pixels, y counting 4/3
constexpr int FORMATIONS = 9;
constexpr int FORMATION_SLOTS = 12;
constexpr LONG FORMATION_UNIT = 1000;

} // namespace

void CGameSpawning::ReadState(const BYTE* pRecord)
{
    m_nEnabled = CByteReader::U16At(pRecord + SPAWN_RECORD_ENABLED);
    m_nFrequency = CByteReader::U16At(pRecord + SPAWN_RECORD_FREQUENCY);
    m_nDayChance = CByteReader::U16At(pRecord + SPAWN_RECORD_DAY_CHANCE);
    m_nNightChance = CByteReader::U16At(pRecord + SPAWN_RECORD_NIGHT_CHANCE);
    // A chance of 0 in the record means 100 here, which the percent roll in ShouldUpdate cannot
    // fail.
    if (m_nDayChance == 0)
        m_nDayChance = 100;
    if (m_nNightChance == 0)
        m_nNightChance = 100;
    // WriteState does not store this mark, so a freshly read point starts with no group pending.
    m_bSpawned = 0;
}

void CGameSpawning::WriteState(CAreaFileRecord& record)
{
    // The chances read as 100 for 0 stay as the file has them.
    record.SetU16(SPAWN_RECORD_ENABLED, m_nEnabled);
    record.SetU16(SPAWN_RECORD_FREQUENCY, m_nFrequency);
}

// StoreState must come first so that the copy holds the current enabled word and frequency.
// Without a record layout the result is 200 zero bytes.
std::vector<BYTE> CGameSpawning::Marshal()
{
    StoreState();
    std::vector<BYTE> aRecord(CGAMESPAWNING_RECORD_BYTES, 0);
    if (GetRecord().GetLayout() != nullptr)
        std::copy_n(GetRecord().GetRecord(), CGAMESPAWNING_RECORD_BYTES, aRecord.begin());
    return aRecord;
}

BOOL CGameSpawning::IsActiveHour() const
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || GetRecord().GetLayout() == nullptr)
        return FALSE;
    // A game time of 112500 leaves 4500 within the day, which is hour 1 and so bit 0x2 of the
    // mask.
    const DWORD nHour = (pGame->m_worldTime.m_gameTime % SPAWN_DAY_TICKS) / HOUR_TICKS;
    return (CByteReader::U32At(GetRecord().GetRecord() + SPAWN_RECORD_HOURS) & (1u << nHour)) != 0;
}

// Levels are summed over the whole party however far away its members are, while one close member
// is enough for the near flag. The last position is left untouched when no member's sprite is
// found, so a caller that uses it must set it beforehand.
DWORD CGameSpawning::SumPartyLevels(POINT* pptLast, BOOL* pbNear)
{
    COrvGame* pGame = Game();
    DWORD nSum = 0;
    *pbNear = FALSE;
    if (pGame == nullptr)
        return 0;
    CGameObjectArray& objects = pGame->GetObjectArray();
    for (int i = 0; i < pGame->m_nCharacters && i < CORVGAME_MAXCHARACTERS; ++i) {
        const LONG nId = pGame->m_aCharacterIds[i];
        CGameObject* pObject = nullptr;
        if (objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
            continue;
        if (CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject)) {
            nSum += pSprite->m_derivedStats.GetCharacterLevel();
            *pptLast = pSprite->m_pos;
            const int64_t dx = (int64_t)pSprite->m_pos.x - m_pos.x;
            const int64_t dy = (int64_t)pSprite->m_pos.y - m_pos.y;
            // The factor 16/9 is 4/3 squared. A member 600 pixels straight above gives 360000 * 16
            // / 9 = 640000, which is just not near; 64-bit terms keep the squares from
            // overflowing.
            if (dx * dx + dy * dy * 16 / 9 < NEAR_DISTANCE_SQUARED)
                *pbNear = TRUE;
        }
        // Every granted share is given back, also when the object turned out not to be a sprite.
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    return nSum;
}

BOOL CGameSpawning::ShouldUpdate(BOOL bActive, DWORD nTick)
{
    COrvGame* pGame = Game();
    if (!CGameObject::ShouldUpdate(bActive, nTick) || pGame == nullptr || m_pArea == nullptr)
        return FALSE;
    if (!IsLocallyControlled())
        return FALSE;
    if (m_bSpawned) {
        if ((CByteReader::U16At(GetRecord().GetRecord() + SPAWN_RECORD_FLAGS) & FLAG_ONCE) != 0 ||
            m_pArea->m_nSpawnedCreatures > 0)
            return FALSE;
        // Once the area's spawned creatures are gone the point is free again, and the same update
        // goes on to the remaining tests.
        m_bSpawned = 0;
    }
    if (!IsActiveHour() || m_pArea->IsPointVisible(m_pos) || m_nEnabled == 0)
        return FALSE;
    const DWORD nTime = pGame->m_worldTime.m_gameTime;
    // The tick test divides by the frequency: area data may hold 0, taken as 1.
    const WORD nFrequency = std::max<WORD>(m_nFrequency, 1);
    const DWORD nPeriod = (DWORD)nFrequency * CTimerWorld::TIMESCALE_MSEC_PER_SEC;
    // The object's id picks its tick within the period, so that points of equal frequency do not
    // all roll together. With a period of 150 ticks, id 310 is tested at times 10, 160, 310 and so
    // on.
    if (nTime % nPeriod != (DWORD)m_id % nPeriod)
        return FALSE;
    const DWORD nTimeOfDay = nTime % SPAWN_DAY_TICKS;
    // Night runs from hour 22 up to hour 6. It crosses midnight, which is why the two bounds are
    // joined with "or".
    const BOOL bNight = nTimeOfDay >= NIGHT_FROM || nTimeOfDay < NIGHT_UNTIL;
    if (CrtRand() % 100 >= (bNight ? m_nNightChance : m_nDayChance))
        return FALSE;
    POINT ptLast{0, 0};
    BOOL bNear = FALSE;
    const DWORD nLevelSum = SumPartyLevels(&ptLast, &bNear);
    if (!bNear)
        return FALSE;
    // A frequency of 10 grows to 16, then 25, then 38. The added 1 lets a frequency of 1 grow at
    // all, as 15 / 10 rounds down to 1. The growth happens before Spawn and so applies even if no
    // creature gets placed.
    if (nFrequency < CGAMESPAWNING_MAX_FREQUENCY)
        m_nFrequency = (WORD)(nFrequency * 15 / 10 + 1);
    Spawn(ptLast, nLevelSum);
    return FALSE;
}

// Needs the game and the record, which Spawn has checked. The result may be null; otherwise Spawn
// must place it or discard it.
CGameSprite* CGameSpawning::MakeCreature(WORD nKind)
{
    COrvGame* pGame = Game();
    const BYTE* pRecord = GetRecord().GetRecord();
    // The removal time is summed in 64 bits and capped below, because a long lifespan would not
    // fit the LONG it is passed as.
    const uint64_t nRemoval = (uint64_t)pGame->m_worldTime.m_gameTime +
                              (uint64_t)CByteReader::U32At(pRecord + SPAWN_RECORD_LIFESPAN) *
                                  CTimerWorld::TIMESCALE_MSEC_PER_SEC;
    return CSpawnCreature::Make(CResRef(pRecord + SPAWN_RECORD_NAMES + nKind * 8), 1,
                                (LONG)std::min<uint64_t>(nRemoval, 0x7FFFFFFF),
                                CByteReader::U16At(pRecord + SPAWN_RECORD_MOVE_RANGE),
                                CByteReader::U16At(pRecord + SPAWN_RECORD_MOVE_RANGE + 2), 0xFFFFFF, m_pos, 0);
}

void CGameSpawning::Spawn(const POINT& pt, DWORD nLevelSum)
{
    // The request is counted and its point noted even when the tests below refuse it.
    ++m_nSpawns;
    m_ptLastSpawn = pt;
    COrvGame* pGame = Game();
    if (pGame == nullptr || m_pArea == nullptr || GetRecord().GetLayout() == nullptr)
        return;
    const BYTE* pRecord = GetRecord().GetRecord();
    const BOOL bOnce = (CByteReader::U16At(pRecord + SPAWN_RECORD_FLAGS) & FLAG_ONCE) != 0;
    if (m_nEnabled == 0 || (m_bSpawned && bOnce) || !IsActiveHour() || m_pArea->IsPointVisible(m_pos))
        return;
    if (nLevelSum == 0) {
        POINT ptLast;
        BOOL bNear;
        nLevelSum = SumPartyLevels(&ptLast, &bNear);
    }
    const POINT spawnCell{m_pos.x / CGAMEAREA_CELL_WIDTH, m_pos.y / CGAMEAREA_CELL_HEIGHT};
    // The count is area data: the record has ten names.
    const WORD nNames = std::min<WORD>(CByteReader::U16At(pRecord + SPAWN_RECORD_NAME_COUNT), CGAMESPAWNING_NAMES);
    WORD nKind = nNames > 0 ? (WORD)(CrtRand() % nNames) : 0;
    // A level sum of 300 with a difficulty of 50 gives a limit of 150, which is held against the
    // creatures' summed experience.
    const uint64_t nLimit = (uint64_t)nLevelSum * CByteReader::U16At(pRecord + SPAWN_RECORD_DIFFICULTY) / 100;
    const LONG nMax = CByteReader::U16At(pRecord + SPAWN_RECORD_MAX_CREATURES);
    uint64_t nTotal = 0;
    std::vector<POINT> aFormation;
    LONG i = 0;
    for (; i < nMax; ++i) {
        CGameSprite* pSprite = MakeCreature(nKind);
        if (pSprite == nullptr) {
            SnReport(__LINE__, __FILE__, "FALSE");
            continue;
        }
        nTotal += pSprite->m_derivedStats.GetExperience();
        // The first creature of kind 0 is exempt from the limit, so a weak party still meets one.
        // The exemption also means the restart below can happen only once.
        if (!(i == 0 && nKind == 0) && nTotal > nLimit) {
            CSpawnCreature::Discard(pSprite);
            if (i != 0)
                break;
            // The first of another kind is too strong: start again with kind 0.
            nKind = 0;
            // The loop's increment brings this back to 0, so the next creature counts as the first
            // again.
            i = -1;
            continue;
        }
        // The formation is drawn once, with the first creature, and shared by the group. Its
        // facing is one of 16 steps turned into degrees: 4 becomes 90.
        if (i == 0) {
            const SHORT nFacing = CSpawnCreature::DirectionTo(m_pos, pt);
            CPartyGroup formation;
            aFormation = formation.GetFormationPoints((WORD)(CrtRand() % FORMATIONS + 1),
                                                      (WORD)((nFacing * 360 / 16) % 360), TRUE);
        }
        POINT cell = spawnCell;
        // The formation has at least six points; a slot past them stands on the spot.
        const size_t nSlot = (size_t)(i % FORMATION_SLOTS);
        if (nSlot < aFormation.size()) {
            cell.x += aFormation[nSlot].x / FORMATION_UNIT;
            cell.y += aFormation[nSlot].y / FORMATION_UNIT;
        }
        const POINT open =
            m_pArea->m_search.GetNearestOpenSquare(cell, m_pArea->m_terrainTable, pSprite->GetPersonalSpace(), -1);
        const POINT ptCreature = CSpawnCreature::CellCentre(open);
        // A creature must not appear in view of the party, so the group ends here. Stepping back
        // turns the index to -1 if this was the first one, and the point then does not count as
        // having spawned.
        if (m_pArea->IsPointVisible(ptCreature)) {
            CSpawnCreature::Discard(pSprite);
            --i;
            break;
        }
        CSpawnCreature::Place(pSprite, m_pArea, ptCreature, CSpawnCreature::DirectionTo(ptCreature, pt));
        // With the limit met exactly, one more creature worth any experience would exceed it.
        if (nTotal == nLimit)
            break;
    }
    if (i >= 0)
        m_bSpawned = 1;
}
