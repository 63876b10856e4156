// Matching a type against a pattern selector. Names are compared in place, without
// copies: matching runs for every object of an area on every search.
#include "Tarsen/scripts/CAIObjectType.h"

namespace {

char UpperAscii(char ch)
{
    return (ch >= 'a' && ch <= 'z') ? (char)(ch - 0x20) : ch;
}

// Blanks count here, unlike in SameNameIgnoringBlanks.
BOOL SameNameNoCase(const CString& a, const CString& b)
{
    return a.CompareNoCase(b.GetString()) == 0;
}

// Equal with every blank skipped and ASCII letters folded.
BOOL SameNameIgnoringBlanks(const CString& a, const CString& b)
{
    const char* pa = a.GetString();
    const char* pb = b.GetString();
    const char* paEnd = pa + a.GetLength();
    const char* pbEnd = pb + b.GetLength();
    for (;;) {
        // Blanks are skipped on both sides before the end test, so trailing ones do not matter:
        // "Gate Keeper " equals "GATEKEEPER".
        while (pa < paEnd && *pa == ' ')
            ++pa;
        while (pb < pbEnd && *pb == ' ')
            ++pb;
        if (pa == paEnd || pb == pbEnd)
            return pa == paEnd && pb == pbEnd;
        if (UpperAscii(*pa++) != UpperAscii(*pb++))
            return FALSE;
    }
}

// The class-mask bits a class group of a pattern accepts; 0 for a class that passes.
DWORD ClassGroupMask(BYTE nClass)
{
    // Groups may span several classes: 205 gives 0x31, the bits of classes 1, 5 and 6, and 209
    // gives 0x600, those of 10 and 11.
    switch (nClass) {
    case 1: return 0x1;
    case 2: case 202: return 0x2;
    case 3: case 203: return 0x4;
    case 4: case 204: return 0x8;
    case 5: return 0x10;
    case 6: return 0x20;
    case 7: case 206: return 0x40;
    case 8: case 207: return 0x80;
    case 9: case 208: return 0x100;
    case 10: return 0x200;
    case 11: return 0x400;
    case 205: return 0x31;
    case 209: return 0x600;
    default: return 0;
    }
}

BOOL EnemyAllyMatches(BYTE nPattern, BYTE nCandidate)
{
    // 0 and 126 accept every allegiance, and an equal value passes before the ranges below are
    // tried.
    if (nPattern == 0 || nPattern == 126 || nPattern == nCandidate)
        return TRUE;
    switch (nPattern) {
    case 4: case 30: return nCandidate <= 30;
    case 255: case 200: return nCandidate >= 200;
    // 31 and 199 are open towards one side each, so both accept 31 to 199.
    case 31: return nCandidate >= 31;
    case 199: return nCandidate <= 199;
    default: return FALSE;
    }
}

} // namespace

BOOL CAIObjectType::IsDefaultType() const
{
    const CAIObjectType& d = INACTIVE;
    return m_nEnemyAlly == d.m_nEnemyAlly && m_nGeneral == d.m_nGeneral && m_nRace == d.m_nRace &&
           m_nSubRace == d.m_nSubRace && m_dwClassMask == d.m_dwClassMask && m_nSpecific == d.m_nSpecific &&
           m_nAlignment == d.m_nAlignment && m_nGender == d.m_nGender;
}

BOOL CAIObjectType::Matches(const CAIObjectType& p, BOOL bAllowDefault, BOOL bExcludeDefault) const
{
    // Decided first, because a pattern full of zeros would otherwise accept the none selector.
    if (*this == NOONE)
        return p == *this;
    if (IsDefaultType()) {
        if (p == ANYONE && !bAllowDefault)
            return FALSE;
        // Needed apart from the test above: a pattern with allegiance 31 is not empty, yet would
        // accept the default type's 127.
        if (bExcludeDefault)
            return FALSE;
    }
    if (!EnemyAllyMatches(p.m_nEnemyAlly, m_nEnemyAlly))
        return FALSE;
    if ((p.m_nGeneral != 0 && p.m_nGeneral != m_nGeneral) || (p.m_nRace != 0 && p.m_nRace != m_nRace) ||
        (p.m_nSubRace != 0 && p.m_nSubRace != m_nSubRace))
        return FALSE;
    // One shared bit is enough: pattern 202 (0x2) accepts an object of class 7 whose mask is 0x42.
    // A class without a group rejects nothing here.
    if (p.m_nClass != 0 && p.m_nClass != m_nClass) {
        const DWORD dwGroup = ClassGroupMask(p.m_nClass);
        if (dwGroup != 0 && (m_dwClassMask & dwGroup) == 0)
            return FALSE;
    }
    // A pattern built with class 2 also carries the derived mask 0x2, so it has to pass this test
    // as well.
    if (p.m_dwClassMask != 0 && (p.m_dwClassMask & m_dwClassMask) == 0)
        return FALSE;
    if ((p.m_nSpecific != 0 && p.m_nSpecific != m_nSpecific) || (p.m_nGender != 0 && p.m_nGender != m_nGender))
        return FALSE;
    // A pattern with only one half set compares that half: an alignment of 0x21 satisfies 0x20 and
    // 1, but not 0x11.
    if (p.m_nAlignment != 0 && p.m_nAlignment != m_nAlignment) {
        const BOOL bLow = (p.m_nAlignment == 1 || p.m_nAlignment == 2 || p.m_nAlignment == 3) &&
                          p.m_nAlignment == (m_nAlignment & 0x0F);
        const BOOL bHigh = (p.m_nAlignment == 0x10 || p.m_nAlignment == 0x20 || p.m_nAlignment == 0x30) &&
                           p.m_nAlignment == (m_nAlignment & 0xF0);
        if (!bLow && !bHigh)
            return FALSE;
    }
    // A bound, named selector keeps naming an object that was made again under a new id.
    if (p.m_nInstance != -1 && p.m_nInstance != m_nInstance && !SameNameNoCase(m_sName, p.m_sName))
        return FALSE;
    // Applies even when the ids agree, so a named selector never matches by id alone.
    if (!p.m_sName.IsEmpty() && !SameNameIgnoringBlanks(m_sName, p.m_sName))
        return FALSE;
    return TRUE;
}
