// CGameEffectFamiliarPresent.h — opcode 196, carried by a familiar: the game's familiar flag
// follows whether the familiar is active, and the effect ends with it. Applied at once when a saved
// list is rebuilt, so the flag is right again after a load.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectFamiliarPresent : public CGameEffectCopy<CGameEffectFamiliarPresent> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    void OnLoad(CGameSprite* pSprite) override;
};
