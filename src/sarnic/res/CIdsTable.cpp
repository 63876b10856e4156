// Each line is read as "%i %s" would read it, by hand: the number's width is bounded by
// the line, the word's by CIDSTABLE_WORD_MAX, and nothing from the data becomes a format.
#include "sarnic/res/CIdsTable.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

bool IsSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

int DigitValue(char ch, int nBase)
{
    int n = -1;
    if (ch >= '0' && ch <= '9')
        n = ch - '0';
    else if (ch >= 'a' && ch <= 'f')
        n = ch - 'a' + 10;
    else if (ch >= 'A' && ch <= 'F')
        n = ch - 'A' + 10;
    return n >= 0 && n < nBase ? n : -1;
}

// Reads an integer at p[i..nEnd) with the rules of %i; false when none is there. Values
// past 32 bits saturate.
bool ReadNumber(const char* p, size_t& i, size_t nEnd, int32_t& nValue)
{
    while (i < nEnd && IsSpace(p[i]))
        ++i;
    bool bNegative = false;
    if (i < nEnd && (p[i] == '+' || p[i] == '-'))
        bNegative = p[i++] == '-';
    int nBase = 10;
    if (i < nEnd && p[i] == '0') {
        nBase = 8;
        if (i + 2 < nEnd && (p[i + 1] == 'x' || p[i + 1] == 'X') && DigitValue(p[i + 2], 16) >= 0) {
            nBase = 16;
            i += 2;
        }
    }
    if (i >= nEnd || DigitValue(p[i], nBase) < 0)
        return false;
    int64_t nAccumulated = 0;
    for (int d; i < nEnd && (d = DigitValue(p[i], nBase)) >= 0; ++i)
        if (nAccumulated <= INT32_MAX + 1LL)
            nAccumulated = nAccumulated * nBase + d;
    if (bNegative)
        nAccumulated = -nAccumulated;
    nValue = nAccumulated > INT32_MAX ? INT32_MAX : nAccumulated < INT32_MIN ? INT32_MIN : (int32_t)nAccumulated;
    return true;
}

// The end of the line that starts at nBegin: its line feed, or the text's end.
size_t LineEnd(const char* p, size_t nBegin, size_t nSize)
{
    if (nBegin >= nSize)
        return nSize;
    const void* pFeed = std::memchr(p + nBegin, '\n', nSize - nBegin);
    return pFeed != nullptr ? (size_t)((const char*)pFeed - p) : nSize;
}

CString NamePart(const CString& sName)
{
    int nAt = sName.Find('(');
    CString s = nAt < 0 ? sName : sName.Left(nAt);
    s.Trim();
    return s;
}

} // namespace

CIdsTable::CIdsTable() = default;

CIdsTable::CIdsTable(const CResRef& resRef)
{
    m_resHelper.SetResRef(resRef, TRUE, TRUE);
    Load(FALSE);
}

CIdsTable::~CIdsTable() = default;

void CIdsTable::SetResRef(const CResRef& resRef, BOOL bArray)
{
    m_resHelper.SetResRef(resRef, TRUE, TRUE);
    Load(bArray);
}

void CIdsTable::Load(BOOL bArray)
{
    CResText* pRes = m_resHelper.GetRes();
    if (pRes == nullptr)
        return;
    ParseText(pRes->CopyText(), bArray);
}

void CIdsTable::ParseText(const CString& sText, BOOL bArray)
{
    const char* p = sText.GetString();
    const size_t nSize = (size_t)sText.GetLength();
    size_t i = LineEnd(p, 0, nSize);
    i = i < nSize ? i + 1 : nSize;
    bool bNegative = false;
    int32_t nLargest = 0;
    for (const CIdsEntry& entry : m_aEntries) {
        bNegative = bNegative || entry.m_nId < 0;
        nLargest = std::max(nLargest, entry.m_nId);
    }
    while (i < nSize) {
        const size_t nLineEnd = LineEnd(p, i, nSize);
        size_t nCursor = i;
        i = nLineEnd < nSize ? nLineEnd + 1 : nSize;
        int32_t nId = 0;
        if (!ReadNumber(p, nCursor, nLineEnd, nId))
            continue;
        while (nCursor < nLineEnd && IsSpace(p[nCursor]))
            ++nCursor;
        // The word ends at the first white space, so it needs no trimming of its own.
        const size_t nWord = nCursor;
        const size_t nWordEnd = std::min(nLineEnd, nWord + (size_t)CIDSTABLE_WORD_MAX);
        while (nCursor < nWordEnd && !IsSpace(p[nCursor]))
            ++nCursor;
        CIdsEntry& entry = m_aEntries.emplace_back();
        entry.m_nId = nId;
        entry.m_sName = CString(p + nWord, (int)(nCursor - nWord));
        bNegative = bNegative || nId < 0;
        nLargest = std::max(nLargest, nId);
    }
    // The array is sized by the largest number, which the data choose: a large one would
    // cost memory for nothing, so such a list is looked up in order instead.
    m_bArray = bArray && !bNegative && nLargest <= CIDSTABLE_ARRAY_MAX;
    m_aById.clear();
    if (m_bArray) {
        m_aById.assign((size_t)nLargest + 1, nullptr);
        for (const CIdsEntry& entry : m_aEntries)
            m_aById[(size_t)entry.m_nId] = &entry;
    }
}

const CIdsEntry* CIdsTable::FindById(int32_t nId) const
{
    if (m_bArray)
        return nId >= 0 && (size_t)nId < m_aById.size() ? m_aById[(size_t)nId] : nullptr;
    for (const CIdsEntry& entry : m_aEntries)
        if (entry.m_nId == nId)
            return &entry;
    return nullptr;
}

const CIdsEntry* CIdsTable::FindByName(const CString& sName, BOOL bCaseSensitive) const
{
    CString sWanted = sName;
    sWanted.Trim();
    if (!bCaseSensitive)
        sWanted.MakeUpper();
    for (const CIdsEntry& entry : m_aEntries) {
        CString sPart = NamePart(entry.m_sName);
        if (!bCaseSensitive)
            sPart.MakeUpper();
        if (sPart == sWanted)
            return &entry;
    }
    return nullptr;
}
