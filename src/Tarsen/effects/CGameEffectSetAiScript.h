// CGameEffectSetAiScript.h — opcode 82: one of the creature's scripts (param2,
// levels 0-6) runs the resource while the effect lives; an empty one follows
// it.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectSetAiScript : public CGameEffectCopy<CGameEffectSetAiScript, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    void OnRemove(CGameSprite* pSprite) override;

private:
    // The script level of param2, -1 outside 0-6.
    SHORT Level() const;
};
