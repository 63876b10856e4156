// CGameEffect.h — the base class of every effect, and ITEM_EFFECT, the 48-byte effect record
// of item and spell files that effects are built from. An effect's class follows its opcode
// (CreateFromItemEffect, CGameEffect_Factory.cpp) and never changes; its saved form is the
// CGameEffectBase it derives from. One owner at a time: the code building it, a creature's
// effect list, a projectile or a message; the owner deletes it when it is refused or done.
// Effects run on the update thread only and take no locks of their own.
#pragma once
#include "platform/WinTypes.h"
#include "Tarsen/effects/CGameEffectBase.h"
#include "sarnic/sound/CSound.h"

class CByteReader;
class CByteWriter;
class CGameSprite;

constexpr WORD CGAMEEFFECT_OPCODE_DAMAGE = 12;
constexpr WORD CGAMEEFFECT_OPCODE_MOVE_TO_AREA = 186; // a saved pending move into another area
constexpr WORD CGAMEEFFECT_OPCODE_LOCAL_VARIABLE = 187;
constexpr DWORD CGAMEEFFECT_OPCODE_COUNT = 458; // 0-457
// The ranges a tint or light of the whole creature colours, one entry each.
constexpr BYTE CGAMEEFFECT_TINT_RANGES[17] = {0, 1, 2, 3, 4, 5, 6, 20, 21, 33, 34, 36, 37, 49, 50, 52, 53};

// The record as a file holds it; offsets in the comments.
struct ITEM_EFFECT {
    WORD effectID = 0;           // 0x00 opcode
    BYTE targetType = 0;         // 0x02
    BYTE spellLevel = 0;         // 0x03 power
    LONG effectAmount = 0;       // 0x04 param1
    DWORD dwFlags = 0;           // 0x08 param2
    BYTE durationType = 0;       // 0x0C timing
    BYTE resistFlags = 0;        // 0x0D bits 0-1 resistance, 2-7 high timing bits
    DWORD duration = 0;          // 0x0E
    BYTE probabilityUpper = 0;   // 0x12
    BYTE probabilityLower = 0;   // 0x13
    BYTE res[8] = {};            // 0x14 resource name
    LONG numDice = 0;            // 0x1C dice count or maximum level
    LONG diceSize = 0;           // 0x20 dice sides or minimum level
    DWORD savingThrow = 0;       // 0x24
    LONG savingThrowBonus = 0;   // 0x28
    LONG special = 0;            // 0x2C

    static constexpr int BYTES = 48;
    // The record from the 48 bytes of a file, field by field.
    void Read(const BYTE* pRecord);
    // FALSE when the reader runs out.
    BOOL Read(CByteReader& reader);
    void Write(CByteWriter& writer) const;
};

// Timing modes (m_timing).
constexpr DWORD CGAMEEFFECT_TIMING_LIMITED = 0;
constexpr DWORD CGAMEEFFECT_TIMING_PERMANENT = 1;
constexpr DWORD CGAMEEFFECT_TIMING_WHILE_EQUIPPED = 2;
constexpr DWORD CGAMEEFFECT_TIMING_DELAY_LIMITED = 3;
constexpr DWORD CGAMEEFFECT_TIMING_DELAY_PERMANENT = 4;
constexpr DWORD CGAMEEFFECT_TIMING_DELAY_EQUIPPED = 5;
constexpr DWORD CGAMEEFFECT_TIMING_WAIT_LIMITED = 6;
constexpr DWORD CGAMEEFFECT_TIMING_WAIT_PERMANENT = 7;
constexpr DWORD CGAMEEFFECT_TIMING_WAIT_EQUIPPED = 8;
constexpr DWORD CGAMEEFFECT_TIMING_PERMANENT_SAVED = 9; // kept by the restricted creature file
constexpr DWORD CGAMEEFFECT_TIMING_RUNNING = 4096;

constexpr DWORD CGAMEEFFECT_FLAG_DISPELLABLE = 0x1;       // m_flags
constexpr DWORD CGAMEEFFECT_FLAG_IGNORES_RESISTANCE = 0x2;
constexpr DWORD CGAMEEFFECT_FLAG_FROM_EQUIPPING = CGAMEEFFECT_FLAG_IGNORES_RESISTANCE;
constexpr DWORD CGAMEEFFECT_PARENT_HOSTILE = 0x400;       // m_parentFlags

