// CProjectileChain.h — a strike series: an unseen projectile that stays in the area and sends
// one child at a time, each to the object nearest the previous target, waiting for each child
// to report its arrival and then for its delay. Update thread only; never drawn.
#pragma once
#include "Tarsen/projectiles/CProjectileBAM.h"
#include "Tarsen/scripts/CAIObjectType.h"

constexpr LONG CPROJECTILECHAIN_RANGE_UNIT = 32; // pixels per unit of the area's range value

class CProjectileChain : public CProjectileBAM {
public:
    // nChildType is the children's stored type (number minus 1); the first child is built here.
    CProjectileChain(WORD nChildType, const CResRef& animation, SHORT nJumps, WORD nDelay, BOOL bKeepSource,
                     CAIObjectType selector);
    // Deletes the built child that was never fired.
    ~CProjectileChain() override;

    // Enters the area at the target point and sends the first child there at once. A table
    // that is full deletes the series and its child, with a report.
    void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight,
              LONG nReserved) override;
    // After a child arrived and the delay ran out: the next child to the nearest match, or the
    // end of the series.
    void AIUpdate() override;
    void Render(CGameArea*, CVidMode*, int) override {}
    void OnChildArrived() override { m_bChildArrived = TRUE; }

    SHORT m_nJumpsLeft = 0;
    WORD m_nDelay = 0;
    BOOL m_bKeepSource = FALSE;
    WORD m_nChildType = 0;
    CProjectile* m_pChild = nullptr;
    BOOL m_bChildArrived = FALSE;
    LONG m_nStrikeHeight = 0;
    WORD m_nLastArgument = 0;
    BOOL m_bVisibleOnly = FALSE;
    SHORT m_nCountdown = 0;

private:
    // Copies the effects into the current child and fires it at the target; then builds the
    // next one.
    void Strike(CGameArea* pArea);
    // Tells its own caller and leaves the area and the table.
    void End();
};
