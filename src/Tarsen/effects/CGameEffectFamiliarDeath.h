// CGameEffectFamiliarDeath.h — opcode 195, carried by a familiar: when it is no longer active the
// party's leader is told (8536) and loses param1 maximum hit points (negative: twice the
// familiar's). Waits while the familiar lives.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectFamiliarDeath : public CGameEffectCopy<CGameEffectFamiliarDeath> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;

    static constexpr DWORD STRREF_FAMILIAR_DIED = 8536;
};
