/*
 * Wraps a std::string in an interface of int lengths and indices, where null text counts as empty
 * and bounds are clamped or refused before they reach the standard calls. Editing methods change
 * the text in place and return the object, a count or the new length, while substrings and
 * operator+ build new objects. GetBuffer and ReleaseBuffer work as a pair around direct writes to
 * the characters.
 */
#include "platform/CString.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <sodium.h>

namespace {

char FoldUpper(char ch)
{
    // In ASCII a small letter lies 0x20 above its capital, so 'a' (0x61) becomes 'A' (0x41).
    return (ch >= 'a' && ch <= 'z') ? (char)(ch - 0x20) : ch;
}

bool IsBlankChar(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

} // namespace

CString::CString(LPCSTR psz) : m_s(psz ? psz : "") {}

CString::CString(LPCSTR pch, int nLength)
{
    // A null pointer or a length of 0 or less leaves the text empty. The length decides, so NUL
    // bytes inside are kept.
    if (pch != nullptr && nLength > 0)
        m_s.assign(pch, (size_t)nLength);
}

CString::CString(char ch, int nRepeat)
{
    if (nRepeat > 0)
        m_s.assign((size_t)nRepeat, ch);
}

char CString::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetLength())
        return '\0';
    return m_s[(size_t)nIndex];
}

void CString::SecureEmpty()
{
    // Short texts live inside the object and long ones on the heap: both are overwritten up to
    // the capacity, which the resize reaches without moving the text.
    m_s.resize(m_s.capacity());
    // sodium_memzero is used because the compiler may not drop it, as it may a plain memset before
    // the text is discarded.
    if (!m_s.empty())
        sodium_memzero(&m_s[0], m_s.size());
    m_s.clear();
}

void CString::SetAt(int nIndex, char ch)
{
    if (nIndex >= 0 && nIndex < GetLength())
        m_s[(size_t)nIndex] = ch;
}

CString& CString::operator=(LPCSTR psz)
{
    m_s = psz ? psz : "";
    return *this;
}

CString& CString::operator=(char ch)
{
    m_s.assign(1, ch);
    return *this;
}

CString& CString::operator+=(const CString& s)
{
    m_s += s.m_s;
    return *this;
}

CString& CString::operator+=(LPCSTR psz)
{
    if (psz)
        m_s += psz;
    return *this;
}

CString& CString::operator+=(char ch)
{
    m_s += ch;
    return *this;
}

CString operator+(const CString& a, const CString& b)
{
    return CString(a.m_s + b.m_s);
}

CString operator+(const CString& a, LPCSTR b)
{
    return CString(a.m_s + (b ? b : ""));
}

CString operator+(LPCSTR a, const CString& b)
{
    return CString(std::string(a ? a : "") + b.m_s);
}

CString operator+(const CString& a, char b)
{
    return CString(a.m_s + b);
}

int CString::Compare(LPCSTR psz) const
{
    // strcmp stops at the first NUL, unlike operator== between two CStrings, which compares the
    // full lengths.
    return strcmp(m_s.c_str(), psz ? psz : "");
}

