// VelkaraCGameTemporal.h — a short-lived area object that shows one effect animation: a spark,
// a flame or a cloud puff that drifts at a constant velocity, bounces off walls or vanishes at
// them, and removes itself when its lifetime runs out or, with a lifetime of 0, when its
// animation's sequence ends. A trail image may also alternate between two cloud animations or
// roam between the free spots of its burst's spot table. It carries no effects. Made and
// updated on the update thread; drawn on the main thread, which changes nothing.
#pragma once
#include <memory>

#include "Tarsen/objects/CGameObject.h"

class VelkaraCFireballRing;
class VelkaraCFireballSpotTable;
class VelkaraCFireballTrail;
class VelkaraCGameAnimationTypeEffect;

constexpr DWORD VELKARACGAMETEMPORAL_BLIT_FLAGS = 0x20000;
constexpr LONG VELKARACGAMETEMPORAL_CLOUD_PERIOD = 100; // ticks between two "ICloudB" puffs
constexpr LONG VELKARACGAMETEMPORAL_MAX_X = 5120;       // positions drawn at all
constexpr LONG VELKARACGAMETEMPORAL_MAX_Y = 3840;

class VelkaraCGameTemporal : public CGameObject {
public:
    static constexpr BYTE WALL_BOUNCE = 0;
    static constexpr BYTE WALL_REMOVE = 1;

    // A ring image (first form) or a trail image (second form, which also takes the trail's
    // spot table, spot index, roaming and cloud flags). Position and velocity in 10-bit fixed
    // point, unstretched. Enters the object table and the area; its id, or -1 when the table
    // refused it (it is then deleted and never shown).
    static LONG Create(const VelkaraCFireballRing& ring, CGameArea* pArea, const POINT& ptFixed, LONG nHeight,
                       const POINT& velocity, SHORT nLifetime, BYTE nFadeThreshold, BYTE nWallMode);
    static LONG Create(const VelkaraCFireballTrail& trail, CGameArea* pArea, const POINT& ptFixed, LONG nHeight,
                       const POINT& velocity, SHORT nLifetime, BYTE nFadeThreshold, BYTE nWallMode);
    // Drops its spot-table reference (the last frees the table) and its animation.
    ~VelkaraCGameTemporal() override;

    void AIUpdate() override;
    void Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface) override;
    // A skip of game time: it leaves the area, the table and memory (or tries again next tick).
    BOOL CompressTime(DWORD nDeltaTime) override;

    // Objects made since the program started (the benchmark's count).
    static int s_nCreated;

    BYTE itsTerrainTable[16] = {};
    std::unique_ptr<VelkaraCGameAnimationTypeEffect> itsAnimation;
    DWORD itsVisibleFlag = 1;
    POINT itsFixedPos{0, 0};
    POINT itsVelocity{0, 0};
    SHORT itsLifetime = 0; // 0: until the animation's sequence ends
    BYTE itsFadeThreshold = 0;
    BYTE itsWallMode = WALL_BOUNCE;
    VelkaraCFireballSpotTable* itsSpotTable = nullptr;
    LONG itsSpotIndex = -1;
    BYTE itsRoamFlag = 0;
    BYTE itsCloudFlag = 0;
    BYTE itsDestroyAtEndFlag = 0;
    LONG itsTicks = 0;
    // Its removal was refused by the object table (another thread held it): it stays hidden
    // in the area and tries again next tick.
    BYTE itsRemovePendingFlag = 0;

private:
    VelkaraCGameTemporal(const POINT& ptFixed, const POINT& velocity, SHORT nLifetime, BYTE nFadeThreshold,
                         BYTE nWallMode);
    static LONG Enter(VelkaraCGameTemporal* pTemporal, CGameArea* pArea, LONG nHeight);
    // Leaves the area, the table and memory; on a refusal it waits for the next tick. TRUE
    // when the object is gone.
    BOOL Remove();
    void Roam();
};
