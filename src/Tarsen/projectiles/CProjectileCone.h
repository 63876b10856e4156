// CProjectileCone.h — a cone of flame: it stands just in front of its caster, hands copies of
// its effects to every scripted object in the rectangle bounding a triangle that opens toward
// the target point, and fills the triangle with short-lived flames in a fan of rows. The cone
// and each flame vanish after their lifetime; nothing happens after Fire.
#pragma once
#include "Tarsen/projectiles/CProjectileBAM.h"

constexpr SHORT CPROJECTILECONE_LIFETIME = 55;
constexpr LONG CPROJECTILECONE_SIDE_STEP = 23;
constexpr LONG CPROJECTILECONE_REACH_STEP = 50;
constexpr LONG CPROJECTILECONE_ROW = 32;     // pixels of range per row of flames
constexpr LONG CPROJECTILECONE_SPREAD = 14;  // a flame's offset to either side
constexpr LONG CPROJECTILECONE_MAX_ROWS = 10;
constexpr LONG CPROJECTILECONE_STEP_IN = 10; // the start point's move toward the target

class CProjectileCone : public CProjectileBAM {
public:
    CProjectileCone();

    // A source the table refuses, or a full table, deletes the cone with a report.
    void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight,
              LONG nReserved) override;
    void AIUpdate() override;

    // The fan from p: depth rows, each call making two flames 32 pixels on and 14 to either
    // side; the left child always goes on, the right only from a call that is not left-only.
    // Walked with its own stack; returns the flames started.
    int SpawnFlames(const POINT& p, LONG nDepth, WORD nFacing, BOOL bLeftOnly);

    // The local offset (u across, v toward the target) turned to the facing.
    static POINT Rotate(LONG u, LONG v, WORD nFacing);
    // The rows for a start point and target point: the distance / 32, at most 10.
    static LONG RowCount(const POINT& ptStart, const POINT& ptTarget);

    SHORT m_nLifetime = CPROJECTILECONE_LIFETIME;
    LONG m_nSideStep = CPROJECTILECONE_SIDE_STEP;
    LONG m_nReachStep = CPROJECTILECONE_REACH_STEP;
    // What the last Fire did, for its log line and the tests.
    int m_nFlamesStarted = 0;
    int m_nObjectsReached = 0;
};