int CString::CompareNoCase(LPCSTR psz) const
{
    // Bytes are compared unsigned, so those from 0x80 up sort after ASCII whether or not char is
    // signed.
    const unsigned char* a = (const unsigned char*)m_s.c_str();
    const unsigned char* b = (const unsigned char*)(psz ? psz : "");
    for (;; ++a, ++b) {
        int ca = (unsigned char)FoldUpper((char)*a);
        int cb = (unsigned char)FoldUpper((char)*b);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

CString CString::Left(int nCount) const
{
    nCount = std::clamp(nCount, 0, GetLength());
    return CString(m_s.substr(0, (size_t)nCount));
}

CString CString::Right(int nCount) const
{
    nCount = std::clamp(nCount, 0, GetLength());
    return CString(m_s.substr((size_t)(GetLength() - nCount)));
}

CString CString::Mid(int nFirst) const
{
    // The full length is more than can remain after nFirst, and the other overload cuts it to fit.
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const
{
    nFirst = std::clamp(nFirst, 0, GetLength());
    // The count is clamped against what is left after the clamped start: on "abcde", Mid(3, 10)
    // gives nFirst 3 and nCount 2, so "de".
    nCount = std::clamp(nCount, 0, GetLength() - nFirst);
    return CString(m_s.substr((size_t)nFirst, (size_t)nCount));
}

int CString::Find(char ch, int nStart) const
{
    if (nStart < 0 || nStart >= GetLength())
        return -1;
    size_t n = m_s.find(ch, (size_t)nStart);
    return n == std::string::npos ? -1 : (int)n;
}

int CString::Find(LPCSTR pszSub, int nStart) const
{
    // A start equal to the length is allowed here, unlike in the search for a single character: an
    // empty pszSub is found there.
    if (pszSub == nullptr || nStart < 0 || nStart > GetLength())
        return -1;
    size_t n = m_s.find(pszSub, (size_t)nStart);
    return n == std::string::npos ? -1 : (int)n;
}

int CString::ReverseFind(char ch) const
{
    size_t n = m_s.rfind(ch);
    return n == std::string::npos ? -1 : (int)n;
}

int CString::FindOneOf(LPCSTR pszSet) const
{
    // An empty set can match nothing, so it is answered without a search.
    if (pszSet == nullptr || *pszSet == '\0')
        return -1;
    size_t n = m_s.find_first_of(pszSet);
    return n == std::string::npos ? -1 : (int)n;
}

CString& CString::MakeUpper()
{
    for (char& ch : m_s)
        ch = FoldUpper(ch);
    return *this;
}

CString& CString::MakeLower()
{
    // Done in place, as FoldUpper only goes the other way.
    for (char& ch : m_s)
        if (ch >= 'A' && ch <= 'Z')
            ch = (char)(ch + 0x20);
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_s.begin(), m_s.end());
    return *this;
}

CString& CString::TrimLeft()
{
    size_t n = 0;
    while (n < m_s.size() && IsBlankChar(m_s[n]))
        ++n;
    m_s.erase(0, n);
    return *this;
}

CString& CString::TrimRight()
{
    size_t n = m_s.size();
    // n is the length to keep; testing n > 0 first stops an all-blank text from being read before
    // its start.
    while (n > 0 && IsBlankChar(m_s[n - 1]))
        --n;
    m_s.resize(n);
    return *this;
}

CString& CString::Trim()
{
    // Trimming the right end first leaves fewer bytes to move when the left end is erased.
    TrimRight();
    return TrimLeft();
}

CString& CString::TrimLeft(char ch)
{
    size_t n = 0;
    while (n < m_s.size() && m_s[n] == ch)
        ++n;
    m_s.erase(0, n);
    return *this;
}

CString& CString::TrimRight(char ch)
{
    size_t n = m_s.size();
    while (n > 0 && m_s[n - 1] == ch)
        --n;
    m_s.resize(n);
    return *this;
}

int CString::Replace(char chOld, char chNew)
{
    int nCount = 0;
    for (char& ch : m_s) {
        if (ch == chOld) {
            ch = chNew;
            ++nCount;
        }
    }
    return nCount;
}

int CString::Replace(LPCSTR pszOld, LPCSTR pszNew)
{
    // An empty pattern would match at every position and the loop below would not end.
    if (pszOld == nullptr || *pszOld == '\0')
        return 0;
    // Both arguments are copied because they may point into this very text, which the loop
    // changes.
    std::string sOld(pszOld);
    std::string sNew(pszNew ? pszNew : "");
    int nCount = 0;
    size_t nPos = 0;
    while ((nPos = m_s.find(sOld, nPos)) != std::string::npos) {
        m_s.replace(nPos, sOld.size(), sNew);
        // The search resumes behind the inserted text, so replacing "a" with "aa" does not match
        // its own output: "aba" becomes "aabaa" with a count of 2.
        nPos += sNew.size();
        ++nCount;
    }
    return nCount;
}

int CString::Remove(char ch)
{
    size_t nBefore = m_s.size();
    // std::remove moves the kept bytes forward and erase cuts off the leftover tail; the
    // difference in size is the number removed.
    m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
    return (int)(nBefore - m_s.size());
}

int CString::Insert(int nIndex, char ch)
{
    // An index outside the text inserts at the nearer end.
    nIndex = std::clamp(nIndex, 0, GetLength());
    m_s.insert((size_t)nIndex, 1, ch);
    return GetLength();
}

int CString::Insert(int nIndex, LPCSTR psz)
{
    nIndex = std::clamp(nIndex, 0, GetLength());
    if (psz)
        m_s.insert((size_t)nIndex, psz);
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    if (nIndex < 0)
        nIndex = 0;
    // The count is cut to what follows nIndex: deleting 10 at index 3 of a 5-byte text removes 2.
    if (nIndex < GetLength() && nCount > 0)
        m_s.erase((size_t)nIndex, (size_t)std::min(nCount, GetLength() - nIndex));
    return GetLength();
}

void CString::Format(LPCSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    va_list copy;
    // The arguments are walked twice, once to measure and once to write, and a va_list cannot be
    // reused after vsnprintf has consumed it.
    va_copy(copy, args);
    int n = vsnprintf(nullptr, 0, pszFormat, copy);
    va_end(copy);
    if (n < 0) {
        m_s.clear();
    } else {
        // One extra byte takes the terminator and is cut off again: "%d" with 42 measures 2,
        // writes into 3 and keeps 2. The separate string lets an argument point to this object's
        // old text until the swap.
        std::string s((size_t)n + 1, '\0');
        vsnprintf(s.data(), s.size(), pszFormat, args);
        s.resize((size_t)n);
        m_s.swap(s);
    }
    va_end(args);
}

LPSTR CString::GetBuffer(int nMinLength)
{
    // The text only grows here, padded with NULs that count in GetLength until ReleaseBuffer cuts
    // them off. The pointer holds until the text is next changed.
    if (nMinLength > GetLength())
        m_s.resize((size_t)nMinLength, '\0');
    return m_s.data();
}

void CString::ReleaseBuffer(int nNewLength)
{
    // The scan is bounded by the size, so a buffer filled without a terminator keeps its whole
    // length.
    if (nNewLength < 0)
        nNewLength = (int)strnlen(m_s.data(), m_s.size());
    // A length above the current one is cut down, so this call never lengthens the text.
    m_s.resize((size_t)std::min(nNewLength, GetLength()));
}

LPSTR CString::GetBufferSetLength(int nNewLength)
{
    // Unlike GetBuffer this also shortens; a negative length counts as 0.
    m_s.resize((size_t)std::max(nNewLength, 0), '\0');
    return m_s.data();
}
