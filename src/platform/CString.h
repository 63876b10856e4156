// CString.h — the class library's byte string, over std::string.
// Texts are bytes in the configured code page; nothing here interprets them as UTF-8.
// Values are copied, never shared, so a CString may be handed between threads.
#pragma once
#include <string>
#include "platform/WinTypes.h"

class CString {
public:
    CString() = default;
    CString(LPCSTR psz);
    CString(LPCSTR pch, int nLength);
    CString(char ch, int nRepeat = 1);
    CString(const std::string& s) : m_s(s) {}

    int GetLength() const { return (int)m_s.size(); }
    BOOL IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    // Empties the text after overwriting every byte it held, for a secret such as a password.
    void SecureEmpty();
    operator LPCSTR() const { return m_s.c_str(); }
    LPCSTR GetString() const { return m_s.c_str(); }
    const std::string& Str() const { return m_s; }

    // Indices outside the text read as NUL and writes there are ignored.
    char GetAt(int nIndex) const;
    void SetAt(int nIndex, char ch);
    char operator[](int nIndex) const { return GetAt(nIndex); }

    CString& operator=(LPCSTR psz);
    CString& operator=(char ch);
    CString& operator+=(const CString& s);
    CString& operator+=(LPCSTR psz);
    CString& operator+=(char ch);

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCSTR b);
    friend CString operator+(LPCSTR a, const CString& b);
    friend CString operator+(const CString& a, char b);

    bool operator==(const CString& s) const { return m_s == s.m_s; }
    bool operator==(LPCSTR psz) const { return m_s == (psz ? psz : ""); }
    bool operator!=(const CString& s) const { return m_s != s.m_s; }
    bool operator!=(LPCSTR psz) const { return !(*this == psz); }
    bool operator<(const CString& s) const { return m_s < s.m_s; }

    int Compare(LPCSTR psz) const;
    // Compares with ASCII letters folded; other bytes compare as they are.
    int CompareNoCase(LPCSTR psz) const;

    // Substrings clamp their bounds to the text, as the class library does.
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;

    // -1 when absent or when nStart lies past the end.
    int Find(char ch, int nStart = 0) const;
    int Find(LPCSTR pszSub, int nStart = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(LPCSTR pszSet) const;

    // Upper/lower case fold ASCII letters only.
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    // Whitespace is blank, tab, CR, LF, VT and FF.
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim();
    CString& TrimLeft(char ch);
    CString& TrimRight(char ch);

    int Replace(char chOld, char chNew);
    int Replace(LPCSTR pszOld, LPCSTR pszNew);
    int Remove(char ch);
    int Insert(int nIndex, char ch);
    int Insert(int nIndex, LPCSTR psz);
    int Delete(int nIndex, int nCount = 1);

    // printf formatting; the format must be ours, never a text from data.
    void Format(LPCSTR pszFormat, ...) __attribute__((format(printf, 2, 3)));

    // A writable buffer of at least nMinLength characters plus a terminator; ReleaseBuffer
    // takes the length from the terminator (-1) or from the argument.
    LPSTR GetBuffer(int nMinLength);
    void ReleaseBuffer(int nNewLength = -1);
    LPSTR GetBufferSetLength(int nNewLength);

private:
    std::string m_s;
};
