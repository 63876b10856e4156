// PlainSplit.h — the anchor of the text-table benchmarks: a text split into lines and each
// line into words at blanks, tabs and carriage returns, each word its own string.
#pragma once
#include <string>
#include <vector>

inline std::vector<std::vector<std::string>> PlainSplit(const std::string& sText)
{
    std::vector<std::vector<std::string>> aLines;
    std::vector<std::string>* pLine = &aLines.emplace_back();
    const char* p = sText.data();
    const char* pEnd = p + sText.size();
    while (p < pEnd) {
        if (*p == '\n') {
            pLine = &aLines.emplace_back();
            ++p;
        } else if (*p == ' ' || *p == '\t' || *p == '\r') {
            ++p;
        } else {
            const char* pWord = p;
            while (p < pEnd && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n')
                ++p;
            pLine->emplace_back(pWord, p);
        }
    }
    return aLines;
}
