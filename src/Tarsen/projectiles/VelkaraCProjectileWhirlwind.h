// VelkaraCProjectileWhirlwind.h — a whirlwind that travels to the aimed point,
// then wanders at random for 1000 ticks, two steps a tick, reflecting off walls
// and striking the creatures within 70 pixels (never its caster; each again
// only after 33 scans; 8 hits in all, the next attempt ends it). Its wandering
// draws from a generator of its own, so that it never disturbs the update
// thread's draws. Update thread only.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileBAM.h"
#include "Tarsen/projectiles/VelkaraCTargetSelector.h"

constexpr LONG VELKARACPROJECTILEWHIRLWIND_DURATION = 1000;
constexpr LONG VELKARACPROJECTILEWHIRLWIND_RADIUS = 70;
constexpr LONG VELKARACPROJECTILEWHIRLWIND_MAX_HITS = 8;
constexpr LONG VELKARACPROJECTILEWHIRLWIND_WANDER_DISTANCE = 100;

class VelkaraCProjectileWhirlwind : public VelkaraCProjectileBAM {
public:
    VelkaraCProjectileWhirlwind();
    ~VelkaraCProjectileWhirlwind() override;

    // Flies to (x, y) without a target object; its start sound plays at the
    // launch point.
    void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight, LONG nReserved) override;
    void AIUpdate() override;
    // A new wander point: it delivers nothing, its selector does all the
    // striking.
    void OnArrival() override;
    // A point 100 pixels away in the next direction of its own sequence.
    POINT PickWanderPoint();

    LONG itsDuration = VELKARACPROJECTILEWHIRLWIND_DURATION;
    LONG itsWanderTicks = VELKARACPROJECTILEWHIRLWIND_DURATION;
    VelkaraCTargetSelector itsSelector;
    CSound itsEffectSound;
    BYTE itsEndingFlag = 0;
    DWORD itsRandomSeed = 0;

private:
    // The next draw, 0-32767, of the whirlwind's own generator.
    LONG NextRandom();
    void ChooseWanderPoint();
    void PlayEffectSound(const char* pszSound);

    DWORD m_nRandomState = 0;
    BOOL* m_pbDeleted = nullptr; // set while Fire hands it to the base, which may delete it
};
