// CGameEffectPoison.h — opcode 25: damage once a period while it lasts (kinds
// 2-7; kind 6 holds the creature too), or constitution lost at once and again
// with a save when it ends (kind 8).
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectPoison : public CGameEffectCopy<CGameEffectPoison, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    // Kind 8: the constitution comes back short by param1 more, with a saving
    // throw.
    void OnRemove(CGameSprite* pSprite) override;

private:
    // A CON change of 70 seconds sent to the creature from itself, not
    // dispellable.
    void SendConstitution(CGameSprite* pSprite, LONG nAmount, DWORD nSaveType);
};
