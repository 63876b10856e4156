// CGameEffectMirrorImageCount.h — opcode 159: keeps the images that are left
// and tells the peers their number when it changes.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectMirrorImageCount : public CGameEffectCopy<CGameEffectMirrorImageCount, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
