// Rest encounters: the rest block of the area file says whether the party's rest may be
// broken here, how likely by day and by night, and which creatures come. They show up just
// out of the party's sight where the view reaches farthest.
#include "Tarsen/areas/CGameArea.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CSpawnCreature.h"
#include "Tarsen/areas/CTimerWorld.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/objects/CPartyGroup.h"
#include "platform/Random.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

namespace {

// The rest block's fields.
constexpr DWORD REST_TEXTS = 32;       // ten string references, one an entry
constexpr DWORD REST_CREATURES = 72;   // ten creature file names
constexpr DWORD REST_ENTRIES = 152;
constexpr DWORD REST_REMOVAL = 156;    // seconds
constexpr DWORD REST_MOVE_RANGE = 160; // two words
constexpr DWORD REST_BASE_COUNT = 164;
constexpr DWORD REST_ENABLED = 166;
constexpr DWORD REST_DAY_CHANCE = 168;
constexpr DWORD REST_NIGHT_CHANCE = 170;
constexpr WORD REST_MAX_ENTRIES = 10;
constexpr COLORREF REST_TEXT_COLOR = 364709;

// The day is a cycle of ticks and the night lies across its wrap: ticks 99000 to 107999 and then 0
// to 26999, together 36000 of 108000, a third of the day.
constexpr DWORD REST_DAY_TICKS = 108000;
constexpr DWORD REST_NIGHT_FROM = 99000;
constexpr DWORD REST_NIGHT_UNTIL = 27000;
constexpr DWORD REST_MAX_ADVANCE = 4500;
constexpr int REST_PLACEMENT_ATTEMPTS = 5;
constexpr int REST_FORMATIONS = 9;
constexpr int REST_FORMATION_SLOTS = 12;
constexpr LONG REST_FORMATION_UNIT = 1000;

// One direction tried from the leader's cell. The length starts at -1 so that a walk which is
// stopped on its first cell, with length 0, already beats the empty start value.
struct CRestWalk {
    LONG nLength = -1;
    POINT end{0, 0};
    POINT step{0, 0};
};

} // namespace

SHORT CGameArea::GetRestEncounterChance(BOOL bNight) const
{
    return (SHORT)CByteReader::U16At(m_restBlock + (bNight ? REST_NIGHT_CHANCE : REST_DAY_CHANCE));
}

void CGameArea::SetRestEncounterChance(SHORT nDay, SHORT nNight)
{
    // One four-byte writer covers both words, which works because the night chance lies directly
    // behind the day chance. The day must be written first.
    CByteWriter writer(m_restBlock + REST_DAY_CHANCE, 4);
    writer.WriteU16((WORD)nDay);
    writer.WriteU16((WORD)nNight);
}

