// VelkaraCGameEffectFeatMode.h — the feat modes (453-457): while the creature has the feat, the
// use level it chose sets the mode's spell states, and the modes of feats 47 and 19, and of
// feats 5 and 27, exclude each other. Starting and ending a mode is told once, as roll feedback.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class VelkaraCGameEffectFeatMode : public CGameEffectCopy<VelkaraCGameEffectFeatMode, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    // Nothing, the effect staying, for a creature without the feat; a level of 0 ends the mode.
    LONG ApplyEffect(CGameSprite* pSprite) override;

    static BOOL HasRow(DWORD nOpcode);

private:
    void LevelledMode(CGameSprite* pSprite, int nLevel, DWORD nOwnFirst, DWORD nOwnLine, DWORD nOtherFirst,
                      DWORD nOtherLine);
    void SingleMode(CGameSprite* pSprite, int nLevel, DWORD nOwn, DWORD nOwnLine, int nOther, DWORD nOtherLine);
    void Tell(CGameSprite* pSprite, int nEnded, int nLevel, DWORD nStrref);
};
