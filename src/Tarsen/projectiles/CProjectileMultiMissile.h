// CProjectileMultiMissile.h — a volley launcher: it builds all its missiles when it is made
// and, when fired, releases them at once in mirrored pairs that bow out sideways and meet at
// the target; an odd last missile flies straight. The launcher itself is never placed: Fire
// deletes it, fired or refused.
#pragma once
#include <vector>

#include "Tarsen/projectiles/CProjectileBAM.h"

constexpr BYTE CPROJECTILEMULTIMISSILE_VOLLEY_COLOUR = 33;

class CProjectileMultiMissile : public CProjectileBAM {
public:
    // nChildType is the missiles' stored type (number minus 1); palette mode 1 gives range 0
    // the volley colour, 0 leaves the cell's, another is reported and changes nothing.
    CProjectileMultiMissile(WORD nChildType, const CResRef& animation, WORD nCount, BYTE nPaletteMode);
    // Deletes the missiles of a launcher that was never fired.
    ~CProjectileMultiMissile() override;

    // Every missile takes copies of the launcher's effects, a speed changed by -10..+9, the
    // spell's level and name, and is fired at the target; then the launcher is deleted. A
    // target or source the table refuses deletes launcher and missiles with a report.
    void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight,
              LONG nReserved) override;

    // The drift of pair k (from 1) across a step: (k * step.y, -k * step.x) for the first of
    // the pair, its mirror for the second, decaying by (k * |step|) / 40 each tick. In 64 bits,
    // truncated to the fields' widths.
    static void PairDrift(int64_t nStepX, int64_t nStepY, BYTE k, LONG& nDriftX, LONG& nDriftY, WORD& nDecay);

    WORD m_nMissileCount = 0;
    std::vector<CProjectile*> m_apMissiles;
    WORD m_nChildType = 0;
};
