// VelkaraCProjectileScorcher.h — a beam held from the caster's hand to its
// target for 110 ticks, redrawn each tick as a chain of segments of its cell.
// It burns with fixed spells, not the effects it was given: the main target on
// the first tick of each 60-tick period, anything else standing in the beam
// once a period, and only what the hand can see. The caster is never burnt.
// Fire and AIUpdate on the update thread, Render on the main thread.
#pragma once
#include <set>

#include "Tarsen/projectiles/VelkaraCProjectileBAM.h"

constexpr BYTE VELKARACPROJECTILESCORCHER_LIFETIME = 110;
constexpr LONG VELKARACPROJECTILESCORCHER_SCAN_PERIOD = 3;
constexpr LONG VELKARACPROJECTILESCORCHER_CLEAR_PERIOD = 60;
constexpr LONG VELKARACPROJECTILESCORCHER_MAX_SEGMENTS = 255;
constexpr DWORD VELKARACPROJECTILESCORCHER_BLIT = 0x200;
constexpr DWORD VELKARACPROJECTILESCORCHER_FLIP_Y = 0x20;

class VelkaraCProjectileScorcher : public VelkaraCProjectileBAM {
public:
    VelkaraCProjectileScorcher();

    // The base's launch; the target becomes the main target.
    void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight, LONG nReserved) override;
    void AIUpdate() override;
    void Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface) override;
    // Its own effects are never handed over: the beam's spells do the burning.
    void DeliverEffects() override {}
    // Burns what stands in the beam's polygon and has not been burnt this period.
    virtual void CollectBeamTargets();
    // One object's burn: "EffAS1" for the main target, "EffAS2" for any other,
    // when the caster's hand sees it; an immune creature gets the feedback
    // instead.
    virtual void HitBeamTarget(LONG nId, BOOL bMain);

    // The x and y offsets of the beam's width for each facing.
    static const POINT BEAM_WIDTH[16];

    BYTE itsBeamLifetime = VELKARACPROJECTILESCORCHER_LIFETIME;
    BYTE itsSegments = 0;
    LONG itsHeightDifference = 0;
    std::set<LONG> itsHitIds;
    LONG itsTicks = 0;
    LONG itsScanPeriod = VELKARACPROJECTILESCORCHER_SCAN_PERIOD;
    LONG itsClearPeriod = VELKARACPROJECTILESCORCHER_CLEAR_PERIOD;
    LONG itsMainTarget = 0;
};
