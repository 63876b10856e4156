// The cone spray: the geometry in double precision truncated toward zero, the waves by tick,
// and one delivery on arrival from the launch point (never from the caster, who may have
// moved since). The carrier outlives its arrival until its last wave has gone.
#include "Tarsen/projectiles/VelkaraCProjectileSpray.h"

#include <algorithm>
#include <cmath>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/VelkaraCProjectileSprayMissile.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace {

constexpr const char* SPRAY_UNSEEN_TRAVEL = "MMissiT";

// Speed factors of the carrier's default 20, in halves.
enum SpraySpeed : BYTE { SPRAY_SPEED_1 = 2, SPRAY_SPEED_3_2 = 3, SPRAY_SPEED_2 = 4, SPRAY_SPEED_3 = 6 };

// One spray type's settings, copied into a new carrier by CreateForType. Lengths are in area
// units, and the wave ticks are counted from the carrier's first update.
struct SprayRow {
    WORD nType;
    const char* pszMissile;
    LONG nWidth, nLength, nSpacing;
    BYTE bRandomFrame;
    LONG nDirections;
    // Twice the speed factor, so that one and a half times can be written as the whole number 3.
    BYTE nSpeedHalves;
    // Waves leave on tick 1 and each period after it, up to the last tick: 15 and 5 give ticks 1,
    // 6 and 11; 8 and 4 give 1 and 5.
    LONG nLastWave, nPeriod;
    // A missile's speed in percent of the carrier's: the fixed part plus a random part from 0 to
    // one less than the second number. 35 and 45 give 35 to 79, while 75 and 0 give 75 each time.
    LONG nSpeedPercent, nSpeedRandomPercent;
    const char* pszTravelSound;
};

// clang-format off
const SprayRow SPRAY_ROWS[] = {
    {22,  "BHandsT", 200, 80,  50,   1, 16, SPRAY_SPEED_1,   15, 5, 35, 45, "TRA_15"},
    {25,  "CoColdT", 200, 350, 50,   1, 1,  SPRAY_SPEED_3,   8,  4, 35, 45, "TRA_08"},
    {97,  "CSprayT", 200, 200, 30,   1, 1,  SPRAY_SPEED_1,   15, 5, 35, 45, "TRA_16"},
    {272, "PSprayT", 175, 400, 30,   1, 1,  SPRAY_SPEED_1,   15, 5, 35, 45, "TRA_21"},
    {296, "CoColdT", 200, 120, 50,   1, 1,  SPRAY_SPEED_2,   8,  4, 35, 45, "TRA_08"},
    {303, "TSprayT", 600, 300, 35,   1, 16, SPRAY_SPEED_3,   8,  4, 35, 45, nullptr},
    {315, "ShoutT",  100, 300, 1000, 0, 16, SPRAY_SPEED_3_2, 12, 2, 75, 0,  "TRA_08"},
    {319, "GShoutT", 100, 300, 1000, 0, 16, SPRAY_SPEED_3_2, 12, 2, 75, 0,  "TRA_08"},
    {343, "WOWispT", 200, 200, 30,   1, 1,  SPRAY_SPEED_1,   15, 5, 35, 45, nullptr},
    {368, "FFingeT", 200, 80,  50,   1, 16, SPRAY_SPEED_1,   15, 5, 35, 45, "TRA_15"},
    {374, "ShoutT",  120, 300, 1000, 0, 16, SPRAY_SPEED_3_2, 12, 2, 75, 0,  "TRA_08"},
    {379, "HDFBreT", 300, 300, 50,   1, 1,  SPRAY_SPEED_3,   8,  4, 35, 45, "TRA_08"},
    {382, "GShoutT", 120, 300, 1000, 0, 16, SPRAY_SPEED_3_2, 12, 2, 75, 0,  "TRA_08"},
    {386, "HDFBreT", 150, 150, 50,   1, 1,  SPRAY_SPEED_3,   8,  4, 35, 45, "TRA_08"},
};
// clang-format on

const SprayRow* FindSprayRow(WORD nType)
{
    for (const SprayRow& row : SPRAY_ROWS)
        if (row.nType == nType)
            return &row;
    return nullptr;
}

COrvGame* SprayGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

POINT SprayAt(double x, double y)
{
    return POINT{(LONG)x, (LONG)y};
}

} // namespace

