// CGameEffectDestroyItem.h — opcode 123: the first item of the resource's name (slots 0-50) leaves
// the creature with its equipping effects, for the game's pending items; a quick item of the action
// bar's leader leaves its button empty. The creature's scripts run on its next tick either way.
// Acts once.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectDestroyItem : public CGameEffectCopy<CGameEffectDestroyItem> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;

    // The record that takes an item of that name away once the end tick is reached: opcode 123,
    // waiting the remaining whole seconds and then acting once, with no source; given to the
    // creature with the caster level. Update thread.
    static void AddDelayed(CGameSprite* pSprite, const CResRef& item, DWORD nEndTick, DWORD nCasterLevel);
    // Quick item n (0-2) of the creature shows nothing; the action bar refreshes when the creature
    // is the leader it shows.
    static void ClearQuickItem(CGameSprite* pSprite, int nButton);
};
