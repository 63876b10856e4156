// The parse walks the text once with positions into it: splitting off the rest after each
// line, as TextAfterChar would, copies the rest each time and makes big tables quadratic.
// The rules are those of TextBeforeChar and TextAfterChar: a line ends at its line feed,
// words at their first blank (a tab counts as one), and each rest is trimmed of white space
// before the next word. The text is read where it lies, never copied.
// Reads by names go through two hash indexes built once after the parse, holding the first
// column and the first row of each name, so that a look-up neither copies nor scans; the
// answers are those of a search from the first column and the first row.
#include "sarnic/res/C2daTable.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/Log.h"

namespace {

bool IsTrimmed(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

// [nBegin, nEnd) narrowed by the white space at both ends.
void Trim(const char* p, size_t& nBegin, size_t& nEnd)
{
    while (nBegin < nEnd && IsTrimmed(p[nBegin]))
        ++nBegin;
    while (nEnd > nBegin && IsTrimmed(p[nEnd - 1]))
        --nEnd;
}

// The end of the line that starts at nBegin (its line feed, or the text's end).
size_t LineEnd(const char* p, size_t nBegin, size_t nSize)
{
    if (nBegin >= nSize)
        return nSize;
    const void* pFeed = std::memchr(p + nBegin, '\n', nSize - nBegin);
    return pFeed != nullptr ? (size_t)((const char*)pFeed - p) : nSize;
}

size_t WordEnd(const char* p, size_t nBegin, size_t nEnd)
{
    while (nBegin < nEnd && p[nBegin] != ' ' && p[nBegin] != '\t')
        ++nBegin;
    return nBegin;
}

// Splits the trimmed range into words at runs of blanks, at most nMax of them.
template <class F> void ForEachWord(const char* p, size_t nBegin, size_t nEnd, size_t nMax, F&& f)
{
    Trim(p, nBegin, nEnd);
    for (size_t n = 0; nBegin < nEnd && n < nMax; ++n) {
        size_t nWord = WordEnd(p, nBegin, nEnd);
        f(n, nBegin, nWord);
        nBegin = nWord < nEnd ? nWord + 1 : nEnd;
        Trim(p, nBegin, nEnd);
    }
}

char FoldUpper(char ch)
{
    return (ch >= 'a' && ch <= 'z') ? (char)(ch - 0x20) : ch;
}

CString Upper(const char* p, size_t nBegin, size_t nEnd)
{
    CString s(p + nBegin, (int)(nEnd - nBegin));
    s.MakeUpper();
    return s;
}

} // namespace

C2daTable::C2daTable() = default;

C2daTable::~C2daTable() = default;

void C2daTable::Clear()
{
    m_aColumnNames.clear();
    m_aRowNames.clear();
    m_aCells.clear();
    m_mapColumns.clear();
    m_mapRows.clear();
    m_sDefault.Empty();
    m_nWidth = 0;
    m_nHeight = 0;
}

void C2daTable::Load(const CResRef& resRef)
{
    m_resHelper.SetResRef(resRef, TRUE, TRUE);
    CResText* pRes = m_resHelper.GetRes();
    if (pRes == nullptr)
        return;
    ParseText(pRes->CopyText(), resRef.FormatResRef().GetString());
}

BOOL C2daTable::ParseText(const CString& sSource, LPCSTR pszName)
{
    Clear();
    const char* p = sSource.GetString();
    size_t nSize = (size_t)sSource.GetLength();

    size_t nPosition = LineEnd(p, 0, nSize);
    nPosition = nPosition < nSize ? nPosition + 1 : nSize;

    size_t nEnd = LineEnd(p, nPosition, nSize);
    size_t nBegin = nPosition;
    Trim(p, nBegin, nEnd);
    m_sDefault = CString(p + nBegin, (int)(nEnd - nBegin));
    m_sDefault.Replace('\t', ' ');
    nPosition = LineEnd(p, nPosition, nSize);
    nPosition = nPosition < nSize ? nPosition + 1 : nSize;

    size_t nColumnsEnd = LineEnd(p, nPosition, nSize);
    size_t nColumns = 0;
    ForEachWord(p, nPosition, nColumnsEnd, SIZE_MAX, [&](size_t, size_t, size_t) { ++nColumns; });
    size_t nRowsStart = nColumnsEnd < nSize ? nColumnsEnd + 1 : nSize;

    // Every line feed of the rest ends a row; a last line without one is a row too.
    size_t nRows = 0;
    for (size_t i = nRowsStart; i < nSize;) {
        ++nRows;
        i = LineEnd(p, i, nSize) + 1;
    }
    if ((uint64_t)nColumns * nRows > C2DATABLE_MAX_CELLS || nColumns > C2DATABLE_MAX_CELLS ||
        nRows > C2DATABLE_MAX_CELLS) {
        LogPrintf("Resource %s (type %u): table of %zu columns and %zu rows refused\n", pszName,
                  (unsigned)C2DATABLE_RESTYPE, nColumns, nRows);
        Clear();
        return FALSE;
    }

    m_aColumnNames.reserve(nColumns);
    ForEachWord(p, nPosition, nColumnsEnd, SIZE_MAX,
                [&](size_t, size_t nWord, size_t nWordEnd) { m_aColumnNames.push_back(Upper(p, nWord, nWordEnd)); });
    m_aRowNames.reserve(nRows);
    m_aCells.assign(nColumns * nRows, CString());
    size_t nRow = 0;
    for (size_t i = nRowsStart; i < nSize && nRow < nRows; ++nRow) {
        size_t nLineEnd = LineEnd(p, i, nSize);
        size_t nNameEnd = WordEnd(p, i, nLineEnd);
        // A line without cells still ends in the carriage return of a CRLF text; the name
        // does not keep it, or it could never be found.
        size_t nTrimmedEnd = nNameEnd;
        while (nTrimmedEnd > i && p[nTrimmedEnd - 1] == '\r')
            --nTrimmedEnd;
        m_aRowNames.push_back(Upper(p, i, nTrimmedEnd));
        if (nNameEnd < nLineEnd) {
            CString* pRow = m_aCells.data() + nRow * nColumns;
            ForEachWord(p, nNameEnd + 1, nLineEnd, nColumns, [&](size_t n, size_t nWord, size_t nWordEnd) {
                pRow[n] = CString(p + nWord, (int)(nWordEnd - nWord));
            });
        }
        i = nLineEnd + 1;
    }
    m_nWidth = (int)nColumns;
    m_nHeight = (int)nRows;
    BuildNameIndex();
    return TRUE;
}

size_t C2daTable::CNameHash::operator()(std::string_view s) const
{
    size_t nHash = 14695981039346656037ull;
    for (char ch : s)
        nHash = (nHash ^ (unsigned char)FoldUpper(ch)) * 1099511628211ull;
    return nHash;
}

bool C2daTable::CNameEqual::operator()(std::string_view a, std::string_view b) const
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldUpper(a[i]) != FoldUpper(b[i]))
            return false;
    return true;
}

