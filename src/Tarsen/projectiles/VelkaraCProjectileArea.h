// VelkaraCProjectileArea.h — the projectile of every area-of-effect spell: it flies to a point
// (or is placed there), bursts there with an explosion, a ring and a trail drawn by a fireball
// object and with its sounds, and then for a while scans the circle around the point and hits
// each matching object with an unseen carrier that delivers a copy of its effects. The scan,
// the choice and the hit are separate operations that the area classes replace one by one.
// Update thread only (the travel cell draws on the main one, as the base's).
#pragma once
#include <map>
#include <set>
#include <vector>

#include "Tarsen/projectiles/VelkaraCFireballExplosion.h"
#include "Tarsen/projectiles/VelkaraCFireballRing.h"
#include "Tarsen/projectiles/VelkaraCFireballTrail.h"
#include "Tarsen/projectiles/VelkaraCProjectileBAM.h"
#include "Tarsen/scripts/CAIObjectType.h"

class CGameObject;

constexpr WORD VELKARACPROJECTILEAREA_HIT_TYPE = 78; // carriers are made as this + 1
constexpr LONG VELKARACPROJECTILEAREA_DURATION = 45;
constexpr LONG VELKARACPROJECTILEAREA_SCAN_PERIOD = 10000;
constexpr LONG VELKARACPROJECTILEAREA_SCANS_PER_HIT = 10;
constexpr LONG VELKARACPROJECTILEAREA_CARRIER_HEIGHT = 50;
constexpr int VELKARACPROJECTILEAREA_SOUND_CHANNEL = 14;
constexpr BYTE VELKARACPROJECTILEAREA_WALL_MODE = 1;

class VelkaraCProjectileArea : public VelkaraCProjectileBAM {
public:
    explicit VelkaraCProjectileArea(WORD nRadius);
    ~VelkaraCProjectileArea() override;

    // Launches toward the point (the target id is kept, not followed); placed at the point
    // when itsFlyFlag is 0, burst at once when the point is the start. Deleted when the source
    // cannot be had, the table is full or there is no area.
    void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight,
              LONG nReserved) override;
    void AIUpdate() override;
    // The burst: sounds, the fireball object, and the area phase from the next tick on.
    void OnArrival() override;

    // Ignores its argument: the creator's duration stands.
    virtual LONG GetDuration(BYTE nLevel);
    // The ids to hit on this scan: in range and due by their scan count.
    virtual std::vector<LONG> CollectTargets();
    virtual void ApplyToTargets(const std::vector<LONG>& aIds);
    // One carrier with copies of the effects, unless the object is excluded, unscripted (while
    // unscripted objects are left alone) or a dead creature.
    virtual void ApplyToTarget(LONG nId);

    // The target type from the caster's side: its side (4) or the other (255) for a caster
    // of allegiance 30 or less; the reverse otherwise. A null caster changes nothing.
    void SetTargetCasterSide(CGameObject* pCaster);
    void SetTargetOpposingSide(CGameObject* pCaster);
    // A screen shake from the source on this machine.
    static void QueueCasterShake(LONG nSourceId);
    // A creature that an area hits keeps where it stood as its impact point (the recorded
    // previous position, which the walk code refreshes); other objects keep none. The caller
    // holds the object.
    static void RecordImpactPoint(CGameObject* pObject);

    // The area's two range queries around the projectile, into aIds.
    void QueryRange(const CAIObjectType& type, LONG nRadius, BOOL bCheckLOS, std::vector<LONG>& aIds);
    // The burst of the base, for the classes that burst on their own terms.
    void Burst() { VelkaraCProjectileArea::OnArrival(); }
    // The flight before the burst; TRUE when the burst happened.
    BOOL FlyOrPlace();
    // The area the projectile acts in.
    CGameArea* ActingArea() const { return m_pArea != nullptr ? m_pArea : m_pProjectileArea; }

    WORD itsRadius;
    WORD itsHitProjectileType = VELKARACPROJECTILEAREA_HIT_TYPE;
    DWORD itsBurstFlag = 0;
    CAIObjectType itsTargetType;
    DWORD itsAffectUnscriptedFlag = 0;
    LONG itsDuration = VELKARACPROJECTILEAREA_DURATION;
    std::map<LONG, LONG> itsScanCounts;
    LONG itsScanPeriod = VELKARACPROJECTILEAREA_SCAN_PERIOD;
    LONG itsScanCountdown = 0;
    LONG itsScansPerHit = VELKARACPROJECTILEAREA_SCANS_PER_HIT;
    BYTE itsFlyFlag = 0;
    VelkaraCFireballExplosion itsExplosion;
    VelkaraCFireballRing itsRing;
    VelkaraCFireballTrail itsTrail;
    CSound itsBurstSound;
    CSound itsLoopSound;
    std::set<LONG> itsExcludedIds;
    LONG itsFireballId = -1; // the burst's visual object, -1 when none was made
};
