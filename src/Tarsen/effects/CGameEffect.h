// CGameEffect.h — an effect object over its saved fields, and ITEM_EFFECT, the 48-byte
// effect record of item and spell files that effects are built from. For now every opcode
// is built as a plain record of its fields (the local-variable effect 187 and the area move
// 186 of a pending move among them); what each opcode does comes with the effect classes.
#pragma once
#include "platform/WinTypes.h"
#include "Tarsen/effects/CGameEffectBase.h"

constexpr WORD CGAMEEFFECT_OPCODE_MOVE_TO_AREA = 186; // a saved pending move into another area
constexpr WORD CGAMEEFFECT_OPCODE_LOCAL_VARIABLE = 187;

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
};

constexpr DWORD CGAMEEFFECT_TIMING_WHILE_EQUIPPED = 2;
constexpr DWORD CGAMEEFFECT_FLAG_FROM_EQUIPPING = 0x2; // in the dispel/resistance flags

class CGameEffect : public CGameEffectBase {
public:
    // Fills the saved fields from the record: the opcode, parameters, timing (with the
    // high bits of the resistance byte), duration, probabilities, resource, levels by
    // level placement, saves; the source point and id and the target as given.
    CGameEffect(const ITEM_EFFECT& effect, const POINT& ptSource, LONG nSourceId, LONG nTargetX, LONG nTargetY);
    virtual ~CGameEffect();
    CGameEffect(const CGameEffect&) = delete;
    CGameEffect& operator=(const CGameEffect&) = delete;

    // Zeroes the record but its resource name, sets the opcode and probability 100.
    static void ClearItemEffect(ITEM_EFFECT* pEffect, WORD nOpcode);
    // The effect object of the record's opcode, which the caller owns until it hands it on;
    // null without a record.
    static CGameEffect* CreateFromItemEffect(const ITEM_EFFECT* pEffect, const POINT& ptSource, LONG nSourceId,
                                             const POINT& ptTarget);

    // An effect (opcode 276, timing 1, target type 2) that removes every effect of nOpcode
    // with that power from the creature it is given to, stamped with the object's place and
    // id; the caller owns it until it hands it on.
    static CGameEffect* RemoveEffectsOfOpcode(const POINT& ptObject, LONG nObjectId, DWORD nOpcode, DWORD nPower);
    // Whether the opcode is one an effect is built for: 0-457 but the unassigned 36, 37 and
    // 299-399. A peer's frame naming another is refused.
    static BOOL IsKnownOpcode(DWORD nOpcode);
    // A new effect of the same fields, the caller's.
    CGameEffect* Copy() const;
    // The timing mode: the timing word without its high bits.
    DWORD GetTimingMode() const { return m_timing & 0x3FF; }
    // Equal when every saved field that the record and its stamping set is equal: what an
    // unequipped item builds finds the effect its equipping gave.
    bool IsSameAs(const CGameEffect& other) const;

    LONG m_sourceId = -1;
    BOOL m_done = FALSE;     // finished: its list drops it
    BYTE m_equipMarker = 0;  // 1 for an item's equipping effect
    // As an element of an effect-immunity list: matches every effect of its opcode, or every
    // effect of its opcode and second parameter.
    BOOL m_compareIdOnly = FALSE;
    BOOL m_compareIdAndFlagsOnly = FALSE;
    // A state word the constructors clear; its low byte travels with the effect message.
    DWORD m_nStateWord = 0;
};
