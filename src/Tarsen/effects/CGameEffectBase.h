// CGameEffectBase.h — the fields of a live effect, as its 264-byte saved form "EFF V2.0"
// orders them; the offsets are the saved form's. The saved form is what creature files,
// characters, game messages and effect files carry, read and written here field by field.
#pragma once
#include "platform/WinTypes.h"
#include "sarnic/res/CResRef.h"

class CByteReader;
class CByteWriter;

constexpr int CGAMEEFFECTBASE_VARIABLE_NAME_LENGTH = 32;
constexpr int CGAMEEFFECTBASE_BYTES = 264;
constexpr int CGAMEEFFECTBASE_RESERVED_OFFSET = 204; // the bytes no field names
constexpr int CGAMEEFFECTBASE_RESERVED_BYTES = CGAMEEFFECTBASE_BYTES - CGAMEEFFECTBASE_RESERVED_OFFSET;
constexpr char CGAMEEFFECTBASE_SIGNATURE[] = "EFF V2.0";

class CGameEffectBase {
public:
    // "EFF V2.0", probability 100, empty names, points and the item slot -1, first
    // application 1, everything else 0.
    CGameEffectBase();

    // The 264 bytes at the reader's position, fields in order, the reserved bytes into
    // m_reserved. FALSE when the reader runs out (the fields read so far stay); the signature
    // is the caller's to judge (HasSignature).
    BOOL Read(CByteReader& reader);
    // Writes the 264 bytes; the reserved bytes from m_reserved.
    void Write(CByteWriter& writer) const;
    BOOL HasSignature() const;

    char m_signature[8];          // 0x00 "EFF V2.0", no terminator
    DWORD m_opcode = 0;           // 0x08
    DWORD m_targetType = 0;       // 0x0C
    DWORD m_power = 0;            // 0x10
    LONG m_param1 = 0;            // 0x14
    DWORD m_param2 = 0;           // 0x18
    DWORD m_timing = 0;           // 0x1C
    DWORD m_duration = 0;         // 0x20
    WORD m_probability1 = 100;    // 0x24
    WORD m_probability2 = 0;      // 0x26
    CResRef m_resource;           // 0x28
    LONG m_diceCount = 0;         // 0x30
    LONG m_diceSides = 0;         // 0x34
    DWORD m_saveType = 0;         // 0x38
    LONG m_saveBonus = 0;         // 0x3C
    LONG m_special = 0;           // 0x40
    LONG m_school = 0;            // 0x44
    LONG m_secondaryType = 0;     // 0x48
    LONG m_minLevel = 0;          // 0x4C
    LONG m_maxLevel = 0;          // 0x50
    DWORD m_flags = 0;            // 0x54 bit 0 dispellable, bit 1 ignores resistance
    LONG m_param3 = 0;            // 0x58
    LONG m_param4 = 0;            // 0x5C
    LONG m_param5 = 0;            // 0x60
    LONG m_param6 = 0;            // 0x64
    CResRef m_resource2;          // 0x68
    CResRef m_resource3;          // 0x70
    LONG m_sourceX = -1;          // 0x78
    LONG m_sourceY = -1;          // 0x7C
    LONG m_targetX = -1;          // 0x80
    LONG m_targetY = -1;          // 0x84
    LONG m_parentType = 0;        // 0x88 1 spell, 2 item
    CResRef m_parentResource;     // 0x8C
    DWORD m_parentFlags = 0;      // 0x94 bit 10 hostile
    LONG m_projectile = 0;        // 0x98
    LONG m_itemSlot = -1;         // 0x9C
    char m_variableName[CGAMEEFFECTBASE_VARIABLE_NAME_LENGTH]; // 0xA0 zero-padded
    DWORD m_casterLevel = 0;      // 0xC0
    LONG m_penetrationBonus = 0;  // 0xC4
    DWORD m_firstApplication = 1; // 0xC8
    BYTE m_reserved[CGAMEEFFECTBASE_RESERVED_BYTES]; // 0xCC zero in every effect
};