// How a class reads record bytes 28 and 32: as maximum and minimum level, or as dice.
constexpr BYTE CGAMEEFFECT_PLACEMENT_LEVEL = 0;
constexpr BYTE CGAMEEFFECT_PLACEMENT_DICE = 1;

class CGameEffect : public CGameEffectBase {
public:
    // The defaults, then the record mapped in with the placement of bytes 28 and 32; the
    // source point and id and the target as given; m_initialDuration the record's duration.
    CGameEffect(const ITEM_EFFECT& effect, const POINT& ptSource, LONG nSourceId, LONG nTargetX, LONG nTargetY,
                BYTE nPlacement);
    // The default saved form, no source: for code that builds an effect field by field.
    CGameEffect();
    virtual ~CGameEffect();
    CGameEffect(const CGameEffect&) = delete;
    CGameEffect& operator=(const CGameEffect&) = delete;

    // The slots every class has, in this order.
    // A new effect of the same class and saved form (but the reserved bytes), the same source
    // id, cleared flag members; the caller's. Written once, by CGameEffectCopy.
    virtual CGameEffect* Copy() const = 0;
    // What the effect does to the creature on each pass it is applied; 1 normally.
    virtual LONG ApplyEffect(CGameSprite* pSprite) = 0;
    // One step of its timing: FALSE only for an inactive target (nothing moves); else the
    // result of ApplyEffect when it was called, TRUE when it waited, started a delay or ended.
    virtual LONG Update(CGameSprite* pSprite);
    // The class's own start hook, last step of OnAdd.
    virtual void OnAddSpecific(CGameSprite* pSprite);
    // After a list was rebuilt from 48-byte records.
    virtual void OnLoad(CGameSprite* pSprite);
    // Whether the effect takes hold against the creature's spell resistance and saving
    // throw: FALSE when resisted or saved. The four d20 roll bytes are the creature's (bit 7
    // marks a roll already reported and is set here when a line is shown).
    virtual BOOL CheckSave(CGameSprite* pSprite, BYTE* pFortitude, BYTE* pReflex, BYTE* pWill,
                           BYTE* pSpellResistance);
    // Whether bytes 28 and 32 go back to a record as dice (and level bounds are not tested).
    virtual BOOL UsesDice() const;
    // The start line: the "EFFTEXT" string of the opcode under the creature's name, when the
    // start lines are on and no game or area loads.
    virtual void DisplayFeedback(CGameSprite* pSprite);
    // When a timed effect runs out or a list removes it by type.
    virtual void OnRemove(CGameSprite* pSprite);

    // The effect object of the record's opcode, which the caller owns until it hands it on;
    // null for no record and for unassigned and refused opcodes (reported once per opcode and
    // run). The record may change: -1 at bytes 32-35 becomes 0, opcodes 36 and 37 become 35.
    static CGameEffect* CreateFromItemEffect(ITEM_EFFECT* pEffect, const POINT& ptSource, LONG nSourceId,
                                             const POINT& ptTarget);
    // Test hook: asked first for the effect of a record (after the record's own corrections);
    // null from it leaves the record to the catalogue. Null in the game.
    static CGameEffect* (*s_pfnCreateHook)(const ITEM_EFFECT& effect, const POINT& ptSource, LONG nSourceId,
                                           const POINT& ptTarget);
    // Whether the opcode builds an effect: a row of the catalogue that has a class. A peer's
    // frame naming another is refused.
    static BOOL IsKnownOpcode(DWORD nOpcode);
    // The placement of bytes 28 and 32 for the opcode's class; level for opcodes with none.
    static BYTE GetPlacement(DWORD nOpcode);
    // Whether the opcode's row reads bytes 28 and 32 back as dice (the shared class asks).
    static BOOL RowUsesDice(DWORD nOpcode);
    // The catalogue's name of the opcode's class; null for an opcode without one.
    static LPCSTR GetClassName(DWORD nOpcode);
    // The text reported for a refused or unassigned opcode; empty when it builds an effect.
    static CString GetRefusalText(DWORD nOpcode);

