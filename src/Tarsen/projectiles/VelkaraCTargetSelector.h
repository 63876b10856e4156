// VelkaraCTargetSelector.h — what a moving projectile embeds to hit the creatures around it
// (the circle kind) or inside a rectangle that travels with it (VelkaraCTargetSelectorRect):
// when to scan, which creatures a scan yields, how often one creature may be hit and how many
// hits the owner may deal; each chosen creature gets the owner's effects as game messages.
// Not a game object and never deleted through its base: a plain member of its projectile,
// updated once a tick from the owner's AIUpdate on the update thread.
#pragma once
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/WinTypes.h"

class VelkaraCProjectileBAM;

constexpr LONG VELKARACTARGETSELECTOR_SCAN_PERIOD = 10;
constexpr LONG VELKARACTARGETSELECTOR_SCANS_PER_HIT = 10;
constexpr LONG VELKARACTARGETSELECTOR_MAX_HITS = 100000;

class VelkaraCTargetSelector {
public:
    // Once a tick from the owner's AIUpdate. A selector without an owner in an area ends.
    void Update();
    // The candidates of one scan, ascending by id.
    virtual std::set<LONG> Collect();

    VelkaraCProjectileBAM* itsOwner = nullptr;
    // Per object: scans that saw it since it last came in, hits it has had.
    std::map<LONG, std::pair<LONG, LONG>> itsHitCounts;
    LONG itsScanPeriod = VELKARACTARGETSELECTOR_SCAN_PERIOD;
    LONG itsScanCountdown = 0;
    LONG itsScansPerHit = VELKARACTARGETSELECTOR_SCANS_PER_HIT;
    LONG itsMaxHitsPerTarget = VELKARACTARGETSELECTOR_MAX_HITS;
    LONG itsMaxHits = VELKARACTARGETSELECTOR_MAX_HITS;
    LONG itsHits = 0;
    BYTE itsDoneFlag = 0;
    BYTE itsSkipSourceFlag = 0;
    WORD itsRadius = 0;

private:
    std::vector<LONG> Filter(const std::set<LONG>& aCandidates);
    void Hit(LONG nId);
};

// The rectangle kind: corners fixed relative to the owner by SetRectangle, moving with it.
class VelkaraCTargetSelectorRect final : public VelkaraCTargetSelector {
public:
    std::set<LONG> Collect() override;
    // A rectangle centred on P, itsHalfLength along the direction from P to Q and
    // itsHalfWidth across it.
    void SetRectangle(const POINT& ptOrigin, const POINT& ptToward);

    LONG itsHalfLength = 0;
    LONG itsHalfWidth = 0;
    BYTE itsRectangleSetFlag = 0;
    POINT itsCorners[4]{};
};
