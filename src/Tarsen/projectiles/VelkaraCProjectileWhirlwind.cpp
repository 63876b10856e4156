// The whirlwind's wandering. Its generator is the program's linear congruential
// one with a state of its own: each new wander point restarts it from the last
// direction draw, as every whirlwind runs the same directions from seed 0, and
// the thread's own generator is never reseeded (which would repeat the combat
// rolls of everything else on the update thread).
#include "Tarsen/projectiles/VelkaraCProjectileWhirlwind.h"

#include <cstdlib>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "platform/Log.h"

namespace {

// Steers a projectile from one target point to the next until its time or its hits run out.
// AIUpdate counts down, steps, turns back at walls, lets the selector strike and then runs the
// base's update. A new wander point is chosen on arrival, near the target or when the wander
// countdown ends. Ending takes two stages: the closing sound starts and the sprite is hidden, then
// later ticks wait for that sound to stop before removal.
constexpr LONG WHIRL_NEAR_X = 32;
constexpr LONG WHIRL_NEAR_Y = 24;
constexpr SHORT WHIRL_SPEED = 5;

// clang-format off
constexpr POINT WHIRL_WANDER_OFFSETS[16] = {
    {0, 27},  {-10, 18}, {-19, 14}, {-25, 8}, {-20, 0}, {-25, -8}, {-19, -14}, {-10, -18},
    {0, -27}, {10, -18}, {19, -14}, {25, -8}, {20, 0},  {25, 8},   {19, 14},   {10, 18},
};
// clang-format on

} // namespace

VelkaraCProjectileWhirlwind::VelkaraCProjectileWhirlwind() : VelkaraCProjectileBAM(CResRef("WhirlwX"))
{
    itsNumDirections = 1;
    m_nSpeed = WHIRL_SPEED;
    itsRenderFlags.SetBlend(1);
    m_bUseSourceHeight = 0;
    itsFollowTerrainFlag = 0;
    m_travelSound = CResRef("EFF_P105");
    m_bTravelLoop = TRUE;
    itsSelector.itsOwner = this;
    itsSelector.itsScanPeriod = 3;
    // A creature that stays in range is struck again after 33 scans of 3 ticks each, which is 99
    // ticks.
    itsSelector.itsScansPerHit = 33;
    itsSelector.itsMaxHits = VELKARACPROJECTILEWHIRLWIND_MAX_HITS;
    itsSelector.itsRadius = VELKARACPROJECTILEWHIRLWIND_RADIUS;
    itsSelector.itsSkipSourceFlag = 1;
}

VelkaraCProjectileWhirlwind::~VelkaraCProjectileWhirlwind()
{
    if (m_pbDeleted != nullptr)
        *m_pbDeleted = TRUE;
    itsEffectSound.Stop();
}

LONG VelkaraCProjectileWhirlwind::NextRandom()
{
    // Relies on unsigned wraparound. From state 0 the new state is 2531011, whose upper bits give
    // a first draw of 38.
    m_nRandomState = m_nRandomState * 214013u + 2531011u;
    return (LONG)((m_nRandomState >> 16) & 0x7FFF);
}

POINT VelkaraCProjectileWhirlwind::PickWanderPoint()
{
    // Restarting from the saved seed keeps the directions independent of the other draws, which
    // advance the state but leave itsRandomSeed alone. From seed 0 the draw is 38, and 38 % 16
    // selects offset 6, (-19, -14).
    m_nRandomState = itsRandomSeed;
    itsRandomSeed = (DWORD)NextRandom();
    const POINT& offset = WHIRL_WANDER_OFFSETS[itsRandomSeed % 16];
    return MovePointAlongVector(m_pos, offset.x, offset.y, VELKARACPROJECTILEWHIRLWIND_WANDER_DISTANCE);
}

void VelkaraCProjectileWhirlwind::ChooseWanderPoint()
{
    m_ptTarget = PickWanderPoint();
    // Lasts 50 to 99 ticks. It must follow PickWanderPoint, which resets the generator state this
    // draw continues from.
    itsWanderTicks = NextRandom() % 50 + 50;
}

