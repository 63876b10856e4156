// VelkaraCProjectileWall.h — what the moon wall and the fire wall share: a band
// of 140 x 40 pixels laid along the line from the caster and centred on the
// aimed point, placed hidden and shown on its first tick, striking the
// creatures in it through a rectangle selector for 500 ticks. Only one wall of
// each class stands at a time: each class keeps a count of its live walls,
// raised by a Fire that places one and lowered when that wall goes, never by a
// wall that was refused. Update thread only.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileBAM.h"
#include "Tarsen/projectiles/VelkaraCTargetSelector.h"

constexpr LONG VELKARACPROJECTILEWALL_DURATION = 500;
constexpr LONG VELKARACPROJECTILEWALL_HALF_LENGTH = 70;
constexpr LONG VELKARACPROJECTILEWALL_HALF_WIDTH = 20;
constexpr LONG VELKARACPROJECTILEWALL_SCAN_PERIOD = 5;

class VelkaraCProjectileWall : public VelkaraCProjectileBAM {
public:
    // The classes' destructors lower their counts (Uncount) while their part
    // still stands.
    ~VelkaraCProjectileWall() override;

    // Places nothing while a wall of its class stands (the wall is deleted);
    // otherwise counts itself, lays its band from the source toward (x, y) and
    // stands at (x, y).
    void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight, LONG nReserved) override;
    void AIUpdate() override;
    // Shows the wall, with its arrival sound the first time; delivers nothing.
    void OnArrival() override;

    LONG itsDuration = VELKARACPROJECTILEWALL_DURATION;
    BYTE itsArrivedFlag = 0;
    VelkaraCTargetSelectorRect itsSelector;
    CSound itsEffectSound;

protected:
    explicit VelkaraCProjectileWall(const CResRef& travel);
    // The count of live walls of the class.
    virtual LONG& LiveCount() = 0;
    // The class's own step before the wall goes at its end.
    virtual void OnEnd() {}
    // Lowers the class's count once, if this wall raised it.
    void Uncount();

private:
    BOOL m_bCounted = FALSE;
    BOOL* m_pbDeleted = nullptr; // set while Fire hands the wall to the base, which may delete it
};
