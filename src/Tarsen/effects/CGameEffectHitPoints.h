// CGameEffectHitPoints.h — opcode 18: changes the maximum hit points by amount, to a value or by
// a percentage, and with modes 0 and 2 the current hit points with it. Permanent: the base
// maximum once; otherwise the derived maximum on every pass while it lasts, and the current
// hit points only on its first application.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectHitPoints : public CGameEffectCopy<CGameEffectHitPoints> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    BOOL UsesDice() const override { return TRUE; }
};
