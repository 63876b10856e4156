/*
 * Reads and writes the records that messages share: counted texts, resource names, object types
 * and script actions. A reader must take the fields in the order its writer puts them. The size
 * methods must match what the writers put out, since messages size their payload from them before
 * writing. Actions are built from object types and texts; an object type holds a text and a pair
 * of player and remote id in place of the local instance id. Readers return FALSE on failure and
 * may leave their output partly filled.
 */
#include "Tarsen/messages/CMessageRecords.h"

#include <cstring>

#include "Tarsen/messages/CMessage.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/scripts/CAIObjectType.h"
#include "Tarsen/scripts/CScriptAction.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/res/CResRef.h"

namespace {

// The pair reading and writing of the message base, for the records' instance ids.
class CPairs : public CMessage {
public:
    using CMessage::GetRemotePair;
    using CMessage::MapRemotePair;
};

// The length is checked against the bytes left before a text is made, so a huge length costs no
// memory.
BOOL ReadCountedText(CByteReader& reader, DWORD nLength, CString& sText)
{
    if (!reader.Holds(reader.GetPosition(), nLength)) {
        reader.Skip(nLength); // fails the reader
        return FALSE;
    }
    sText = CString((LPCSTR)reader.GetData() + reader.GetPosition(), (int)nLength);
    reader.Skip(nLength);
    return TRUE;
}

} // namespace

DWORD CMessageRecords::ObjectTypeSize(const CAIObjectType& type)
{
    return CMESSAGERECORDS_OBJECT_BYTES + (DWORD)type.m_sName.GetLength();
}

void CMessageRecords::WriteObjectType(CByteWriter& writer, const CAIObjectType& type)
{
    WriteObjectType(writer, type, 0, FALSE);
}

void CMessageRecords::WriteObjectType(CByteWriter& writer, const CAIObjectType& type, SHORT nInner)
{
    WriteObjectType(writer, type, nInner, TRUE);
}

BOOL CMessageRecords::ReadObjectType(CByteReader& reader, CAIObjectType& type)
{
    return ReadObjectType(reader, type, nullptr);
}

// Nothing in the record tells whether nInner is there, so writer and reader must agree on it. With
// it the fields after the class mask start two bytes later, the pair at 17+L instead of 15+L.
void CMessageRecords::WriteObjectType(CByteWriter& writer, const CAIObjectType& type, SHORT nInner, BOOL bInner)
{
    writer.WriteU16((WORD)type.m_sName.GetLength());                      // 0
    writer.WriteBytes(type.m_sName.GetString(), type.m_sName.GetLength()); // 2
    writer.WriteU8(type.m_nEnemyAlly);                                     // 2+L
    writer.WriteU8(type.m_nGeneral);
    writer.WriteU8(type.m_nRace);
    writer.WriteU8(type.m_nSubRace);
    writer.WriteU8(type.m_nClass);
    writer.WriteU8(type.m_nSpecific);
    writer.WriteU8(type.m_nGender);
    writer.WriteU8(type.m_nAlignment);
    writer.WriteU8(type.m_nAVClass);
    writer.WriteU32(type.m_dwClassMask); // 11+L
    if (bInner)
        writer.WriteU16((WORD)nInner);
    // The instance id goes out as a player and a remote id, which the reader maps to its own id. 0
    // and -1 are sent if GetRemotePair sets nothing.
    LONG nPlayerId = 0;
    LONG nRemoteId = -1;
    CPairs::GetRemotePair(type.m_nInstance, nPlayerId, nRemoteId);
    writer.WriteS32(nPlayerId); // 15+L
    writer.WriteS32(nRemoteId); // 19+L
    writer.WriteBytes(type.m_aSpecialCase, CAIOBJECTTYPE_CHAIN_LENGTH); // 23+L
}

