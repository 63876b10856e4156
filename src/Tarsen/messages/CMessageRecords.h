// CMessageRecords.h — the wire records several game messages share, each with one read and
// one write in field order: the object selector (28 bytes and its name), the script action
// (110 bytes and its five texts), counted texts and resource names. Readers take outside
// data: every length is checked against the bytes left before anything is copied, and a
// failed read leaves the reader failed, so a frame reads in a straight line and is checked
// once.
#pragma once
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CAIObjectType;
class CByteReader;
class CByteWriter;
class CResRef;
class CScriptAction;

constexpr DWORD CMESSAGERECORDS_OBJECT_BYTES = 28;  // an object selector without its name
constexpr DWORD CMESSAGERECORDS_ACTION_BYTES = 110; // an action without its five texts

class CMessageRecords {
public:
    static DWORD ObjectTypeSize(const CAIObjectType& type);
    // The selector's instance goes as its remote pair, the none pair when it is -1 or
    // cannot be had.
    static void WriteObjectType(CByteWriter& writer, const CAIObjectType& type);
    // FALSE for a name length outside 0..bytes left, or an instance pair other than the none
    // pair that does not map here (the whole frame is then refused).
    static BOOL ReadObjectType(CByteReader& reader, CAIObjectType& type);
    // The record with a 16-bit word between its class mask and its instance pair, as the
    // remembered-object message carries its kind.
    static void WriteObjectType(CByteWriter& writer, const CAIObjectType& type, SHORT nInner);
    static BOOL ReadObjectType(CByteReader& reader, CAIObjectType& type, WORD* pnInner);

    static DWORD ActionSize(const CScriptAction& action);
    // Every field but the flags, which stay the receiver's own (0 for a new action).
    static void WriteAction(CByteWriter& writer, const CScriptAction& action);
    static BOOL ReadAction(CByteReader& reader, CScriptAction& action);

    // A 16-bit length, then the characters, no terminator. The reader takes any length from
    // 0 to the bytes left, whether the field is signed or not: a longer one (a negative one
    // read unsigned among them) fails the frame.
    static DWORD Text16Size(const CString& sText) { return 2 + (DWORD)sText.GetLength(); }
    static void WriteText16(CByteWriter& writer, const CString& sText);
    static BOOL ReadText16(CByteReader& reader, CString& sText);
    // The same with a 32-bit length (the text's length is any the frame holds).
    static DWORD Text32Size(const CString& sText) { return 4 + (DWORD)sText.GetLength(); }
    static void WriteText32(CByteWriter& writer, const CString& sText);
    static BOOL ReadText32(CByteReader& reader, CString& sText);
    // The text cut to what a 16-bit length can say.
    static CString FitText16(const CString& sText) { return sText.GetLength() > 0x7FFF ? sText.Left(0x7FFF) : sText; }

    // A resource name as such a text (trailing NULs dropped). FALSE for a text the reader
    // refuses, more than 8 characters, or a character no resource name has; an empty text is
    // the empty name.
    static DWORD ResRef16Size(const CResRef& resRef);
    static void WriteResRef16(CByteWriter& writer, const CResRef& resRef);
    static BOOL ReadResRef16(CByteReader& reader, CResRef& resRef);

    // An 8-bit length, then a resource name as text (trailing NULs dropped).
    static DWORD ResRef8Size(const CResRef& resRef);
    static void WriteResRef8(CByteWriter& writer, const CResRef& resRef);
    // FALSE for more than 8 characters, or for any character that is no part of a
    // resource name (separators, dots, control bytes, spaces).
    static BOOL ReadResRef8(CByteReader& reader, CResRef& resRef);
    // The same test on text already in hand.
    static BOOL IsResRefText(const BYTE* pText, DWORD nLength);

private:
    static void WriteObjectType(CByteWriter& writer, const CAIObjectType& type, SHORT nInner, BOOL bInner);
};