VelkaraCProjectileSpray::VelkaraCProjectileSpray(const CResRef& travel, const CResRef& missile)
    : itsMissileResRef(missile)
{
    itsMirrorUpperFlag = 0;
    itsMirrorFlag = 1;
    m_bUseSourceHeight = 1;
    if (travel.IsEmpty()) {
        // Without a travel cell the carrier still gets one, but hidden, so that its cell pointer
        // is set either way.
        itsVidCell = std::make_unique<CVidCell>(CResRef(SPRAY_UNSEEN_TRAVEL), FALSE);
        itsVisibleFlag = 0;
    } else {
        itsVidCell = std::make_unique<CVidCell>(travel, FALSE);
    }
}

BOOL VelkaraCProjectileSpray::IsSprayType(WORD nProjectileType)
{
    return FindSprayRow(nProjectileType) != nullptr;
}

VelkaraCProjectileSpray* VelkaraCProjectileSpray::CreateForType(WORD nProjectileType)
{
    const SprayRow* pRow = FindSprayRow(nProjectileType);
    if (pRow == nullptr)
        return nullptr;
    // The travel name is left empty, so a carrier made here is unseen; what shows is the missiles
    // of its waves.
    auto* pSpray = new (std::nothrow) VelkaraCProjectileSpray(CResRef(), CResRef(pRow->pszMissile));
    if (pSpray == nullptr)
        return nullptr;
    pSpray->itsSprayWidth = pRow->nWidth;
    pSpray->itsSprayLength = pRow->nLength;
    pSpray->itsMissileSpacing = pRow->nSpacing;
    pSpray->itsRandomStartFrameFlag = pRow->bRandomFrame;
    pSpray->itsMissileDirections = pRow->nDirections;
    // Multiplied before it is halved: 20 * 3 / 2 is 30, whereas 3 / 2 taken first would round to 1
    // and leave 20.
    pSpray->m_nSpeed = (SHORT)(VELKARACPROJECTILEBAM_SPEED * pRow->nSpeedHalves / 2);
    pSpray->itsLastWaveTick = pRow->nLastWave;
    pSpray->itsWavePeriod = pRow->nPeriod;
    pSpray->itsMissileSpeedPercent = pRow->nSpeedPercent;
    pSpray->itsMissileSpeedRandomPercent = pRow->nSpeedRandomPercent;
    pSpray->m_travelSound = CResRef(pRow->pszTravelSound != nullptr ? pRow->pszTravelSound : "");
    pSpray->itsRenderFlags.SetBlend(1);
    return pSpray;
}

// Lays out the cone as a four-cornered shape, narrow at the launch point and wide at the far end,
// together with the points the missiles aim at. The target gives only the direction; the reach
// comes from itsSprayLength. A width of 200 with a spacing of 50 gives 2 side missiles, and a
// spacing of 1000 gives none.
void VelkaraCProjectileSpray::ComputeCone(const POINT& ptLaunch, LONG x, LONG y, WORD nFacing)
{
    // Kept for DeliverEffects, whose sight lines start here.
    itsLaunchPoint = ptLaunch;
    // A spacing from data of 0 or less would divide by 0: it counts as no side missiles.
    itsNumSideMissiles = itsMissileSpacing > 0 ? (itsSprayWidth / itsMissileSpacing) / 2 : 0;
    double dx = (double)x - ptLaunch.x, dy = (double)y - ptLaunch.y;
    if (dx == 0 && dy == 0) {
        // Aimed at its own feet: the cone opens along the caster's facing.
        const POINT ptStep = GetDirectionOffset(nFacing & 0x0F);
        dx = ptStep.x;
        dy = ptStep.y;
    }
    // The fallback above keeps this from being 0 when the aim is the launch point itself; the
    // divisions below rely on that.
    const double d = std::sqrt(dx * dx + dy * dy);
    const double ux = dx / d, uy = dy / d;
    const double vx = -dy / d, vy = dx / d; // one normal
    const double wx = dy / d, wy = -dx / d; // the other
    const double r = itsNearHalfWidth;
    const double L = itsSprayLength;
    // The width is halved as a whole number, so 175 adds 87.
    const double fFarHalf = r + (double)(itsSprayWidth / 2);
    const double lx = ptLaunch.x, ly = ptLaunch.y;
    const POINT A = SprayAt(lx + r * vx, ly + r * vy);
    const POINT B = SprayAt(lx + r * wx, ly + r * wy);
    // The far edge lies the near half width beyond the far point. Launched from (0, 0) towards
    // (100, 0) with width 200, length 80 and a near half width of 10, the corners are (0, 10), (0,
    // -10), (90, -110) and (90, 110), and the far point is (80, 0).
    const double p3x = lx + (r + L) * ux, p3y = ly + (r + L) * uy;
    itsFarPoint = SprayAt(lx + L * ux, ly + L * uy);
    const POINT C = SprayAt(p3x + fFarHalf * wx, p3y + fFarHalf * wy);
    const POINT D = SprayAt(p3x + fFarHalf * vx, p3y + fFarHalf * vy);
    // Stored in order round the outline; with C and D swapped the sides would cross and the
    // polygon would cover other ground.
    itsCorners[0] = A;
    itsCorners[1] = B;
    itsCorners[2] = C;
    itsCorners[3] = D;
    // Emptied first, so that computing the cone again replaces the aim points instead of adding to
    // them.
    itsAimPoints.clear();
    const double fx = itsFarPoint.x, fy = itsFarPoint.y;
    for (LONG i = -itsNumSideMissiles; i < itsNumSideMissiles; ++i) {
        // The distance from the centre is the same for i and -i; the sign only chooses which
        // normal it is measured along.
        const double s = (double)std::labs(i) * itsMissileSpacing;
        if (i < 0)
            itsAimPoints.push_back(SprayAt(fx + s * vx, fy + s * vy));
        else if (i == 0)
            itsAimPoints.push_back(itsFarPoint);
        else
            itsAimPoints.push_back(SprayAt(fx + s * wx, fy + s * wy));
    }
    // With no side missiles the loop above does not run, and this point alone gives the wave its
    // one central missile.
    itsAimPoints.push_back(itsFarPoint);
}

