// VelkaraCProjectilePillar.h — a column of one animation standing on a point:
// it opens, runs for its lifetime and closes (sequences 0-3, 4-7 and 8-11, four
// layers stacked upward), then goes. It delivers its effects as it is fired and
// goes at once, undelivered, when its target leaves. Fire and AIUpdate on the
// update thread, Render on the main thread.
#pragma once
#include "Tarsen/projectiles/CProjectile.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidPalette.h"

constexpr LONG VELKARACPROJECTILEPILLAR_GROUND_OFFSET = 13;
constexpr int VELKARACPROJECTILEPILLAR_LAYERS = 4;
constexpr BYTE VELKARACPROJECTILEPILLAR_OWN_COLOURS = 255; // the colour index that keeps the cell's colours

class VelkaraCProjectilePillar : public CProjectile {
public:
    enum : LONG { PHASE_OPENING = 0, PHASE_RUNNING = 1, PHASE_CLOSING = 2 };

    // A colour of 255 keeps the cell's own colours.
    VelkaraCProjectilePillar(const CResRef& animation, const CResRef& sound, BYTE nColour, LONG bBlend,
                             LONG bRandomFrame, SHORT nLifetime);

    void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight, LONG nReserved) override;
    void AIUpdate() override;
    void Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface) override;

    CVidCell itsVidCell;
    CVidPalette itsPalette{CVidPalette::TYPE_RANGE};
    LONG itsBlendFlag = 0;
    LONG itsRandomFrameFlag = 0;
    SHORT itsLifetime = 0;
    LONG itsPhase = PHASE_OPENING;
};