    // Prepares a record that code builds itself: opcode, probability 1 100, everything else 0
    // but the resource name, which stays as it was. Returns the record.
    static ITEM_EFFECT* ClearItemEffect(ITEM_EFFECT* pEffect, WORD nOpcode);
    // An effect (opcode 276, timing 1, target type 2) that removes every effect of nOpcode
    // with that power from the creature it is given to, stamped with the object's place and
    // id; the caller owns it until it hands it on.
    static CGameEffect* RemoveEffectsOfOpcode(const POINT& ptObject, LONG nObjectId, DWORD nOpcode, DWORD nPower);

    // The acceptance check of a creature's effect intake: protections, probability window,
    // immunities, one-use protections, caster bonuses (into m_saveBonus), CheckSave, level
    // bounds; and for the timings that start at once the start. FALSE: refused, the caller
    // deletes it unless it forces it. Update thread.
    BOOL CheckAdd(CGameSprite* pSprite, BYTE* pFortitude, BYTE* pReflex, BYTE* pWill, BYTE* pSpellResistance,
                  BYTE* pPercent);
    // The given string under the creature's name, under the start line's conditions.
    void DisplayStringFeedback(CGameSprite* pSprite, DWORD nStrref);
    // The healed hit points' line (1 or more), whatever the feedback options.
    void DisplayHealFeedback(CGameSprite* pSprite, LONG nAmount);
    // A glow of the colour (red in the low byte) over every range of the creature; the
    // creature must have an animation.
    void AddColorEffect(CGameSprite* pSprite, BYTE nRed, BYTE nGreen, BYTE nBlue, BYTE nPeriod = 1);
    // The sound at the creature on channel 14, fire and forget, and for the peers.
    void PlaySound(const CResRef& sound, CGameSprite* pSprite);
    // Creature operations many effect classes share (CGameEffect_Shared.cpp).
    // Armour-class component 2 of the derived statistics raised to the amount when greater.
    static void RaiseArmorClassComponent(CGameSprite* pSprite, SHORT nAmount);
    // Derived spell resistance (statistic 18) + amount, held to 0-50.
    static void AdjustSpellResistance(CGameSprite* pSprite, LONG nAmount);
    // Derived to-hit (statistic 7) + amount.
    static void AdjustToHit(CGameSprite* pSprite, LONG nAmount);
    // Only the strongest dexterity change of these effects counts in a pass.
    static void SetDexterityModifier(CGameSprite* pSprite, LONG nAmount);
    // The animation stops; on the first application the peers are told its sequence.
    void StopMovement(CGameSprite* pSprite);
    // The slowing shared by SLOW and DISEASE: haste ends, the slowed state, -2 to armour class,
    // to-hit, reflex and damage, one attack fewer above two, half speed, icon 41.
    void ApplySlow(CGameSprite* pSprite);
    // The special-dialog check, the panicked state and icon 36.
    static void ApplyPanic(CGameSprite* pSprite);
    // RemoveAllOfType on the equipped and then the timed list, each at its running position.
    static void RemoveAllOfTypeFromBoth(CGameSprite* pSprite, DWORD nOpcode, LONG nParam2);
    // The icon unless present, and the portrait redrawn.
    static void AddPortraitIcon(CGameSprite* pSprite, DWORD nIcon);
    // Bit n of the spell-state set; n of 256 or more is our caller's bug.
    static void SetSpellState(CGameSprite* pSprite, DWORD nState);
    // The colour effects' range: a weapon range 0x10-0x1F of the item in the off-hand slot
    // of the current weapon set becomes the off-hand range 0x20-0x2F.
    BYTE GetOffHandRange(CGameSprite* pSprite, BYTE nRange) const;
    // The creature's colour effects marked to be reset, and param2's range made the off-hand
    // one where it must be: the range, kept in param2.
    BYTE TakeColorRange(CGameSprite* pSprite);
    // Whether a colour range other than 255 names one the animations know (0-63); another is
    // a fault of the data, reported once, and colours nothing.
    static BOOL IsColorRangeKnown(BYTE nRange);
    // The colour effect of the kind on the range (every range for CCOLOREFFECTS_ALL_RANGES),
    // drawn and kept in the applied list; an unknown range changes nothing.
    static void GiveColorEffect(CGameSprite* pSprite, BYTE nKind, BYTE nRange, COLORREF rgb, BYTE nPeriod);
    // A solid colour effect of that kind (0 tint, 2 light) on the effect's range, or on each of
    // the seventeen tintable ranges for the whole creature, one entry each; always 1.
    LONG ApplySolidColorByRange(CGameSprite* pSprite, BYTE nKind);
    // The immunity line (kind 58) naming the item or spell of that name; nothing for a name
    // that is neither.
    static void DisplayImmunityFeedback(CGameSprite* pSprite, const CResRef& resource);
    // The display name of an item (identified) or else a spell of that name; -1 for neither.
    static DWORD GetResourceNameRef(const CResRef& resource);

