/*
 * Moves an effect's fields to and from their fixed 264-byte layout, one at a time. Read and Write
 * walk the same fields in the same order and widths, so the position in the stream alone decides
 * which field a value lands in. A change to one must be made in the other, and the total must stay
 * at 264 bytes. The constructor gives a new effect a valid signature, which HasSignature compares
 * after a Read.
 */
#include "Tarsen/effects/CGameEffectBase.h"

#include <cstring>

#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

CGameEffectBase::CGameEffectBase()
{
    // The size of the member, 8, leaves out the literal's terminating zero, which has no room in
    // the field.
    memcpy(m_signature, CGAMEEFFECTBASE_SIGNATURE, sizeof(m_signature));
    // The two arrays are cleared here because they have no default initialiser, and Write would
    // otherwise put indeterminate bytes into the saved form.
    memset(m_variableName, 0, sizeof(m_variableName));
    memset(m_reserved, 0, sizeof(m_reserved));
}

BOOL CGameEffectBase::Read(CByteReader& reader)
{
    // Scratch space for the four resource names, refilled before each is assigned to its CResRef.
    BYTE aName[CRESREF_LENGTH];
    // The signature is overwritten with whatever the data holds, so a wrong one stays visible to
    // HasSignature.
    reader.ReadBytes(m_signature, sizeof(m_signature)); // 0x00
    m_opcode = reader.ReadU32();                        // 0x08
    m_targetType = reader.ReadU32();                    // 0x0C
    m_power = reader.ReadU32();                         // 0x10
    m_param1 = reader.ReadS32();                        // 0x14
    m_param2 = reader.ReadU32();                        // 0x18
    m_timing = reader.ReadU32();                        // 0x1C
    m_duration = reader.ReadU32();                      // 0x20
    // The two probabilities are 16 bits each and together fill one four-byte slot, which puts the
    // first resource name at 0x28.
    m_probability1 = reader.ReadU16();                  // 0x24
    m_probability2 = reader.ReadU16();                  // 0x26
    reader.ReadBytes(aName, sizeof(aName));             // 0x28
    m_resource = aName;
    m_diceCount = reader.ReadS32();                     // 0x30
    m_diceSides = reader.ReadS32();                     // 0x34
    m_saveType = reader.ReadU32();                      // 0x38
    m_saveBonus = reader.ReadS32();                     // 0x3C
    m_special = reader.ReadS32();                       // 0x40
    m_school = reader.ReadS32();                        // 0x44
    m_secondaryType = reader.ReadS32();                 // 0x48
    m_minLevel = reader.ReadS32();                      // 0x4C
    m_maxLevel = reader.ReadS32();                      // 0x50
    m_flags = reader.ReadU32();                         // 0x54
    m_param3 = reader.ReadS32();                        // 0x58
    m_param4 = reader.ReadS32();                        // 0x5C
    m_param5 = reader.ReadS32();                        // 0x60
    m_param6 = reader.ReadS32();                        // 0x64
    reader.ReadBytes(aName, sizeof(aName));             // 0x68
    m_resource2 = aName;
    reader.ReadBytes(aName, sizeof(aName));             // 0x70
    m_resource3 = aName;
    m_sourceX = reader.ReadS32();                       // 0x78
    m_sourceY = reader.ReadS32();                       // 0x7C
    m_targetX = reader.ReadS32();                       // 0x80
    m_targetY = reader.ReadS32();                       // 0x84
    m_parentType = reader.ReadS32();                    // 0x88
    reader.ReadBytes(aName, sizeof(aName));             // 0x8C
    m_parentResource = aName;
    m_parentFlags = reader.ReadU32();                   // 0x94
    m_projectile = reader.ReadS32();                    // 0x98
    m_itemSlot = reader.ReadS32();                      // 0x9C
    // Taken as 32 raw bytes, 0xA0 up to 0xC0. No terminator is added, so a name that fills the
    // field has none.
    reader.ReadBytes(m_variableName, sizeof(m_variableName)); // 0xA0
    m_casterLevel = reader.ReadU32();                   // 0xC0
    m_penetrationBonus = reader.ReadS32();              // 0xC4
    // Part of the saved form, so an effect that has already had its first application does not
    // start over when read back.
    m_firstApplication = reader.ReadU32();              // 0xC8
    // 264 - 204 = 60 bytes, from 0xCC to the end. Consuming them leaves the reader just past this
    // effect, ready for whatever follows.
    reader.ReadBytes(m_reserved, sizeof(m_reserved));   // 0xCC
    // Failure is checked once, after the last field, rather than per read. Nothing is rolled back,
    // so after FALSE the object may be only partly filled from the data.
    return !reader.Failed();
}

