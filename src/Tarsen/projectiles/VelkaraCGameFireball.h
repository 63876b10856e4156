// VelkaraCGameFireball.h — the visual part of an area burst: the explosion cell at the burst
// point and a ring of points that spreads from it to the radius along evenly spread directions,
// stopping or bouncing at impassable ground and leaving short-lived images behind: ring images
// that move on with the ring and trail images that stay on the ground. It removes itself once
// the ring has spread (or every point has started or stopped) and the explosion has played;
// the images outlive it. Update thread for its update, main thread for its draw.
#pragma once
#include <memory>
#include <vector>

#include "Tarsen/animations/CRenderFlags.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/projectiles/VelkaraCFireballRing.h"
#include "Tarsen/projectiles/VelkaraCFireballTrail.h"

class CVidCell;
class VelkaraCFireballExplosion;

constexpr DWORD VELKARACGAMEFIREBALL_FX_PREP = 0x80;

class VelkaraCGameFireball : public CGameObject {
public:
    static constexpr BYTE POINT_MOVING = 0;
    static constexpr BYTE POINT_STARTED = 1; // has left its ring image
    static constexpr BYTE POINT_STOPPED = 2;

    struct RingPoint {
        LONG y = 0; // relative to the burst point, 10-bit fixed point, rows stretched by 4/3
        LONG x = 0;
        LONG vy = 0;
        LONG vx = 0;
    };

    // Enters the object table and the area at the burst point; its id, or -1 when memory or
    // the table refused it (it is then deleted and nothing is shown). A radius or ring speed of
    // 0 counts as 1.
    static LONG Create(const VelkaraCFireballExplosion& explosion, const VelkaraCFireballRing& ring,
                       const VelkaraCFireballTrail& trail, CGameArea* pArea, const POINT& ptBurst, WORD nRadius,
                       BYTE nRingSpeed, BYTE nWallMode, WORD nDuration);
    ~VelkaraCGameFireball() override;

    void AIUpdate() override;
    void Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface) override;
    // A skip of game time: it leaves the area, the table and memory (or tries again next tick).
    BOOL CompressTime(DWORD nDeltaTime) override;

    // Fireball objects made since the program started.
    static int s_nCreated;

    BYTE itsTerrainTable[16] = {};
    std::unique_ptr<CVidCell> itsExplosionCell;
    WORD itsDuration = 0;
    BYTE itsStepsLeft = 0;
    BYTE itsWallMode = 1;
    LONG itsHalfGrid = 0;
    std::vector<BYTE> itsCoverage;
    LONG itsRegion1Steps = 0;
    LONG itsRegion2Steps = 0;
    std::vector<RingPoint> itsPoints;
    std::vector<BYTE> itsPointStates;
    VelkaraCFireballRing itsRing;
    VelkaraCFireballTrail itsTrail;
    LONG itsRingCount = 0;
    LONG itsTicks = 0;
    CRenderFlags itsExplosionFlags;
    LONG itsTrailCountdown = 0;
    BYTE itsHasExplosionFlag = 0;
    LONG itsRingSpeed = 1;
    BYTE itsRemovePendingFlag = 0; // the table refused its removal: tried again next tick

private:
    VelkaraCGameFireball() = default;
    // The direction pattern from the midpoint ellipse; FALSE when memory fails.
    BOOL BuildPoints(LONG nRadius);
    void StepPoint(size_t nPoint, BOOL& bAllStarted);
    void TrailChance(const POINT& ptWorld);
    BOOL Remove();
    BOOL ExplosionEnded() const;
};