BOOL CMessageRecords::ReadObjectType(CByteReader& reader, CAIObjectType& type, WORD* pnInner)
{
    if (!ReadText16(reader, type.m_sName))
        return FALSE;
    type.m_nEnemyAlly = reader.ReadU8();
    type.m_nGeneral = reader.ReadU8();
    type.m_nRace = reader.ReadU8();
    type.m_nSubRace = reader.ReadU8();
    type.m_nClass = reader.ReadU8();
    type.m_nSpecific = reader.ReadU8();
    type.m_nGender = reader.ReadU8();
    type.m_nAlignment = reader.ReadU8();
    type.m_nAVClass = reader.ReadU8();
    type.m_dwClassMask = reader.ReadU32();
    if (pnInner != nullptr)
        *pnInner = reader.ReadU16();
    const LONG nPlayerId = reader.ReadS32();
    const LONG nRemoteId = reader.ReadS32();
    reader.ReadBytes(type.m_aSpecialCase, CAIOBJECTTYPE_CHAIN_LENGTH);
    // Checked before the mapping, so the pair of a record that was cut off is never looked up.
    if (reader.Failed())
        return FALSE;
    // A pair that does not map gives FALSE without failing the reader, so callers must test the
    // result and not just Failed().
    return CPairs::MapRemotePair(nPlayerId, nRemoteId, type.m_nInstance);
}

DWORD CMessageRecords::ActionSize(const CScriptAction& action)
{
    // The fixed part is 110 bytes: the id 2, three objects of 28, three numbers 12, two text
    // lengths 4 and the point 8. With names of 4 and 3 letters and no other text the size is 117.
    return CMESSAGERECORDS_ACTION_BYTES + (DWORD)action.m_actor.m_sName.GetLength() +
           (DWORD)action.m_object2.m_sName.GetLength() + (DWORD)action.m_object3.m_sName.GetLength() +
           (DWORD)action.m_sParam1.GetLength() + (DWORD)action.m_sParam2.GetLength();
}

void CMessageRecords::WriteAction(CByteWriter& writer, const CScriptAction& action)
{
    writer.WriteU16((WORD)action.m_nActionId);
    WriteObjectType(writer, action.m_actor);
    WriteObjectType(writer, action.m_object2);
    WriteObjectType(writer, action.m_object3);
    writer.WriteS32(action.m_nParam1);
    writer.WriteS32(action.m_nParam2);
    writer.WriteS32(action.m_nParam3);
    WriteText16(writer, action.m_sParam1);
    WriteText16(writer, action.m_sParam2);
    writer.WriteS32(action.m_ptTarget.x);
    writer.WriteS32(action.m_ptTarget.y);
}

BOOL CMessageRecords::ReadAction(CByteReader& reader, CScriptAction& action)
{
    action.m_nActionId = reader.ReadS16();
    if (reader.Failed() || !ReadObjectType(reader, action.m_actor) || !ReadObjectType(reader, action.m_object2) ||
        !ReadObjectType(reader, action.m_object3))
        return FALSE;
    action.m_nParam1 = reader.ReadS32();
    action.m_nParam2 = reader.ReadS32();
    action.m_nParam3 = reader.ReadS32();
    CString sText1;
    CString sText2;
    if (!ReadText16(reader, sText1) || !ReadText16(reader, sText2))
        return FALSE;
    // Set after both texts were read, so a bad second text leaves the first unset as well.
    action.SetString1(sText1);
    action.SetString2(sText2);
    action.m_ptTarget.x = reader.ReadS32();
    action.m_ptTarget.y = reader.ReadS32();
    // WriteAction does not send the flags, so a received action starts with none set.
    action.m_dwFlags = 0;
    return !reader.Failed();
}

void CMessageRecords::WriteText16(CByteWriter& writer, const CString& sText)
{
    writer.WriteU16((WORD)sText.GetLength());
    writer.WriteBytes(sText.GetString(), sText.GetLength());
}

BOOL CMessageRecords::ReadText16(CByteReader& reader, CString& sText)
{
    // Read unsigned: a negative signed length is then one past what any frame holds.
    const WORD nLength = reader.ReadU16();
    if (reader.Failed())
        return FALSE;
    return ReadCountedText(reader, nLength, sText);
}