void C2daTable::BuildNameIndex()
{
    // emplace keeps the first entry of a name, as the search from the front finds it.
    m_mapColumns.reserve(m_aColumnNames.size());
    for (size_t c = 0; c < m_aColumnNames.size(); ++c)
        m_mapColumns.emplace(std::string_view(m_aColumnNames[c].Str()), (int)c);
    m_mapRows.reserve(m_aRowNames.size());
    for (size_t r = 0; r < m_aRowNames.size(); ++r)
        m_mapRows.emplace(std::string_view(m_aRowNames[r].Str()), (int)r);
}

int C2daTable::FindColumnIndex(const CString& sColumn) const
{
    auto it = m_mapColumns.find(std::string_view(sColumn.Str()));
    return it != m_mapColumns.end() ? it->second : -1;
}

int C2daTable::FindRowIndex(const CString& sRow) const
{
    auto it = m_mapRows.find(std::string_view(sRow.Str()));
    return it != m_mapRows.end() ? it->second : -1;
}

BOOL C2daTable::Demand()
{
    if (m_resHelper.GetResRef().IsEmpty() || m_resHelper.GetRes() == nullptr)
        return FALSE;
    m_resHelper.Demand();
    return TRUE;
}

BOOL C2daTable::Release()
{
    if (m_resHelper.GetRes() == nullptr)
        return FALSE;
    m_resHelper.Release();
    return TRUE;
}