// Takes the fields as they stand, without checking the signature or any range.
void CGameEffectBase::Write(CByteWriter& writer) const
{
    writer.WriteBytes(m_signature, sizeof(m_signature));           // 0x00
    writer.WriteU32(m_opcode);                                      // 0x08
    writer.WriteU32(m_targetType);                                  // 0x0C
    writer.WriteU32(m_power);                                       // 0x10
    writer.WriteS32(m_param1);                                      // 0x14
    writer.WriteU32(m_param2);                                      // 0x18
    writer.WriteU32(m_timing);                                      // 0x1C
    writer.WriteU32(m_duration);                                    // 0x20
    writer.WriteU16(m_probability1);                                // 0x24
    writer.WriteU16(m_probability2);                                // 0x26
    // Names take exactly CRESREF_LENGTH bytes, here 0x28 up to 0x30, whatever the name's own
    // length, so the offsets after them never shift.
    writer.WriteBytes(m_resource.GetResRef(), CRESREF_LENGTH);       // 0x28
    writer.WriteS32(m_diceCount);                                   // 0x30
    writer.WriteS32(m_diceSides);                                   // 0x34
    writer.WriteU32(m_saveType);                                    // 0x38
    writer.WriteS32(m_saveBonus);                                   // 0x3C
    writer.WriteS32(m_special);                                     // 0x40
    writer.WriteS32(m_school);                                      // 0x44
    writer.WriteS32(m_secondaryType);                               // 0x48
    writer.WriteS32(m_minLevel);                                    // 0x4C
    writer.WriteS32(m_maxLevel);                                    // 0x50
    writer.WriteU32(m_flags);                                       // 0x54
    writer.WriteS32(m_param3);                                      // 0x58
    writer.WriteS32(m_param4);                                      // 0x5C
    writer.WriteS32(m_param5);                                      // 0x60
    writer.WriteS32(m_param6);                                      // 0x64
    writer.WriteBytes(m_resource2.GetResRef(), CRESREF_LENGTH);      // 0x68
    writer.WriteBytes(m_resource3.GetResRef(), CRESREF_LENGTH);      // 0x70
    writer.WriteS32(m_sourceX);                                     // 0x78
    writer.WriteS32(m_sourceY);                                     // 0x7C
    writer.WriteS32(m_targetX);                                     // 0x80
    writer.WriteS32(m_targetY);                                     // 0x84
    writer.WriteS32(m_parentType);                                  // 0x88
    writer.WriteBytes(m_parentResource.GetResRef(), CRESREF_LENGTH); // 0x8C
    writer.WriteU32(m_parentFlags);                                 // 0x94
    writer.WriteS32(m_projectile);                                  // 0x98
    writer.WriteS32(m_itemSlot);                                    // 0x9C
    // The full array is written, not just the text up to its first zero, which keeps the caster
    // level at 0xC0.
    writer.WriteBytes(m_variableName, sizeof(m_variableName));      // 0xA0
    writer.WriteU32(m_casterLevel);                                 // 0xC0
    writer.WriteS32(m_penetrationBonus);                            // 0xC4
    writer.WriteU32(m_firstApplication);                            // 0xC8
    // Bytes that Read stored here go out unchanged, so reading and writing an effect preserves
    // them.
    writer.WriteBytes(m_reserved, sizeof(m_reserved));              // 0xCC
}

BOOL CGameEffectBase::HasSignature() const
{
    // memcmp with a fixed length is needed because m_signature has no terminator; a string compare
    // would run on into m_opcode.
    return memcmp(m_signature, CGAMEEFFECTBASE_SIGNATURE, sizeof(m_signature)) == 0;
}
