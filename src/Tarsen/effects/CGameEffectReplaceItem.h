// CGameEffectReplaceItem.h — opcode 143: the item in slot param1 (0-50) comes off and is deleted,
// and a new item of the resource's name takes the slot and its look. Acts once.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectReplaceItem : public CGameEffectCopy<CGameEffectReplaceItem> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
