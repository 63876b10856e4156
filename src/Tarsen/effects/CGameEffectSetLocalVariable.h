// CGameEffectSetLocalVariable.h — opcode 187, the form a creature's local variable is saved in: the
// variable of m_variableName takes the effect's fields (the two 16-bit values from m_flags and
// m_param3, the 32-bit values from param2 and param1, the real value from m_param4, the text from
// the three resource names) in the creature's local variables, replacing one of that name. Acts
// once.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectSetLocalVariable : public CGameEffectCopy<CGameEffectSetLocalVariable> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
