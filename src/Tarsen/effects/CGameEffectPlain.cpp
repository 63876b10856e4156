/*
 * Does nothing when applied, and lets the catalogue row of its opcode answer whether dice are
 * used.
 */
#include "Tarsen/effects/CGameEffectPlain.h"

LONG CGameEffectPlain::ApplyEffect(CGameSprite*)
{
    return 1;
}

BOOL CGameEffectPlain::UsesDice() const
{
    return CGameEffect::RowUsesDice(m_opcode);
}