// Rolls for an encounter and, if one comes, moves the clock on, picks a spot, makes the creatures
// and places them. It returns FALSE when the rest goes on undisturbed. The clock is moved before
// the leader is looked up, so a FALSE for want of a leader still leaves the time advanced.
BOOL CGameArea::RestInterruption()
{
    COrvGame* pGame = m_pGame;
    if (pGame == nullptr || CByteReader::U16At(m_restBlock + REST_ENABLED) == 0)
        return FALSE;
    const DWORD nTimeOfDay = pGame->m_worldTime.m_gameTime % REST_DAY_TICKS;
    const BOOL bNight = nTimeOfDay >= REST_NIGHT_FROM || nTimeOfDay < REST_NIGHT_UNTIL;
    const LONG nRoll = CrtRand() % 100;
    const LONG nChance = CByteReader::U16At(m_restBlock + (bNight ? REST_NIGHT_CHANCE : REST_DAY_CHANCE));
    // The roll is 0 to 99 and a roll equal to the chance counts as a hit: a chance of 25 lets 26
    // rolls through. A chance of 0 still hits on a roll of 0; the enabled word is what switches
    // encounters off.
    if (nChance < nRoll)
        return FALSE;
    // The count is area data: the block has ten slots.
    const WORD nEntries = std::min(CByteReader::U16At(m_restBlock + REST_ENTRIES), REST_MAX_ENTRIES);
    const WORD nBaseCount = CByteReader::U16At(m_restBlock + REST_BASE_COUNT);
    // No entries must end the call here, because the entry is later picked with a remainder by
    // nEntries. A base count of 0 must too, since the count below is raised to at least one
    // creature.
    if (nEntries == 0 || nBaseCount == 0)
        return FALSE;
    const DWORD nAdvance = (DWORD)CrtRand() % REST_MAX_ADVANCE;
    pGame->m_worldTime.AdvanceTime(nAdvance);
    pGame->ShowFeedback(7, (LONG)nAdvance, 0);

    const LONG nLeaderId = pGame->GetActiveLeader();
    CGameObject* pLeader = nullptr;
    if (nLeaderId == -1 || pGame->GetObjectArray().GetShareWaiting(nLeaderId, CGameObjectArray::THREAD_ASYNCH,
                                                                     &pLeader) != CGameObjectArray::SUCCESS)
        return FALSE;
    // Position and name are copied while the share is held, so it can be given back at once and
    // the long work below runs without holding the leader.
    const POINT ptLeader = pLeader->m_pos;
    CGameSprite* pLeaderSprite = dynamic_cast<CGameSprite*>(pLeader);
    const DWORD nLeaderName = pLeaderSprite != nullptr ? pLeaderSprite->GetNameRef() : (DWORD)-1;
    pGame->GetObjectArray().FreeShare(nLeaderId, CGameObjectArray::THREAD_ASYNCH, -1);

    // The direction in which the view reaches farthest over walkable ground.
    const LONG nRadius = m_visibility.m_nHorizontalRadius;
    const SIZE grid = m_search.GetGridSize();
    const POINT leaderCell{ptLeader.x / CGAMEAREA_CELL_WIDTH, ptLeader.y / CGAMEAREA_CELL_HEIGHT};
    CRestWalk best;
    for (int k = 0; k < 9; ++k) {
        if (k == 4)
            continue;
        CRestWalk walk;
        // k counts through a three by three block: 0 gives (-1, -1), 5 gives (1, 0), and 4 would
        // give (0, 0), a walk on the spot, which is why it is skipped.
        walk.step = {k % 3 - 1, k / 3 - 1};
        walk.end = leaderCell;
        walk.nLength = 0;
        for (LONG i = 0; i < nRadius; ++i) {
            const POINT next{walk.end.x + walk.step.x, walk.end.y + walk.step.y};
            if (next.x < 0 || next.y < 0 || next.x >= grid.cx || next.y >= grid.cy) {
                // Running into the map's edge costs one cell, so with equal reach a direction that
                // ends inside the map wins. The end stays on the last cell within the grid.
                walk.nLength -= 1;
                break;
            }
            // The end moves before the cell is tested, so it comes to lie on the cell that stopped
            // the walk. With four open, visible cells and a fifth out of sight, the length is 4
            // and the end is the fifth. That cell may be impassable, so an open square is searched
            // for when placing.
            walk.end = next;
            const POINT ptWorld{next.x * CGAMEAREA_CELL_WIDTH, next.y * CGAMEAREA_CELL_HEIGHT};
            if (m_search.GetCost(next, m_terrainTable, nullptr, FALSE) == CSEARCHBITMAP_IMPASSABLE ||
                !IsPointVisible(ptWorld))
                break;
            ++walk.nLength;
        }
        // A tie replaces the earlier direction one time in seven, so equal directions are not
        // equally likely.
        if (walk.nLength > best.nLength || (walk.nLength == best.nLength && CrtRand() % 7 == 0))
            best = walk;
    }

    // One time in ten (0) the creatures are strung out along the walk; otherwise they stand in a
    // formation around its end.
    const LONG nPick = CrtRand() % 10;
    const WORD nEntry = (WORD)(CrtRand() % nEntries);
    // Varies the base count by -2 to +2. A base of 1 gives -1 to 3, which the next line lifts to 1
    // to 3. The nightmare creature is added after that floor, so there the least is 2.
    LONG nCount = (LONG)nBaseCount + CrtRand() % 5 - 2;
    nCount = std::max<LONG>(nCount, 1);
    if (pGame->m_nNightmareMode)
        ++nCount;

    // One entry serves the whole group. Names are eight bytes each, so entry 3 is read at 72 + 24
    // = 96.
    const CResRef creatureFile(m_restBlock + REST_CREATURES + nEntry * 8);
    const DWORD nNow = pGame->m_worldTime.m_gameTime;
    // Worked out in 64 bits because the seconds come from area data, then capped at the largest
    // value a LONG holds, so a huge duration cannot wrap into a past or negative tick.
    const LONG nRemovalTick =
        (LONG)std::min<uint64_t>((uint64_t)nNow + (uint64_t)CByteReader::U32At(m_restBlock + REST_REMOVAL) *
                                                      CTimerWorld::TIMESCALE_MSEC_PER_SEC,
                                 0x7FFFFFFF);
    POINT spawnCell = best.end;
    std::vector<POINT> aFormation;
    for (LONG n = 0; n < nCount; ++n) {
        CGameSprite* pSprite =
            CSpawnCreature::Make(creatureFile, 1, nRemovalTick, CByteReader::U16At(m_restBlock + REST_MOVE_RANGE),
                                 CByteReader::U16At(m_restBlock + REST_MOVE_RANGE + 2), 0xFFFFFF, ptLeader, 0);
        if (pSprite == nullptr)
            continue;
        BOOL bPlaced = FALSE;
        for (int nAttempt = 0; nAttempt < REST_PLACEMENT_ATTEMPTS && !bPlaced; ++nAttempt) {
            POINT cell = spawnCell;
            if (nPick != 0) {
                // The formation is drawn once, for the first creature that needs it, and shared by
                // the rest so that they stand in one pattern. Its heading turns sixteenths of a
                // circle into degrees: facing 4 gives 90.
                if (aFormation.empty()) {
                    const SHORT nFacing = CSpawnCreature::DirectionTo(CSpawnCreature::CellCentre(spawnCell), ptLeader);
                    CPartyGroup formation;
                    aFormation = formation.GetFormationPoints((WORD)(CrtRand() % REST_FORMATIONS + 1),
                                                              (WORD)(nFacing * 360 / 16), TRUE);
                }
                // The formation has at least six points; a slot past them stands on the spot.
                const size_t nSlot = (size_t)(n % REST_FORMATION_SLOTS);
                if (nSlot < aFormation.size()) {
                    // Formation points are in thousandths of a cell and the division drops the
                    // fraction towards zero: 2500 moves two cells, -2500 moves two back. Slots
                    // repeat after twelve, so creature 12 gets slot 0 again.
                    cell.x += aFormation[nSlot].x / REST_FORMATION_UNIT;
                    cell.y += aFormation[nSlot].y / REST_FORMATION_UNIT;
                }
            }
            const POINT open = m_search.GetNearestOpenSquare(cell, m_terrainTable, pSprite->GetPersonalSpace(), -1);
            const POINT pt = CSpawnCreature::CellCentre(open);
            // The sign is tested before dividing, since a small negative coordinate would be cut
            // to cell 0 and pass as inside the map.
            if (pt.x >= 0 && pt.y >= 0 && pt.x / CVISIBILITY_CELL < m_visibility.m_nWidth &&
                pt.y / CVISIBILITY_CELL < m_visibility.m_nHeight) {
                CSpawnCreature::Place(pSprite, this, pt, CSpawnCreature::DirectionTo(pt, ptLeader));
                bPlaced = TRUE;
            }
        }
        if (!bPlaced)
            CSpawnCreature::Discard(pSprite);
        // The step points away from the leader, so subtracting it brings the next creature one
        // cell nearer. This happens about half the time; otherwise the next one starts from the
        // same cell.
        if (nPick == 0 && CrtRand() % 2 == 0)
            spawnCell = {spawnCell.x - best.step.x, spawnCell.y - best.step.y};
    }
    // The entry's text goes to the message log, from the leader.
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cTarsenMessage.DisplayTextRef(nLeaderName,
                                                         CByteReader::U32At(m_restBlock + REST_TEXTS + 4 * nEntry), 0,
                                                         REST_TEXT_COLOR, -1, nLeaderId, nLeaderId);
    return TRUE;
}
