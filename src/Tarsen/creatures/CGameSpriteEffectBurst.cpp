// The burst controller. Rays start at the centre in the squashed space of the ring (rows
// stretched by 4/3) and are squashed back when they spawn their pieces; the occupancy grid
// keeps two rays from spawning in one cell on one tick.
#include "Tarsen/creatures/CGameSpriteEffectBurst.h"

#include <algorithm>
#include <cmath>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CSearchBitmap.h"
#include "Tarsen/creatures/CGameSpriteEffect.h"
#include "Tarsen/creatures/CGameSpriteEffectDirected.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

// The settings of one burst type. An nLingering of 0 turns off both the lingering piece at the
// centre and those along the rays, and an nRanges of 0 leaves the clock's palette alone.
struct CBurstType {
    const char* pszStartSound;
    const char* pszClock;
    int nRanges;        // colour ranges of the clock taken from the colour bytes
    BOOL bFromLastFrame;
    WORD nPiece;
    WORD nLingering;
    const char* pszFollowUp;
};
// Indexed by the burst type, so the upper limit checked in Create has to follow the number of
// rows.
const CBurstType s_aBurstTypes[6] = {
    {"EFF_M21", "SPFIREPI", 0, FALSE, 0, 0, ""},
    {"EFF_M18a", "SPBOOM", 2, FALSE, 1280, 1296, "EFF_M18c"},
    {"EFF_M18a", "SPBOOM", 2, FALSE, 1280, 1296, "EFF_M18c"},
    {"EFF_M34", "SPBOOM", 2, FALSE, 1536, 1552, ""},
    {"EFF_M31b", "SPBOOM", 1, TRUE, 1792, 1808, ""},
    {"EFF_M19", "SPBOOM", 1, TRUE, 2048, 2064, ""},
};
constexpr int BURST_MAX_OCTANT = 256;
constexpr LONG BURST_RING_X = 32;
constexpr LONG BURST_RING_Y = 24;

COrvGame* BurstGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

} // namespace

CGameSpriteEffectBurst::~CGameSpriteEffectBurst() = default;

BYTE CGameSpriteEffectBurst::GetStepCount(WORD nRadius, BYTE nSpeed)
{
    if (nSpeed == 0 || nRadius == 0)
        return 1;
    // The radius divided by the speed, rounded up and capped to fit a BYTE: radius 100 at speed 30
    // takes 4 steps. The test above keeps a speed of 0 out of the division.
    return (BYTE)std::min<int>((nRadius - 1) / nSpeed + 1, 255);
}

