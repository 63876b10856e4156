// CProjectileAreaBurst.h — an animated projectile that flies to a point and bursts there: each
// burst sends every scripted object within its radius a burst hit, a small projectile of its
// own carrying copies of all the burst's effects. In trigger mode it waits, bursting only when
// something matching comes within its trigger radius (a trap). Update thread, except Render
// (main thread, under the area's list lock).
#pragma once
#include "Tarsen/projectiles/CProjectileBAM.h"

constexpr WORD CPROJECTILEAREABURST_RADIUS = 256;
constexpr WORD CPROJECTILEAREABURST_HIT_TYPE = 78; // stored type: the burst hit, number 79
constexpr WORD CPROJECTILEAREABURST_INTERVAL = 100;
constexpr LONG CPROJECTILEAREABURST_HIT_HEIGHT = 50;
constexpr BYTE CPROJECTILEAREABURST_NO_PICTURE = 255;

class CProjectileAreaBurst : public CProjectileBAM {
public:
    explicit CProjectileAreaBurst(const CResRef& animation);
    ~CProjectileAreaBurst() override;

    // Flies from the source's launch point to (x, y); the target object is recorded, never
    // followed. A source the table refuses leaves the projectile unplaced and the caller's: it
    // is deleted with a report, as is one the table cannot take.
    void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight,
              LONG nReserved) override;
    void AIUpdate() override;
    void Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface) override;
    // Tells the caller, hides the travel cell and starts the arrival sound; delivers nothing
    // and stays. A caller that is gone is cleared.
    void OnArrival() override;
    // The picture of a burst that hit or did not need to; none in the base.
    virtual void OnBurstVisual() {}

    // One burst: FALSE only in trigger mode when nothing is near. A refused object stops the
    // burst there, without its picture.
    BOOL Burst();

    WORD m_nBurstRadius = CPROJECTILEAREABURST_RADIUS;
    WORD m_nTriggerRadius = CPROJECTILEAREABURST_RADIUS;
    WORD m_nBurstType = CPROJECTILEAREABURST_HIT_TYPE;
    SHORT m_nBurstsLeft = 1;
    BOOL m_bArrived = FALSE;
    WORD m_nBurstInterval = CPROJECTILEAREABURST_INTERVAL;
    SHORT m_nCountdown = 0;
    BOOL m_bTriggerMode = FALSE;
    BYTE m_bLingeringPending = FALSE;
    BYTE m_nLingeringKind = CPROJECTILEAREABURST_NO_PICTURE;
    BOOL m_bRangeNeedsSight = FALSE;
    BOOL m_bBurstAnimationLoaded = FALSE;
    CVidCell m_burstAnimation;
    BOOL m_bSecondBurstAnimationLoaded = FALSE;
    CVidCell m_secondBurstAnimation;

protected:
    // The flight of every burst class: a step toward the point, or the arrival within a step.
    void FlyStep();
    // FlyStep's halves: the travel cell's frame and, within a step of the point, the arrival
    // (TRUE); then the step, OnFlightStep, the trail and the sound's place.
    BOOL ArrivesThisStep();
    void StepOn();
    // Taken out of the area and the table, then deleted (after the pass when inside one).
    void Finish();
    void AdvanceBurstAnimations();
    // An update's common start: the flight until arrival, then the burst animations and the
    // countdown to the next burst; TRUE once a burst is due.
    BOOL BurstDue();
    // The lingering picture of the first of several bursts; an unknown kind is reported.
    void MakeLingeringPicture();
};
