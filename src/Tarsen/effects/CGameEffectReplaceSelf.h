// CGameEffectReplaceSelf.h — opcode 151: a creature of the resource's file takes the creature's
// place in its area, and the creature goes: a party member dies (kind 8), anyone else leaves the
// game. A file that is not listed changes nothing. Acts once.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectReplaceSelf : public CGameEffectCopy<CGameEffectReplaceSelf> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;

    // A creature of the file in the object table, or null when the file is missing or refused; the
    // table holds it, the caller places it.
    static CGameSprite* BuildCreature(const CResRef& resource, const POINT& pos, SHORT nFacing);
    void CopyMembersFrom(const CGameEffectReplaceSelf& other) { m_bOldRemoved = other.m_bOldRemoved; }

    // The old creature's going happens once, even when building the new one must be tried again.
    BOOL m_bOldRemoved = FALSE;
};