CGameSpriteEffectBurst* CGameSpriteEffectBurst::Create(BYTE nType, const BYTE* pColors, CGameArea* pArea,
                                                       const POINT& ptCentre, WORD nRadius, BYTE nSpeed,
                                                       BYTE nObstacleMode, LONG nExtraLifetime)
{
    if (nType > 5) {
        SN_ASSERT(FALSE, "FALSE");
        return nullptr;
    }
    COrvGame* pGame = BurstGame();
    if (pGame == nullptr || pArea == nullptr)
        return nullptr;
    const CBurstType& type = s_aBurstTypes[nType];
    CGameSpriteEffectBurst* pBurst = new CGameSpriteEffectBurst;
    // pColors must hold seven bytes when it is not null; without it the colours are zero.
    for (int i = 0; i < 7; ++i)
        pBurst->m_aColors[i] = pColors != nullptr ? pColors[i] : 0;
    pBurst->m_startSound.SetResRef(CResRef(type.pszStartSound));
    pBurst->m_startSound.SetChannel(CGAMESPRITEEFFECT_SOUND_CHANNEL, (intptr_t)pArea);
    pBurst->m_startSound.PlayAtPosition(ptCentre.x, ptCentre.y, 0, FALSE);
    CVidCell& clock = pBurst->m_clock;
    clock.m_cResCell.SetResRef(CResRef(type.pszClock), TRUE, FALSE);
    clock.m_cResBAH.SetResRef(CResRef(type.pszClock), TRUE, FALSE);
    // The clock's own colours: its first ranges take the colour bytes.
    if (CVidBitmap* pRanges = CGameAnimationType::GetColorRangeBitmap()) {
        for (int r = 0; r < type.nRanges; ++r)
            pBurst->m_clockPalette.SetRange((WORD)r, pBurst->m_aColors[r], *pRanges);
        if (type.nRanges > 0)
            clock.SetPalette(pBurst->m_clockPalette);
    }
    clock.SequenceSet(0);
    // The max keeps an empty sequence at frame 0 instead of -1.
    clock.FrameSet(type.bFromLastFrame ? (SHORT)std::max<int>(clock.GetSequenceLength(0, FALSE) - 1, 0) : 0);
    pBurst->m_sFollowUpSound = type.pszFollowUp;
    pBurst->m_nPieceAnimation = type.nPiece;
    pBurst->m_nLingeringAnimation = type.nLingering;
    pBurst->m_nSteps = GetStepCount(nRadius, nSpeed);
    pBurst->m_nObstacleMode = nObstacleMode;
    pBurst->m_nExtraLifetime = nExtraLifetime;
    // Grid cells are 16 units wide, with the centre in the middle cell. Radius 100 gives a half of
    // 7, so a grid of 15 by 15.
    const LONG nHalf = (std::max<LONG>(nRadius, 1) - 1) / 16 + 1;
    pBurst->m_nHalfX = pBurst->m_nHalfY = nHalf;
    pBurst->m_aGrid.assign((size_t)(2 * nHalf + 1) * (2 * nHalf + 1), 0);
    pBurst->BuildRays(nRadius, nSpeed);
    // The burst is fully built before the table learns of it, and a refused one is not in the area
    // yet, so delete is enough.
    if (pGame->GetObjectArray().Add(&pBurst->m_id, pBurst, -1) != CGameObjectArray::SUCCESS) {
        delete pBurst;
        return nullptr;
    }
    pBurst->AddToArea(pArea, ptCentre, 0, LIST_FRONT);
    // One lingering piece stands still at the centre. Positions are passed in 1/1024 pixel, and
    // its time is twice the steps plus the extra: 4 steps and 10 extra make 18.
    if (pBurst->m_nLingeringAnimation != 0)
        CGameSpriteEffectDirected::Create(pBurst->m_nLingeringAnimation, pBurst->m_aColors,
                                          CResRef(pBurst->m_sFollowUpSound), pArea,
                                          POINT{ptCentre.x << 10, ptCentre.y << 10}, 0, POINT{0, 0},
                                          (WORD)(2 * pBurst->m_nSteps + nExtraLifetime), 0, nObstacleMode);
    return pBurst;
}

