// C2daTable.h — a two-dimensional rule table read from a text resource (type 2DA):
// line 1 ignored, line 2 the default value, line 3 the column names, then one row a line.
#pragma once
#include <string_view>
#include <unordered_map>
#include <vector>

#include "sarnic/res/CResHelper.h"
#include "sarnic/res/CResText.h"
#include "platform/CString.h"

constexpr WORD C2DATABLE_RESTYPE = 1012;
// Tables past this many cells are refused: the counts come from the text.
constexpr uint64_t C2DATABLE_MAX_CELLS = 1u << 21;

class C2daTable {
public:
    C2daTable();
    ~C2daTable();
    C2daTable(const C2daTable&) = delete;
    C2daTable& operator=(const C2daTable&) = delete;

    // Holds the named table (with a request) and parses its text, replacing the contents.
    // A missing resource leaves the contents as they were; a refused text leaves the table empty.
    void Load(const CResRef& resRef);
    // Parses a table text; FALSE (the table empty, one log line naming pszName) when its
    // cells would pass C2DATABLE_MAX_CELLS.
    BOOL ParseText(const CString& sText, LPCSTR pszName = "");
    // FALSE when no resource is held; else demands the text resource.
    BOOL Demand();
    BOOL Release();

    // The first matching column and, in it, the first matching row, names compared without
    // regard to case through the index built at parse; the default value otherwise.
    const CString& GetAt(const CString& sColumn, const CString& sRow) const;
    // The cell, or the default value outside the table.
    const CString& GetAt(int nColumn, int nRow) const;
    // The cell (or the default value) by the leading-integer rule (ToInt).
    LONG GetInt(int nColumn, int nRow) const;
    LONG GetInt(const CString& sColumn, const CString& sRow) const { return ToInt(GetAt(sColumn, sRow)); }
    // The first column and the first row of that name (without regard to case); -1 when none.
    int FindColumnIndex(const CString& sColumn) const;
    int FindRowIndex(const CString& sRow) const;

    // The leading-integer rule of a 32-bit run-time library: blanks, a sign, decimal digits;
    // 0 without a number, saturated at the 32-bit limits.
    static LONG ToInt(const CString& sText);
    // A "%d" scan: TRUE with the number when the text starts with one (saturated as ToInt),
    // FALSE leaving nValue as it was.
    static BOOL ScanInt(const CString& sText, LONG& nValue);
    // The leading floating-point number in single precision; 0 without one.
    static float ToFloat(const CString& sText);
    CString GetDefault() const { return m_sDefault; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }

    // Column by column, row by row. With bNames a column name gives (column, -1) before its
    // cells, and in the first column a row name gives (-1, row) before that row's cell.
    BOOL Find(const CString& sValue, int& nColumn, int& nRow, BOOL bNames) const;
    // As Find, giving names: only the column name, only the row name, or both for a cell.
    BOOL FindNames(const CString& sValue, CString& sColumn, CString& sRow, BOOL bNames) const;
    // The first row of that name gives (-1, row).
    BOOL FindRow(const CString& sRow, int& nColumn, int& nRow) const;

    CResHelper<CResText, C2DATABLE_RESTYPE> m_resHelper;

private:
    void Clear();
    void BuildNameIndex();

    // Names compared as MakeUpper and == would compare them, without a copy.
    struct CNameHash {
        size_t operator()(std::string_view s) const;
    };
    struct CNameEqual {
        bool operator()(std::string_view a, std::string_view b) const;
    };
    using CNameIndex = std::unordered_map<std::string_view, int, CNameHash, CNameEqual>;

    std::vector<CString> m_aColumnNames; // upper-cased
    std::vector<CString> m_aRowNames;    // upper-cased
    std::vector<CString> m_aCells;       // row by row, case kept
    CNameIndex m_mapColumns; // first column of each name; views into m_aColumnNames
    CNameIndex m_mapRows;    // first row of each name; views into m_aRowNames
    CString m_sDefault;
    int m_nWidth = 0;  // 32-bit: a text may hold more than a 16-bit count
    int m_nHeight = 0;
};
