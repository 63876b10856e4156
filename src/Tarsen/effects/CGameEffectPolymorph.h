// CGameEffectPolymorph.h — opcode 135: the creature takes the shape of the resource's creature file
// while the effect lives: that creature's animation, armour class, attacks, strength, dexterity,
// constitution, resistances and magic resistance, with spell casting and the weapon and spell
// buttons disabled. An empty resource ends every polymorph on the creature and destroys the item in
// slot 42.
#pragma once
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/CDerivedStats.h"

class CGameEffectPolymorph : public CGameEffectCopy<CGameEffectPolymorph> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    void CopyMembersFrom(const CGameEffectPolymorph&) {}

    // The statistics polymorph copies from the shape into the creature's.
    static void CopyShapeStats(CDerivedStats& to, const CDerivedStats& from);
    // A creature built from the file outside the object table, for what it is made of: the
    // caller's; null when the file is missing or refused.
    static CGameSprite* ReadCreature(const CResRef& resource);

    // The shape last read, kept while the resource stays the same: the file is read when the shape
    // changes, never on every pass. Not saved; a reloaded effect reads it again.
    CResRef m_shapeResource;
    WORD m_nShapeAnimation = 0;
    CDerivedStats m_shapeStats;
    BOOL m_bShapeRead = FALSE;
    BOOL m_bShapeShown = FALSE;
};
