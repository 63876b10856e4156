// RuleTableSet.h — a set of rule tables written into an override folder as the plain texts
// the game reads (2DA and id lists): every table missing unless a test names it, an empty
// table with Present, cells set one by one. Unset cells before a set one are written as "0",
// since a row's cells are separated by blanks; cells after the last set one stay empty.
#pragma once
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "support/OverrideFolder.h"

class CRuleTableSet {
public:
    explicit CRuleTableSet(const COverrideFolder& folder) : m_folder(folder) {}

    // The table is written, with no rows unless cells are set; sDefault is its second line.
    CRuleTableSet& Present(const std::string& sName, const std::string& sDefault = "0")
    {
        m_mapTables[sName].sDefault = sDefault;
        return *this;
    }
    // Columns in the order given, before those that Set adds.
    CRuleTableSet& Columns(const std::string& sName, const std::vector<std::string>& aColumns)
    {
        for (const std::string& sColumn : aColumns)
            ColumnIndex(m_mapTables[sName], sColumn);
        return *this;
    }
    // The cell at (column name, row name); both are added when new.
    CRuleTableSet& Set(const std::string& sName, const std::string& sColumn, const std::string& sRow,
                       const std::string& sValue)
    {
        CTable& table = m_mapTables[sName];
        size_t nColumn = ColumnIndex(table, sColumn);
        std::vector<std::string>& aCells = RowCells(table, sRow);
        if (aCells.size() <= nColumn)
            aCells.resize(nColumn + 1, "0");
        aCells[nColumn] = sValue;
        return *this;
    }
    // A whole row, cells from column 0 (columns named "C0", "C1", ... when the table has fewer).
    CRuleTableSet& Row(const std::string& sName, const std::string& sRow, const std::vector<std::string>& aCells)
    {
        CTable& table = m_mapTables[sName];
        while (table.aColumns.size() < aCells.size())
            table.aColumns.push_back("C" + std::to_string(table.aColumns.size()));
        RowCells(table, sRow) = aCells;
        return *this;
    }
    // An id list of "<number> <name>" lines.
    CRuleTableSet& Ids(const std::string& sName, const std::vector<std::pair<int, std::string>>& aEntries)
    {
        std::string sText = "IDS V1.0\n";
        for (const auto& entry : aEntries)
            sText += std::to_string(entry.first) + " " + entry.second + "\n";
        m_mapIds[sName] = sText;
        return *this;
    }
    // A table given as its whole text.
    CRuleTableSet& Text(const std::string& sName, const std::string& sText)
    {
        m_mapTexts[sName] = sText;
        return *this;
    }

    // Writes every table named so far as NAME.2DA or NAME.IDS; false when one cannot be written.
    bool Write() const
    {
        bool bOk = true;
        for (const auto& [sName, table] : m_mapTables)
            bOk = m_folder.AddText(Upper(sName) + ".2DA", TableText(table)) && bOk;
        for (const auto& [sName, sText] : m_mapIds)
            bOk = m_folder.AddText(Upper(sName) + ".IDS", sText) && bOk;
        for (const auto& [sName, sText] : m_mapTexts)
            bOk = m_folder.AddText(Upper(sName) + ".2DA", sText) && bOk;
        return bOk;
    }

private:
    struct CTable {
        std::string sDefault = "0";
        std::vector<std::string> aColumns;
        std::vector<std::pair<std::string, std::vector<std::string>>> aRows;
    };

    static std::string Upper(std::string s)
    {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return (char)std::toupper(ch); });
        return s;
    }
    static size_t ColumnIndex(CTable& table, const std::string& sColumn)
    {
        auto it = std::find(table.aColumns.begin(), table.aColumns.end(), sColumn);
        if (it != table.aColumns.end())
            return (size_t)(it - table.aColumns.begin());
        table.aColumns.push_back(sColumn);
        return table.aColumns.size() - 1;
    }
    static std::vector<std::string>& RowCells(CTable& table, const std::string& sRow)
    {
        for (auto& row : table.aRows)
            if (row.first == sRow)
                return row.second;
        table.aRows.push_back({sRow, {}});
        return table.aRows.back().second;
    }
    static std::string TableText(const CTable& table)
    {
        std::string sText = "2DA V1.0\n" + table.sDefault + "\n";
        for (const std::string& sColumn : table.aColumns)
            sText += sColumn + " ";
        sText += "\n";
        for (const auto& [sRow, aCells] : table.aRows) {
            sText += sRow;
            for (const std::string& sCell : aCells)
                sText += " " + sCell;
            sText += "\n";
        }
        return sText;
    }

    const COverrideFolder& m_folder;
    std::map<std::string, CTable> m_mapTables;
    std::map<std::string, std::string> m_mapIds;
    std::map<std::string, std::string> m_mapTexts;
};