void VelkaraCProjectileWhirlwind::PlayEffectSound(const char* pszSound)
{
    itsEffectSound.Stop();
    itsEffectSound.SetResRef(CResRef(pszSound));
    itsEffectSound.SetFireForget(TRUE);
    itsEffectSound.SetChannel(CPROJECTILE_SOUND_CHANNEL, (intptr_t)(m_pArea != nullptr ? m_pArea : m_pProjectileArea));
    itsEffectSound.PlayAtPosition(m_pos.x, m_pos.y, 0, FALSE);
}

void VelkaraCProjectileWhirlwind::Fire(CGameArea* pArea, LONG nSourceId, LONG, LONG x, LONG y, LONG nHeight,
                                       LONG nReserved)
{
    BOOL bDeleted = FALSE;
    m_pbDeleted = &bDeleted;
    // The caller's target id is dropped and -1 passed instead. The base may delete this object, so
    // no member may be touched until the local flag has been checked.
    VelkaraCProjectileBAM::Fire(pArea, nSourceId, -1, x, y, nHeight, nReserved);
    if (bDeleted)
        return;
    // The pointer refers to a local variable; left set, it would make the destructor write to a
    // dead stack frame.
    m_pbDeleted = nullptr;
    LogPrintf("Whirlwind %d from (%d, %d)\n", (int)m_projectileType + 1, (int)m_pos.x, (int)m_pos.y);
    PlayEffectSound("ARE_P23");
}

void VelkaraCProjectileWhirlwind::AIUpdate()
{
    if (itsEndingFlag != 0) {
        if (!itsEffectSound.IsSoundPlaying()) {
            LogPrintf("Whirlwind %d is gone\n", (int)m_projectileType + 1);
            RemoveSelf();
        }
        return;
    }
    // The countdown starts at the same 1000 as the duration, so it does not cut short the first
    // flight to the aimed point.
    if (itsWanderTicks > 0)
        --itsWanderTicks;
    else
        ChooseWanderPoint();
    if (itsDuration <= 0 || itsSelector.itsDoneFlag == 1) {
        PlayEffectSound("AFT_P23");
        itsEndingFlag = 1;
        itsVisibleFlag = 0;
        return;
    }
    --itsDuration;
    CGameArea* pArea = m_pArea != nullptr ? m_pArea : m_pProjectileArea;
    if (pArea == nullptr || !StepFixed(*pArea)) {
        RemoveSelf();
        return;
    }
    const POINT ptCell = WallCellOf(m_pos.x, m_pos.y);
    if (IsWallCell(pArea, ptCell.x, ptCell.y, TRUE)) {
        ReflectOffWall(pArea, FALSE, TRUE);
        // Aims three steps ahead, using the steps as they stand after the reflection. Positions
        // carry 10 fraction bits, and y is also scaled by 3/4: a fixed x of 102400 is pixel 100,
        // but the same fixed y is pixel 75. The 64-bit cast keeps the multiplication by 3 from
        // overflowing.
        m_ptTarget = {(m_nFixedX + 3 * m_nStepX) >> 10, (LONG)((((int64_t)m_nFixedY + 3 * m_nStepY) * 3 / 4) >> 10)};
        itsDirection = (WORD)GetDirection(m_ptTarget.x, m_ptTarget.y);
        itsWanderTicks = NextRandom() % 50 + 50;
    }
    itsSelector.Update();
    m_sound.SetPosition(m_pos.x, m_pos.y, m_posZ);
    // Both bounds are strict: a target 31 pixels away in x counts as reached, one 32 away does
    // not.
    if (m_pos.x - WHIRL_NEAR_X < m_ptTarget.x && m_ptTarget.x < m_pos.x + WHIRL_NEAR_X &&
        m_pos.y - WHIRL_NEAR_Y < m_ptTarget.y && m_ptTarget.y < m_pos.y + WHIRL_NEAR_Y)
        ChooseWanderPoint();
    VelkaraCProjectileBAM::AIUpdate();
}

void VelkaraCProjectileWhirlwind::OnArrival()
{
    // Replaces the base's arrival altogether, so reaching a point only starts the next leg.
    ChooseWanderPoint();
}
