// CVariable.h — one named game variable: the element of every variable and object-name
// table and, field by field, the 84-byte record the game file and the area file hold.
#pragma once
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CByteReader;
class CByteWriter;

constexpr int CVARIABLE_NAME_LENGTH = 32; // no terminator when all 32 are used
constexpr int CVARIABLE_TEXT_LENGTH = 32;
constexpr int CVARIABLE_BYTES = 84;       // the saved record

class CVariable {
public:
    // Empty name and text, every number 0.
    CVariable();
    // Copies every field; name and text as at most 32 characters, zero-padded.
    CVariable(const CVariable& other) { *this = other; }
    CVariable& operator=(const CVariable& other);

    // At most 32 characters of the text, the rest of the field zero-filled.
    void SetName(const CString& sName);
    void SetText(const CString& sText);
    CString GetName() const;
    CString GetText() const;
    // The name's characters before its first zero, at most 32.
    int GetNameLength() const;
    BOOL IsEmpty() const { return m_name[0] == '\0'; }

    // The record in file order; a name or text without a zero inside its field keeps all 32
    // characters, bytes after a zero are dropped. A short read leaves the reader failed.
    void Read(CByteReader& reader);
    void Write(CByteWriter& writer) const;

    char m_name[CVARIABLE_NAME_LENGTH];      // 0x00 upper case, no blanks, zero-padded
    WORD m_nFirstShort;                      // 0x20 carried with the variable
    WORD m_nSecondShort;                     // 0x22
    DWORD m_dwExtraLong;                     // 0x24
    LONG m_intValue;                         // 0x28 the value; the object id in a name table
    double m_realValue;                      // 0x2C
    char m_text[CVARIABLE_TEXT_LENGTH];      // 0x34 zero-padded
};