    // The 48-byte record of the effect, new and the caller's.
    ITEM_EFFECT* ToItemEffect() const;
    // Bytes 0-203 of the saved form; the reserved bytes and the members after the saved form
    // stay as they are.
    void CopyFromBase(const CGameEffectBase& base);
    // The immunity-list equality: opcode, both parameters, timing, duration, source point and
    // id, target type, both probabilities and power.
    BOOL Compare(const CGameEffect& other) const;
    // The list equality: parent resource as text, opcode, both parameters, timing, duration,
    // target type, probabilities, power; with bCompareSource the source point and id too.
    BOOL IsEqual(const CGameEffect& other, BOOL bCompareSource) const;
    void SetParam2(DWORD nValue) { m_param2 = nValue; }
    void SetIgnoreResistance(BOOL bOn);
    // Whether its delay or duration has run out: only for timings 6, 7, 8 and 4096.
    BOOL IsDue() const;
    // The start step: hostile marking and triggers when its source is reached, then
    // OnAddSpecific.
    void OnAdd(CGameSprite* pSprite);
    // The timing mode: the timing word without its high bits.
    DWORD GetTimingMode() const { return m_timing & 0x3FF; }

    LONG m_sourceId = -1;
    BOOL m_done = FALSE;          // finished: its owner deletes it after the pass
    BOOL m_statsChanged = FALSE;  // it changed the target's base statistics: another pass
    DWORD m_initialDuration = 0;  // the record's seconds, kept when m_duration becomes a tick
    // As an element of an immunity list: blocks every effect of its opcode, or every effect of
    // its opcode and second parameter.
    BOOL m_matchOpcode = FALSE;
    BOOL m_matchOpcodeParam2 = FALSE;
    CSound m_sound;               // the effect's own sound, none at first
    BOOL m_fromItemAppearance = FALSE; // applied by a worn item with its appearance
    // A state word the constructors clear; its low byte travels with the effect message.
    DWORD m_nStateWord = 0;
    // Names this effect object, never another, for as long as the run lasts (a copy gets a
    // new one): what an effect installs elsewhere finds it by this and never by its address.
    const DWORD m_nHandle = NextHandle();

protected:
    // The game's clock in ticks; 0 without a game.
    static DWORD GetGameTime();

private:
    static DWORD NextHandle();
};

// The copy every class has, written once: the record of the effect, a new TClass built from it
// with the source and the opcode's placement, the family's members, then the saved form.
// TClass provides CopyMembersFrom(const TClass&) when it has members of its own.
template <class TClass, class TBase = CGameEffect> class CGameEffectCopy : public TBase {
public:
    using TBase::TBase;
    CGameEffect* Copy() const override
    {
        const TClass& self = static_cast<const TClass&>(*this);
        ITEM_EFFECT* pRecord = self.ToItemEffect();
        TClass* pCopy = new TClass(*pRecord, POINT{self.m_sourceX, self.m_sourceY}, self.m_sourceId, self.m_targetX,
                                   self.m_targetY, CGameEffect::GetPlacement(self.m_opcode));
        pCopy->CopyMembersFrom(self);
        delete pRecord;
        pCopy->CopyFromBase(self);
        return pCopy;
    }
    // Families with members of their own hide this.
    void CopyMembersFrom(const TClass&) {}
};
