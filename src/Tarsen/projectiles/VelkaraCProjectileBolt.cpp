// The range bolt: one step of its own each tick with the velocity of the last
// flight step, then the base's flight step. Only impassable cells stop it; the
// aim point is taken without stretching rows, as the casting code gives it.
#include "Tarsen/projectiles/VelkaraCProjectileBolt.h"

#include <new>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameObjectArray.h"

namespace {

// The arrival window's half sizes keep the 4/3 ratio of columns to rows: 24 rows count as much as
// 32 columns.
constexpr LONG BOLT_ARRIVAL_X = 32;
constexpr LONG BOLT_ARRIVAL_Y = 24;

struct BoltRow {
    WORD nType;
    const char* pszTravel;
    SHORT nSpeed;
    BYTE nSourceHeight;
    BYTE nFollowTerrain;
    BYTE nMirrorUpper;
    const char* pszSound;
    LONG nRange;
};

// clang-format off
const BoltRow BOLT_ROWS[] = {
    {40,  "LightnT", 20, 1, 1, 1, "TRA_09", 400},
    {302, "SWaveX",  10, 0, 0, 0, "TRA_56", 400},
    {313, "LoDisrT", 20, 1, 1, 1, "TRA_59", 600},
    {378, "HDABreT", 20, 1, 1, 1, "TRA_59", 600},
    {312, "LightnT", 20, 1, 1, 1, "TRA_09", 300}, // the fan's
};
// clang-format on

VelkaraCProjectileBolt* BoltFromRow(const BoltRow& row)
{
    // A failed allocation gives null instead of throwing, so each caller of the two factories has
    // to check the result.
    auto* pBolt = new (std::nothrow) VelkaraCProjectileBolt(CResRef(row.pszTravel));
    if (pBolt == nullptr)
        return nullptr;
    pBolt->m_nSpeed = row.nSpeed;
    pBolt->itsNumDirections = 16;
    pBolt->itsRenderFlags.SetBlend(1);
    pBolt->m_bUseSourceHeight = row.nSourceHeight;
    pBolt->itsFollowTerrainFlag = row.nFollowTerrain;
    pBolt->itsMirrorUpperFlag = row.nMirrorUpper;
    pBolt->m_travelSound = CResRef(row.pszSound);
    pBolt->itsRange = row.nRange;
    pBolt->itsSelector.itsRadius = VELKARACPROJECTILEBOLT_RADIUS;
    return pBolt;
}

} // namespace

VelkaraCProjectileBolt::VelkaraCProjectileBolt(const CResRef& travel) : VelkaraCProjectileBAM(travel)
{
    // The selector points back at the bolt that contains it, so the two share one lifetime.
    itsSelector.itsOwner = this;
    itsSelector.itsScanPeriod = 2;
    itsSelector.itsScansPerHit = 33;
    // The bolt leaves the caster's hand inside its own radius: the caster is
    // never struck.
    itsSelector.itsSkipSourceFlag = 1;
}

VelkaraCProjectileBolt* VelkaraCProjectileBolt::CreateForType(WORD nProjectileType)
{
    // The fan's row is skipped although it stands in the table: asking for type 312 gives null,
    // and that row is reached only through CreateForFan.
    for (const BoltRow& row : BOLT_ROWS)
        if (row.nType == nProjectileType && row.nType != 312)
            return BoltFromRow(row);
    return nullptr;
}

VelkaraCProjectileBolt* VelkaraCProjectileBolt::CreateForFan()
{
    // Takes the last row by position, not by type, so the fan's row must stay at the end; a row
    // added after it would become the fan's bolt.
    return BoltFromRow(BOLT_ROWS[sizeof(BOLT_ROWS) / sizeof(BOLT_ROWS[0]) - 1]);
}

void VelkaraCProjectileBolt::Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight,
                                  LONG nReserved)
{
    POINT ptSource{0, 0};
    // Without a source there is no line to aim along. The bolt deletes itself before it enters the
    // table, so the caller must not touch it after Fire.
    if (!ReadSource(nSourceId, ptSource)) {
        delete this;
        return;
    }
    // The given point sets only the direction, and the range sets the length. From (100, 100)
    // toward (200, 100) with a range of 400 the bolt aims at (500, 100), so a near click does not
    // shorten the flight.
    const POINT ptAim = MovePointAlongVector(ptSource, x - ptSource.x, y - ptSource.y, itsRange);
    VelkaraCProjectileBAM::Fire(pArea, nSourceId, nTargetId, ptAim.x, ptAim.y, nHeight, nReserved);
}

void VelkaraCProjectileBolt::AIUpdate()
{
    CGameArea* pArea = m_pArea != nullptr ? m_pArea : m_pProjectileArea;
    if (itsSelector.itsDoneFlag == 1 || pArea == nullptr) {
        RemoveSelf();
        return;
    }
    // The cell is read before the step, so that the wall test can tell whether the step entered
    // another one.
    const POINT ptOldCell = WallCellOf(m_pos.x, m_pos.y);
    if (!StepFixed(*pArea)) {
        RemoveSelf();
        return;
    }
    const POINT ptCell = WallCellOf(m_pos.x, m_pos.y);
    // Only a change of cell is tested: going from x 31 to 33 moves from column 1 to 2 and tests
    // it, while a bolt launched inside a wall cell is not stopped by that cell.
    if ((ptCell.x != ptOldCell.x || ptCell.y != ptOldCell.y) &&
        IsWallCell(pArea, ptCell.x, ptCell.y, FALSE)) {
        RemoveSelf();
        return;
    }
    // Runs after the edge and wall tests, so a bolt removed by this step strikes nobody on its
    // last tick.
    itsSelector.Update();
    m_sound.SetPosition(m_pos.x, m_pos.y, m_posZ);
    // The bounds are strict: a point 31 columns and 23 rows away counts as reached, one exactly 32
    // columns away does not.
    if (m_pos.x - BOLT_ARRIVAL_X < m_ptTarget.x && m_ptTarget.x < m_pos.x + BOLT_ARRIVAL_X &&
        m_pos.y - BOLT_ARRIVAL_Y < m_ptTarget.y && m_ptTarget.y < m_pos.y + BOLT_ARRIVAL_Y) {
        CProjectile::OnArrival();
        return;
    }
    // Last, because the base's step can itself end the flight; nothing here uses the bolt
    // afterwards.
    VelkaraCProjectileBAM::AIUpdate();
}