void VelkaraCProjectileSpray::Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight,
                                   LONG nReserved)
{
    // Height and reserved value are kept because EmitWave passes them on to each missile's launch.
    itsHeight = nHeight;
    itsReserved = (SHORT)nReserved;
    m_sourceId = nSourceId;
    m_pProjectileArea = pArea;
    COrvGame* pGame = SprayGame();
    CGameObject* pSource = nullptr;
    if (pGame == nullptr || pGame->GetObjectArray().GetShareWaiting(nSourceId, CGameObjectArray::THREAD_ASYNCH,
                                                                    &pSource) != CGameObjectArray::SUCCESS) {
        // Without its caster the spray has no launch point, so it deletes itself; the caller must
        // not use the pointer after Fire.
        delete this;
        return;
    }
    // Position and facing are copied while the share is held, since pSource may not be used once
    // it is released. The facing matters only when the aim is the launch point.
    POINT ptLaunch = pSource->m_pos;
    const WORD nFacing = pSource->GetObjectType() == TYPE_SPRITE
                             ? (WORD)static_cast<CGameSprite*>(pSource)->m_nDirection
                             : 0;
    pGame->GetObjectArray().FreeShare(nSourceId, CGameObjectArray::THREAD_ASYNCH, -1);
    GetLaunchPoint(nSourceId, ptLaunch, TRUE);
    ComputeCone(ptLaunch, x, y, nFacing);
    // Comes last, because the base may delete the object, and the cone has to be ready before the
    // carrier starts to fly.
    VelkaraCProjectileBAM::Fire(pArea, nSourceId, nTargetId, x, y, nHeight, nReserved);
}

void VelkaraCProjectileSpray::AIUpdate()
{
    ++itsTicks;
    // The last wave tick itself still runs; removal waits until it has passed, so arriving early
    // does not cut off the remaining waves.
    if (itsTicks > itsLastWaveTick) {
        if (itsDoneFlag != 0)
            RemoveSelf();
        return;
    }
    if (itsWavePeriod > 0 && itsTicks % itsWavePeriod == 1)
        EmitWave();
    // Once arrived, the carrier no longer flies but keeps sending waves from the code above.
    if (itsDoneFlag == 0)
        VelkaraCProjectileBAM::AIUpdate();
}

