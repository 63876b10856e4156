// CGameEffectPlain.h — the effect that does nothing when applied and only keeps its place in
// its list until its time runs out: the class of the opcodes with no behaviour of their own,
// and of every opcode whose family of classes is still to come. Its placement and its way of
// reading back bytes 28 and 32 are its opcode's row of the catalogue.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectPlain : public CGameEffectCopy<CGameEffectPlain> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    BOOL UsesDice() const override;
};
