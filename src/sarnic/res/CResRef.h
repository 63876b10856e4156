// CResRef.h — the eight-character name of a resource.
// Exactly 8 bytes, NUL-padded, no terminator of its own; the same bytes are the on-disk and
// on-wire form of a name. Normalised form: ASCII a-z stored as A-Z, every byte after the first
// NUL is NUL, so two names are the same resource exactly when their 8 bytes are equal.
#pragma once
#include "platform/CString.h"
#include "platform/WinTypes.h"

constexpr int CRESREF_LENGTH = 8;

struct CResRefBuffer {
    char szName[CRESREF_LENGTH + 1]; // the name as a C string
    operator LPCSTR() const { return szName; }
};

class CResRef {
public:
    CResRef();
    CResRef(const CString& sName);
    CResRef(LPCSTR pszName);
    // A raw 8-byte name field of a file or message record; normalised on the way in.
    explicit CResRef(const BYTE* pRaw);

    CResRef& operator=(const CString& sName);
    CResRef& operator=(LPCSTR pszName);
    CResRef& operator=(const BYTE* pRaw);
    CResRef& operator=(const CResRef& other) = default;
    CResRef(const CResRef& other) = default;
    // Joins the string to the name, upper-cases, keeps the first 8 characters.
    CResRef operator+=(LPCSTR psz);

    const BYTE* GetResRef() const { return m_aName; }
    void GetResRefStr(CString& sOut) const;
    CString FormatResRef() const;
    CResRefBuffer GetResRefBuffer() const;
    // Copies the 8 bytes unchanged into a record's name field.
    void CopyToResRef(BYTE* pRaw) const;
    BOOL IsValid() const { return m_aName[0] != 0; }
    BOOL IsEmpty() const { return m_aName[0] == 0; }
    void Normalize();

    // Byte-exact: both operands are normalised.
    bool operator==(const CResRef& other) const;
    bool operator!=(const CResRef& other) const { return !(*this == other); }
    // ASCII case-insensitive against at most 8 characters of the string: a longer string
    // equals the name when its first 8 characters match.
    bool operator==(LPCSTR psz) const;
    bool operator!=(LPCSTR psz) const { return !(*this == psz); }
    bool operator==(const CString& s) const { return *this == s.GetString(); }
    bool operator!=(const CString& s) const { return !(*this == s.GetString()); }

    // The two 32-bit halves, little-endian, for hashing and fast compares.
    DWORD GetLow() const;
    DWORD GetHigh() const;

private:
    void AssignText(LPCSTR pch, int nLength);

    BYTE m_aName[CRESREF_LENGTH];
};

static_assert(sizeof(CResRef) == 8);