// Launches one missile for each aim point. The missiles are given none of the carried effects, so
// a creature is not affected once a wave: DeliverEffects hands those over in its one pass.
void VelkaraCProjectileSpray::EmitWave()
{
    if (itsMissileResRef.IsEmpty() || itsAimPoints.empty() || m_pProjectileArea == nullptr)
        return;
    for (const POINT& ptAim : itsAimPoints) {
        auto* pMissile = new (std::nothrow) VelkaraCProjectileSprayMissile(itsMissileResRef);
        if (pMissile == nullptr)
            return;
        pMissile->itsRenderFlags = itsRenderFlags;
        pMissile->m_bUseSourceHeight = 1;
        pMissile->m_projectileType = m_projectileType;
        if (itsRandomStartFrameFlag != 0) {
            // A sequence without frames starts at 0, which also keeps the remainder from dividing
            // by 0.
            const int nFrames = pMissile->itsVidCell->GetSequenceLength(0, FALSE);
            pMissile->itsVidCell->FrameSet((SHORT)(nFrames > 0 ? CrtRand() % nFrames : 0));
        }
        pMissile->itsMirrorUpperFlag = itsMirrorUpperFlag;
        pMissile->itsNumDirections = (WORD)itsMissileDirections;
        const LONG nRandom = itsMissileSpeedRandomPercent > 0 ? CrtRand() % itsMissileSpeedRandomPercent : 0;
        // Multiplied before dividing by 100, so the percentage is not lost: a draw of 15 with 35
        // fixed makes 50 percent, and a flight speed of 20 gives 10.
        pMissile->m_nSpeed = (SHORT)((nRandom + itsMissileSpeedPercent) * FlightSpeed() / 100);
        // Fired at a point, with -1 for no target. All settings are made before this call, and the
        // pointer is not used after it.
        pMissile->Fire(m_pProjectileArea, m_sourceId, -1, ptAim.x, ptAim.y, itsHeight, itsReserved);
    }
}

void VelkaraCProjectileSpray::OnArrival()
{
    // Takes the place of the base's arrival, which is not called, so that the carrier can stay for
    // its remaining waves.
    ArriveInPlace();
}

void VelkaraCProjectileSpray::DeliverEffects()
{
    // Set before the early exit below, so that AIUpdate can remove the carrier even when nothing
    // could be delivered.
    itsDoneFlag = 1;
    CGameArea* pArea = m_pProjectileArea != nullptr ? m_pProjectileArea : m_pArea;
    COrvGame* pGame = SprayGame();
    if (pArea == nullptr || pGame == nullptr)
        return;
    RECT rBounds{itsCorners[0].x, itsCorners[0].y, itsCorners[0].x, itsCorners[0].y};
    for (const POINT& pt : itsCorners) {
        rBounds.left = std::min(rBounds.left, pt.x);
        rBounds.top = std::min(rBounds.top, pt.y);
        rBounds.right = std::max(rBounds.right, pt.x);
        rBounds.bottom = std::max(rBounds.bottom, pt.y);
    }
    std::vector<LONG> aIds;
    // The bounds go in with the exact corners: the rectangle alone would also cover ground beside
    // the narrow end of the cone.
    pArea->GetObjectsInPolygon(rBounds, itsCorners, 4, pArea->m_terrainTable, aIds, TRUE);
    CGameObjectArray& objects = pGame->GetObjectArray();
    int nCreatures = 0, nOthers = 0;
    for (LONG nId : aIds) {
        if (nId == m_sourceId)
            continue;
        CGameObject* pObject = nullptr;
        if (objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
            continue;
        // Type and position are read under the share, which is released before the sight test;
        // only these copies are used from there on.
        const BOOL bScripted = (pObject->GetObjectType() & TYPE_AIBASE) != 0;
        const BOOL bCreature = pObject->GetObjectType() == TYPE_SPRITE;
        const POINT ptObject = pObject->m_pos;
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        // Scripted objects that are no creatures also take the effects, provided the launch point
        // can see them.
        if (!bScripted || !pArea->CheckLineOfSight(itsLaunchPoint, ptObject, m_terrainTable, FALSE))
            continue;
        ++(bCreature ? nCreatures : nOthers);
        // Each object gets its own copy of each effect. The originals stay owned by m_aEffects, so
        // queueing them directly would leave two owners for one effect.
        for (const auto& pEffect : m_aEffects)
            g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageAddEffect(pEffect->Copy(), nId, m_sourceId),
                                                               FALSE);
    }
    // One line a cone, so that a run's log shows whom a spray reached; the type by its number
    // in the factory's table (the stored type is one less).
    LogPrintf("Cone spray %d from (%d, %d): %d creatures and %d other objects in the cone and in sight\n",
              (int)m_projectileType + 1, (int)itsLaunchPoint.x, (int)itsLaunchPoint.y, nCreatures, nOthers);
}