const CString& C2daTable::GetAt(const CString& sColumn, const CString& sRow) const
{
    int nColumn = FindColumnIndex(sColumn);
    if (nColumn < 0)
        return m_sDefault;
    int nRow = FindRowIndex(sRow);
    if (nRow < 0)
        return m_sDefault;
    return m_aCells[(size_t)nRow * (size_t)m_nWidth + (size_t)nColumn];
}

const CString& C2daTable::GetAt(int nColumn, int nRow) const
{
    if (nColumn < 0 || nColumn >= m_nWidth || nRow < 0 || nRow >= m_nHeight)
        return m_sDefault;
    return m_aCells[(size_t)nRow * (size_t)m_nWidth + (size_t)nColumn];
}

LONG C2daTable::GetInt(int nColumn, int nRow) const
{
    return ToInt(GetAt(nColumn, nRow));
}

LONG C2daTable::ToInt(const CString& sText)
{
    LONG nValue = 0;
    ScanInt(sText, nValue);
    return nValue;
}

BOOL C2daTable::ScanInt(const CString& sText, LONG& nValue)
{
    // The host's long is 64 bits: the digits are summed here and held at the 32-bit limits,
    // as the tables' own run-time library does.
    const char* p = sText.GetString();
    const char* pEnd = p + sText.GetLength();
    while (p < pEnd && IsTrimmed(*p))
        ++p;
    bool bNegative = false;
    if (p < pEnd && (*p == '+' || *p == '-'))
        bNegative = *p++ == '-';
    if (p >= pEnd || *p < '0' || *p > '9')
        return FALSE;
    int64_t nSum = 0;
    for (; p < pEnd && *p >= '0' && *p <= '9'; ++p) {
        nSum = nSum * 10 + (*p - '0');
        if (nSum > (int64_t)INT32_MAX + 1)
            nSum = (int64_t)INT32_MAX + 1;
    }
    if (bNegative)
        nSum = -nSum;
    nValue = (LONG)(nSum > INT32_MAX ? INT32_MAX : nSum < INT32_MIN ? INT32_MIN : nSum);
    return TRUE;
}

float C2daTable::ToFloat(const CString& sText)
{
    return std::strtof(sText.GetString(), nullptr);
}

BOOL C2daTable::Find(const CString& sValue, int& nColumn, int& nRow, BOOL bNames) const
{
    CString sUpper = sValue;
    sUpper.MakeUpper();
    for (int c = 0; c < m_nWidth; ++c) {
        if (bNames && m_aColumnNames[(size_t)c] == sUpper) {
            nColumn = c;
            nRow = -1;
            return TRUE;
        }
        for (int r = 0; r < m_nHeight; ++r) {
            if (bNames && c == 0 && m_aRowNames[(size_t)r] == sUpper) {
                nColumn = -1;
                nRow = r;
                return TRUE;
            }
            if (m_aCells[(size_t)r * (size_t)m_nWidth + (size_t)c] == sUpper) {
                nColumn = c;
                nRow = r;
                return TRUE;
            }
        }
    }
    return FALSE;
}

BOOL C2daTable::FindNames(const CString& sValue, CString& sColumn, CString& sRow, BOOL bNames) const
{
    int nColumn = -1, nRow = -1;
    if (!Find(sValue, nColumn, nRow, bNames))
        return FALSE;
    sColumn = nColumn >= 0 ? m_aColumnNames[(size_t)nColumn] : CString();
    sRow = nRow >= 0 ? m_aRowNames[(size_t)nRow] : CString();
    return TRUE;
}

BOOL C2daTable::FindRow(const CString& sRow, int& nColumn, int& nRow) const
{
    CString sUpper = sRow;
    sUpper.MakeUpper();
    for (int r = 0; r < m_nHeight; ++r) {
        if (m_aRowNames[(size_t)r] == sUpper) {
            nColumn = -1;
            nRow = r;
            return TRUE;
        }
    }
    return FALSE;
}
