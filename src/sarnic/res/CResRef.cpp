/*
 * Builds eight-byte names from strings or raw record fields, and hands them back as text or bytes.
 * Each constructor that takes a value passes it to the matching assignment, so folding and padding
 * happen there. Comparison between two names can then use two 32-bit halves without looking at
 * case or length.
 */
#include "sarnic/res/CResRef.h"

#include <cstring>

namespace {

BYTE FoldUpper(BYTE ch)
{
    return (ch >= 'a' && ch <= 'z') ? (BYTE)(ch - 0x20) : ch;
}

} // namespace

CResRef::CResRef()
{
    memset(m_aName, 0, sizeof(m_aName));
}

CResRef::CResRef(const CString& sName)
{
    *this = sName;
}

CResRef::CResRef(LPCSTR pszName)
{
    *this = pszName;
}

CResRef::CResRef(const BYTE* pRaw)
{
    *this = pRaw;
}

// Copies past a NUL inside the first nLength bytes, so a caller whose text may hold one must run
// Normalize afterwards.
void CResRef::AssignText(LPCSTR pch, int nLength)
{
    memset(m_aName, 0, sizeof(m_aName));
    for (int i = 0; i < nLength && i < CRESREF_LENGTH; ++i)
        m_aName[i] = FoldUpper((BYTE)pch[i]);
}

CResRef& CResRef::operator=(const CString& sName)
{
    // A NUL inside the string ends the name, so equal names stay equal byte for byte.
    AssignText(sName.GetString(), sName.GetLength());
    Normalize();
    return *this;
}

// Null gives the empty name. The copy stops at the NUL over a cleared array, so Normalize is not
// needed.
CResRef& CResRef::operator=(LPCSTR pszName)
{
    memset(m_aName, 0, sizeof(m_aName));
    if (pszName != nullptr)
        for (int i = 0; i < CRESREF_LENGTH && pszName[i] != '\0'; ++i)
            m_aName[i] = FoldUpper((BYTE)pszName[i]);
    return *this;
}

CResRef& CResRef::operator=(const BYTE* pRaw)
{
    if (pRaw == nullptr)
        memset(m_aName, 0, sizeof(m_aName));
    else
        memcpy(m_aName, pRaw, sizeof(m_aName));
    Normalize();
    return *this;
}

// Changes this name and returns a copy of it: "ABCDEF" plus "xyz" becomes "ABCDEFXY".
CResRef CResRef::operator+=(LPCSTR psz)
{
    CString sJoined = GetResRefBuffer().szName;
    sJoined += psz;
    sJoined.MakeUpper();
    AssignText(sJoined.GetString(), sJoined.GetLength());
    return *this;
}

void CResRef::GetResRefStr(CString& sOut) const
{
    sOut = GetResRefBuffer().szName;
}

CString CResRef::FormatResRef() const
{
    CString s;
    // The precision stops the read at eight bytes, since a full name has no terminator.
    s.Format("%.*s", CRESREF_LENGTH, (const char*)m_aName);
    return s;
}

CResRefBuffer CResRef::GetResRefBuffer() const
{
    CResRefBuffer buffer;
    memcpy(buffer.szName, m_aName, CRESREF_LENGTH);
    buffer.szName[CRESREF_LENGTH] = '\0';
    return buffer;
}

void CResRef::CopyToResRef(BYTE* pRaw) const
{
    memcpy(pRaw, m_aName, CRESREF_LENGTH);
}

void CResRef::Normalize()
{
    for (int i = 0; i < CRESREF_LENGTH; ++i) {
        if (m_aName[i] == 0) {
            // Clears leftovers after the name: 'a', 0, 'x' becomes 'A', 0, 0.
            memset(m_aName + i, 0, (size_t)(CRESREF_LENGTH - i));
            return;
        }
        m_aName[i] = FoldUpper(m_aName[i]);
    }
}

bool CResRef::operator==(const CResRef& other) const
{
    return GetLow() == other.GetLow() && GetHigh() == other.GetHigh();
}

bool CResRef::operator==(LPCSTR psz) const
{
    if (psz == nullptr || psz[0] == '\0')
        return m_aName[0] == 0;
    for (int i = 0; i < CRESREF_LENGTH; ++i) {
        BYTE chString = FoldUpper((BYTE)psz[i]);
        BYTE chName = FoldUpper(m_aName[i]);
        if (chString != chName)
            return false;
        // Both ended together; stopping here also keeps psz from being read past its terminator.
        if (chString == 0)
            return true;
    }
    return true;
}

DWORD CResRef::GetLow() const
{
    // "ABCD" gives 0x44434241 whatever the machine's byte order.
    return (DWORD)m_aName[0] | ((DWORD)m_aName[1] << 8) | ((DWORD)m_aName[2] << 16) | ((DWORD)m_aName[3] << 24);
}

DWORD CResRef::GetHigh() const
{
    return (DWORD)m_aName[4] | ((DWORD)m_aName[5] << 8) | ((DWORD)m_aName[6] << 16) | ((DWORD)m_aName[7] << 24);
}