// Takes the step pattern of two octants of the ring, walks the ring's points with them and sends a
// ray towards each point, mirrored into the four quadrants. Both patterns lie one after the other
// in m_aPattern, the second starting at m_aOctantLengths[0].
void CGameSpriteEffectBurst::BuildRays(WORD nRadius, BYTE nSpeed)
{
    const LONG R = std::max<LONG>(nRadius, 1);
    // A radius of 1 still draws one ring step in each octant.
    const int n = (int)((R - 1) / BURST_RING_X + 1);
    BYTE aOctant[BURST_MAX_OCTANT] = {};
    m_aPattern.clear();
    for (int nOctant = 0; nOctant < 2; ++nOctant) {
        const int nCount = std::min(CVidMode::GetEllipseSteps(n, n, aOctant, BURST_MAX_OCTANT - 1), BURST_MAX_OCTANT - 1);
        m_aOctantLengths[nOctant] = nCount + 1;
        // One entry is added after those returned, so an octant has at least one ray even with a
        // count of 0. The cap on nCount keeps this slot inside the array.
        aOctant[nCount] = 1;
        m_aPattern.insert(m_aPattern.end(), aOctant, aOctant + nCount + 1);
    }
    auto addRay = [&](LONG dx, LONG dy) {
        // Dividing by the length gives every direction about the same speed, in 1/1024 pixel per
        // tick: speed 10 towards (0, 100) becomes 10240. The length is at least 1 to keep the
        // division valid, and the products are 64-bit so they do not overflow.
        const LONG L = std::max<LONG>((LONG)std::lround(std::sqrt((double)dx * dx + (double)dy * dy)), 1);
        const LONG vx = (LONG)((int64_t)nSpeed * dx * 1024 / L), vy = (LONG)((int64_t)nSpeed * dy * 1024 / L);
        const LONG aSigns[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
        for (int q = 0; q < 4; ++q) {
            m_aRays.push_back(CRay{0, 0, vy * aSigns[q][1], vx * aSigns[q][0]});
            // A copy of a ray on an axis would repeat it.
            const BOOL bDuplicate = q > 0 && ((vx == 0 && aSigns[q][0] < 0) || (vy == 0 && aSigns[q][1] < 0) ||
                                              (q == 3 && (vx == 0 || vy == 0)));
            // Repeated rays stay in the list as stopped, so that rays and states share their
            // indexes. With vx 0, two of the four remain waiting, one up and one down.
            m_aRayStates.push_back(bDuplicate ? RAY_STOPPED : RAY_WAITING);
        }
    };
    LONG dx = 0, dy = R;
    for (int i = 0; i < m_aOctantLengths[0]; ++i) {
        addRay(dx, dy);
        dx += BURST_RING_X;
        // The first octant starts at (0, R) and moves one column per ray, dropping as many rows as
        // the pattern says: with R 100 and an entry of 1 the next point is (32, 76).
        dy -= BURST_RING_Y * m_aPattern[(size_t)i];
    }
    dx = R;
    dy = 0;
    for (int i = 0; i < m_aOctantLengths[1]; ++i) {
        addRay(dx, dy);
        dy += BURST_RING_Y;
        // The second octant starts at (R, 0) and swaps the roles, one row per ray: with R 100 and
        // an entry of 1 the next point is (68, 24).
        dx -= BURST_RING_X * m_aPattern[(size_t)(m_aOctantLengths[0] + i)];
    }
}

void CGameSpriteEffectBurst::AIUpdate()
{
    COrvGame* pGame = BurstGame();
    if (pGame == nullptr || m_pArea == nullptr)
        return;
    if (pGame->m_bTimeStop && pGame->m_nTimeStopObjectId != m_id)
        return;
    // The rays are done when one step is left, and from then on the burst only plays its clock to
    // the end. A start of 4 steps therefore moves the rays on three ticks, with E at 3, 2 and 1.
    if (m_nSteps <= 1) {
        if (m_clock.IsEndOfSequence(FALSE)) {
            RemoveFromArea();
            return;
        }
        m_clock.FrameAdvance();
        return;
    }
    --m_nSteps;
    const int E = m_nSteps;
    // Occupancy holds for one tick only, so a ray shut out now can find a free cell on the next.
    std::fill(m_aGrid.begin(), m_aGrid.end(), 0);
    // One chance in nOdds per ray and tick, rising as the steps run out: E 100 gives 1515, E 10
    // gives 16 and E 3 gives 15.
    const LONG nOdds = std::max<LONG>(((E * E * E / 1000) * 3 + 30) / 2, 1);
    BOOL bAllSpawned = TRUE;
    for (size_t i = 0; i < m_aRays.size(); ++i) {
        if (m_aRayStates[i] == RAY_STOPPED)
            continue;
        CRay& ray = m_aRays[i];
        // Offsets are in 1/1024 pixel and the vertical one is squashed by 3/4 on the way to the
        // map: an nOffsetY of 102400 is 100 in ring space and 75 pixels on screen.
        const POINT cellOld{(m_pos.x + (ray.nOffsetX >> 10)) / CSearchBitmap::CELL_WIDTH,
                            (m_pos.y + ((3 * ray.nOffsetY / 4) >> 10)) / CSearchBitmap::CELL_HEIGHT};
        ray.nOffsetX += ray.nVelocityX;
        ray.nOffsetY += ray.nVelocityY;
        const POINT pt{m_pos.x + (ray.nOffsetX >> 10), m_pos.y + ((3 * ray.nOffsetY / 4) >> 10)};
        const POINT cell{pt.x / CSearchBitmap::CELL_WIDTH, pt.y / CSearchBitmap::CELL_HEIGHT};
        BYTE nCode = 0;
        const BOOL bOff = pt.x < 0 || pt.y < 0 || cell.x >= CSearchBitmap::GRID_ACTUALX ||
                          cell.y >= CSearchBitmap::GRID_ACTUALY;
        if (bOff || m_pArea->m_search.GetCost(cell, CGAMESPRITEEFFECT_TERRAIN_TABLE, &nCode, FALSE) ==
                        CGAMESPRITEEFFECT_IMPASSABLE) {
            if (m_nObstacleMode == CGameSpriteEffectDirected::OBSTACLE_VANISH) {
                m_aRayStates[i] = RAY_STOPPED;
                continue;
            }
            // In the remaining modes the ray only sits out this tick. Its offset has already
            // advanced, so it can come out on the far side of the obstacle.
            if (m_nObstacleMode != CGameSpriteEffectDirected::OBSTACLE_BOUNCE)
                continue;
            // Only the velocity turns, not the offset, so the ray heads back on the next tick; a
            // piece spawned now already gets the turned velocity.
            if (cell.x != cellOld.x)
                ray.nVelocityX = -ray.nVelocityX;
            if (cell.y != cellOld.y)
                ray.nVelocityY = -ray.nVelocityY;
        }
        if (m_nLingeringAnimation != 0 && CrtRand() % nOdds == 0)
            CGameSpriteEffectDirected::Create(m_nLingeringAnimation, m_aColors, CResRef(m_sFollowUpSound), m_pArea,
                                              POINT{pt.x << 10, pt.y << 10}, 0, POINT{0, 0},
                                              (WORD)(2 * E + m_nExtraLifetime), 0, m_nObstacleMode);
        // The grid works on the offsets before the squash, so its cells are square in ring space.
        // With m_nHalfX 7, an offset of 40 pixels falls in column 9; the clamp keeps the index
        // inside the grid.
        const LONG gx = std::clamp<LONG>((ray.nOffsetX >> 10) / 16 + m_nHalfX, 0, 2 * m_nHalfX);
        const LONG gy = std::clamp<LONG>((ray.nOffsetY >> 10) / 16 + m_nHalfY, 0, 2 * m_nHalfY);
        BYTE& nInCell = m_aGrid[(size_t)(gy * (2 * m_nHalfX + 1) + gx)];
        const BOOL bFirst = nInCell == 0;
        // Stops at 255, since wrapping to 0 would make a full cell look free.
        nInCell = (BYTE)std::min(nInCell + 1, 255);
        // The rays all leave the centre together, so the first one into a cell spawns and the
        // others wait for a later tick. A ray spawns one moving piece, with its velocity squashed
        // like its position and E as its time; afterwards it still moves, fills cells and can
        // leave lingering pieces.
        if (bFirst && m_aRayStates[i] == RAY_WAITING) {
            CGameSpriteEffectDirected::Create(m_nPieceAnimation, m_aColors, CResRef(m_sFollowUpSound), m_pArea,
                                              POINT{pt.x << 10, pt.y << 10}, 0,
                                              POINT{ray.nVelocityX, 3 * ray.nVelocityY / 4}, (WORD)E, 0,
                                              m_nObstacleMode);
            m_aRayStates[i] = RAY_SPAWNED;
            ++m_nPiecesSpawned;
        }
        if (m_aRayStates[i] == RAY_WAITING)
            bAllSpawned = FALSE;
    }
    m_clock.FrameAdvance();
    // This stays last because the burst may be deleted by the call.
    if (bAllSpawned && m_clock.IsEndOfSequence(FALSE))
        RemoveFromArea();
}

void CGameSpriteEffectBurst::RemoveFromArea()
{
    CGameObject::RemoveFromArea();
    COrvGame* pGame = BurstGame();
    // With an id of -1 there is no table entry to drop and the object is deleted directly. If the
    // table refuses, the object stays alive, as the table may still point to it.
    if (pGame != nullptr && m_id != -1 &&
        pGame->GetObjectArray().DeleteWaiting(m_id, CGameObjectArray::THREAD_ASYNCH) != CGameObjectArray::SUCCESS) {
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
    delete this;
}