void CMessageRecords::WriteText32(CByteWriter& writer, const CString& sText)
{
    writer.WriteU32((DWORD)sText.GetLength());
    writer.WriteBytes(sText.GetString(), sText.GetLength());
}

BOOL CMessageRecords::ReadText32(CByteReader& reader, CString& sText)
{
    const DWORD nLength = reader.ReadU32();
    if (reader.Failed())
        return FALSE;
    // The bytes left are checked before the length is cast to int, so 0xFFFFFFFF is refused and
    // not taken as -1.
    return ReadCountedText(reader, nLength, sText);
}

DWORD CMessageRecords::ResRef16Size(const CResRef& resRef)
{
    // A name may fill all CRESREF_LENGTH bytes and leave no terminator; strnlen then stops at the
    // limit.
    return 2 + (DWORD)strnlen((const char*)resRef.GetResRef(), CRESREF_LENGTH);
}

void CMessageRecords::WriteResRef16(CByteWriter& writer, const CResRef& resRef)
{
    const DWORD nLength = (DWORD)strnlen((const char*)resRef.GetResRef(), CRESREF_LENGTH);
    writer.WriteU16((WORD)nLength);
    writer.WriteBytes(resRef.GetResRef(), nLength);
}

BOOL CMessageRecords::ReadResRef16(CByteReader& reader, CResRef& resRef)
{
    CString sText;
    if (!ReadText16(reader, sText))
        return FALSE;
    if (!IsResRefText((const BYTE*)sText.GetString(), (DWORD)sText.GetLength())) {
        // A skip of one more than the whole size fails the reader, so a caller that looks at
        // Failed() sees the refusal too.
        reader.Skip(reader.GetSize() + 1);
        return FALSE;
    }
    resRef = CResRef(sText);
    return TRUE;
}

DWORD CMessageRecords::ResRef8Size(const CResRef& resRef)
{
    return 1 + (DWORD)strnlen((const char*)resRef.GetResRef(), CRESREF_LENGTH);
}

void CMessageRecords::WriteResRef8(CByteWriter& writer, const CResRef& resRef)
{
    const DWORD nLength = (DWORD)strnlen((const char*)resRef.GetResRef(), CRESREF_LENGTH);
    writer.WriteU8((BYTE)nLength);
    writer.WriteBytes(resRef.GetResRef(), nLength);
}

BOOL CMessageRecords::ReadResRef8(CByteReader& reader, CResRef& resRef)
{
    const BYTE nLength = reader.ReadU8();
    // The length must also fit aName below, which a longer name would overrun.
    if (reader.Failed() || nLength > CRESREF_LENGTH || !reader.Holds(reader.GetPosition(), nLength)) {
        reader.Skip(reader.GetSize() + 1);
        return FALSE;
    }
    // Zeroed, so a name shorter than the array is followed by zeros.
    BYTE aName[CRESREF_LENGTH] = {};
    reader.ReadBytes(aName, nLength);
    if (!IsResRefText(aName, nLength)) {
        reader.Skip(reader.GetSize() + 1);
        return FALSE;
    }
    resRef = CResRef(aName);
    return TRUE;
}

// An empty name passes; what it means is left to the message that carries it.
BOOL CMessageRecords::IsResRefText(const BYTE* pText, DWORD nLength)
{
    if (nLength > CRESREF_LENGTH)
        return FALSE;
    // "ab_1" passes, while "a.b" is refused at the dot. A zero byte is caught before strchr, which
    // would otherwise match it with the terminator of its own list.
    for (DWORD i = 0; i < nLength; ++i) {
        const BYTE c = pText[i];
        // A name that later names a file: no separator, drive, dot, wildcard or control byte.
        if (c <= 0x20 || c >= 0x7F || std::strchr("/\\.:*?\"<>|", c) != nullptr)
            return FALSE;
    }
    return TRUE;
}
