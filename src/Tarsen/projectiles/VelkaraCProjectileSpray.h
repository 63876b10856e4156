// VelkaraCProjectileSpray.h — a spell's cone: an unseen carrier that flies like any of the
// game's projectiles toward the aimed point while every few ticks it sends a wave of small
// missiles fanning out across the cone; on arrival everything scripted inside the cone's
// polygon that the launch point can see gets the carried effects, once. The missiles carry
// nothing; they only show the spray. Update thread only (the missiles draw on the main one).
#pragma once
#include <vector>

#include "Tarsen/projectiles/VelkaraCProjectileBAM.h"

constexpr LONG VELKARACPROJECTILESPRAY_WIDTH = 200;
constexpr LONG VELKARACPROJECTILESPRAY_LENGTH = 350;
constexpr LONG VELKARACPROJECTILESPRAY_NEAR_HALF_WIDTH = 25;
constexpr LONG VELKARACPROJECTILESPRAY_SPACING = 20;
constexpr LONG VELKARACPROJECTILESPRAY_SPEED_PERCENT = 35;
constexpr LONG VELKARACPROJECTILESPRAY_SPEED_RANDOM_PERCENT = 45;
constexpr LONG VELKARACPROJECTILESPRAY_LAST_WAVE_TICK = 15;
constexpr LONG VELKARACPROJECTILESPRAY_WAVE_PERIOD = 5;

class VelkaraCProjectileSpray : public VelkaraCProjectileBAM {
public:
    // An empty travel name gives the unseen carrier ("MMissiT", never drawn).
    VelkaraCProjectileSpray(const CResRef& travel, const CResRef& missile);
    // The carrier of a cone type with its row's settings; null for any other type.
    static VelkaraCProjectileSpray* CreateForType(WORD nProjectileType);
    // Whether the type is one of the cone types.
    static BOOL IsSprayType(WORD nProjectileType);

    // Fixes the cone and its aim points from the source's launch point, then flies as the base.
    void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight,
              LONG nReserved) override;
    void AIUpdate() override;
    // Delivers without leaving: the carrier stays until its last wave has gone.
    void OnArrival() override;
    // Everything scripted in the cone that the launch point sees, except the caster.
    void DeliverEffects() override;
    // One missile toward each aim point.
    virtual void EmitWave();

    // The cone polygon and the aim row from the launch point toward (x, y); a point on the
    // launch point aims along the facing (0-15).
    void ComputeCone(const POINT& ptLaunch, LONG x, LONG y, WORD nFacing);

    POINT itsCorners[4]{};
    LONG itsSprayWidth = VELKARACPROJECTILESPRAY_WIDTH;
    LONG itsSprayLength = VELKARACPROJECTILESPRAY_LENGTH;
    LONG itsNumSideMissiles = 0;
    LONG itsNearHalfWidth = VELKARACPROJECTILESPRAY_NEAR_HALF_WIDTH;
    CResRef itsMissileResRef;
    LONG itsMissileDirections = 1;
    std::vector<POINT> itsAimPoints;
    LONG itsMissileSpacing = VELKARACPROJECTILESPRAY_SPACING;
    LONG itsMissileSpeedPercent = VELKARACPROJECTILESPRAY_SPEED_PERCENT;
    LONG itsMissileSpeedRandomPercent = VELKARACPROJECTILESPRAY_SPEED_RANDOM_PERCENT;
    LONG itsLastWaveTick = VELKARACPROJECTILESPRAY_LAST_WAVE_TICK;
    LONG itsWavePeriod = VELKARACPROJECTILESPRAY_WAVE_PERIOD;
    BYTE itsRandomStartFrameFlag = 0;
    POINT itsLaunchPoint{0, 0};
    POINT itsFarPoint{0, 0};
    LONG itsHeight = 0;
    SHORT itsReserved = 0;
    LONG itsTicks = 0;
    BYTE itsDoneFlag = 0;
};
